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
    const float* Data() const { return _data.data(); }
    const std::vector<float>& Buffer() const { return _data; }

private:
    std::string _name;
    int _channels = 1;
    int64_t _frames = 0;
    std::vector<float> _data;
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
