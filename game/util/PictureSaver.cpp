// Pictures encoded and written on worker threads, outcomes reported on the main thread in order.
#include "game/util/PictureSaver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "game/util/PlindoUtil.h"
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
    // The owner is going: what is drawn is read back and written, nothing is drawn again.
    readBack(true, false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(FINISH_SECONDS);
    for (Job& job : _jobs)
        if (job.result.wait_until(until) != std::future_status::ready)
            plat::log("[PictureSaver] a picture was still being saved when the game went");
}

PictureSaver::Job PictureSaver::newJob(std::string path, std::filesystem::path file, plat::Storage* storage,
                                       Done done) const {
    Job job;
    job.done = std::move(done);
    job.due = gameTime() + SIMULATED_SECONDS;
    job.path = std::move(path);
    job.file = std::move(file);
    job.storage = storage;
    return job;
}

void PictureSaver::save(eng::Bitmap picture, std::string path, std::filesystem::path file,
                        plat::Storage* storage, Done done) {
    Job job = newJob(std::move(path), std::move(file), storage, std::move(done));
    start(job, std::move(picture), false);
    _jobs.push_back(std::move(job));
    schedulePoll();
}

void PictureSaver::save(Drawn drawn, std::string path, std::filesystem::path file, plat::Storage* storage,
                        Done done) {
    Job job = newJob(std::move(path), std::move(file), storage, std::move(done));
    job.drawn = std::move(drawn);
    job.graphics = eng::Graphics::current();
    job.resets = job.graphics ? job.graphics->resets() : 0;
    if (!job.drawn.target) start(job, std::nullopt, false);
    _jobs.push_back(std::move(job));
    schedulePoll();
}

std::unique_ptr<eng::RenderTexture> PictureSaver::target(int width, int height) {
    for (auto it = _spares.begin(); it != _spares.end(); ++it) {
        if ((*it)->width() != width || (*it)->height() != height) continue;
        std::unique_ptr<eng::RenderTexture> t = std::move(*it);
        _spares.erase(it);
        return t;
    }
    auto t = std::make_unique<eng::RenderTexture>(width, height);
    t->setTransient(true);  // read back by us, never copied for a lost device
    return t;
}

void PictureSaver::prepare(int width, int height) {
    for (const auto& t : _spares)
        if (t->width() == width && t->height() == height) return;
    _spares.push_back(std::make_unique<eng::RenderTexture>(width, height));
    _spares.back()->setTransient(true);
}

void PictureSaver::start(Job& job, std::optional<eng::Bitmap> picture, bool opaque) {
    auto task = std::make_shared<std::packaged_task<Outcome()>>([picture = std::move(picture), opaque,
                                                                 path = job.path, file = job.file,
                                                                 storage = job.storage]() mutable {
        Outcome out;
        out.path = path;
        if (!picture) return out;  // lost before it was read back: fails, with no errno
        if (opaque) PlindoUtil::makeOpaque(*picture);
        std::optional<std::vector<std::uint8_t>> png = picture->encodePng();
        out.ok = png && storage && storage->writeFile(file, *png);
        if (!out.ok && storage) out.error = storage->lastWriteErrno();
        return out;
    });
    job.result = task->get_future();
    // Detached: its future does not wait when dropped, so a save that hangs bounds every wait for it.
    try {
        std::thread([task] { (*task)(); }).detach();
    } catch (const std::system_error&) {
        (*task)();  // no threads here (a browser without them): saved within this step
    }
}

void PictureSaver::readBack(bool all, bool mayRedraw) {
    int budget = all ? std::numeric_limits<int>::max() : ROWS_PER_FRAME;
    for (Job& job : _jobs) {
        if (!job.drawn.target || budget <= 0) continue;
        eng::RenderTexture& target = *job.drawn.target;
        eng::Graphics* g = eng::Graphics::current();
        // After a reset the target holds nothing of this picture (and the rows read may be of a later one).
        bool there = g && g == job.graphics && g->resets() == job.resets;
        if (!there && g && mayRedraw && job.drawn.redraw && job.drawn.redraw(target)) {
            there = true;
            job.graphics = g, job.resets = g->resets(), job.rowsRead = 0;
        }
        if (there && job.picture.empty()) job.picture = eng::Bitmap(target.width(), target.height());
        while (there && budget > 0 && job.rowsRead < target.height()) {
            const int rows = std::min({budget, ROWS_PER_FRAME, target.height() - job.rowsRead});
            there = target.readRows(job.rowsRead, rows, job.picture);
            job.rowsRead += rows, budget -= rows;
        }
        if (there && job.rowsRead < target.height()) continue;  // the rest in the next frames
        std::optional<eng::Bitmap> picture;
        if (there)
            picture = std::move(job.picture);
        else
            plat::log("[PictureSaver] the picture to save was lost with the graphics device");
        job.picture = {};
        start(job, std::move(picture), true);
        // The target serves the next picture, unless it belonged to a renderer that went.
        if (g && g == job.graphics && _spares.size() < MAX_SPARES)
            _spares.push_back(std::move(job.drawn.target));
        job.drawn = {};
    }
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
    readBack(false, true);
    const bool simulated = simulatedTime();
    const double now = gameTime();
    size_t ready = 0;
    for (Job& job : _jobs) {
        if (simulated) {
            if (now + 1e-9 < job.due) break;
            // Due with its picture not all read back (saves pressed together share the frames' rows):
            // the rest is read now, so the outcome comes at its time in every run.
            if (!job.result.valid()) readBack(true, true);
            job.result.wait();
        } else if (!job.result.valid() ||
                   job.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            break;
        }
        ++ready;
    }
    report(ready);
}

void PictureSaver::finish(double seconds) {
    readBack(true, true);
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
