// Pictures encoded and written on worker threads, outcomes reported on the main thread in order.
#include "game/util/PictureSaver.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {
std::vector<PictureSaver*>& savers() {
    static std::vector<PictureSaver*> list;
    return list;
}

bool simulatedTime() {
    eng::Application* app = eng::Application::instance();
    return !app || app->options().headless;
}

double gameTime() {
    eng::Application* app = eng::Application::instance();
    return app ? app->time() : 0.0;
}
}  // namespace

PictureSaver::PictureSaver() {
    savers().push_back(this);
}

PictureSaver::~PictureSaver() {
    if (_pollCall) eng::Juggler::main().cancel(_pollCall);
    std::erase(savers(), this);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(FINISH_SECONDS);
    for (Job& job : _jobs)
        if (job.result.wait_until(until) != std::future_status::ready)
            plat::log("[PictureSaver] a picture was still being saved when the game went");
}

void PictureSaver::save(eng::Bitmap picture, std::string path, std::filesystem::path file,
                        plat::Storage* storage, Done done) {
    auto task = std::make_shared<std::packaged_task<Outcome()>>(
        [picture = std::move(picture), path = std::move(path), file = std::move(file), storage]() {
            Outcome out;
            out.path = path;
            std::optional<std::vector<std::uint8_t>> png = picture.encodePng();
            out.ok = png && storage && storage->writeFile(file, *png);
            if (!out.ok && storage) out.error = storage->lastWriteErrno();
            return out;
        });
    Job job;
    job.result = task->get_future();
    job.done = std::move(done);
    job.due = gameTime() + SIMULATED_SECONDS;
    // Detached: its future does not wait when dropped, so a save that hangs bounds every wait for it.
    try {
        std::thread([task] { (*task)(); }).detach();
    } catch (const std::system_error&) {
        (*task)();  // no threads here (a browser without them): saved within this step
    }
    _jobs.push_back(std::move(job));
    schedulePoll();
}

void PictureSaver::schedulePoll() {
    if (_pollCall || _jobs.empty()) return;
    _pollCall = eng::Juggler::main().delayedCall(1.0 / 60, [this] {
        _pollCall = 0;
        poll();
        schedulePoll();
    });
}

void PictureSaver::poll() {
    const bool simulated = simulatedTime();
    const double now = gameTime();
    size_t ready = 0;
    for (Job& job : _jobs) {
        if (simulated) {
            if (now + 1e-9 < job.due) break;
            job.result.wait();
        } else if (job.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            break;
        }
        ++ready;
    }
    report(ready);
}

void PictureSaver::finish(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t ready = 0;
    for (Job& job : _jobs) {
        if (job.result.wait_until(until) != std::future_status::ready) break;
        ++ready;
    }
    report(ready);
}

void PictureSaver::report(size_t count) {
    if (count == 0) return;
    // Taken out first: a report may start another save.
    std::vector<Job> done(std::make_move_iterator(_jobs.begin()),
                          std::make_move_iterator(_jobs.begin() + static_cast<std::ptrdiff_t>(count)));
    _jobs.erase(_jobs.begin(), _jobs.begin() + static_cast<std::ptrdiff_t>(count));
    for (Job& job : done) {
        const Outcome out = job.result.get();
        if (job.done) job.done(out);
    }
}

void PictureSaver::finishAll(double seconds) {
    const std::vector<PictureSaver*> list = savers();
    for (PictureSaver* s : list) s->finish(seconds);
}
