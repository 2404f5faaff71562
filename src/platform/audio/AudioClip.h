#pragma once
// Decoded PCM, ready to mix: 48 kHz float, mono or stereo, loaded once and shared by its users.
// Long Ogg clips at the mixer rate (the music) stay encoded and are decoded as they play.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace Orvane {

class AudioClip {
public:
    // Decodes a WAV (PCM 8/16/24/32 bit or float) or OGG Vorbis file; other rates are resampled
    // to the mixer rate. Null when the file is missing or cannot be decoded (the reason is logged).
    // An Ogg file at the mixer rate this long or longer is decoded through once (to check it and
    // count its frames) and kept encoded: 32 s of stereo music is 6 MB decoded, 0.4 MB encoded.
    static constexpr double kStreamSeconds = 10;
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
    // Kept encoded: voices read it through an AudioClipStream, and At() has nothing to read.
    bool Streamed() const { return _encoded != nullptr; }
    // One sample (frame * channels + channel) of a clip that is not streamed.
    float At(int64_t index) const {
        return _pcm16.empty() ? _data[static_cast<size_t>(index)] : _pcm16[static_cast<size_t>(index)] * (1.0f / 32768);
    }
    // Every sample, interleaved; a compact or streamed clip makes this copy on the first call (main
    // thread only).
    const std::vector<float>& Buffer() const;

private:
    friend class AudioClipStream;
    std::string _name;
    int _channels = 1;
    int64_t _frames = 0;
    // Samples that are all whole 16-bit steps (decoded Ogg, 16-bit WAV) are kept as such, at half
    // the memory and read back bit for bit; anything else stays float.
    std::vector<int16_t> _pcm16;
    mutable std::vector<float> _data;
    std::shared_ptr<const std::vector<uint8_t>> _encoded;
    // A streamed clip's first and last frames: where a loop's wrap reads on both sides.
    static constexpr int kEdgeFrames = 4;
    std::vector<int16_t> _head, _tail;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// One voice's way through a streamed clip, decoding as it goes. Reading forward (at any pitch the
// mixer plays), a few frames back, or the clip's first and last frames is cheap; anything further
// back starts the decoder again from the top. Decoding from the top in one pass gives exactly the
// samples the whole decode gives.
class AudioClipStream {
public:
    // Reads `clip`, which outlives it (the voice holds both).
    explicit AudioClipStream(const AudioClip& clip);
    ~AudioClipStream();
    AudioClipStream(const AudioClipStream&) = delete;
    AudioClipStream& operator=(const AudioClipStream&) = delete;
    // Sample of `frame` (0 <= frame < Samples()) on `channel`; 0 past what the file holds.
    float At(int64_t frame, int channel) {
        if (frame >= _start && frame < _end) return _window[size_t(frame - _start) * _channels + channel] * (1.0f / 32768);
        return Fetch(frame, channel);
    }

private:
    static constexpr int kWindowFrames = 2048, kBack = 4;
    float Fetch(int64_t frame, int channel);
    void Restart();
    void DecodeUpTo(int64_t frame);
    const AudioClip& _clip;
    stb_vorbis* _decoder = nullptr;
    int _channels;
    int64_t _frames;
    std::vector<int16_t> _window;
    int64_t _start = 0, _end = 0;  // the frames in the window
    bool _failed = false;
};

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
