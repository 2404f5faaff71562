/*
 * Reduces rendered audio to a few numbers that a test can compare. MonoOf mixes interleaved frames
 * down to one channel, and the measurements below work on that mono signal. Levels and the audible
 * span are read straight from the samples, while the two tone measurements window the signal, run
 * it through Fft and refine the strongest match with a parabola. No state is kept between calls,
 * and times and frequencies are converted with the engine's own sample rate, so the input must be
 * at that rate.
 */
#pragma once
// Measurements on rendered sound for the audio tests: level, audible span and dominant frequency.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"

namespace Orvane::Testing {

// Mono mix of frames [from, to) of interleaved audio.
inline std::vector<float> MonoOf(const std::vector<float>& d, int channels, int64_t from = 0, int64_t to = -1) {
    int64_t frames = int64_t(d.size()) / channels;
    // A negative or too large end means up to the last frame, so a range beyond the signal gives a
    // shorter or empty result, not an error. Callers that index the result must check its size
    // first.
    if (to < 0 || to > frames) to = frames;
    std::vector<float> m;
    for (int64_t i = std::max<int64_t>(0, from); i < to; ++i) {
        float s = 0;
        for (int c = 0; c < channels; ++c) s += d[size_t(i * channels + c)];
        m.push_back(s / channels);
    }
    return m;
}

inline double Peak(const std::vector<float>& m) {
    double p = 0;
    for (float v : m) p = std::max(p, double(std::fabs(v)));
    return p;
}

inline double Rms(const std::vector<float>& m) {
    double s = 0;
    for (float v : m) s += double(v) * v;
    // Without this case an empty signal would divide 0 by 0.
    return m.empty() ? 0 : std::sqrt(s / m.size());
}

// First and last 5 ms window whose RMS is within `belowPeakDb` of the loudest window, in seconds.
struct Span {
    // Both stay at -1 when nothing is audible, so Length is then 0.
    double start = -1, end = -1;
    double Length() const { return end - start; }
};
inline Span AudibleSpan(const std::vector<float>& m, double belowPeakDb = 40) {
    const int w = AudioFormat::kSampleRate / 200;
    std::vector<double> r;
    // Only full windows are measured; a remainder under 5 ms at the end is left out.
    for (size_t i = 0; i + w <= m.size(); i += w) {
        double s = 0;
        for (size_t k = i; k < i + w; ++k) s += double(m[k]) * m[k];
        r.push_back(std::sqrt(s / w));
    }
    Span span;
    if (r.empty()) return span;
    double mx = *std::max_element(r.begin(), r.end());
    if (mx <= 0) return span;
    // Decibels become an amplitude factor: 40 dB below the peak is 0.01 of it, 50 dB about 0.003.
    double th = mx * std::pow(10.0, -belowPeakDb / 20);
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i] >= th) {
            if (span.start < 0) span.start = double(i * w) / AudioFormat::kSampleRate;
            // The end moves on with each loud window, so quiet gaps between loud parts count as
            // inside the span.
            span.end = double((i + 1) * w) / AudioFormat::kSampleRate;
        }
    return span;
}

// In-place forward radix-2 transform without scaling. The size must be a power of two, as both the
// reordering and the doubling block length rely on it.
inline void Fft(std::vector<std::complex<double>>& a) {
    size_t n = a.size();
    // j counts in bit-reversed order beside i. For n = 8, i = 1 gives j = 4 and i = 3 gives j = 6;
    // swapping just when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = -2 * M_PI / double(len);
        std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// The strongest frequency between `lo` and `hi` Hz (Hann window, parabolic peak interpolation).
inline double DominantFrequency(const std::vector<float>& m, double lo = 60, double hi = 5000) {
    size_t n = 1;
    while (n < m.size()) n <<= 1;
    // Doubling once more pads with at least as many zeros as there are samples, which narrows the
    // bins. 48000 samples give 65536, then 131072.
    n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < m.size(); ++i)
        a[i] = m[i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(m.size() - 1)));
    Fft(a);
    double binHz = double(AudioFormat::kSampleRate) / double(n);
    // The upper limit keeps best + 1 inside the array. `lo` must lie at least one bin above zero,
    // because the bin below the best is read too.
    size_t b0 = size_t(lo / binHz), b1 = std::min(n / 2 - 1, size_t(hi / binHz));
    size_t best = b0;
    for (size_t b = b0; b <= b1; ++b)
        if (std::abs(a[b]) > std::abs(a[best])) best = b;
    double ym = std::abs(a[best - 1]), y0 = std::abs(a[best]), yp = std::abs(a[best + 1]);
    // The vertex of the parabola through three bins, as an offset towards the larger neighbour:
    // magnitudes 6, 10, 8 give 0.5 * -2 / -6, about 0.17 bins. Three equal values have no vertex
    // and give 0.
    double off = (ym - 2 * y0 + yp) != 0 ? 0.5 * (ym - yp) / (ym - 2 * y0 + yp) : 0;
    return (double(best) + off) * binHz;
}

// How far `out` is transposed against `ref` (1 = same tone, 2 = an octave up), from the shift
// that best lines up their averaged spectra on a log-frequency axis. Robust for music, where the
// single loudest note may change with the slightest processing.
inline double Transposition(const std::vector<float>& ref, const std::vector<float>& out) {
    // Both signals must hold at least this many frames; a shorter one adds no window and leaves a
    // flat curve with nothing to line up.
    const size_t n = 32768;
    const double lo = 120, hi = 4000, stepsPerOctave = 192;
    const int bins = int(std::log2(hi / lo) * stepsPerOctave);
    auto spectrum = [&](const std::vector<float>& m) {
        std::vector<double> mag(n / 2, 0.0);
        for (size_t at = 0; at + n <= m.size(); at += n) {
            std::vector<std::complex<double>> a(n);
            for (size_t i = 0; i < n; ++i) a[i] = m[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / (n - 1)));
            Fft(a);
            for (size_t b = 0; b < n / 2; ++b) mag[b] += std::abs(a[b]);
        }
        std::vector<double> logBins(size_t(bins), 0.0);
        double binHz = double(AudioFormat::kSampleRate) / n;
        for (int k = 0; k < bins; ++k) {
            double f = lo * std::pow(2.0, k / stepsPerOctave);
            double x = f / binHz;
            size_t b = size_t(x);
            double t = x - double(b);
            logBins[size_t(k)] = std::log(1e-9 + mag[b] * (1 - t) + mag[b + 1] * t);
        }
        double mean = 0;
        for (double v : logBins) mean += v / bins;
        // Taking the mean off the logarithms removes the overall level and the number of windows
        // summed, so a quieter or shorter rendering still matches.
        for (double& v : logBins) v -= mean;
        return logBins;
    };
    auto a = spectrum(ref), b = spectrum(out);
    const int maxShift = int(stepsPerOctave * 1.5);
    std::vector<double> corr;
    for (int s = -maxShift; s <= maxShift; ++s) {
        double c = 0;
        int cnt = 0;
        for (int k = 0; k < bins; ++k)
            if (k + s >= 0 && k + s < bins) c += a[size_t(k)] * b[size_t(k + s)], ++cnt;
        // Dividing by the overlap keeps large shifts, where fewer bins meet, comparable with small
        // ones.
        corr.push_back(cnt ? c / cnt : 0);
    }
    size_t best = size_t(std::max_element(corr.begin(), corr.end()) - corr.begin());
    double off = 0;
    if (best > 0 && best + 1 < corr.size()) {
        double ym = corr[best - 1], y0 = corr[best], yp = corr[best + 1];
        if (ym - 2 * y0 + yp != 0) off = 0.5 * (ym - yp) / (ym - 2 * y0 + yp);
    }
    // Index maxShift means no shift. 192 steps above it give 2, and the search ends at 1.5 octaves
    // either way, about 0.35 to 2.83.
    return std::pow(2.0, (double(best) - maxShift + off) / stepsPerOctave);
}

inline std::vector<float> Sine(double hz, double seconds, float amp = 0.5f, int channels = 1) {
    int64_t n = std::llround(seconds * AudioFormat::kSampleRate);
    std::vector<float> d(size_t(n * channels));
    for (int64_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            d[size_t(i * channels + c)] = amp * float(std::sin(2 * M_PI * hz * double(i) / AudioFormat::kSampleRate));
    return d;
}

// The floor keeps silence finite, at -240 dB.
inline double Db(double x) { return 20 * std::log10(std::max(x, 1e-12)); }

} // namespace Orvane::Testing
