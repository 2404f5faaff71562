#include "platform/storage/FileWriteQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/storage/FileUtil.h"

namespace Orvane::FileWriteQueue {

namespace {

// On the virtual clock an outcome comes back this many frames after its write was queued: long
// enough that the disk is done by then (a save takes 6-11 ms, headless frames about one), fixed so
// that every run hears it on the same frame.
constexpr uint64_t kVirtualFrames = 30;

bool WriteNow(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !FileUtil::EnsureDirectory(path.substr(0, slash), &error))
        return false;
    return FileUtil::WriteFileAtomic(path, bytes, &error);
}

struct Write {
    std::string path;
    std::vector<uint8_t> bytes;
    Done done;
    uint64_t dueFrame = 0;  // the frame count (of this queue's frames) at which the outcome is handed back
};

struct Outcome {
    Done done;
    bool written = false;
    std::string error;
    uint64_t dueFrame = 0;
};

class Queue final : public EngineSubsystem {
public:
    // Before anything else in the frame: a failure is told before the frame's game code runs.
    int Order() const override { return -1000; }

    void OnInput() override {
        ++_frames;
        Engine* e = Engine::Instance();
        if (e && e->Config().virtualClock) {
            WaitForDue(_frames);
            Deliver(_frames);
        } else {
            Deliver(UINT64_MAX, /*finishedOnly=*/true);
        }
    }

    bool Add(const std::string& path, std::vector<uint8_t> bytes, Done done) {
        Engine* e = Engine::Instance();
        if (!e || !e->InFrame()) {
            // After what is queued, so that the newest content stays.
            Flush();
            std::string error;
            bool ok = WriteNow(path, bytes, error);
            if (done) done(ok, error);
            return ok;
        }
        if (e->Serial() != _engineSerial) {
            e->AddSubsystem(this);
            _engineSerial = e->Serial();
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _waiting.push_back(Write{path, std::move(bytes), std::move(done), _frames + kVirtualFrames});
            if (_threadRunning) return true;
            _threadRunning = true;
        }
#ifdef __EMSCRIPTEN__
        // No threads: written now, the outcome still comes with the next frame.
        Run();
#else
        // A thread for each burst of writes, ended when the queue is empty: nothing idles between
        // saves, and each burst runs with the rights its caller has now.
        if (_thread.joinable()) _thread.join();
        try {
            _thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            Run();  // no thread to be had: written now rather than not at all
        }
#endif
        return true;
    }

    void Flush() {
        Join();
        Deliver(UINT64_MAX);
    }

    ~Queue() override { Join(); }

    bool Pending() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _threadRunning || !_finished.empty();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_waiting.empty()) {
            Write w = std::move(_waiting.front());
            _waiting.pop_front();
            _running = true;
            _runningDue = w.dueFrame;
            lock.unlock();
            Outcome o{std::move(w.done), false, {}, w.dueFrame};
            o.written = WriteNow(w.path, w.bytes, o.error);
            lock.lock();
            _finished.push_back(std::move(o));
            _running = false;
            _progress.notify_all();
        }
        _threadRunning = false;
        _progress.notify_all();
    }

    // Until the queue is empty and its thread has ended.
    void Join() {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _progress.wait(lock, [this] { return !_threadRunning; });
        }
        if (_thread.joinable()) _thread.join();
    }

    // Until every write due by `frame` has finished (writes run oldest first).
    void WaitForDue(uint64_t frame) {
        std::unique_lock<std::mutex> lock(_mutex);
        _progress.wait(lock, [&] {
            return !(_running && _runningDue <= frame) && (_waiting.empty() || _waiting.front().dueFrame > frame);
        });
    }

    // Hands back, in the order written, the outcomes due by `frame`; with `finishedOnly`, what is done.
    void Deliver(uint64_t frame, bool finishedOnly = false) {
        std::vector<Outcome> ready;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            size_t n = 0;
            while (n < _finished.size() && (finishedOnly || _finished[n].dueFrame <= frame)) ++n;
            ready.assign(std::make_move_iterator(_finished.begin()), std::make_move_iterator(_finished.begin() + n));
            _finished.erase(_finished.begin(), _finished.begin() + n);
        }
        // Outside the lock: a listener may queue the next write.
        for (Outcome& o : ready)
            if (o.done) o.done(o.written, o.error);
    }

    std::mutex _mutex;
    std::condition_variable _progress;
    std::deque<Write> _waiting;
    std::deque<Outcome> _finished;
    bool _running = false;
    uint64_t _runningDue = 0;
    uint64_t _frames = 0;
    uint64_t _engineSerial = 0;
    bool _threadRunning = false;  // set by the main thread, cleared by the writing thread as it ends
    std::thread _thread;
};

Queue& Q() {
    static Queue q;
    return q;
}

} // namespace

bool Write(const std::string& path, std::vector<uint8_t> bytes, Done done) {
    return Q().Add(path, std::move(bytes), std::move(done));
}

void Flush() { Q().Flush(); }

bool Pending() { return Q().Pending(); }

} // namespace Orvane::FileWriteQueue
