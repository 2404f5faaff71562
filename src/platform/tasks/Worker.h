#pragma once
// One background thread that runs jobs in the order they were posted, so that slow work (decoding
// sounds, writing files) leaves the frame loop. Where there are no threads (the browser build) a job
// runs as it is posted. Jobs must not touch engine objects: they hand results back through state
// the caller owns, which the main thread reads after Drain() or once Idle().
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Orvane {

class Worker {
public:
    Worker() = default;
    // Runs what is still queued, then stops: nothing posted is dropped.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted before this call has run.
    void Drain();
    // No job queued or running.
    bool Idle();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

} // namespace Orvane
