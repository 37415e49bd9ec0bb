// The curry of scene 18, cooked in the pot: butter, four trays of vegetables, the stir-fry, water,
// curry powder and the stirring until done, then the simmer that runs until the pot is stopped. It works
// on the pot's own props and state (PotObj is its friend); the pot runs it through its action list.
#pragma once
#include <string>

namespace eng {
class Event;
class Image;
}  // namespace eng
class PotObj;

class PotCurry {
public:
    static constexpr int STIR_FRY_MOVES = 140;  // counted moves of the first stirring tool
    static constexpr int CURRY_MOVES = 150;     // counted moves of the second
    static constexpr int STIR_FRY_STEP = 4;     // the pot contents turn a frame every 4th counted move
    static constexpr int SIMMER_STEP = 8;       // the simmer turns a frame every 8th displayed frame
    static constexpr int HOOK_EVERY = 60;       // a hook sound at counts 1, 61, 121, ...
    static constexpr int LOG_EVERY = 20;        // a "stir" line in the event log every 20th count
    static constexpr int FIRST_TRAY = 13, LAST_TRAY = 16;
    static constexpr float HANDLE_ON_X = 280, HANDLE_PARKED_X = 580;

    explicit PotCurry(PotObj& pot) : _pot(pot) {}

    // Step `step` of "butter", "dish", "handle1", "curry" or "handle2".
    void act(const std::string& type, int step);
    // The ingredient tray's callback with its frame (13 to 16).
    void dishHandler(int frame);
    // The stirring rule of both tools.
    void touchHandler(eng::Event& event, eng::Image* handle);
    // The pot has been stopped: the simmer ends.
    void stop();

private:
    void butter(int step);
    void handle1(int step);
    void curry(int step);
    void handle2(int step);
    void fryBeEnterHandler();
    void startSimmer();
    void expectTray();
    void expectStir(eng::Image* handle, int moves);
    // Moves fryBe one frame along its stir cycle (3, 4, 5, 6, then 3 again).
    void stirFrame();

    PotObj& _pot;
    bool _simmering = false;
};
