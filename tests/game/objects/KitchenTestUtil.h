// Small helpers shared by the kitchen object tests: a kitchen started at a scene, when the scene began,
// which sounds played when.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Bone.h"
#include "game/objects/YoppaObj.h"
#include "game/util/PlindoUtil.h"
#include "tests/harness/GameHarness.h"

namespace kitchen_test {

// Options that start the kitchen at once at this scene.
inline GameHarness::Options atScene(int scene) {
    GameHarness::Options o;
    o.scene = scene;
    return o;
}

// Game time of the last entry into scene n, or -1.
inline double sceneTime(GameHarness& h, int n) {
    double t = -1;
    for (const auto& e : h.events("scene"))
        if (e.value("n", -100) == n) t = e.value("t", -1.0);
    return t;
}

// Times at which the named sound was played.
inline std::vector<double> soundTimes(GameHarness& h, const std::string& name) {
    std::vector<double> out;
    for (const auto& e : h.events("sound"))
        if (e.value("name", "") == name) out.push_back(e.value("t", -1.0));
    return out;
}

// How many times the named sound was played from game time t0 on.
inline size_t soundsSince(GameHarness& h, const std::string& name, double t0) {
    size_t n = 0;
    for (double t : soundTimes(h, name))
        if (t >= t0) ++n;
    return n;
}

// Runs frames until `seconds` of game time have passed since `t0`.
inline void advanceTo(GameHarness& h, double t0, double seconds) {
    double left = t0 + seconds - h.now();
    if (left > 0) h.advance(left + 1e-9);
}

constexpr double FRAME = 1.0 / 60.0;

// The cook's eyes and brows on the stage, which the stations in front of the cook must leave clear (the
// lower lids are left out: the counter's top edge may pass just under them).
inline eng::Rect cookEyes(GameHarness& h) {
    auto& cook = h.get<YoppaObj>("Game/InGame/YoppaObj");
    eng::Bone* eyes = cook.armature() ? cook.armature()->bone("eyes") : nullptr;
    if (!eyes || !eyes->childArmature()) return {};
    const eng::Rect e = eyes->childArmature()->bounds(nullptr);
    return {e.x - 10, e.y - 12, e.width + 20, e.height + 4};
}

// The cook's face on the stage (the face picture of the head, without hat, hair or pigtails).
inline eng::Rect cookFace(GameHarness& h) {
    auto& cook = h.get<YoppaObj>("Game/InGame/YoppaObj");
    eng::Bone* face = cook.armature() ? cook.armature()->bone("fhead") : nullptr;
    if (!face || !face->childArmature()) return {};
    return face->childArmature()->bounds(nullptr);
}

// Drawn pixels of `area` that `object` changes: the stage as drawn now against the same frame with the
// object hidden (its visibility is put back). -1 when no renderer draws (then nothing can be told).
inline int pixelsDrawnBy(GameHarness& h, eng::DisplayObject& object, const eng::Rect& area) {
    const int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
    const int w = static_cast<int>(area.width), hh = static_cast<int>(area.height);
    const eng::Bitmap with = PlindoUtil::captureStage(h.app().stage(), x, y, w, hh);
    const bool shown = object.visible();
    object.setVisible(false);
    const eng::Bitmap without = PlindoUtil::captureStage(h.app().stage(), x, y, w, hh);
    object.setVisible(shown);
    bool drawn = false;
    int changed = 0;
    for (int j = 0; j < hh; ++j)
        for (int i = 0; i < w; ++i) {
            drawn = drawn || with.pixel(i, j) != 0xFFFFFFFF;
            if (with.pixel(i, j) != without.pixel(i, j)) ++changed;
        }
    return drawn ? changed : -1;
}

// Pixels of `area` where `over` draws over what can be seen of `under`: those that `over` changes among
// the ones `under` shows (hiding `under` changes them, with `over` hidden). Visibilities are put back; -1
// when no renderer draws.
inline int pixelsOver(GameHarness& h, eng::DisplayObject& over, eng::DisplayObject& under,
                      const eng::Rect& area) {
    const int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
    const int w = static_cast<int>(area.width), hh = static_cast<int>(area.height);
    auto capture = [&](bool overShown, bool underShown) {
        const bool o = over.visible(), u = under.visible();
        over.setVisible(o && overShown);
        under.setVisible(u && underShown);
        eng::Bitmap b = PlindoUtil::captureStage(h.app().stage(), x, y, w, hh);
        over.setVisible(o);
        under.setVisible(u);
        return b;
    };
    const eng::Bitmap all = capture(true, true), withoutOver = capture(false, true),
                      bare = capture(false, false);
    bool drawn = false;
    int covered = 0;
    for (int j = 0; j < hh; ++j)
        for (int i = 0; i < w; ++i) {
            drawn = drawn || all.pixel(i, j) != 0xFFFFFFFF;
            if (withoutOver.pixel(i, j) != bare.pixel(i, j) && all.pixel(i, j) != withoutOver.pixel(i, j))
                ++covered;
        }
    return drawn ? covered : -1;
}

}  // namespace kitchen_test
