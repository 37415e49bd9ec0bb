// A text box drawn with SDL_ttf from a TTF asset found by font name ("GodoB" -> assets/GodoB.ttf):
// wraps at the box width, '\n' breaks lines, aligned horizontally and vertically inside the box.
// Re-renders its picture only when text or format change. Units are those of its layer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"

namespace eng {

class Texture;
class TextureSource;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class TextField : public DisplayObject {
public:
    TextField(float width, float height, std::string text = "", std::string fontName = "GodoB",
              float fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::string& fontName() const { return _fontName; }
    void setFontName(std::string name);
    float fontSize() const { return _fontSize; }
    void setFontSize(float size);
    // Colour of the glyphs (0xRRGGBB); the display object's color() still tints on top.
    std::uint32_t fontColor() const { return _fontColor; }
    void setFontColor(std::uint32_t rgb);
    bool bold() const { return _bold; }
    void setBold(bool b);
    HAlign hAlign() const { return _hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return _vAlign; }
    void setVAlign(VAlign a);
    void setBoxSize(float w, float h);
    float boxWidth() const { return _w; }
    float boxHeight() const { return _h; }
    // Rendering resolution: picture pixels per unit (e.g. the window's scale on the GPU stage).
    void setResolution(float pixelsPerUnit);

    // Size of the laid-out text in units (renders if needed); 0 when the font is missing.
    float textWidth();
    float textHeight();
    // False when the font asset could not be opened (the field then draws nothing).
    bool fontFound();

    Rect localBounds() const override { return {0, 0, _w, _h}; }
    void render(RenderSupport& support, float parentAlpha) override;
    std::string describe() const override;

private:
    void redraw();

    float _w, _h;
    std::string _text, _fontName;
    float _fontSize;
    std::uint32_t _fontColor;
    bool _bold;
    HAlign _hAlign = HAlign::Center;
    VAlign _vAlign = VAlign::Center;
    float _resolution = 1;
    bool _dirty = true, _fontOk = true, _fixedResolution = false;
    std::unique_ptr<TextureSource> _source;
    std::unique_ptr<Texture> _texture;
    float _textW = 0, _textH = 0;  // units
};

}  // namespace eng
