// A strip of items dragged along one axis, with inertia after release and a spring back at its ends.
// The strip owns one content container; the items are display objects the caller keeps pointers to, moved
// into the content by initData.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Container.h"

class ScrollSprite : public eng::Container {
public:
    static constexpr int ROW = 0;  // horizontal
    static constexpr int COL = 1;  // vertical

    ScrollSprite();
    ~ScrollSprite() override;

    // Lays the items out in the content: the first keeps its place, each later one follows the one before,
    // `gap` units on (when gap > -1) or else the previous item's size on. The items are taken from
    // whatever container holds them (the content itself included). Items of the previous call that are
    // not in the new list are handed back to the caller. With `clip` the strip is clipped to `rect`.
    std::vector<std::unique_ptr<eng::DisplayObject>> initData(const std::vector<eng::DisplayObject*>& items,
                                                              eng::Rect rect, int direction = ROW,
                                                              float gap = -1, bool clip = true);
    // Starts the drag and the frame updates with the content back at (0, 0).
    void init();
    // Stops both.
    void destroy();
    // Recomputes the scroll limits (after items changed size).
    void update();
    // Called when the strip comes to rest (no finger, no coasting, within its ends) at another place than
    // it rested before: what is in view has changed.
    void setOnSettle(std::function<void()> fn) { _onSettle = std::move(fn); }

    bool drag() const { return _drag; }
    eng::Container* content() const { return _content; }
    float minPos() const { return _min; }
    float maxPos() const { return _max; }
    float speed() const { return _speed; }
    // The content's x in a row, its y in a column.
    float position() const;

private:
    void setScroll(float v);
    void onTouch(eng::Event& event);
    void onFrame();

    eng::Container* _content = nullptr;
    std::vector<eng::DisplayObject*> _items;
    eng::Rect _rect;
    int _direction = ROW;
    float _min = 0, _max = 0;
    float _speed = 0;    // units per frame
    float _prevPos = 0;  // position on the previous frame of a drag
    bool _drag = false;
    bool _running = false;
    float _restPos = 0;  // where the strip last came to rest
    std::function<void()> _onSettle;
};
