#pragma once
// The one format the mixer runs in: 48 kHz, stereo, 32-bit float, interleaved.
namespace Orvane::AudioFormat {
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
// The mixer works in blocks of at most this many frames.
constexpr int kBlockFrames = 512;
} // namespace Orvane::AudioFormat
