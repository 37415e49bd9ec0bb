// A child's finger on the kitchen's stations, led only by what is on screen: the guide line on the board
// (the knife's strokes are computed from the line's own place and angle), the touch arrow, the peeler over
// the skin, the tray, the bag, the eggs, the knob, the bottles, the tongs over the fry dish and the pot,
// the stirring tools over their bowls, the ladle, the decoration menu and the next button. Positions come
// from the objects the harness finds by name (their bounds and transforms), never from the game's
// `expect` lines, so a wrong line cannot hide a broken station.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace layout_child {

inline const std::string K = "Game/InGame/";

class Child {
public:
    explicit Child(GameHarness& h) : h(h) {}

    // Plays the current scene until the kitchen enters another one; false when nothing moved it on within
    // `limit` seconds of game time.
    bool playScene(double limit = 90) {
        const int scene = h.inGame().cScene();
        ladled = decorated = false;
        const double end = h.now() + limit;
        while (h.now() < end) {
            if (h.inGame().cScene() != scene) return true;
            if (!act(scene)) h.frames(1);
        }
        return h.inGame().cScene() != scene;
    }

    // Gestures made, in order, and the scene of each.
    std::vector<std::string> made;
    std::vector<int> madeIn;
    // The kinds of gesture made in a scene, each once, in the order first made.
    std::vector<std::string> kindsIn(int scene) const {
        std::vector<std::string> out;
        for (size_t i = 0; i < made.size(); ++i)
            if (madeIn[i] == scene && std::find(out.begin(), out.end(), made[i]) == out.end())
                out.push_back(made[i]);
        return out;
    }
    std::string lastGestures(size_t n = 12) const {
        std::string out;
        for (size_t i = made.size() > n ? made.size() - n : 0; i < made.size(); ++i) out += made[i] + "; ";
        return out;
    }

private:
    // ---- what a child sees

    eng::DisplayObject* at(const std::string& path) { return h.find(K + path); }

    // On screen: it and every parent shown and not faded out, and within the stage.
    static bool shown(const eng::DisplayObject* o) {
        if (!o) return false;
        for (const eng::DisplayObject* p = o; p; p = p->parent())
            if (!p->visible() || p->alpha() < 0.05f) return false;
        const eng::Rect b = o->bounds(nullptr);
        const eng::Point c = b.centre();
        return b.width > 0 && c.x >= 0 && c.x <= 480 && c.y >= 0 && c.y <= 800;
    }
    // Shown and taking touches (a parent that takes none blocks it).
    static bool live(const eng::DisplayObject* o) {
        if (!shown(o)) return false;
        for (const eng::DisplayObject* p = o; p; p = p->parent())
            if (!p->touchable()) return false;
        return true;
    }
    // Shown and at rest for three frames (a tray or a bag sliding in is not tapped on the way; an idle
    // wobble of a unit or two is rest).
    bool settled(eng::DisplayObject* o, bool seen = true) {
        const eng::Point first = centre(o);
        for (int i = 0; i < 3; ++i) {
            h.frames(1);
            const eng::Point c = centre(o);
            if (std::abs(c.x - first.x) > 2 || std::abs(c.y - first.y) > 2) return false;
        }
        return !seen || shown(o);
    }
    static eng::Point centre(const eng::DisplayObject* o) { return o->bounds(nullptr).centre(); }
    // Where an object's own point (its pivot) is on the stage.
    static eng::Point place(const eng::DisplayObject* o) {
        return o->localToGlobal({o->pivotX(), o->pivotY()});
    }

    // ---- a finger

    void note(const std::string& what) {
        made.push_back(what);
        madeIn.push_back(h.inGame().cScene());
    }

    void tap(eng::Point p, const std::string& what, double pause = 0.35) {
        note("tap " + what);
        h.tap(p.x, p.y);
        h.advance(pause);
    }
    // Press at the first point, then a move every frame along the polyline, `step` units apart, lift.
    void glide(const std::vector<eng::Point>& points, const std::string& what, float step = 6) {
        note(what);
        h.touch(0, eng::TouchPhase::Began, points[0].x, points[0].y);
        eng::Point p = points[0];
        for (size_t i = 1; i < points.size(); ++i) {
            const eng::Point q = points[i];
            const float d = std::hypot(q.x - p.x, q.y - p.y);
            const int n = std::max(1, static_cast<int>(std::ceil(d / step)));
            for (int k = 1; k <= n; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(n);
                h.touch(0, eng::TouchPhase::Moved, p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
            }
            p = q;
        }
        h.touch(0, eng::TouchPhase::Ended, p.x, p.y);
    }
    // Takes the tool by its tip and circles it round inside the target's bounds, `moves` moves.
    void stir(eng::DisplayObject* tool, eng::DisplayObject* target, int moves, const std::string& what) {
        const eng::Point tip = place(tool);
        const eng::Rect r = target->bounds(nullptr);
        const eng::Point c = r.centre();
        const float rx = r.width * 0.2f, ry = r.height * 0.2f;
        std::vector<eng::Point> path = {tip, {c.x + rx, c.y}};
        for (int i = 1; i <= moves; ++i) {
            const double a = 2 * M_PI * i / 16.0;
            path.push_back(
                {c.x + rx * static_cast<float>(std::cos(a)), c.y + ry * static_cast<float>(std::sin(a))});
        }
        glide(path, what, 40);
        h.advance(0.3);
    }

    // ---- the stations

    bool act(int scene) {
        if (shown(at("MenuObjCut"))) return cutting();
        if (shown(at("MenuObjBatter"))) return batter();
        if (shown(at("MenuObjMixMeat"))) return mixing();
        if (shown(at("MenuObjBowl"))) return bowl();
        if (shown(at("MenuObjRange"))) return range();
        if (scene == 10 || scene == 19 || scene == 28) return plating();
        return false;
    }

    bool cutting() {
        auto* knife = dynamic_cast<eng::MovieClip*>(at("MenuObjCut/knife"));
        for (const char* name : {"lineS", "lineM", "lineB", "lineBB"}) {
            auto* line = dynamic_cast<eng::Image*>(at(std::string("MenuObjCut/") + name));
            if (!line || !line->visible() || line->x() < 0) continue;
            if (!knife || !shown(knife) || knife->alpha() < 1 || !settled(knife) || !settled(line, false))
                return false;
            const eng::Point grab = place(knife);
            // A point of the line's stroke, just inside its anchor, `t` of the way along it.
            auto along = [&](float t) {
                return line->localToGlobal({line->textureWidth() - 12, line->textureHeight() * t});
            };
            if (line->alpha() < 0.05f) {
                // An unseen line marks a row of pieces: the knife goes across it, leftwards.
                const eng::Point mid = along(0.5f);
                glide({grab, {grab.x, mid.y}, {mid.x + 40, mid.y}, mid, {mid.x - 60, mid.y}}, "row cut", 8);
            } else {
                // Onto the line's upper end, a little back to lift the knife, then down through the line.
                const eng::Point top = along(0.1f), bottom = along(0.45f);
                const float len = std::hypot(bottom.x - top.x, bottom.y - top.y);
                const eng::Point dir = {(bottom.x - top.x) / len, (bottom.y - top.y) / len};
                glide({grab, top, {top.x - dir.x * 14, top.y - dir.y * 14}, along(0.3f), bottom}, "chop", 8);
            }
            h.advance(0.2);
            return true;
        }
        auto* peeler = at("MenuObjCut/peeler");
        auto* skin = at("MenuObjCut/skin");
        if (live(peeler) && shown(skin) && settled(peeler) && settled(skin)) {
            // Downward strokes over the skin, column by column, the peeler's edge on the finger.
            const eng::Rect r = skin->bounds(nullptr);
            std::vector<eng::Point> path = {place(peeler)};
            for (int i = 0; i < 8; ++i) {
                const float x = r.x + r.width * (static_cast<float>(i) + 0.5f) / 8;
                path.push_back({x, r.y + 4});
                path.push_back({x, r.y + r.height - 4});
            }
            glide(path, "peel", 10);
            h.advance(0.3);
            return true;
        }
        if (auto* layer = dynamic_cast<eng::Container*>(at("MenuObjCut/bodyLayer")))
            for (size_t i = 0; i < layer->numChildren(); ++i) {
                eng::DisplayObject* body = layer->childAt(i);
                if (live(body) && settled(body)) {
                    tap(place(body), body->name());
                    return true;
                }
            }
        return touchArrow();
    }

    // Taps where the kitchen's touch arrow points, once it has faded in.
    bool touchArrow() {
        eng::DisplayObject* arrow = at("TouchArrowAni");
        if (!arrow || !arrow->visible() || arrow->alpha() < 0.99f) return false;
        tap(arrow->parent()->localToGlobal({arrow->x(), arrow->y()}), "the touch arrow", 0.5);
        return true;
    }

    bool tray() {
        eng::DisplayObject* dish = at("DishObj/dish");
        if (!live(dish) || !settled(dish)) return false;
        tap(centre(dish), "the tray", 0.5);
        return true;
    }

    bool batter() {
        eng::DisplayObject* bag = at("MenuObjBatter/wheat");
        if (live(bag) && settled(bag)) {
            tap(centre(bag), "the flour bag", 0.5);
            return true;
        }
        for (const char* name : {"meat", "cmeat", "fmeat"}) {
            eng::DisplayObject* cutlet = at(std::string("MenuObjBatter/") + name);
            if (live(cutlet) && settled(cutlet)) {
                tap(centre(cutlet), std::string("the cutlet in the crumbs ") + name, 0.35);
                return true;
            }
        }
        return tray();
    }

    bool mixing() {
        eng::DisplayObject* egg = at("MenuObjMixMeat/egg");
        if (live(egg) && settled(egg)) {
            tap(centre(egg), "an egg", 0.5);
            return true;
        }
        eng::DisplayObject* whisk = at("MenuObjMixMeat/whisk");
        if (live(whisk) && settled(whisk)) {
            stir(whisk, at("MenuObjMixMeat/MixBowlObj"), 240, "the whisk in the bowl");
            return true;
        }
        return tray();
    }

    bool bowl() {
        eng::DisplayObject* handle = at("MenuObjBowl/handle1");
        if (live(handle) && settled(handle)) {
            stir(handle, at("MenuObjBowl/BowlObj"), 200, "the spoon in the sauce bowl");
            return true;
        }
        eng::DisplayObject* bottle = at("SourceAni");
        if (live(bottle) && settled(bottle)) {
            tap(centre(bottle), "the sauce bottle", 0.5);
            return true;
        }
        return tray();
    }

    bool range() {
        // The knob: held down until the flame is lit.
        eng::DisplayObject* knob = at("MenuObjRange/power");
        if (live(knob) && settled(knob)) {
            note("hold the knob");
            const eng::Point c = centre(knob);
            h.hold(c.x, c.y, 48);
            h.advance(0.3);
            return true;
        }
        for (const char* name : {"oilBottle", "butterBody", "waterBottle", "curryBox"}) {
            eng::DisplayObject* o = at(std::string("MenuObjRange/PotObj/") + name);
            if (live(o) && settled(o)) {
                tap(centre(o), name, 0.5);
                return true;
            }
        }
        for (const char* name : {"handle1", "handle2"}) {
            eng::DisplayObject* tool = at(std::string("MenuObjRange/PotObj/") + name);
            if (live(tool) && settled(tool)) {
                stir(tool, at("MenuObjRange/PotObj/fryBe"), 200, std::string("stir the pot with ") + name);
                return true;
            }
        }
        if (tongs()) return true;
        return tray();
    }

    // The tongs: taken by their arms, their tips carried onto the fry dish and then over the pan.
    bool tongs() {
        eng::DisplayObject* tongs = at("tongsLayer/TongsObj");
        eng::DisplayObject* arms = at("tongsLayer/TongsObj/tongsT");
        eng::DisplayObject* dish = at("MenuObjRange/PotObj/FryDishObj/_dish");
        eng::DisplayObject* pan = at("MenuObjRange/PotObj/FryDishObj/_hitRect");
        if (!live(tongs) || !shown(arms) || !dish || !pan || !settled(tongs)) return false;
        const eng::Point press = centre(arms);
        const eng::Point tip = tongs->parent()->localToGlobal({tongs->x(), tongs->y()});
        auto finger = [&](eng::Point to) {
            return eng::Point{press.x + to.x - tip.x, press.y + to.y - tip.y};
        };
        std::vector<eng::Point> path = {press};
        if (shown(dish)) path.push_back(finger(centre(dish)));
        path.push_back(finger(centre(pan)));
        glide(path, "the tongs", 8);
        h.advance(0.4);
        return true;
    }

    bool plating() {
        eng::DisplayObject* ladle = at("LadleAni");
        if (!ladled && live(ladle) && settled(ladle)) {
            tap(centre(ladle), "the ladle", 0.5);
            ladled = true;
            return true;
        }
        // One decoration from the first group of the menu, then the next button.
        eng::DisplayObject* icon = at("MenuObjDeco/ScrollSprite/content/icon0");
        eng::DisplayObject* choice = at("DisplayObj/group0/0");
        if (live(choice) && settled(choice)) {
            tap(centre(choice), "a decoration", 0.6);
            decorated = true;
            return true;
        }
        if (!decorated && live(icon) && settled(icon)) {
            tap(centre(icon), "the decoration menu", 0.4);
            return true;
        }
        eng::DisplayObject* next = at("nextBtn");
        if (decorated && live(next) && settled(next)) {
            tap(centre(next), "the next button", 0.3);
            return true;
        }
        return false;
    }

    GameHarness& h;
    bool ladled = false, decorated = false;  // of the plating scene being played
};

}  // namespace layout_child
