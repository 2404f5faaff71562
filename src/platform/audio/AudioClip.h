#pragma once
// Decoded PCM, ready to mix: 48 kHz float, mono or stereo, loaded once and shared by its users.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Orvane {

class AudioClip {
public:
    // Decodes a WAV (PCM 8/16/24/32 bit or float) or OGG Vorbis file; other rates are resampled
    // to the mixer rate. Null when the file is missing or cannot be decoded (the reason is logged).
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    // Decodes from memory; `name` is only for the log.
    static std::shared_ptr<AudioClip> Decode(const std::string& name, const uint8_t* data, size_t size);
    // A clip made from samples already at the mixer rate (interleaved when stereo).
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<float> samples, int channels);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const;
    // Length in frames and in seconds.
    int64_t Samples() const { return _frames; }
    float Length() const;
    // One sample (frame * channels + channel).
    float At(int64_t index) const {
        return _pcm16.empty() ? _data[static_cast<size_t>(index)] : _pcm16[static_cast<size_t>(index)] * (1.0f / 32768);
    }
    // Every sample, interleaved; a compact clip makes this copy on the first call (main thread only).
    const std::vector<float>& Buffer() const;

private:
    std::string _name;
    int _channels = 1;
    int64_t _frames = 0;
    // Samples that are all whole 16-bit steps (decoded Ogg, 16-bit WAV) are kept as such, at half
    // the memory and read back bit for bit; anything else stays float.
    std::vector<int16_t> _pcm16;
    mutable std::vector<float> _data;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Writes interleaved float samples as a 32-bit float WAV file, streaming; the header is finished on Close.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    bool Open(const std::string& path, int sampleRate, int channels);
    void Write(const float* interleaved, int64_t frames);
    // Finishes the header; returns false when any write failed.
    bool Close();
    bool IsOpen() const { return _file != nullptr; }
    int64_t FramesWritten() const { return _frames; }

private:
    void PatchHeader();
    static constexpr int kHeaderBytes = 58;
    std::FILE* _file = nullptr;
    int _channels = 2;
    int64_t _frames = 0;
    bool _failed = false;
};

} // namespace Orvane
