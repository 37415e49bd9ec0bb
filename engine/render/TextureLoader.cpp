// Worker threads decode, the main thread uploads: a job lives in the queue from its request to its upload.
#include "engine/render/TextureLoader.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

TextureLoader::TextureLoader(int workers, size_t budgetBytes) : _budget(budgetBytes) {
    for (int i = 0; i < workers; ++i) {
        try {
            _threads.emplace_back([this] { work(); });
        } catch (const std::exception&) {
            break;  // no threads here (a browser build without them): the asking thread decodes
        }
    }
}

TextureLoader::~TextureLoader() {
    {
        std::lock_guard lock(_mutex);
        _closing = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

int TextureLoader::workersFor(unsigned cores) {
    // Three are enough to decode a screen's sheets side by side; each holds one decoded picture at a time.
    return int(std::clamp(cores, 2u, 4u)) - 1;
}

std::list<TextureLoader::Job>::iterator TextureLoader::find(const TextureSource* source) {
    return std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& j) { return j.source == source; });
}

TextureLoader::Job TextureLoader::take(std::list<Job>::iterator it) {
    if (it->pixels) _waitingBytes -= it->pixels->pixels().size();
    Job job = std::move(*it);
    _jobs.erase(it);
    return job;
}

void TextureLoader::finishHeld(Job& job) {
    // Its pixels count against the budget until they are uploaded and freed.
    const size_t held = job.started ? job.bytes : 0;
    auto release = [this, held] {
        {
            std::lock_guard lock(_mutex);
            _heldBytes -= held;
        }
        _wake.notify_all();  // room in the budget for the next decode
    };
    try {
        finish(job);
    } catch (...) {
        release();
        throw;
    }
    release();
}

TextureLoader::Job* TextureLoader::nextToStart() {
    for (Job& j : _jobs)
        if (!j.started) return _heldBytes == 0 || _heldBytes + j.bytes <= _budget ? &j : nullptr;
    return nullptr;
}

void TextureLoader::request(TextureSource* source) {
    if (!source || source->resident() || !source->restorable()) return;
    {
        std::lock_guard lock(_mutex);
        if (find(source) != _jobs.end()) return;
        Job& job = _jobs.emplace_back();
        job.source = source;
        job.decode = source->decoder();
        job.bytes = size_t(source->width()) * size_t(source->height()) * 4;
    }
    _wake.notify_one();
}

void TextureLoader::run(Job& job) {
    try {
        job.pixels = job.decode();
        if (!job.pixels)
            job.error = std::make_exception_ptr(std::runtime_error("a picture could not be decoded"));
        else
            job.scan = TextureSource::scan(*job.pixels);  // off the main thread, which only uploads
    } catch (...) {
        job.error = std::current_exception();
    }
}

void TextureLoader::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        Job* job = nullptr;
        _wake.wait(lock, [this, &job] { return _closing || (job = nextToStart()) != nullptr; });
        if (_closing) return;
        job->started = true;
        _heldBytes += job->bytes;
        _peakHeldBytes = std::max(_peakHeldBytes, _heldBytes);
        lock.unlock();
        run(*job);  // a started job is erased only once done: its address holds
        lock.lock();
        job->done = true;
        if (job->pixels) {
            _waitingBytes += job->pixels->pixels().size();
            _peakWaitingBytes = std::max(_peakWaitingBytes, _waitingBytes);
        }
        _done.notify_all();
    }
}

void TextureLoader::finish(Job& job) {
    if (!job.source) return;
    if (job.error) std::rethrow_exception(job.error);
    if (!job.source->restore(std::move(*job.pixels), std::move(job.scan)))
        throw std::runtime_error("picture \"" + job.source->name() + "\" was decoded at another size");
}

int TextureLoader::poll() {
    int uploaded = 0;
    for (;;) {
        Job job;
        {
            std::lock_guard lock(_mutex);
            auto it = std::find_if(_jobs.begin(), _jobs.end(), [](const Job& j) { return j.done; });
            if (it == _jobs.end()) {
                // Without threads the asking thread decodes: one picture per call.
                if (!_threads.empty() || _jobs.empty()) return uploaded;
                it = _jobs.begin();
                it->started = true;
                _heldBytes += it->bytes;
                run(*it);
                it->done = true;
            }
            job = take(it);
        }
        finishHeld(job);
        if (job.source) ++uploaded;
    }
}

void TextureLoader::loadNow(const std::vector<TextureSource*>& sources) {
    for (TextureSource* s : sources) request(s);
    auto wanted = [&](const Job& j) {
        return j.source && std::find(sources.begin(), sources.end(), j.source) != sources.end();
    };
    // Each is uploaded as soon as it is decoded, whichever is first: a decoded picture that waited for
    // the one before it in the list would be in memory twice (its pixels and, soon, its texture) for no
    // gain, and a screen's sheets would all wait at once.
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            bool left = false;
            for (Job& j : _jobs) {
                if (!wanted(j)) continue;
                left = true;
                if (_threads.empty() && !j.started) {
                    j.started = true;
                    _heldBytes += j.bytes;
                    run(j);  // no worker can take it: there are none
                    j.done = true;
                    break;
                }
            }
            if (!left) return;
            // A wanted job once finished; another finished one (decoded ahead, or forgotten) when a wanted
            // one waits to start: left waiting for the next poll, it would hold the budget that one needs.
            auto done = _jobs.end();
            _done.wait(lock, [&] {
                auto other = _jobs.end();
                bool waiting = false;
                for (auto it = _jobs.begin(); it != _jobs.end(); ++it) {
                    if (it->done && wanted(*it)) {
                        done = it;
                        return true;
                    }
                    if (it->done && other == _jobs.end()) other = it;
                    if (!it->started && wanted(*it)) waiting = true;
                }
                if (other == _jobs.end() || !waiting) return false;
                done = other;
                return true;
            });
            job = take(done);
        }
        finishHeld(job);
    }
}

void TextureLoader::forget(const TextureSource* source) {
    std::lock_guard lock(_mutex);
    for (auto it = _jobs.begin(); it != _jobs.end();) {
        if (it->source != source) {
            ++it;
        } else if (!it->started || it->done) {
            if (it->pixels) _waitingBytes -= it->pixels->pixels().size();
            if (it->started) _heldBytes -= it->bytes, _wake.notify_all();
            it = _jobs.erase(it);
        } else {
            it->source = nullptr;  // a worker decodes it now: dropped when it is done
            ++it;
        }
    }
}

int TextureLoader::pending() const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const Job& j : _jobs) n += j.source ? 1 : 0;
    return n;
}

}  // namespace eng
