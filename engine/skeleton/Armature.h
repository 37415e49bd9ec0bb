// A built skeleton: a display container holding one node per bone, posed by its Animation. Advance it by
// elapsed time (a WorldClock, a Juggler or advanceTime directly); child armatures advance with it.
// Events (AnimationEvent types) go through the handler slots of DisplayObject: one slot per kind.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/Container.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationEvent.h"
#include "engine/skeleton/Bone.h"

namespace eng {

class SkeletonFactory;
class WorldClock;

class Armature : public Container, public Animatable {
public:
    // Builds the bones, their pictures (looked up in the factory's atlases) and child armatures.
    // Usually called through SkeletonFactory::buildArmature. The data and the atlases must outlive it.
    // A picture no atlas holds: std::runtime_error naming it.
    Armature(const ArmatureData& data, const SkeletonFactory& factory);
    ~Armature() override;

    const std::string& armatureName() const { return _data.name; }
    const ArmatureData& data() const { return _data; }
    // The display object to add to a tree (the armature itself).
    Container* display() { return this; }
    Animation& animation() { return _animation; }
    const Animation& animation() const { return _animation; }

    Bone* bone(const std::string& name) const;  // nullptr when missing
    const std::vector<std::unique_ptr<Bone>>& bones() const { return _bones; }

    // Moves the animation by `seconds`, delivers its events (start, frame events, loop completes,
    // completion — in time order), then advances every child armature by the same time.
    // Handlers may play another animation (the rest of the old one's events are dropped), remove this
    // armature from its clock or destroy it. A call from inside this armature's own advance is ignored.
    void advanceTime(double seconds) override;

    // Sets every bone to the playing animation's pose at its current time (the rest pose when none
    // plays). Called by Animation::play; advanceTime calls it too, unless the armature is hidden (it or
    // a parent not visible): then the pose is brought up to date when it is next drawn.
    void updatePose();
    bool poseIsStale() const { return _poseStale; }

    void render(RenderSupport& support, float parentAlpha) override;
    // The pose is brought up to date as it is drawn: not for a look before.
    Drawing drawing() const override { return Drawing::Own; }

    // The clock this armature is registered with (nullptr: none); kept by WorldClock.
    WorldClock* clock() const { return _clock; }

    std::string describe() const override;

private:
    friend class WorldClock;
    void buildBones(const SkeletonFactory& factory);
    bool hidden() const;
    // Each bone's track in the playing animation (-1: none), built when the animation changes.
    const std::vector<int>& tracksOf(const AnimationData* anim);

    const ArmatureData& _data;
    Animation _animation;
    std::vector<std::unique_ptr<Bone>> _bones;  // in data order (parents before children)
    WorldClock* _clock = nullptr;
    bool _advancing = false;
    bool _poseStale = false;
    const AnimationData* _indexedAnimation = nullptr;
    std::vector<int> _trackOfBone;
    std::vector<Animation::Step> _steps;  // reused by every advance
};

}  // namespace eng
