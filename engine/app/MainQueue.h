// Work posted from any thread (audio callbacks, finished requests) to run on the main thread, once per
// frame in drain().
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainQueue {
public:
    static MainQueue& shared();
    MainQueue();
    void post(std::function<void()> fn);
    // Runs what was posted before the call, in order; posts made while draining run at the next drain.
    void drain();
    size_t pending() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
    std::vector<std::function<void()>> _running;  // main thread only
    bool _draining = false;
};

}  // namespace eng
