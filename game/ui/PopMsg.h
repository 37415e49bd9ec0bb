// The message popup on the classic layer: one message type ("conn_err", "conn_err2", "ver_err") with an
// OK button; while it is open the game takes no touches.
#pragma once
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Button;
class Image;
class Juggler;
class Quad;
class TextField;
}  // namespace eng
class Main;

class PopMsg : public eng::Container {
public:
    // Popup units: the design is 480 wide and drawn at screen width / 480 device pixels per unit.
    static constexpr float DESIGN_WIDTH = 480;

    explicit PopMsg(Main* main);

    void init(const std::string& type);
    const std::string& type() const { return _type; }

    void onAddedToStage() override;

private:
    void drawScreen();
    void onOk();
    void close();
    float dScale() const;
    eng::Juggler& timers() const;  // classic-layer timers: they run while the GPU stage is paused

    Main* _main;
    std::string _type;
    bool _built = false;

    // Children, owned through the display tree.
    eng::Quad* _backdrop = nullptr;
    eng::Image* _bg = nullptr;
    eng::TextField* _msgTxt = nullptr;
    eng::Button* _okBtn = nullptr;
};
