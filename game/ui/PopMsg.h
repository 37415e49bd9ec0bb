// The message popup on the classic layer: one message type ("conn_err", "conn_err2", "ver_err") with an
// OK button; while it is open the game takes no touches.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace eng {
class Button;
class Image;
class Juggler;
class Quad;
class TextField;
class Texture;
class TextureSource;
}  // namespace eng
class Main;

class PopMsg : public eng::Container {
public:
    // Popup units: the design is 480 wide and drawn at screen width / 480 device pixels per unit.
    static constexpr float DESIGN_WIDTH = 480;

    explicit PopMsg(Main* main);
    ~PopMsg() override;

    void init(const std::string& type);
    const std::string& type() const { return _type; }
    bool isOpen() const { return visible(); }

    void onAddedToStage() override;

private:
    void drawScreen();
    void onOk();
    void close();
    void expectButton();  // the OK button's line, once it rests in its place
    float dScale() const;
    const eng::Texture* picture(const std::string& name);
    eng::Juggler& timers() const;  // classic-layer timers: they run while the GPU stage is paused

    Main* _main;
    std::string _type;
    bool _built = false;
    // The popup's own copies of its pictures: classic-layer bitmaps, untouched when the GPU texture cache
    // is released (start-up sets the content scale factor after the popups exist).
    std::vector<std::unique_ptr<eng::TextureSource>> _pictures;

    // Children, owned through the display tree.
    eng::Quad* _backdrop = nullptr;
    eng::Image* _bg = nullptr;
    eng::TextField* _msgTxt = nullptr;
    eng::Button* _okBtn = nullptr;
};
