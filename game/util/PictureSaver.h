// Saves pictures off the frame: a captured bitmap is encoded as PNG and written to its file (all or
// nothing, by the storage) on a worker thread of its own; the outcome comes back on the main thread, the
// saves in the order they began. A picture may also come drawn into a render target in the frame of the
// tap: it is read back over the next frames, when the GPU has long drawn it, so no frame waits for that.
// Leaving the app or quitting reads back what is still drawn and waits, bounded, for the saves under way.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"

namespace eng {
class Graphics;
}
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
    // A picture drawn into `target` (the stage at its own size) in this frame, to be read back later.
    // `redraw` draws it again when a lost device took the target's content before it was read (answers
    // false when the picture is no longer there to draw: the save then fails, with its toast).
    struct Drawn {
        std::unique_ptr<eng::RenderTexture> target;
        std::function<bool(eng::RenderTexture&)> redraw;
    };

    // Game time (headless runs) a save takes at least: its outcome is taken at the first frame this long
    // after it began, waiting for the worker then if need be, so a seeded run logs every line at the same
    // time whatever the machine. Playing in real time the outcome is taken in the first frame it is ready.
    static constexpr double SIMULATED_SECONDS = 0.1;
    // How long leaving the app or quitting waits for the saves under way.
    static constexpr double FINISH_SECONDS = 5.0;
    // Targets kept for the next pictures once read back.
    static constexpr size_t MAX_SPARES = 2;
    // Rows of drawn pictures read back per frame: a whole 480 x 800 picture at once took the frame 3-6 ms
    // on the software rasteriser, a quarter of it about 1 ms.
    static constexpr int ROWS_PER_FRAME = 200;

    PictureSaver();
    // Waits (bounded) for the saves under way; their outcomes are not reported (the game is going).
    ~PictureSaver();
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

    // Starts saving `picture` as PNG into `file` (the storage's path for the phone path `path`); `done`
    // runs on the main thread once it is written or failed. `storage` outlives the save.
    void save(eng::Bitmap picture, std::string path, std::filesystem::path file, plat::Storage* storage,
              Done done);
    // The same for a picture drawn this frame: read back over the next frames (or by finish), then saved
    // as above.
    void save(Drawn drawn, std::string path, std::filesystem::path file, plat::Storage* storage, Done done);
    // A target of width x height to draw a picture into: one made ahead, or a new one when none is spare.
    std::unique_ptr<eng::RenderTexture> target(int width, int height);
    // Makes a target ahead (while nothing is being tapped), so the tap's frame makes none.
    void prepare(int width, int height);
    // Lets the targets made ahead go (those of saves under way stay with them).
    void releaseSpares() { _spares.clear(); }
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
        std::future<Outcome> result;  // valid once the worker started
        Done done;
        double due = 0;  // game time from which its outcome may be taken
        // A drawn picture not read back yet, and what is needed to start its worker then.
        Drawn drawn;
        eng::Bitmap picture;  // the rows read back so far
        int rowsRead = 0;
        const eng::Graphics* graphics = nullptr;
        std::uint64_t resets = 0;  // the device's resets when it was drawn
        std::string path;
        std::filesystem::path file;
        plat::Storage* storage = nullptr;
    };
    Job newJob(std::string path, std::filesystem::path file, plat::Storage* storage, Done done) const;
    // Starts the job's worker on its picture (none: it was lost, the save fails); `opaque` when read back
    // from a target, whose alpha the worker makes full.
    void start(Job& job, std::optional<eng::Bitmap> picture, bool opaque);
    // Reads back the drawn pictures (ROWS_PER_FRAME rows in all, or `all` at once) and starts the workers
    // of those read whole; `mayRedraw` false when the owner is going (nothing may be drawn again then).
    void readBack(bool all, bool mayRedraw);
    void schedulePoll();
    void report(size_t count);

    std::vector<Job> _jobs;  // in the order the saves began
    std::vector<std::unique_ptr<eng::RenderTexture>> _spares;
    std::uint64_t _pollCall = 0;
};
