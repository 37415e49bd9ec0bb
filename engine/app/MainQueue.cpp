// The main-thread queue.
#include "engine/app/MainQueue.h"

namespace eng {

MainQueue& MainQueue::shared() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(fn));
}

void MainQueue::drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        now.swap(_tasks);
    }
    for (auto& fn : now) fn();  // outside the lock: a task may post again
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
