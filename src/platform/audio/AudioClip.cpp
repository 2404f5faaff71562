/*
 * Turns WAV and Ogg Vorbis bytes into clips at the mixer rate, reads long clips piece by piece,
 * and writes float WAV files. Decode picks the decoder by the first bytes, checks rate and length,
 * then either resamples and stores the samples through Create or, for a long Vorbis file, keeps
 * the encoded bytes with the decoded first and last frames. AudioClipStream plays such a clip from
 * those edges and a sliding window of decoded frames between them. WavWriter writes its header at
 * Open and fills in the sizes again at Close.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/VorbisMemory.h"
#include "platform/engine/Log.h"

#define STB_VORBIS_HEADER_ONLY
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace Orvane {

namespace {

// Rates in Hz and length in seconds. Decode rejects clips outside them, and DecodeVorbis uses them
// to bound how much it reads.
constexpr int kMinRate = 4000, kMaxRate = 384000, kMaxSeconds = 600;

// Little-endian on every host. The top byte is cast first because shifting a promoted int into the
// sign bit would overflow.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Linear resampling to the mixer rate; clips are short effects and music made at 48 kHz, so this
// only matters for the odd foreign file.
std::vector<float> Resample(std::vector<float>&& in, int channels, int fromRate) {
    if (fromRate == AudioFormat::kSampleRate || in.empty()) return std::move(in);
    int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
    double ratio = double(fromRate) / AudioFormat::kSampleRate;
    // At a 48 kHz mixer, 100 frames at 24 kHz give ratio 0.5 and 200 output frames. Output frame 3
    // falls at 1.5, halfway between input frames 1 and 2.
    int64_t outFrames = static_cast<int64_t>(std::floor(inFrames / ratio));
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    for (int64_t i = 0; i < outFrames; ++i) {
        double pos = i * ratio;
        int64_t a = static_cast<int64_t>(pos);
        // The last output frames can fall past the last input frame, which is then blended with
        // itself instead of reading beyond the end.
        int64_t b = std::min(a + 1, inFrames - 1);
        float t = static_cast<float>(pos - a);
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = in[a * channels + c] * (1 - t) + in[b * channels + c] * t;
    }
    return out;
}

// Walks the RIFF chunks until the first "data" chunk after a "fmt " chunk and converts its samples
// to floats. False means no such chunk or a format it does not read; the outputs may be partly set
// by then.
bool DecodeWav(const std::string& name, const uint8_t* d, size_t n, std::vector<float>& out, int& channels,
               int& rate) {
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return false;
    uint16_t format = 0, bits = 0;
    bool haveFmt = false;
    size_t pos = 12;
    while (pos + 8 <= n) {
        uint32_t size = ReadU32(d + pos + 4);
        const uint8_t* body = d + pos + 8;
        size_t avail = n - pos - 8;
        if (std::memcmp(d + pos, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            format = ReadU16(body);
            channels = ReadU16(body + 2);
            rate = static_cast<int>(ReadU32(body + 4));
            bits = ReadU16(body + 14);
            // In the extensible form the real format code is the first two bytes of the subformat
            // GUID, at offset 24 of the chunk.
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = ReadU16(body + 24);  // extensible
            haveFmt = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0 && haveFmt) {
            // A streamed file may leave the size open; take what is there.
            size_t bytes = std::min<size_t>(size == 0xFFFFFFFF || size == 0 ? avail : size, avail);
            // This has to come before the rounding below, which divides by the channel count.
            if (channels < 1 || channels > 2 || rate <= 0) {
                Log::Warning("Audio clip " + name + ": unsupported channel count or rate");
                return false;
            }
            int bps = bits / 8;
            if (bps < 1) return false;
            size_t count = bytes / bps;
            // Drops an incomplete last frame: 7 stereo samples become 6.
            out.resize(count - count % channels);
            const size_t m = out.size();
            float* o = out.data();
            if (format == 3 && bits == 32) {
                std::memcpy(o, body, m * 4);
                // A NaN or infinity in the file becomes silence, so it cannot spread through the
                // mix.
                for (size_t i = 0; i < m; ++i)
                    if (!std::isfinite(o[i])) o[i] = 0.0f;
            } else if (format == 1 && bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives
                // about 0.992.
                for (size_t i = 0; i < m; ++i) o[i] = (body[i] - 128) / 128.0f;
            } else if (format == 1 && bits == 16) {
                for (size_t i = 0; i < m; ++i) o[i] = int16_t(ReadU16(body + 2 * i)) / 32768.0f;
            } else if (format == 1 && bits == 24) {
                for (size_t i = 0; i < m; ++i) {
                    const uint8_t* p = body + 3 * i;
                    // The three bytes go to the top of the word so that the shift back down
                    // extends the sign: FF FF FF becomes -256, then -1.
                    int32_t x = int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24));
                    o[i] = (x >> 8) / 8388608.0f;
                }
            } else if (format == 1 && bits == 32) {
                for (size_t i = 0; i < m; ++i) o[i] = int32_t(ReadU32(body + 4 * i)) / 2147483648.0f;
            } else {
                Log::Warning("Audio clip " + name + ": unsupported sample format");
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1); // in size_t: a size near 4 GiB must not wrap
    }
    return false;
}

// The decoder trusts the counts and lengths of the comment header (the second packet) before it
// checks them against the packet: a count whose size wraps, or a length past the end, has it write
// out of bounds. So that packet is put together here from the Ogg pages and every size it declares
// must fit in it.
bool CommentHeaderFits(const uint8_t* d, size_t n) {
    std::vector<uint8_t> packet;
    // Counts finished packets across pages, since a packet may continue on the next page.
    int index = 0;
    size_t pos = 0;
    while (pos + 27 <= n) {
        if (std::memcmp(d + pos, "OggS", 4) != 0) return false;
        // A page header is 27 bytes, the last giving the number of segment lengths that follow;
        // the page's data comes after those.
        const size_t segments = d[pos + 26];
        size_t body = pos + 27 + segments;
        if (body > n) return false;
        for (size_t i = 0; i < segments; ++i) {
            const size_t len = d[pos + 27 + i];
            if (body + len > n) return false;
            if (index == 1) packet.insert(packet.end(), d + body, d + body + len);
            body += len;
            // A segment of 255 bytes means the packet goes on; a shorter one ends it. A 600-byte
            // packet is stored as 255, 255, 90.
            if (len == 255) continue;
            if (index++ == 1) {
                // The fields start after the packet type byte (3) and "vorbis".
                size_t p = 7;
                if (packet.size() < p || packet[0] != 3 || std::memcmp(&packet[1], "vorbis", 6) != 0) return false;
                // Reads one 32-bit field. The position never passes the packet's end, because each
                // skip below is first compared with what is left, so the subtraction cannot wrap.
                auto next = [&](uint32_t& v) {
                    if (packet.size() - p < 4) return false;
                    v = ReadU32(&packet[p]);
                    p += 4;
                    return true;
                };
                uint32_t vendor = 0, count = 0, len32 = 0;
                if (!next(vendor) || vendor > packet.size() - p) return false;
                p += vendor;
                // Each comment takes at least its 4-byte length, so 40 remaining bytes allow at
                // most 10 comments.
                if (!next(count) || count > (packet.size() - p) / 4) return false;
                for (uint32_t c = 0; c < count; ++c) {
                    if (!next(len32) || len32 > packet.size() - p) return false;
                    p += len32;
                }
                return true;
            }
        }
        pos = body;
    }
    return false;
}

// The granule position of the file's last page: its length in frames, as the encoder wrote it
// (0 when there is no page). Only a hint for choosing how to keep the clip.
uint64_t LastGranule(const uint8_t* d, size_t n) {
    // Searches backwards from the last place a 27-byte page header fits: with 100 bytes the first
    // position tried is 73.
    for (size_t pos = n >= 27 ? n - 27 + 1 : 0; pos-- > 0;) {
        if (std::memcmp(d + pos, "OggS", 4) != 0) continue;
        uint64_t g = 0;
        for (int i = 7; i >= 0; --i) g = (g << 8) | d[pos + 6 + i];
        // All bits set marks a page on which no packet ends. It counts as 0, so the clip is not
        // streamed.
        return g == ~uint64_t(0) ? 0 : g;
    }
    return 0;
}

// The first and last `frames` frames of a streamed clip (interleaved).
struct Edges {
    int frames;
    std::vector<int16_t> head, tail;
};

// Decodes the whole file into `out`, or, when `mayStream` and the file is long and at the mixer
// rate, only counts its frames and keeps its edges (`streamed` says which). Whatever the decoder
// forgets to free on a damaged file goes with `memory`. Stops reading a little past the longest
// clip Decode accepts.

bool DecodeVorbis(const uint8_t* data, size_t size, bool mayStream, std::vector<float>& out, int& channels,
                  int& rate, int64_t& frames, bool& streamed, Edges& edges) {
    // The decoder takes the size as an int, hence the upper limit.
    if (size > static_cast<size_t>(INT32_MAX) || !CommentHeaderFits(data, size)) return false;
    VorbisMemory::Scope memory;
    // Reached again only when the decoder asked for more memory than any real file needs.
    if (setjmp(memory.Escape()) != 0) return false;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr);
    if (!v) return false;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1) {
        stb_vorbis_close(v);
        return false;
    }
    // A clip has one or two channels; the decoder is asked for this many below, whatever the file
    // holds.
    channels = std::min(info.channels, 2);
    rate = static_cast<int>(std::min<unsigned>(info.sample_rate, INT32_MAX));
    // A streamed clip skips Resample, so it must already be at the mixer rate.
    streamed = mayStream && rate == AudioFormat::kSampleRate &&
               LastGranule(data, size) >= static_cast<uint64_t>(AudioClip::kStreamSeconds * rate);
    // One second beyond the limit, so a clip that is too long still counts as too long in Decode.
    // At 48 kHz reading stops after 28,848,000 frames, against a limit of 28,800,000.
    const int64_t maxFrames = static_cast<int64_t>(std::min(rate, kMaxRate)) * (kMaxSeconds + 1);
    short buf[4096];
    const int perCall = static_cast<int>(sizeof buf / sizeof buf[0]) / channels * channels;
    frames = 0;
    for (;;) {
        // The size passed in counts samples over both channels, but the result counts frames,
        // hence got * channels below.
        int got = stb_vorbis_get_samples_short_interleaved(v, channels, buf, perCall);
        if (got <= 0) break;
        if (!streamed) {
            for (int i = 0; i < got * channels; ++i) out.push_back(buf[i] / 32768.0f);
        } else {
            const size_t edge = static_cast<size_t>(edges.frames) * channels;
            // The head fills once and then stays; the tail takes every block and drops its oldest
            // values, so it ends up with the clip's last frames. A clip shorter than the edge has
            // all its frames in both.
            for (int i = 0; i < got * channels && edges.head.size() < edge; ++i) edges.head.push_back(buf[i]);
            edges.tail.insert(edges.tail.end(), buf, buf + got * channels);
            if (edges.tail.size() > edge) edges.tail.erase(edges.tail.begin(), edges.tail.end() - static_cast<long>(edge));
        }
        frames += got;
        if (frames > maxFrames) break;
    }
    stb_vorbis_close(v);
    return true;
}

} // namespace

// Null when the file cannot be opened or decoded. The path becomes the clip's name, and an empty
// file fails in Decode like any unknown format.
std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    return Decode(path, bytes.data(), bytes.size());
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, const uint8_t* data, size_t size) {
    std::vector<float> samples;
    int channels = 0, rate = 0;
    int64_t frames = 0;
    bool streamed = false;
    Edges edges{kEdgeFrames, {}, {}};
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
        if (!DecodeVorbis(data, size, true, samples, channels, rate, frames, streamed, edges)) {
            Log::Warning("Audio clip " + name + ": cannot decode OGG Vorbis");
            return nullptr;
        }
    } else if (DecodeWav(name, data, size, samples, channels, rate)) {
        // DecodeWav succeeds only with one or two channels, so this never divides by zero.
        frames = static_cast<int64_t>(samples.size() / channels);
    } else {
        Log::Warning("Audio clip " + name + ": not a WAV or OGG file we can read");
        return nullptr;
    }
    // Resampling a long clip from an odd rate would need memory out of all proportion to the file.
    if (rate < kMinRate || rate > kMaxRate) {
        Log::Warning("Audio clip " + name + ": unsupported sample rate " + std::to_string(rate));
        return nullptr;
    }
    if (frames > static_cast<int64_t>(rate) * kMaxSeconds) {
        Log::Warning("Audio clip " + name + ": longer than " + std::to_string(kMaxSeconds) + " s");
        return nullptr;
    }
    // The encoded bytes are copied, so the caller's data may go after this call. No full set of
    // samples is stored; Buffer decodes one if asked.
    if (streamed) {
        auto clip = std::make_shared<AudioClip>();
        clip->_name = name;
        clip->_channels = channels;
        clip->_frames = frames;
        clip->_encoded = std::make_shared<const std::vector<uint8_t>>(data, data + size);
        clip->_head = std::move(edges.head);
        clip->_tail = std::move(edges.tail);
        return clip;
    }
    auto clip = Create(name, Resample(std::move(samples), channels, rate), channels);
    return clip;
}

// Takes interleaved samples already at the mixer rate. Any channel count other than 2 is taken as
// mono, and an incomplete last frame is cut off.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> samples, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = name;
    clip->_channels = channels == 2 ? 2 : 1;
    clip->_frames = static_cast<int64_t>(samples.size()) / clip->_channels;
    samples.resize(static_cast<size_t>(clip->_frames * clip->_channels));
    // Samples that are all exact 16-bit steps are stored as integers, in half the memory and
    // without loss. 0.5 is step 16384 and fits; 0.1 would be 3276.8, so the whole clip stays in
    // floats, as it does for 1.0, which is step 32768. The negated range test also catches NaN.
    bool whole16 = !samples.empty();
    for (float v : samples) {
        float steps = v * 32768;
        // A negative zero has no 16-bit twin.
        if (!(steps >= -32768 && steps <= 32767) || steps != std::floor(steps) || (v == 0 && std::signbit(v))) {
            whole16 = false;
            break;
        }
    }
    if (whole16) {
        clip->_pcm16.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) clip->_pcm16[i] = static_cast<int16_t>(samples[i] * 32768);
    } else {
        clip->_data = std::move(samples);
    }
    return clip;
}

// Gives the whole clip as floats, built on the first call from the encoded bytes or the 16-bit
// samples and kept for later calls.
const std::vector<float>& AudioClip::Buffer() const {
    if (_data.empty() && _encoded) {
        int channels = 0, rate = 0;
        int64_t frames = 0;
        bool streamed = false;
        Edges edges{0, {}, {}};
        DecodeVorbis(_encoded->data(), _encoded->size(), false, _data, channels, rate, frames, streamed, edges);
        // Keeps the buffer in step with the clip's frame count; if this decode yields fewer
        // samples, the rest is silence.
        _data.resize(static_cast<size_t>(_frames * _channels));
    }
    if (_data.empty() && !_pcm16.empty()) {
        _data.resize(_pcm16.size());
        for (size_t i = 0; i < _pcm16.size(); ++i) _data[i] = At(static_cast<int64_t>(i));
    }
    return _data;
}

// Decode resamples other rates and streams only files already at the mixer rate, so this holds for
// both kinds.
int AudioClip::Frequency() const { return AudioFormat::kSampleRate; }
float AudioClip::Length() const { return static_cast<float>(double(_frames) / AudioFormat::kSampleRate); }

AudioClipStream::AudioClipStream(const AudioClip& clip)
    : _clip(clip), _channels(clip._channels), _frames(clip._frames),
      _window(static_cast<size_t>(kWindowFrames) * clip._channels) {}

AudioClipStream::~AudioClipStream() {
    // Held wherever the stream opens, runs or closes its decoder, which lives on between calls,
    // unlike the one in DecodeVorbis.
    VorbisMemory::Unscoped plain;
    if (_decoder) stb_vorbis_close(_decoder);
}

// Goes back to the clip's first frame by opening a new decoder with an empty window. Without
// encoded bytes, or when the open fails, _failed makes Fetch return silence rather than try again.
void AudioClipStream::Restart() {
    VorbisMemory::Unscoped plain;
    if (_decoder) stb_vorbis_close(_decoder);
    int error = 0;
    // The clip's own decode went through these bytes already: this open fails only for memory.
    const auto& bytes = _clip._encoded;
    _decoder = bytes ? stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &error, nullptr) : nullptr;
    _failed = !_decoder;
    _start = _end = 0;
}

// Decodes forward until the window contains `frame` or the decoder has no more. The window holds
// frames _start up to, but not including, _end.
void AudioClipStream::DecodeUpTo(int64_t frame) {
    VorbisMemory::Unscoped plain;
    while (_decoder && frame >= _end) {
        // Keeps up to kBack old frames so that small steps back need no restart. If the window
        // held frames 1000 to 1999 and kBack were 100, frames 1900 to 1999 would move to the
        // front, _start would become 1900 and new frames would follow from slot 100.
        int64_t keep = std::min<int64_t>(kBack, _end - _start);
        std::memmove(_window.data(), _window.data() + static_cast<size_t>(_end - keep - _start) * _channels,
                     static_cast<size_t>(keep) * _channels * sizeof(int16_t));
        _start = _end - keep;
        const int room = kWindowFrames - static_cast<int>(keep);
        int got = stb_vorbis_get_samples_short_interleaved(_decoder, _channels, _window.data() + keep * _channels,
                                                           room * _channels);
        // At the end of the data or on an error _end stays at or below `frame`, which Fetch checks
        // for.
        if (got <= 0) break;
        _end += got;
    }
}

// Returns one sample, or 0 outside the clip. The stored edges are tried first, so starting a clip
// or looping from its end to its start does not wait for the decoder.
float AudioClipStream::Fetch(int64_t frame, int channel) {
    if (frame < 0 || frame >= _frames) return 0.0f;
    const int64_t head = static_cast<int64_t>(_clip._head.size()) / _channels;
    const int64_t tailFrom = _frames - static_cast<int64_t>(_clip._tail.size()) / _channels;
    if (frame < head) return _clip._head[static_cast<size_t>(frame * _channels + channel)] * (1.0f / 32768);
    if (frame >= tailFrom) return _clip._tail[static_cast<size_t>((frame - tailFrom) * _channels + channel)] * (1.0f / 32768);
    if (_failed) return 0.0f;
    // Only a step back before the window reopens the decoder. A jump forward decodes everything in
    // between, so reading is cheapest in rising order.
    if (!_decoder || frame < _start) Restart();
    DecodeUpTo(frame);
    if (frame >= _start && frame < _end) return _window[static_cast<size_t>(frame - _start) * _channels + channel] * (1.0f / 32768);
    return 0.0f;
}

WavWriter::~WavWriter() { Close(); }

// Starts a new file, closing a previous one first. False when the file cannot be created or its
// header cannot be written.
bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) return false;
    _channels = channels;
    _frames = 0;
    _failed = false;
    // Float data wants the extended format chunk (cbSize 0) and a "fact" chunk with the frame count.
    uint8_t h[kHeaderBytes] = {};
    // Header fields are little-endian whatever the host.
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) h[at + i] = uint8_t(v >> (8 * i));
    };
    auto put16 = [&](int at, uint16_t v) {
        h[at] = uint8_t(v);
        h[at + 1] = uint8_t(v >> 8);
    };
    std::memcpy(h, "RIFF", 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    // The format chunk's 18 bytes are the usual 16 plus the 2-byte cbSize.
    put32(16, 18);
    put16(20, 3);  // IEEE float
    put16(22, uint16_t(channels));
    put32(24, uint32_t(sampleRate));
    // Bytes per second, then bytes per frame: stereo at 48 kHz gives 384,000 and 8.
    put32(28, uint32_t(sampleRate * channels * 4));
    put16(32, uint16_t(channels * 4));
    put16(34, 32);
    put16(36, 0);
    std::memcpy(h + 38, "fact", 4);
    put32(42, 4);
    std::memcpy(h + 50, "data", 4);
    if (std::fwrite(h, 1, sizeof h, _file) != sizeof h) _failed = true;
    // Fills in sizes for zero frames and leaves the position at the end, ready for the first
    // Write.
    PatchHeader();
    return !_failed;
}

// Does nothing without an open file. A failed write is remembered until the next Open and reported
// by Close.
void WavWriter::Write(const float* interleaved, int64_t frames) {
    if (!_file || frames <= 0) return;
    size_t n = static_cast<size_t>(frames * _channels);
    if (std::fwrite(interleaved, sizeof(float), n, _file) != n) _failed = true;
    _frames += frames;
}

void WavWriter::PatchHeader() {
    // The size fields have 32 bits, so the count is capped low enough that adding the header
    // cannot wrap. For 48 kHz stereo that is about 3.1 hours; later samples are still written but
    // not counted in the header.
    uint32_t dataBytes = static_cast<uint32_t>(std::min<int64_t>(_frames * _channels * 4, 0xFFFFFFF0u - kHeaderBytes));
    uint8_t v[4];
    auto at = [&](long off, uint32_t x) {
        for (int i = 0; i < 4; ++i) v[i] = uint8_t(x >> (8 * i));
        if (std::fseek(_file, off, SEEK_SET) != 0 || std::fwrite(v, 1, 4, _file) != 4) _failed = true;
    };
    // The RIFF size leaves out the first 8 bytes, its own tag and size field.
    at(4, kHeaderBytes - 8 + dataBytes);
    at(46, static_cast<uint32_t>(dataBytes / (4 * _channels)));
    at(54, dataBytes);
    // Back to the end, so the next Write appends instead of overwriting samples.
    if (std::fseek(_file, 0, SEEK_END) != 0) _failed = true;
}

// True when everything since Open succeeded. Calling it again touches no file and returns the same
// result.
bool WavWriter::Close() {
    if (!_file) return !_failed;
    PatchHeader();
    // Buffered data may reach the disk only here, so a full disk can first show up in the flush or
    // the close.
    if (std::fflush(_file) != 0) _failed = true;
    if (std::fclose(_file) != 0) _failed = true;
    _file = nullptr;
    return !_failed;
}

} // namespace Orvane
