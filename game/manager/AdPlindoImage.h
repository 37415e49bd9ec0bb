// A reward offer laid over the kitchen: a dimming sheet, the advertised game's picture and a close button.
// The install offer (type 1) leads to the game's store page; the run offer (type 2) opens the game.
// Built hidden by AdMgr; loaded once per picture name; opened and closed any number of times.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Button;
class Image;
class Quad;
class Texture;
class TextureSource;
class Bitmap;
}  // namespace eng

class AdPlindoImage : public eng::Container {
public:
    static constexpr const char* CACHE_PREFIX = "com.plindo.adplindo.";
    static constexpr const char* PICTURE_PATH = "/upload/ad_plindo/";

    // `closeTexture` outlives the offer; a sound of -1 plays nothing.
    AdPlindoImage(const eng::Texture* closeTexture, int openSound = -1, int closeSound = -1);
    ~AdPlindoImage() override;

    // A file name equal to the last one is ignored. A reward code of -1 means the offer type.
    void initData(const std::string& fileName, const std::string& package, int type,
                  const std::string& installLink = "", int rewardCode = -1);
    void init();
    void hide();

    const std::string& package() const { return _package; }
    int type() const { return _type; }
    bool hasPicture() const { return _picture != nullptr; }
    void onAddedToStage() override;

private:
    void build();
    void loaded(eng::Bitmap bitmap);
    void onPictureTouch(eng::Event& event);
    void setReacting(bool on);

    const eng::Texture* _closeTexture;
    int _openSound, _closeSound;
    bool _built = false;
    eng::Quad* _dim = nullptr;
    eng::Image* _picture = nullptr;
    eng::Button* _closeBtn = nullptr;
    std::unique_ptr<eng::TextureSource> _pictureSource;
    std::shared_ptr<bool> _loading;
    std::string _fileName, _package, _link;
    int _type = 0, _rewardCode = 0;
};
