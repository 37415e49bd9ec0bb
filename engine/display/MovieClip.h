// A frame animation: a list of textures shown at a frame rate. It moves only when a juggler advances it
// (register it with juggler.add). Dispatches COMPLETE each time it has shown its last frame; without
// loop it then stops on the last frame.
#pragma once
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/Image.h"

namespace eng {

class MovieClip : public Image, public Animatable {
public:
    explicit MovieClip(std::vector<const Texture*> frames, float fps = 12.f);
    ~MovieClip() override;

    void play() { _playing = true; }
    // Stops where it is (does not rewind: set currentFrame for that).
    void stop() { _playing = false; }
    void pause() { _playing = false; }
    bool isPlaying() const { return _playing; }
    bool loop() const { return _loop; }
    void setLoop(bool l) { _loop = l; }
    float fps() const { return _fps; }
    void setFps(float fps);
    int currentFrame() const { return _current; }
    void setCurrentFrame(int frame);  // clamped to the frames that exist; restarts that frame's time
    int numFrames() const { return static_cast<int>(_frames.size()); }
    const std::vector<const Texture*>& frames() const { return _frames; }
    void setFrames(std::vector<const Texture*> frames);
    // Seconds shown per frame.
    double frameDuration() const { return 1.0 / _fps; }
    // Shows frame `frame` for `seconds` (per-frame durations; default 1/fps).
    void setFrameDuration(int frame, double seconds);

    void advanceTime(double seconds) override;
    std::string describe() const override;

private:
    void showFrame(int frame);

    std::vector<const Texture*> _frames;
    std::vector<double> _durations;
    float _fps;
    int _current = 0;
    double _frameTime = 0;  // seconds spent on the current frame
    bool _playing = true, _loop = true;
};

}  // namespace eng
