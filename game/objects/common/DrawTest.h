// The ending's drawing canvas: a bitmap at the device's full pixel resolution shown on the classic layer
// above the whole GPU scene, on which the finger stamps a tinted pen shape along its path, a sticker once
// per touch, or a 20 x 20 pixel eraser square. Built once when first added to the stage; starts hidden. The
// canvas itself is made when the ending starts (prepare) or decorating does (init) and let go when the
// ending is over (destory).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/DisplayRef.h"
#include "engine/render/Bitmap.h"
#include "engine/render/BitmapBrush.h"
#include "engine/render/BitmapOps.h"

namespace eng {
class Quad;
class TextureSource;
}  // namespace eng

class DrawTest : public eng::Container {
public:
    static constexpr int PEN = 1, STICKER = 2, ERASER = 3;  // drawing types
    static constexpr int ERASER_SIZE = 20;                  // canvas pixels on every device
    static constexpr int SHAPES = 20;                       // pen shapes and stickers in the sheet

    // `onStrokeEnd` runs each time a finger that drew on the canvas lifts.
    explicit DrawTest(std::function<void()> onStrokeEnd = nullptr);
    ~DrawTest() override;

    // Shows the canvas with drawing type 1, 2 or 3 (the brush is made again unless it is the eraser).
    void init(int type);
    void setBrush(int index);
    void setColor(std::uint32_t color);
    void setSticker(int index);
    // The canvas scaled down to the stage (480 x 800), for baking into the ending's drawing layer.
    eng::Bitmap getCanvas() const;
    // The same picture, kept up to date as the canvas changes (no copy, no scaling when asked for).
    const eng::Bitmap& stageCopy() const;
    // Makes the canvas ahead of decorating (the ending's entrance), so the decorate tap need not; init
    // makes it otherwise.
    void prepare() { makeCanvas(); }
    void showCanvas();
    void hideCanvas();
    void clear();
    // End of an ending: hidden and emptied.
    void destory();

    int type() const { return _type; }
    int brushIndex() const { return _brushIndex; }
    std::uint32_t color() const { return _color; }
    int stickerIndex() const { return _stickerIndex; }
    // The canvas in device pixels, and its brush (for reading them back).
    const eng::Bitmap& canvas() const;
    const eng::BitmapBrush& brush() const { return _brush; }
    bool canvasShown() const;
    // Stage units per canvas pixel.
    float sx() const { return _sx; }
    float sy() const { return _sy; }

    void onAddedToStage() override;

private:
    void build();
    void makeCanvas();
    void releaseCanvas();
    void readSheet();
    void makeBrush();
    void onTouch(eng::Event& event);
    void stampLine(int x0, int y0, int x1, int y1);
    void stampAt(int x, int y);
    void upload();

    bool _built = false;
    std::function<void()> _onStrokeEnd;
    std::unique_ptr<eng::TextureSource> _canvas;  // its pixels are the canvas; shown by the holder
    eng::DisplayRef _holder;                      // "DrawCanvas" on the classic stage (owned there)
    eng::Quad* _zone = nullptr;                   // "touchZone": transparent, takes the drawing touches
    std::map<std::string, eng::PixelRect> _sheet;
    eng::BitmapBrush _brush;
    // What the brush was made for: opening the palette with the tool of the moment (made when decorating
    // began) makes nothing again.
    struct BrushKey {
        int type = -1, shape = -1;
        std::uint32_t color = 0;
        float sx = 0, sy = 0;
        bool operator==(const BrushKey&) const = default;
    };
    BrushKey _brushKey;
    eng::PixelRect _dirty;  // canvas pixels changed since the last upload
    void updateStageCopy(const eng::PixelRect& changed);
    mutable eng::Bitmap _stageCopy;  // the canvas at stage size (480 x 800), made at the first ask
    float _sx = 1, _sy = 1;
    int _sheetScale = 1;  // pixels per stage unit of the sticker sheet
    int _brushIndex = 0;
    std::uint32_t _color = 0xFF0000;
    int _stickerIndex = 0;
    int _type = PEN;
};
