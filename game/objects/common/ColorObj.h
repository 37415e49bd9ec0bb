// The ending's palette popup: 20 pen shapes, colours or stickers over a dimmed screen, and a back button.
// Choosing an item (at the touch that begins on it) tells the ending screen; the popup closes 0.1 s later.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <array>
#include <cstdint>

#include "engine/display/Container.h"

namespace eng {
class Button;
class Image;
class Quad;
}  // namespace eng
class EndingScreen;

class ColorObj : public eng::Container {
public:
    static constexpr int ITEMS = 20;
    static constexpr int PENS = 0, COLORS = 1, STICKERS = 2;  // palette kinds
    static constexpr double CLOSE_DELAY = 0.1;
    static constexpr std::array<std::uint32_t, ITEMS> colorList = {
        0xFF0000, 0xF5A112, 0xD56A00, 0x7D3302, 0xFFEFCC, 0xFFE54C, 0xB0D717, 0x45A945, 0x6DDEBC, 0x72D2FC,
        0x458CF5, 0x3151CE, 0xFFAACC, 0xFF4DA6, 0xC26BE9, 0x8F2292, 0xFFFFFF, 0xD5D5D5, 0x746058, 0x000000};

    explicit ColorObj(EndingScreen* ending);
    ~ColorObj() override;

    void init(int kind);
    int kind() const { return _kind; }
    // Where item i's centre lies on the stage.
    static float itemX(int i) { return 100.f + static_cast<float>(i % 4) * 100.f; }
    static float itemY(int i) { return 100.f + static_cast<float>(i / 4) * 100.f; }

    void onAddedToStage() override;

private:
    void build();
    void loadItems(int kind);
    void setInteractive(bool on);
    void choose(int index);
    void close();

    bool _built = false;
    EndingScreen* _ending;
    int _kind = COLORS;
    eng::Quad* _dim = nullptr;                // "dim": swallows every touch that misses the items
    eng::Button* _backBtn = nullptr;          // "backBtn"
    std::array<eng::Image*, ITEMS> _items{};  // named "0".."19"
    std::uint64_t _closeCall = 0;
};
