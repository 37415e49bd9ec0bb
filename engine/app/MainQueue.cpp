// The main-thread queue.
#include "engine/app/MainQueue.h"

namespace eng {

MainQueue& MainQueue::shared() {
    static MainQueue queue;
    return queue;
}

// Room for the work a few frames post (sounds that end, answers that come), so posting grows no list.
MainQueue::MainQueue() {
    _tasks.reserve(64);
    _running.reserve(64);
}

void MainQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(fn));
}

void MainQueue::drain() {
    // The two lists trade places and keep their capacity, so steady frames allocate nothing; a drain
    // from inside a task (rare) uses a list of its own.
    std::vector<std::function<void()>> nested;
    std::vector<std::function<void()>>& now = _draining ? nested : _running;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        now.swap(_tasks);
    }
    const bool outer = !_draining;
    _draining = true;
    for (auto& fn : now) fn();  // outside the lock: a task may post again
    now.clear();
    if (outer) _draining = false;
}

size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

void MainQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.clear();
}

}  // namespace eng
