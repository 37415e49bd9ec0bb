// The exit popup of the back key, on the classic layer: a dark veil, the panel ("exitBg" frame 5 portrait,
// 6 landscape), OK (quit) and Cancel (stay) in the language of the game, the medium banner and four of up to
// eight icons of the maker's games, shuffled each time. The back key toggles it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Container.h"

class Main;
namespace eng {
class Button;
class Image;
class Texture;
class TextureSource;
class TextField;
class Bitmap;
}  // namespace eng

class PopExit : public eng::Container {
public:
    static constexpr int MAX_ICONS = 8, SHOWN_ICONS = 4, MAX_RETRIES = 5;

    // One icon: its picture loader and what its record said.
    struct Slot {
        eng::Container* view = nullptr;
        eng::Image* picture = nullptr;
        std::unique_ptr<eng::TextureSource> source;
        std::string thumbnail, code, url;
        int retries = 0;
        std::shared_ptr<bool> loading;
    };

    PopExit();  // a second construction throws std::logic_error
    ~PopExit() override;
    // The one popup: the one Main placed on the classic layer, or a detached one made on first use.
    static PopExit& getInstance();
    // Hands the popup over to the classic layer (Main at start-up); afterwards the layer owns it.
    static std::unique_ptr<PopExit> take();

    void setMain(Main* main) { _main = main; }
    // The icon records of "admob_exit_house".
    void loadIcon(const nlohmann::json& list);
    // Opens the popup, or closes it when it is open.
    void init();
    void exitFunc();
    bool isOpen() const { return visible(); }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return _slots; }
    static void resetForTests();
    void onAddedToStage() override;

private:
    void build();
    void close();
    void loadSlot(Slot& slot);
    void onIcon(const Slot& slot);
    const eng::Texture* picture(const std::string& name);
    void expectButtons();

    Main* _main = nullptr;
    bool _built = false;
    eng::Image* _bgPortrait = nullptr;
    eng::Image* _bgLandscape = nullptr;
    eng::Button* _ok = nullptr;
    eng::Button* _cancel = nullptr;
    eng::Button* _okEn = nullptr;
    eng::Button* _cancelEn = nullptr;
    eng::TextField* _question = nullptr;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<Slot*> _shown;
    std::vector<std::unique_ptr<eng::TextureSource>> _pictures;
};
