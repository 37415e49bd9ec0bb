// Armature building (bone nodes ordered by z, pictures, child armatures), posing and event delivery.
#include "engine/skeleton/Armature.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayRef.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Timeline.h"
#include "engine/skeleton/WorldClock.h"

namespace eng {

// Runs for every bone on each pose update: the node's transform is set every time, but the texture
// look-up happens only when the picture's name differs from the last one. `_textures` was filled
// by buildBones, so no atlas is searched while playing.
void Bone::apply(const BonePose& pose, const std::string& picture) {
    _pose = pose;
    _node->setPosition(pose.x, pose.y);
    _node->setRotation(pose.rotation);
    _node->setScaleX(pose.scaleX);
    _node->setScaleY(pose.scaleY);
    _node->setAlpha(pose.alpha);
    if (_image && picture != _picture) {
        auto it = _textures.find(picture);
        if (it != _textures.end()) {
            _image->setTexture(it->second);
            _image->readjustSize();
            // The centre depends on the picture's size, so it is worked out again after each
            // switch: a 40 by 20 picture gets the pivot 20, 10. A pivot given in the data stays as
            // it was set at build.
            if (!_data.hasPivot) _image->setPivot(_image->textureWidth() / 2, _image->textureHeight() / 2);
        }
    }
    _picture = picture;
}

namespace {
// Events of armatures destroyed by a handler while the event was being sent, freed at the next advance
// that no other advance encloses; and how many advances are under way.
std::vector<std::unique_ptr<AnimationEvent>>& retiredEvents() {
    // The reserved room lets a destructor push an event here without allocating, up to 16 waiting
    // at once.
    static std::vector<std::unique_ptr<AnimationEvent>> events = [] {
        std::vector<std::unique_ptr<AnimationEvent>> v;
        v.reserve(16);
        return v;
    }();
    return events;
}
int advancesUnderWay = 0;
}  // namespace

// The order matters: the bones must exist before updatePose, which gives them the rest pose
// because no animation has been played yet. Child animations start last, once each child is fully
// built and placed.
Armature::Armature(const ArmatureData& data, const SkeletonFactory& factory)
    : _data(data),
      _animation(*this, data),
      _event(std::make_unique<AnimationEvent>(AnimationEvent::START, std::string())) {
    setName(data.name);
    _steps.reserve(8);  // an advance's steps: a start, a few events, a loop's end
    buildBones(factory);
    updatePose();
    for (const std::unique_ptr<Bone>& b : _bones)
        if (b->_childArmature && !b->_data.childAnimation.empty())
            b->_childArmature->animation().play(b->_data.childAnimation);
}

// While `_advancing` is set, dispatchEvent may still be using the event further up the stack, so
// ownership moves to the retired list instead of ending here. The clock and the jugglers then drop
// their pointers to this armature.
Armature::~Armature() {
    if (_advancing && _event) retiredEvents().push_back(std::move(_event));
    if (_clock) _clock->remove(this);
    Juggler::removeEverywhere(this);
}

void Armature::buildBones(const SkeletonFactory& factory) {
    // What each parent (index + 1; 0 is the armature) will hold, sorted by z before insertion. The bone's
    // own picture or child armature counts as z 0 and goes before child bones of the same z.
    struct Entry {
        int z, order;
        std::unique_ptr<DisplayObject> object;
    };
    // Slot h belongs to `holders[h]`: 0 is the armature, i + 1 the node of bone i. With bone 2
    // under bone 0, its node goes into slot 1 and its own picture into slot 3.
    std::vector<std::vector<Entry>> entries(_data.bones.size() + 1);
    std::vector<Container*> holders{this};

    auto texture = [&](const BoneData& bd, const std::string& picture) {
        const Texture* t = factory.findPicture(picture);
        if (!t)
            throw std::runtime_error("armature \"" + _data.name + "\", bone \"" + bd.name +
                                     "\": no atlas has the picture \"" + picture + "\"");
        return t;
    };

    for (size_t i = 0; i < _data.bones.size(); ++i) {
        const BoneData& bd = _data.bones[i];
        // Parents come before children in the data, so the parent's Bone is already in `_bones`.
        Bone* parent = bd.parent >= 0 ? _bones[static_cast<size_t>(bd.parent)].get() : nullptr;
        auto node = std::make_unique<Container>();
        node->setName(bd.name);
        auto bone = std::make_unique<Bone>(bd, parent, node.get());
        // The raw pointer is taken before the node is moved into its entry below; moving a
        // unique_ptr leaves the object where it is, so the pointer stays good.
        holders.push_back(node.get());
        int self = static_cast<int>(i) + 1;
        if (!bd.picture.empty()) {
            bone->_textures[bd.picture] = texture(bd, bd.picture);
            // Every picture that a key of any animation can switch this bone to is resolved now,
            // so a missing one throws during the build and not in the middle of playback.
            for (const AnimationData& anim : _data.animations)
                for (const BoneTrack& track : anim.tracks)
                    if (track.bone == static_cast<int>(i))
                        for (const KeyFrame& k : track.keys)
                            if (!k.picture.empty()) bone->_textures[k.picture] = texture(bd, k.picture);
            auto image = std::make_unique<Image>(bone->_textures[bd.picture]);
            image->setName(bd.picture);
            if (bd.hasPivot)
                image->setPivot(bd.pivotX, bd.pivotY);
            else
                image->setPivot(image->textureWidth() / 2, image->textureHeight() / 2);
            bone->_image = image.get();
            bone->_picture = bd.picture;
            // Order -1 sorts before every bone index, so z values -1, 0 and 0 come out as the
            // child behind, then this picture, then the other child.
            entries[static_cast<size_t>(self)].push_back({0, -1, std::move(image)});
        } else if (!bd.armature.empty()) {
            // The factory constructs another Armature, which builds its own children in turn; the
            // recursion ends because the parser refuses armatures that contain themselves.
            std::unique_ptr<Armature> child = factory.buildArmature(bd.armature);
            // Shifting the child back by the pivot puts that point on the bone's origin: a pivot
            // of 10, 5 places it at -10, -5. Without a pivot both values are 0.
            child->setPosition(-bd.pivotX, -bd.pivotY);
            bone->_childArmature = child.get();
            entries[static_cast<size_t>(self)].push_back({0, -1, std::move(child)});
        }
        // A parent of -1 lands in slot 0, the armature itself.
        entries[static_cast<size_t>(bd.parent + 1)].push_back({bd.z, static_cast<int>(i), std::move(node)});
        _bones.push_back(std::move(bone));
    }
    // Children are added only after all bones are read, because a later bone may have a lower z
    // than an earlier one. Each holder takes over ownership of its entries.
    for (size_t h = 0; h < entries.size(); ++h) {
        std::vector<Entry>& list = entries[h];
        std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
            return a.z != b.z ? a.z < b.z : a.order < b.order;
        });
        for (Entry& e : list) holders[h]->addChild(std::move(e.object));
    }
}

Bone* Armature::bone(const std::string& name) const {
    for (const std::unique_ptr<Bone>& b : _bones)
        if (b->name() == name) return b.get();
    return nullptr;
}

const std::vector<int>& Armature::tracksOf(const AnimationData* anim) {
    // The size test covers the first call: with nothing playing, `anim` and `_indexedAnimation`
    // are both null, yet the table is still empty and has to be filled.
    if (anim != _indexedAnimation || _trackOfBone.size() != _bones.size()) {
        _indexedAnimation = anim;
        _trackOfBone.assign(_bones.size(), -1);
        // With three bones and tracks for bones 2 and 0, in that order, the table becomes 1, -1,
        // 0.
        if (anim)
            for (size_t t = 0; t < anim->tracks.size(); ++t) {
                int bone = anim->tracks[t].bone;
                // The last track of a bone wins, as a search through them all found it.
                if (bone >= 0 && static_cast<size_t>(bone) < _bones.size())
                    _trackOfBone[size_t(bone)] = int(t);
            }
    }
    return _trackOfBone;
}

bool Armature::hidden() const {
    for (const DisplayObject* o = this; o; o = o->parent())
        if (!o->visible()) return true;
    return false;
}

void Armature::render(RenderSupport& support, float parentAlpha) {
    // An armature that advanced while hidden catches up here, before its children are drawn, so
    // the skipped poses cost nothing.
    if (_poseStale) updatePose();
    Container::render(support, parentAlpha);
}

void Armature::updatePose() {
    _poseStale = false;
    const AnimationData* anim = _animation.current();
    float time = static_cast<float>(_animation.currentTime());
    const std::vector<int>& tracks = tracksOf(anim);
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& b = *_bones[i];
        const BoneTrack* track = anim && tracks[i] >= 0 ? &anim->tracks[size_t(tracks[i])] : nullptr;
        if (!track) {
            // A bone without a track goes back to rest, which also clears what a previous
            // animation left on it.
            b.apply(b._data.rest, b._data.picture);
            continue;
        }
        // An empty result means that the track names no picture for this time, so the bone's own
        // picture is shown.
        const std::string& picture = Timeline::pictureAt(*track, time);
        b.apply(Timeline::combine(b._data.rest, Timeline::sample(*track, time)),
                picture.empty() ? b._data.picture : picture);
    }
}

void Armature::advanceTime(double seconds) {
    // This also keeps `_steps` intact while the loop below holds references into it: a handler
    // that calls advanceTime again returns before the list is cleared.
    if (_advancing) return;
    // Only an outermost advance may free these, since any enclosing one could still be inside the
    // dispatch of a retired event.
    if (advancesUnderWay == 0) retiredEvents().clear();
    // A guard object lowers the count on every way out, including a throw and the early returns
    // after this armature is gone; it touches no member of the armature.
    struct UnderWay {
        UnderWay() { ++advancesUnderWay; }
        ~UnderWay() { --advancesUnderWay; }
    } underWay;
    DisplayRef self(this);
    _advancing = true;
    try {
        std::vector<Animation::Step>& steps = _steps;
        steps.clear();
        // Taken before any handler runs, so a play() or stop() made by one shows up as a different
        // number in the loop below.
        std::uint64_t generation = _animation.generation();
        // The time and pose move first, then the events go out: handlers see the state at the end
        // of the whole advance, not at the moment of each event.
        _animation.advance(seconds, steps);
        // A hidden armature keeps its time and events; its pose waits until it is drawn.
        if (hidden())
            _poseStale = true;
        else
            updatePose();
        for (size_t k = 0; k < steps.size(); ++k) {
            const Animation::Step& step = steps[k];
            if (_animation.generation() != generation) break;  // a handler played or stopped: old steps lapse
            const std::string* type = &AnimationEvent::START;
            switch (step.kind) {
                case Animation::Step::Kind::Start:
                    type = &AnimationEvent::START;
                    break;
                case Animation::Step::Kind::FrameEvent:
                    type = &AnimationEvent::FRAME_EVENT;
                    break;
                case Animation::Step::Kind::LoopComplete:
                    type = &AnimationEvent::LOOP_COMPLETE;
                    break;
                case Animation::Step::Kind::Complete:
                    type = &AnimationEvent::COMPLETE;
                    break;
            }
            dispatchEvent(_event->renew(*type, _animation.lastAnimationName(), step.label));
            // From here on no member may be touched, not even `_advancing`, so the function
            // returns directly.
            if (!self.get()) return;  // a handler destroyed this armature
        }
        for (size_t i = 0; i < _bones.size(); ++i) {
            if (Armature* child = _bones[i]->_childArmature) {
                child->advanceTime(seconds);
                if (!self.get()) return;
            }
        }
    } catch (...) {
        // Without this reset, a handler that throws would leave the flag set and every later
        // advance would be ignored.
        if (self.get()) _advancing = false;
        throw;
    }
    _advancing = false;
}

std::string Armature::describe() const {
    std::ostringstream out;
    out << Container::describe() << " armature=" << _data.name;
    if (!_animation.lastAnimationName().empty())
        out << " anim=" << _animation.lastAnimationName() << (_animation.isPlaying() ? "" : " (stopped)")
            << " t=" << _animation.currentTime();
    return out.str();
}

}  // namespace eng
