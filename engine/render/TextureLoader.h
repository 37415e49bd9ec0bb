// Brings pictures that can be decoded again into textures: their packed data is decoded on worker threads
// (none in a browser build without threads: then on the calling thread), the texture is made and filled
// on the main thread, which owns the renderer. Owned by Graphics.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/TextureSource.h"

namespace eng {

class TextureLoader {
public:
    // `workers` decoding threads; 0 decodes on the thread that asks. At most `budgetBytes` of decoded
    // pictures (4 bytes a pixel, known from the sources' sizes) are held at once, being decoded or
    // waiting for their upload: a worker starts the next job only when it fits beside those, or when
    // nothing else is held (a picture larger than the budget is decoded alone).
    explicit TextureLoader(int workers, size_t budgetBytes = DEFAULT_BUDGET);
    // One 2048-sheet (16 MB), or two or three smaller side by side: three workers each holding a
    // 2048-sheet made a screen's entrance up to 48 MB above the screen itself.
    static constexpr size_t DEFAULT_BUDGET = size_t(16) << 20;
    ~TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // The decoding threads a machine of this many cores gets (a core is left to the main thread).
    static int workersFor(unsigned cores);
    int workers() const { return int(_threads.size()); }

    // Starts decoding a source that has no texture (nothing when it has one or is on its way).
    void request(TextureSource* source);
    // Gives every finished decode its texture (main thread); answers how many. Decoding errors are
    // thrown here, as the decoder threw them.
    int poll();
    // Every source of the list resident when this returns: those not on their way yet are started, all
    // decoded side by side, then uploaded (main thread). Throws a decoder's error.
    void loadNow(const std::vector<TextureSource*>& sources);
    // The source is going away: its decode, finished or not, is dropped.
    void forget(const TextureSource* source);
    // Sources being decoded or waiting for their upload.
    int pending() const;
    // The bytes (4 per pixel) of decoded pictures waiting for their upload at most so far: what
    // decoding ahead costs on top of the textures.
    size_t peakWaitingBytes() const { return _peakWaitingBytes; }
    // The bytes of the jobs started and not yet uploaded at most so far: what the budget bounds.
    size_t peakHeldBytes() const { return _peakHeldBytes; }

private:
    struct Job {
        TextureSource* source = nullptr;  // nullptr once forgotten
        TextureSource::Decoder decode;    // a copy: the worker never touches the source
        std::optional<Bitmap> pixels;
        TextureSource::Scan scan;  // of the pixels, made by the worker that decoded them
        std::exception_ptr error;
        size_t bytes = 0;  // of the decoded picture, from the source's size
        bool started = false, done = false;
    };
    void work();
    // The first job not started, when the budget lets a worker start it now (lock held).
    Job* nextToStart();
    static void run(Job& job);
    // Uploads a finished job's pixels (main thread, lock not held); rethrows its error.
    static void finish(Job& job);
    // finish(), then the job's bytes leave the budget.
    void finishHeld(Job& job);
    std::list<Job>::iterator find(const TextureSource* source);
    // Takes a finished job out of the queue (lock held).
    Job take(std::list<Job>::iterator it);

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // workers: a job was queued, or the loader is closing
    std::condition_variable _done;  // the main thread: a job finished
    std::list<Job> _jobs;           // in request order; a job keeps its address until it is erased
    std::vector<std::thread> _threads;
    bool _closing = false;
    size_t _waitingBytes = 0, _peakWaitingBytes = 0;
    size_t _budget, _heldBytes = 0, _peakHeldBytes = 0;  // held: the jobs started, not yet taken
};

}  // namespace eng
