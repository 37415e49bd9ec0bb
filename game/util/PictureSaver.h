// Saves pictures off the frame: a captured bitmap is encoded as PNG and written to its file (all or
// nothing, by the storage) on a worker thread of its own; the outcome comes back on the main thread, the
// saves in the order they began. Leaving the app or quitting waits, bounded, for the saves under way.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace plat {
class Storage;
}

class PictureSaver {
public:
    struct Outcome {
        std::string path;  // the phone path asked for
        bool ok = false;
        int error = 0;  // the storage's errno when the write failed (ENOSPC: the disk is full)
    };
    using Done = std::function<void(const Outcome&)>;

    // Game time (headless runs) a save takes at least: its outcome is taken at the first frame this long
    // after it began, waiting for the worker then if need be, so a seeded run logs every line at the same
    // time whatever the machine. Playing in real time the outcome is taken in the first frame it is ready.
    static constexpr double SIMULATED_SECONDS = 0.1;
    // How long leaving the app or quitting waits for the saves under way.
    static constexpr double FINISH_SECONDS = 5.0;

    PictureSaver();
    // Waits (bounded) for the saves under way; their outcomes are not reported (the game is going).
    ~PictureSaver();
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

    // Starts saving `picture` as PNG into `file` (the storage's path for the phone path `path`); `done`
    // runs on the main thread once it is written or failed. `storage` outlives the save.
    void save(eng::Bitmap picture, std::string path, std::filesystem::path file, plat::Storage* storage,
              Done done);
    size_t pending() const { return _jobs.size(); }
    // Reports every save that is done (and, headless, due); called every frame while any is under way.
    void poll();
    // Waits up to `seconds` in all for the saves under way and reports them now; those still unfinished
    // then stay under way.
    void finish(double seconds);
    // Every live saver's finish: the app leaves the foreground or quits.
    static void finishAll(double seconds = FINISH_SECONDS);

private:
    struct Job {
        std::future<Outcome> result;
        Done done;
        double due = 0;  // game time from which its outcome may be taken
    };
    void schedulePoll();
    void report(size_t count);

    std::vector<Job> _jobs;  // in the order the saves began
    std::uint64_t _pollCall = 0;
};
