// The peeler of the cutting board: the skin picture over the ingredient, drawn anew into a render texture
// for each peel stage, the eraser each downward stroke stamps into it, the 64-point lattice that measures
// how much skin is gone (no pixels are read back) and the two gates that keep the peel sound to one per
// stroke. Its pictures are children of the board, which owns them; stage units.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/display/Geometry.h"

namespace eng {
class Event;
class Image;
class MovieClip;
class Quad;
class RenderTexture;
class Texture;
}  // namespace eng
class CutTemplete;

class CutPeeler {
public:
    static constexpr int LATTICE = 8;  // points per row and per column
    static constexpr float ERASER_W = 70, ERASER_H = 20;
    static constexpr float PEELER_X = 230, PEELER_Y = 480;  // where a peel stage shows it
    static constexpr float HOME_X = 415, HOME_Y = 385;      // where it waits between stages

    // Adds the skin picture and the peeler (in that order) to the board.
    CutPeeler(CutTemplete& board, std::vector<const eng::Texture*> peelerFrames);
    ~CutPeeler();
    CutPeeler(const CutPeeler&) = delete;
    CutPeeler& operator=(const CutPeeler&) = delete;

    // Steps of the peel stage that belong to the peeler: gates open, peeling on, the peeler fades in,
    // a new render texture of the skin's size receives the skin, the picture drops in at `skinPos`, the
    // lattice is laid out and the count is 0. `done` runs once when `target` points are cleared.
    void present(const eng::Texture* skin, eng::Point skinPos, int target);
    void hideSkin();
    void stop();  // peeling off, the peeler hidden and deaf (start and end of a scene)
    void setPeelFlag(bool on) { _peelFlag = on; }

    bool peelFlag() const { return _peelFlag; }
    int hitCnt() const { return _hitCnt; }
    bool soundGate() const { return _peelSoundFlag; }
    bool soundGate2() const { return _peelSoundFlag2; }
    eng::Image* skinPicture() const { return _skinPicture; }
    eng::MovieClip* peeler() const { return _peeler; }
    const eng::RenderTexture* skinRender() const { return _skinRender.get(); }
    // Stage points of a finger that wipes the whole skin in downward strokes, column pair by column
    // pair, starting on the peeler (for the event log's expect line); built in a list that keeps its
    // room, valid until the next call.
    const std::vector<eng::Point>& strokePath() const;

private:
    mutable std::vector<eng::Point> _path;
    mutable std::vector<float> _strokesX;
    struct Hit {
        eng::Point p;
        bool cleared = false;
    };
    void onTouch(eng::Event& event);
    void peel(eng::Point p);
    void compPeelSoundHandler();
    void resetPeeler();
    void finish();

    CutTemplete& _board;
    eng::Image* _skinPicture = nullptr;               // shows _skinRender; child of the board
    eng::MovieClip* _peeler = nullptr;                // child of the board
    std::unique_ptr<eng::RenderTexture> _skinRender;  // one at a time
    std::unique_ptr<eng::Image> _skinBrush;           // the skin, drawn once per stage; never displayed
    std::unique_ptr<eng::Quad> _eraser;               // never displayed
    std::array<Hit, LATTICE * LATTICE> _vHit{};
    eng::Point _skinPos;
    int _hitCnt = 0, _target = 0;
    bool _peelFlag = false, _peelSoundFlag = true, _peelSoundFlag2 = true;
    std::optional<eng::ChannelHandle> _sound;  // the peel sound playing, if any
};
