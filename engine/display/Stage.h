// The root of a display tree with a logical size: the GPU stage (480 x 800 stage units, stretched over
// the window) or the classic layer (device pixels).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/DisplayRef.h"
#include "engine/render/Texture.h"

namespace eng {

class Stage : public Container {
public:
    Stage(float width, float height);
    ~Stage() override;

    float stageWidth() const { return _width; }
    float stageHeight() const { return _height; }
    void setStageSize(float w, float h) { _width = w, _height = h; }

    // Whether touches that hit no child go to the stage itself (GPU stage) or pass through (classic).
    bool catchesEmptyTouches() const { return _catchesEmpty; }
    void setCatchesEmptyTouches(bool c) { _catchesEmpty = c; }

    // Dispatches an EnterFrameEvent to every object in the tree that has an ENTER_FRAME handler, in tree
    // order (snapshot first; objects destroyed meanwhile are skipped). The listeners are kept in a list
    // that is rebuilt only after the tree or a frame handler changed, so a steady frame walks nothing else.
    void broadcastEnterFrame(double seconds);

    // Background colour drawn under the tree (0xRRGGBB).
    std::uint32_t backgroundColor() const { return _background; }
    void setBackgroundColor(std::uint32_t c) { _background = c; }

    // The hit object at a point in stage space: a child, the stage itself (if it catches empty touches),
    // or nullptr.
    DisplayObject* hitTestStage(Point stagePoint);

private:
    std::vector<DisplayRef> _frameListeners;
    std::uint64_t _listenersOf = ~std::uint64_t{0};  // the generation the list was built at
    float _width, _height;
    bool _catchesEmpty = true;
    std::uint32_t _background = 0x000000;
};

}  // namespace eng
