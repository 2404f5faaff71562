/*
 * Post puts jobs in a mutex-guarded queue, and Run takes them out on a thread started by the first
 * post. Drain and Idle judge by the same queue together with the busy flag.
 */
#include "platform/tasks/Worker.h"

namespace Orvane {

Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock, so Run cannot test its wait condition and then miss the wake-up.
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void Worker::Post(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    job();
#else
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
        // Started on first use: a worker nobody posts to costs no thread.
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
#endif
}

void Worker::Drain() {
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

bool Worker::Idle() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _jobs.empty() && !_busy;
}

void Worker::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping, and everything posted has run
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        // Unlocked while the job runs, so others can post meanwhile; _busy keeps Drain waiting
        // though the queue may be empty.
        lock.unlock();
        job();
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _done.notify_all();
    }
}

} // namespace Orvane
