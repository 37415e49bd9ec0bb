// The letterbox bars around a stage kept in its shape: the kitchen's wall above (and beside the wall)
// and its table below (and beside the table), so a window of another shape never shows black. They
// live on the application's backdrop, take no touches, and are made only once the window has bars.
#pragma once
#include <memory>

#include "engine/display/Container.h"

namespace eng {
class Application;
class Image;
class TextureSource;
}  // namespace eng

class StageBars : public eng::Container {
public:
    // Joins app's backdrop and follows the window's size from then on.
    static StageBars* attach(eng::Application& app);
    explicit StageBars(eng::Application& app);
    ~StageBars() override;
    // Places the bars for the current view (hides them when the stage covers the whole window).
    void layout();

private:
    void build();

    eng::Application& _app;
    std::unique_ptr<eng::TextureSource> _wall, _table;
    eng::Image* _wallA = nullptr;   // top bar, or left bar's wall part
    eng::Image* _wallB = nullptr;   // right bar's wall part
    eng::Image* _tableA = nullptr;  // bottom bar, or left bar's table part
    eng::Image* _tableB = nullptr;  // right bar's table part
};
