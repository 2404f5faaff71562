/*
 * Hands the mix to a WAV writer and, on closing, logs the length written or the failure.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioFormat.h"
#include "platform/engine/Log.h"

namespace Orvane {

bool FileAudioBackend::Open(const std::string& path) {
    _path = path;
    return _writer.Open(path, AudioFormat::kSampleRate, AudioFormat::kChannels);
}

void FileAudioBackend::Submit(const float* interleaved, int frames) { _writer.Write(interleaved, frames); }

// Also runs from the destructor; after an explicit Close the writer is no longer open, so the
// result is logged once.
void FileAudioBackend::Close() {
    if (!_writer.IsOpen()) return;
    int64_t frames = _writer.FramesWritten();
    if (_writer.Close())
        Log::Infof("Audio: wrote %.2f s to %s", double(frames) / AudioFormat::kSampleRate, _path.c_str());
    else
        Log::Error("Audio: writing " + _path + " failed");
}

} // namespace Orvane
