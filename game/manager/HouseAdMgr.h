// The house-ad layer above the screens: one banner for another of the maker's games on the title screen,
// shown for a while after its picture loaded, and at start perhaps an alert suggesting that game. Hidden
// for good once the title is left or the time is up.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace eng {
class Bitmap;
class Image;
class TextureSource;
}  // namespace eng

class HouseAdMgr : public eng::Container {
public:
    static constexpr const char* CACHE_FOLDER = "/sdcard/Android/data/com.plindo.housead/.img/";
    // Where the banner lies on the title (stage units): across the wall just below the title picture
    // (10 to 230) and the sound button, above the more-games button (from 470), so the title's lettering
    // and its buttons stay in view and take their presses. A picture larger than this band is shown
    // smaller, whole; a narrower one is centred.
    static constexpr float BANNER_TOP = 232, BANNER_BOTTOM = 466, BANNER_WIDTH = 480;

    struct Entry {
        std::string code, url, img, title;
        double weight = 0;
    };

    HouseAdMgr();
    ~HouseAdMgr() override;
    // From the version check: the house-ad records, the picture address prefix, how many seconds the
    // banner stays and the chance of the alert at start.
    void init(const nlohmann::json& list, const std::string& path, int seconds, double alertProb);
    void show();
    // Does nothing before init.
    void hide();

    const std::vector<Entry>& list() const { return _list; }
    int index() const { return _index; }
    bool bannerShown() const { return _banner != nullptr; }

private:
    void loaded(const eng::Bitmap& bitmap, bool fromNetwork);
    void onBannerTouch(eng::Event& event);
    static void openEntry(const Entry& entry, const std::string& kind);

    bool _inited = false;
    std::vector<Entry> _list;
    std::string _path;
    int _seconds = 0;
    int _index = 0;
    bool _hidBanner = false;  // the children's setting hid the smart banner for this one
    eng::Image* _banner = nullptr;
    std::unique_ptr<eng::TextureSource> _source;
    std::shared_ptr<bool> _loading;
};
