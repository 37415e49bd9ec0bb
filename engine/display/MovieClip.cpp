// Frame animation timing: per-frame durations, looping, completion.
#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cstdio>

#include "engine/display/DisplayRef.h"
#include "engine/render/Texture.h"

namespace eng {

// Plays a list of textures by adding up elapsed time against one duration per frame. The
// constructor replaces a rate of zero or less with 12 before setFrames divides by it. advanceTime
// picks the frame, showFrame swaps in its texture and size, and COMPLETE goes out last.
MovieClip::MovieClip(std::vector<const Texture*> frames, float fps)
    : Image(nullptr), _fps(fps > 0 ? fps : 12.f) {
    setFrames(std::move(frames));
}

MovieClip::~MovieClip() = default;

void MovieClip::setFrames(std::vector<const Texture*> frames) {
    _frames = std::move(frames);
    _durations.assign(_frames.size(), 1.0 / _fps);
    _frameTime = 0;
    showFrame(0);
}

void MovieClip::setFps(float fps) {
    if (fps <= 0) return;
    _fps = fps;
    // Overwrites durations set one by one with setFrameDuration, so those must be set again after
    // a change of rate.
    std::fill(_durations.begin(), _durations.end(), 1.0 / _fps);
}

void MovieClip::setFrameDuration(int frame, double seconds) {
    if (frame >= 0 && frame < numFrames() && seconds > 0) _durations[static_cast<size_t>(frame)] = seconds;
}

void MovieClip::setCurrentFrame(int frame) {
    _frameTime = 0;
    showFrame(frame);
}

void MovieClip::showFrame(int frame) {
    if (_frames.empty()) {
        _current = 0;
        _texture = nullptr;
        return;
    }
    _current = std::clamp(frame, 0, numFrames() - 1);
    // Each frame at its own size: frames of one animation may differ (text pictures per language).
    _texture = _frames[static_cast<size_t>(_current)];
    readjustSize();
}

void MovieClip::advanceTime(double seconds) {
    if (!_playing || _frames.empty() || seconds <= 0) return;
    int last = numFrames() - 1;
    bool completed = false;
    _frameTime += seconds;
    int frame = _current;
    // One call may pass several frames, carrying the rest over: at 0.25 s a frame, 0.6 s from
    // frame 0 leaves 0.35, then 0.1 on frame 2. However often the clip wraps, completed yields one
    // event per call.
    while (_frameTime >= _durations[static_cast<size_t>(frame)]) {
        if (frame == last) {
            completed = true;
            if (_loop) {
                _frameTime -= _durations[static_cast<size_t>(frame)];
                frame = 0;
            } else {
                // Time stays at the full duration, so after another play() the next advance
                // completes again at once.
                _frameTime = _durations[static_cast<size_t>(frame)];
                _playing = false;
                break;
            }
        } else {
            _frameTime -= _durations[static_cast<size_t>(frame)];
            ++frame;
        }
        // A looping single frame uses up at most one duration per call; any surplus stays in
        // _frameTime.
        if (_loop && numFrames() == 1) break;
    }
    // Not setCurrentFrame, which would drop the time carried over.
    if (frame != _current) showFrame(frame);
    if (completed) dispatchEventWith(Event::COMPLETE);  // last: the handler may destroy this clip
}

std::string MovieClip::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, " frame=%d/%d%s", _current, numFrames(), _playing ? " playing" : "");
    return Image::describe() + buf;
}

}  // namespace eng
