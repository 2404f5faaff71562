#pragma once
// Whole-file writes (FileUtil::WriteFileAtomic, its directory made first) made during a frame go to
// a background thread, so that a save's two flushes to the disk never hold up a frame. Writes run one at a time in the
// order they were queued, so the newest content of a file is what stays. Each write's outcome goes
// back to the main thread at the start of a later frame, or in Flush().
//
// On the virtual clock (headless runs, tests) an outcome comes a fixed number of frames after its
// write was queued (that frame waits for it if the disk is slower), so that every run hears it on the
// same frame; on a real clock a frame takes only what has finished. Where there are no threads (the browser build) a write runs as it is queued, and the
// page holds the next frame until IndexedDB has the file, so the outcome comes after that.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvane::FileWriteQueue {

using Done = std::function<void(bool written, const std::string& error)>;

// `done` (may be empty) runs on the main thread with the outcome. Outside a frame (start-up, quit,
// no engine at all) there is no frame to hold up: the write happens at once, after those queued, and
// `done` runs before this returns. False only when it was written at once and failed.
bool Write(const std::string& path, std::vector<uint8_t> bytes, Done done);

// Blocks until every write queued so far is on the disk, then runs their `done` here. At quit, and
// before anything reads or removes a file that may be queued.
void Flush();

// Writes queued or running, and outcomes not yet handed back.
bool Pending();

} // namespace Orvane::FileWriteQueue
