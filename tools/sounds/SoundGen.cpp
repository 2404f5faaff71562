// Synthesizes the game's whole sound set into WAV files (48 kHz, 16 bit).
//
//   et_soundgen OUTPUT_DIR
//
// Everything is made from oscillators, noise and filters with a fixed seed, so every build
// produces the same files. Each clip is freed of any DC offset (a 20 Hz high-pass; loops are filtered
// round their join), levelled to a loudness target and peak-limited to -3 dBFS, so the set sits
// together in the mix with headroom for overlaps.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// ---------------------------------------------------------------------------------------------
// Buffers

struct Sound {
    int channels = 1;
    std::vector<float> d;  // interleaved
    Sound() = default;
    Sound(int ch, double seconds) : channels(ch), d(size_t(std::llround(seconds * kRate)) * ch, 0.0f) {}
    int64_t Frames() const { return int64_t(d.size()) / channels; }
    float& At(int64_t i, int c) { return d[size_t(i) * channels + c]; }
};

int64_t Sec(double s) { return std::llround(s * kRate); }

// Adds a mono signal into `dst` at `start`, panned (-1 left .. 1 right, equal power). With
// `wrap` the signal continues at the beginning, which is how loops stay seamless.
void Add(Sound& dst, const std::vector<float>& src, int64_t start, float gain, float pan = 0, bool wrap = false) {
    float l = gain, r = gain;
    if (dst.channels == 2) {
        double a = (pan + 1) * kPi / 4;
        l = float(gain * std::cos(a) * std::sqrt(2.0));
        r = float(gain * std::sin(a) * std::sqrt(2.0));
    }
    int64_t n = dst.Frames();
    for (size_t i = 0; i < src.size(); ++i) {
        int64_t at = start + int64_t(i);
        if (wrap) {
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        if (dst.channels == 2) {
            dst.At(at, 0) += src[i] * l;
            dst.At(at, 1) += src[i] * r;
        } else {
            dst.At(at, 0) += src[i] * gain;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sources

struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
    float Next() {  // uniform in [-1, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) / 2147483648.0f - 1.0f;
    }
    float Uniform(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }
};

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// PolyBLEP step correction for band-limited saw and square waves.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Osc {
    double phase = 0;
    double Saw(double hz) {
        double dt = hz / kRate;
        double v = 2 * phase - 1 - Blep(phase, dt);
        Advance(dt);
        return v;
    }
    double Square(double hz, double width = 0.5) {
        double dt = hz / kRate;
        double v = phase < width ? 1 : -1;
        v += Blep(phase, dt);
        double t2 = phase - width;
        if (t2 < 0) t2 += 1;
        v -= Blep(t2, dt);
        Advance(dt);
        return v;
    }
    double Sine(double hz) {
        double v = std::sin(kTwoPi * phase);
        Advance(hz / kRate);
        return v;
    }
    double Triangle(double hz) {
        double v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        Advance(hz / kRate);
        return v;
    }
    void Advance(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// ---------------------------------------------------------------------------------------------
// Filters

// RBJ biquad; coefficients may be recomputed while running (sweeps).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    void Set(int type, double hz, double q) {
        hz = std::clamp(hz, 10.0, kRate * 0.45);
        double w = kTwoPi * hz / kRate, cw = std::cos(w), sw = std::sin(w), alpha = sw / (2 * q);
        double a0;
        switch (type) {
        case 0:  // low-pass
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            break;
        case 1:  // high-pass
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            break;
        default:  // band-pass, 0 dB peak
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
        }
        a0 = 1 + alpha;
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
        b0 /= a0, b1 /= a0, b2 /= a0;
    }
    double Run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};
enum { LP = 0, HP = 1, BP = 2 };

// Two-pole resonator used for vowel formants.
struct Resonator {
    double a1 = 0, a2 = 0, g = 0, y1 = 0, y2 = 0;
    void Set(double hz, double bw) {
        double r = std::exp(-kPi * bw / kRate);
        a1 = 2 * r * std::cos(kTwoPi * hz / kRate);
        a2 = -r * r;
        g = (1 - r) * 2;
    }
    double Run(double x) {
        double y = g * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Small stereo reverb (parallel combs into series all-passes).
struct Reverb {
    struct Comb {
        std::vector<float> b;
        size_t i = 0;
        float fb, damp, lp = 0;
        float Run(float x) {
            float y = b[i];
            lp = y * (1 - damp) + lp * damp;
            b[i] = x + lp * fb;
            i = (i + 1) % b.size();
            return y;
        }
    };
    struct AllPass {
        std::vector<float> b;
        size_t i = 0;
        float Run(float x) {
            float y = b[i];
            b[i] = x + y * 0.5f;
            i = (i + 1) % b.size();
            return y - x;
        }
    };
    std::array<std::vector<Comb>, 2> combs;
    std::array<std::vector<AllPass>, 2> aps;
    Reverb(float size, float damp) {
        const int cd[] = {1557, 1617, 1491, 1422};
        const int ad[] = {556, 441};
        for (int c = 0; c < 2; ++c) {
            for (int k : cd) combs[c].push_back(Comb{std::vector<float>(size_t((k + c * 23) * 48 / 44)), 0, size, damp});
            for (int k : ad) aps[c].push_back(AllPass{std::vector<float>(size_t((k + c * 23) * 48 / 44))});
        }
    }
    void Run(float in, float& l, float& r) {
        float out[2];
        for (int c = 0; c < 2; ++c) {
            float s = 0;
            for (auto& cb : combs[c]) s += cb.Run(in * 0.2f);
            for (auto& ap : aps[c]) s = ap.Run(s);
            out[c] = s;
        }
        l = out[0];
        r = out[1];
    }
};

// Adds reverb to a stereo sound. With `loop`, the sound is run through twice and the second
// pass kept, so the tail of the end rings into the beginning exactly as it would when looping.
void ApplyReverb(Sound& s, float wet, float size, float damp, bool loop) {
    Reverb rv(size, damp);
    int64_t n = s.Frames();
    std::vector<float> out(s.d.size());
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (int64_t i = 0; i < n; ++i) {
            float in = s.channels == 2 ? 0.5f * (s.At(i, 0) + s.At(i, 1)) : s.At(i, 0);
            float l, r;
            rv.Run(in, l, r);
            if (pass == 1) {
                if (s.channels == 2) {
                    out[size_t(i) * 2] = s.At(i, 0) + wet * l;
                    out[size_t(i) * 2 + 1] = s.At(i, 1) + wet * r;
                } else {
                    out[size_t(i)] = s.At(i, 0) + wet * 0.5f * (l + r);
                }
            }
        }
    s.d = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Levelling

// Loudness over the part that sounds: the mean power of 10 ms windows within 40 dB of the loudest.
double ActiveRms(const Sound& s) {
    int64_t w = kRate / 100;
    std::vector<double> p;
    for (int64_t i = 0; i + w <= s.Frames(); i += w) {
        double sum = 0;
        for (int64_t k = i * s.channels; k < (i + w) * s.channels; ++k) sum += double(s.d[size_t(k)]) * s.d[size_t(k)];
        p.push_back(sum / double(w * s.channels));
    }
    if (p.empty()) return 0;
    double mx = *std::max_element(p.begin(), p.end());
    double sum = 0;
    int cnt = 0;
    for (double v : p)
        if (v >= mx * 1e-4) sum += v, ++cnt;
    return cnt ? std::sqrt(sum / cnt) : 0;
}

// Removes everything below the audible range, DC first. A loop is filtered as if it had already
// played once, so its join stays seamless, and its remaining mean is taken out exactly.
void RemoveDc(Sound& s, bool loop) {
    int64_t n = s.Frames();
    if (n == 0) return;
    for (int c = 0; c < s.channels; ++c) {
        // Fourth order (two Butterworth sections) at 20 Hz.
        Biquad a, b;
        a.Set(HP, 20, 0.5412);
        b.Set(HP, 20, 1.3066);
        if (loop)
            for (int pass = 0; pass < 3; ++pass)
                for (int64_t i = 0; i < n; ++i) b.Run(a.Run(s.At(i, c)));
        for (int64_t i = 0; i < n; ++i) s.At(i, c) = float(b.Run(a.Run(s.At(i, c))));
        if (loop) {
            double mean = 0;
            for (int64_t i = 0; i < n; ++i) mean += s.At(i, c);
            mean /= double(n);
            for (int64_t i = 0; i < n; ++i) s.At(i, c) = float(s.At(i, c) - mean);
        }
    }
    if (!loop) {
        // The filter's own tail would end the clip on a small step: fade the last 3 ms again.
        int64_t b = std::min<int64_t>(n, Sec(0.003));
        for (int64_t i = n - b; i < n; ++i)
            for (int c = 0; c < s.channels; ++c) s.At(i, c) *= float(n - 1 - i) / float(b);
    }
}

// Brings the sound to `targetDb` of active RMS, then limits peaks to -3 dBFS with 2 ms of
// look-ahead so transients are tamed without distortion.
void Level(Sound& s, double targetDb, bool loop = false) {
    RemoveDc(s, loop);
    double rms = ActiveRms(s);
    if (rms <= 0) return;
    double gain = std::pow(10.0, targetDb / 20) / rms;
    for (float& v : s.d) v = float(v * gain);
    const float ceiling = 0.7f;
    int64_t n = s.Frames();
    std::vector<float> peak(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        float m = 0;
        for (int c = 0; c < s.channels; ++c) m = std::max(m, std::fabs(s.At(i, c)));
        peak[size_t(i)] = m;
    }
    int look = kRate / 500;
    std::vector<float> g(size_t(n), 1.0f);
    // Gain needed at each sample, taken as the minimum over the window ahead.
    std::vector<float> need(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) need[size_t(i)] = peak[size_t(i)] > ceiling ? ceiling / peak[size_t(i)] : 1.0f;
    for (int64_t i = n - 1; i >= 0; --i) {
        float m = need[size_t(i)];
        for (int k = 1; k <= look && i + k < n; ++k) m = std::min(m, need[size_t(i + k)]);
        g[size_t(i)] = m;
    }
    // Release over 80 ms, attack ramps over the look-ahead window.
    float rel = 1.0f / (0.08f * kRate);
    float cur = 1;
    for (int64_t i = 0; i < n; ++i) {
        cur = std::min(g[size_t(i)], cur + rel);
        g[size_t(i)] = cur;
    }
    float att = 1.0f / look;
    for (int64_t i = n - 2; i >= 0; --i) g[size_t(i)] = std::min(g[size_t(i)], g[size_t(i + 1)] + att);
    for (int64_t i = 0; i < n; ++i)
        for (int c = 0; c < s.channels; ++c) s.At(i, c) = std::clamp(s.At(i, c) * g[size_t(i)], -ceiling, ceiling);
}

// Short fades at both ends so a one-shot never starts or stops with a click.
void Declick(Sound& s, double inMs = 1.0, double outMs = 5.0) {
    int64_t n = s.Frames(), a = Sec(inMs / 1000), b = Sec(outMs / 1000);
    for (int64_t i = 0; i < n; ++i) {
        float g = 1;
        if (i < a) g = float(i) / a;
        if (i >= n - b) g = std::min(g, float(n - 1 - i) / b);
        for (int c = 0; c < s.channels; ++c) s.At(i, c) *= g;
    }
}

bool WriteWav(const std::string& path, const Sound& s) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t frames = uint32_t(s.Frames()), dataBytes = frames * s.channels * 2;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(uint16_t(s.channels));
    u32(kRate);
    u32(kRate * s.channels * 2);
    u16(uint16_t(s.channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    // Triangular dither keeps quiet tails smooth at 16 bits.
    Rng r(7);
    std::vector<int16_t> pcm(s.d.size());
    for (size_t i = 0; i < s.d.size(); ++i) {
        double v = s.d[i] * 32767.0 + 0.5 * (r.Next() + r.Next());
        pcm[i] = int16_t(std::clamp(std::lround(v), -32767L, 32767L));
    }
    bool ok = std::fwrite(pcm.data(), 2, pcm.size(), f) == pcm.size();
    return std::fclose(f) == 0 && ok;
}

// ---------------------------------------------------------------------------------------------
// Instruments (mono note renderers)

// Plucked string (Karplus-Strong), bright and short: the music's ostinato.
std::vector<float> Pluck(double hz, double seconds, double bright, uint32_t seed) {
    std::vector<float> out(static_cast<size_t>(Sec(seconds)));
    int len = std::max(2, int(std::lround(kRate / hz)));
    std::vector<float> buf(static_cast<size_t>(len));
    Rng r(seed);
    Biquad lp;
    lp.Set(LP, 1500 + 5000 * bright, 0.7);
    for (auto& v : buf) v = float(lp.Run(r.Next()));
    size_t i = 0;
    float prev = 0;
    for (size_t k = 0; k < out.size(); ++k) {
        float x = buf[i];
        float y = 0.5f * (x + prev) * 0.996f;
        prev = x;
        buf[i] = y;
        i = (i + 1) % buf.size();
        out[k] = x;
    }
    // Fade the last 10 ms so the note ends cleanly.
    size_t fade = std::min(out.size(), size_t(Sec(0.01)));
    for (size_t k = 0; k < fade; ++k) out[out.size() - 1 - k] *= float(k) / fade;
    return out;
}

// Brassy saw with an opening filter: fanfares and the caught sting.
std::vector<float> Brass(double hz, double seconds, double attack = 0.03, double release = 0.15, double vib = 0.004) {
    std::vector<float> out(static_cast<size_t>(Sec(seconds + release)));
    Osc a, b, v;
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = t < attack ? t / attack : (t < seconds ? 1.0 - 0.15 * (t - attack) / std::max(seconds, 0.01)
                                                            : 0.85 * std::exp(-(t - seconds) / (release / 4)));
        if (i % 32 == 0) lp.Set(LP, 400 + 4200 * std::min(1.0, t / (attack * 2 + 0.02)) * env, 0.8);
        double f = hz * (1 + vib * v.Sine(5.5) * std::min(1.0, t / 0.2));
        double s = 0.6 * a.Saw(f) + 0.4 * b.Saw(f * 1.004);
        out[i] = float(lp.Run(s) * env);
    }
    return out;
}

// Bell / glockenspiel: a few inharmonic sine partials with decays.
std::vector<float> Bell(double hz, double seconds, double decay = 0.4) {
    std::vector<float> out(static_cast<size_t>(Sec(seconds)));
    const double ratio[] = {1.0, 2.76, 5.40, 8.93};
    const double amp[] = {1.0, 0.45, 0.22, 0.1};
    for (int p = 0; p < 4; ++p) {
        double f = hz * ratio[p];
        if (f > kRate * 0.45) continue;
        double d = decay / (1 + p * 0.8);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / kRate;
            out[i] += float(amp[p] * std::sin(kTwoPi * f * t) * std::exp(-t / d) * std::min(1.0, t / 0.001));
        }
    }
    return out;
}

// Soft square lead with vibrato.
std::vector<float> Lead(double hz, double seconds) {
    std::vector<float> out(static_cast<size_t>(Sec(seconds + 0.08)));
    Osc o, v;
    Biquad lp;
    lp.Set(LP, 3200, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.01) * (t < seconds ? 1.0 - 0.3 * t / seconds : 0.7 * std::exp(-(t - seconds) / 0.02));
        double f = hz * (1 + 0.006 * v.Sine(6) * std::min(1.0, t / 0.15));
        out[i] = float(lp.Run(o.Square(f, 0.3)) * env);
    }
    return out;
}

std::vector<float> BassNote(double hz, double seconds) {
    std::vector<float> out(static_cast<size_t>(Sec(seconds + 0.03)));
    Osc o, s;
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.004) * (t < seconds ? std::exp(-t / 0.5) : std::exp(-seconds / 0.5) * std::exp(-(t - seconds) / 0.008));
        if (i % 32 == 0) lp.Set(LP, 250 + 1400 * std::exp(-t / 0.06), 1.2);
        out[i] = float((lp.Run(o.Saw(hz)) * 0.8 + 0.5 * s.Sine(hz)) * env);
    }
    return out;
}

std::vector<float> Kick() {
    std::vector<float> out(static_cast<size_t>(Sec(0.35)));
    double ph = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double f = 45 + 110 * std::exp(-t / 0.035);
        ph += f / kRate;
        out[i] = float(std::sin(kTwoPi * ph) * std::exp(-t / 0.12) * std::min(1.0, t / 0.001));
    }
    return out;
}

std::vector<float> Snare(uint32_t seed) {
    std::vector<float> out(static_cast<size_t>(Sec(0.25)));
    Rng r(seed);
    Biquad bp, hp;
    bp.Set(BP, 1900, 0.7);
    hp.Set(HP, 900, 0.7);
    Osc tone;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double n = hp.Run(bp.Run(r.Next()) * 2.5);
        out[i] = float((n * std::exp(-t / 0.07) + 0.5 * tone.Sine(190) * std::exp(-t / 0.04)) * std::min(1.0, t / 0.0008));
    }
    return out;
}

std::vector<float> Hat(uint32_t seed, double decay) {
    std::vector<float> out(static_cast<size_t>(Sec(decay * 5)));
    Rng r(seed);
    Biquad hp;
    hp.Set(HP, 7000, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        out[i] = float(hp.Run(r.Next()) * std::exp(-t / decay));
    }
    return out;
}

// Filtered noise with a frequency sweep and an amplitude envelope.
std::vector<float> NoiseSweep(double seconds, uint32_t seed, int type, double q,
                              const std::function<double(double)>& hz, const std::function<double(double)>& env) {
    std::vector<float> out(static_cast<size_t>(Sec(seconds)));
    Rng r(seed);
    Biquad f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        if (i % 16 == 0) f.Set(type, hz(t / seconds), q);
        out[i] = float(f.Run(r.Next()) * env(t / seconds));
    }
    return out;
}

// A falling body: low thump, a smaller bounce, and cloth on the ground.
Sound Fall(uint32_t seed, double weight, double seconds) {
    Sound s(1, seconds);
    Rng r(seed);
    auto thud = [&](int64_t at, double amp, double f0, double dec) {
        std::vector<float> v(static_cast<size_t>(Sec(0.35)));
        double ph = 0;
        Rng nr(r.s + 11);
        Biquad lp;
        lp.Set(LP, 420 + 200 * (1 - weight), 0.9);
        for (size_t i = 0; i < v.size(); ++i) {
            double t = double(i) / kRate;
            double f = f0 * (0.55 + 0.45 * std::exp(-t / 0.03));
            ph += f / kRate;
            double body = std::sin(kTwoPi * ph) * std::exp(-t / dec);
            double dirt = lp.Run(nr.Next()) * 2.2 * std::exp(-t / (dec * 0.6));
            v[i] = float((body * 0.8 + dirt) * std::min(1.0, t / 0.0015));
        }
        Add(s, v, at, float(amp));
    };
    double first = 0.01;
    thud(Sec(first), 1.0, 95 - 30 * weight, 0.06 + 0.05 * weight);
    thud(Sec(first + 0.11 + 0.04 * r.Uniform(0, 1)), 0.45, 120 - 20 * weight, 0.04);
    if (weight > 0.6) thud(Sec(first + 0.24), 0.25, 130, 0.03);
    // Cloth and gravel scuffing after the impact.
    auto scuff = NoiseSweep(0.3 + 0.2 * weight, seed + 3, BP, 0.8, [](double) { return 2600.0; },
                            [](double x) { return std::sin(kPi * x) * (1 - x) * 0.35; });
    Add(s, scuff, Sec(first + 0.02), 1.0f);
    return s;
}

// ---------------------------------------------------------------------------------------------
// The clips

Sound MakeClick() {
    Sound s(1, 0.09);
    Rng r(3);
    Biquad hp;
    hp.Set(HP, 2500, 0.7);
    Osc a, b;
    for (int64_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double tick = hp.Run(r.Next()) * std::exp(-t / 0.0015);
        double tone = a.Sine(1500 - 300 * std::min(1.0, t / 0.02)) * std::exp(-t / 0.018);
        double body = b.Sine(420) * std::exp(-t / 0.01);
        s.At(i, 0) = float((0.9 * tick + 0.8 * tone + 0.4 * body) * std::min(1.0, t / 0.0003));
    }
    Declick(s, 0.0, 5);
    Level(s, -19);
    return s;
}

// The tagger's chant: three voices singing invented syllables, 3.6 s exactly, ending on a
// loud accented "VAI" that stops sharply.
Sound MakeChant() {
    struct Vowel {
        double f1, f2, f3;
    };
    const Vowel A{730, 1090, 2440}, I{300, 2250, 3000}, O{570, 840, 2410}, U{320, 870, 2240}, E{530, 1840, 2480};
    enum Cons { None, K, T, R, M, N, S, L, V, H };
    struct Syl {
        Cons c;
        Vowel v, v2;  // v2: diphthong target
        double units;
        double note;   // MIDI
        double accent;
    };
    // "ko ra mi, sa lu ve na, to ri ma ka, VAI!" - 15 units of 0.24 s = 3.6 s.
    const Syl syl[] = {
        {K, O, O, 1, 57, 1.0}, {R, A, A, 1, 57, 0.85}, {M, I, I, 2, 60, 0.95},
        {S, A, A, 1, 57, 1.0}, {L, U, U, 1, 57, 0.85}, {V, E, E, 1, 55, 0.85}, {N, A, A, 1, 57, 0.9},
        {T, O, O, 1, 57, 1.0}, {R, I, I, 1, 57, 0.85}, {M, A, A, 1, 59, 0.9},  {K, A, A, 1, 60, 0.95},
        {V, A, I, 3, 57, 1.6},
    };
    const double unit = 0.24;
    const double total = 3.6;
    Sound out(2, total);
    const int64_t n = out.Frames();

    // Per-sample targets from the syllable timeline.
    struct Frame {
        double f0, voice, noise, f1, f2, f3, noiseHz;
        bool noiseFormant;
    };
    std::vector<Frame> tl(static_cast<size_t>(n));
    double start = 0;
    for (const Syl& s : syl) {
        double dur = s.units * unit;
        double cons = 0;
        switch (s.c) {
        case K: case T: cons = 0.045; break;
        case S: cons = 0.075; break;
        case M: case N: case L: case V: cons = 0.06; break;
        case R: cons = 0.03; break;
        case H: cons = 0.05; break;
        default: break;
        }
        int64_t a = Sec(start), b = std::min(n, Sec(start + dur));
        for (int64_t i = a; i < b; ++i) {
            double t = double(i - a) / kRate;
            double x = (t - cons) / std::max(0.01, dur - cons);
            Frame f{MidiHz(s.note), 0, 0, s.v.f1, s.v.f2, s.v.f3, 3000, false};
            if (x > 0.4) {  // diphthong glide in the second half
                double g = std::min(1.0, (x - 0.4) / 0.4);
                f.f1 = s.v.f1 + (s.v2.f1 - s.v.f1) * g;
                f.f2 = s.v.f2 + (s.v2.f2 - s.v.f2) * g;
                f.f3 = s.v.f3 + (s.v2.f3 - s.v.f3) * g;
            }
            double vowelAmp = s.accent;
            // A slight swell through each syllable, and the accent leans in harder.
            vowelAmp *= 0.85 + 0.15 * std::sin(kPi * std::clamp(x, 0.0, 1.0));
            if (t < cons) {
                switch (s.c) {
                case K: f.noise = t > 0.02 ? 0.9 : 0.0, f.noiseHz = 2300; break;
                case T: f.noise = t > 0.02 ? 0.9 : 0.0, f.noiseHz = 4200; break;
                case S: f.noise = 0.6, f.noiseHz = 6000; break;
                case M: f.voice = 0.35, f.f1 = 260, f.f2 = 1000, f.f3 = 2200; break;
                case N: f.voice = 0.35, f.f1 = 260, f.f2 = 1500, f.f3 = 2500; break;
                case L: f.voice = 0.55, f.f1 = 360, f.f2 = 1050, f.f3 = 2600; break;
                case V: f.voice = 0.4, f.noise = 0.15, f.noiseHz = 3500, f.f1 = 300, f.f2 = 1300; break;
                case R: f.voice = 0.45, f.f1 = 420, f.f2 = 1300, f.f3 = 1650; break;
                case H: f.noise = 0.7, f.noiseFormant = true; break;
                default: break;
                }
                if (s.c == H) f.voice = 0.3 * (t / cons);
            } else {
                f.voice = vowelAmp;
            }
            // Accent: the last syllable lands back on the reciting tone with a hard scoop up into it.
            if (s.accent > 1.2 && t >= cons) f.f0 = MidiHz(s.note - 4 * std::exp(-(t - cons) / 0.035));
            tl[size_t(i)] = f;
        }
        start += dur;
    }

    // Three singers: slightly detuned, own vibrato, spread across the stereo field.
    const double detune[] = {1.0, 1.0045, 0.9962};
    const float pans[] = {0.0f, -0.55f, 0.55f};
    const float gains[] = {1.0f, 0.7f, 0.7f};
    for (int v = 0; v < 3; ++v) {
        std::vector<float> voice(static_cast<size_t>(n));
        Rng r(100 + v);
        Resonator r1, r2, r3;
        Biquad nf;
        double ph = 0, vibPh = 0.3 * v;
        double sf0 = tl[0].f0, svoice = 0, snoise = 0, s1 = tl[0].f1, s2 = tl[0].f2, s3 = tl[0].f3;
        const double k = 1 - std::exp(-1.0 / (0.006 * kRate));  // 6 ms parameter smoothing
        const double kp = 1 - std::exp(-1.0 / (0.02 * kRate));  // pitch glides a little slower
        for (int64_t i = 0; i < n; ++i) {
            const Frame& f = tl[size_t(i)];
            sf0 += (f.f0 - sf0) * kp;
            svoice += (f.voice - svoice) * k;
            snoise += (f.noise - snoise) * k;
            s1 += (f.f1 - s1) * k, s2 += (f.f2 - s2) * k, s3 += (f.f3 - s3) * k;
            if (i % 32 == 0) {
                r1.Set(s1, 80), r2.Set(s2, 100), r3.Set(s3, 140);
                nf.Set(BP, f.noiseHz, 1.2);
            }
            double t = double(i) / kRate;
            vibPh += 5.3 / kRate;
            double vib = 1 + 0.007 * std::sin(kTwoPi * vibPh) * std::min(1.0, t / 0.5);
            double hz = sf0 * detune[v] * vib;
            ph += hz / kRate;
            ph -= std::floor(ph);
            // Glottal source: harmonics falling off at about 12 dB/octave.
            double src = 0;
            int harmonics = int(5000 / hz);
            for (int h = 1; h <= harmonics; ++h) src += std::sin(kTwoPi * ph * h) / (h * h * 0.6 + 0.4);
            double noise = r.Next();
            double excite = src * svoice + (f.noiseFormant ? noise * snoise * 0.6 : 0.0);
            double formants = r1.Run(excite) * 1.0 + r2.Run(excite) * 0.55 + r3.Run(excite) * 0.3;
            double sample = formants * 3.0 + src * svoice * 0.35;  // the fundamental carries the tone
            if (!f.noiseFormant) sample += nf.Run(noise) * snoise * 0.5;
            voice[size_t(i)] = float(sample);
        }
        Add(out, voice, 0, gains[v], pans[v]);
    }
    // The accent ends sharply at 3.6 s: hold, then a 25 ms release; 1 ms fade-in at the start.
    for (int64_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double g = std::min(1.0, t / 0.001);
        if (t > total - 0.025) g *= std::max(0.0, (total - t) / 0.025);
        for (int c = 0; c < 2; ++c) out.At(i, c) *= float(g);
    }
    Level(out, -16);
    return out;
}

// The music: 16 bars at 120 bpm in A minor (32 s), driving bass and plucked ostinato under a
// bouncy lead; tense but with a wink. Every note is added with wrap-around and the reverb runs
// over the loop twice, so the end flows into the start without a seam.
Sound MakeMusic() {
    const double bpm = 120, beat = 60 / bpm, bar = 4 * beat;
    const int bars = 16;
    Sound s(2, bars * bar);
    // Chords per two bars: Am F C G | Am F E E (the E major turns the screw before the loop).
    const int roots[8] = {45, 41, 48, 43, 45, 41, 40, 40};
    const int thirds[8] = {3, 4, 4, 4, 3, 4, 4, 4};
    auto at = [&](double beats) { return Sec(beats * beat); };
    for (int b = 0; b < bars; ++b) {
        int ci = (b / 2) % 8;
        double b0 = b * 4.0;
        int root = roots[ci];
        // Drums: kick on 1 and 3 (and a push before 3), snare 2 and 4, hats on eighths.
        for (double k : {0.0, 1.75, 2.0}) Add(s, Kick(), at(b0 + k), k == 1.75 ? 0.6f : 1.0f, 0, true);
        if (b >= 2)
            for (double k : {1.0, 3.0}) Add(s, Snare(uint32_t(b * 7 + int(k))), at(b0 + k), 0.55f, 0.05f, true);
        for (int e = 0; e < 8; ++e)
            Add(s, Hat(uint32_t(b * 31 + e), e % 2 ? 0.03 : 0.015), at(b0 + e * 0.5), e % 2 ? 0.22f : 0.12f, 0.35f, true);
        // Bass: eighth-note pulse on the root with an octave jump at the end of the bar.
        for (int e = 0; e < 8; ++e) {
            int note = root + (e == 6 ? 12 : 0) - 12;
            Add(s, BassNote(MidiHz(note + 12), beat * 0.42), at(b0 + e * 0.5), 0.55f, 0, true);
        }
        // Ostinato: sixteenths up and down the chord, a fifth above the bass register.
        const int shape[8] = {0, 7, 12, 7, 0, 7, 12, 7};
        for (int x = 0; x < 16; ++x) {
            int note = root + 24 + (shape[x % 8] == 0 ? 0 : shape[x % 8] == 7 ? 7 : 12) + (x % 8 == 2 ? thirds[ci] : 0);
            Add(s, Pluck(MidiHz(note), 0.22, 0.5, uint32_t(b * 16 + x)), at(b0 + x * 0.25),
                x % 4 == 0 ? 0.42f : 0.3f, x % 2 ? -0.4f : 0.4f, true);
        }
    }
    // Lead melody (bars 5-16): MIDI note, start beat within the phrase, length in beats.
    struct N {
        int note;
        double start, len;
    };
    const std::vector<N> phraseA = {
        {69, 0, 0.5}, {72, 0.5, 0.5}, {76, 1, 1},   {74, 2, 0.5}, {72, 2.5, 0.5}, {74, 3, 1},
        {77, 4, 0.5}, {76, 4.5, 0.5}, {74, 5, 0.5}, {72, 5.5, 0.5}, {69, 6, 1.5},
        {72, 8, 0.5}, {76, 8.5, 0.5}, {79, 9, 1},   {77, 10, 0.5}, {76, 10.5, 0.5}, {74, 11, 1},
        {71, 12, 0.5}, {74, 12.5, 0.5}, {79, 13, 1}, {77, 14, 0.5}, {76, 14.5, 1.5},
    };
    const std::vector<N> phraseB = {
        {81, 0, 0.75}, {79, 0.75, 0.25}, {76, 1, 0.5}, {72, 1.5, 0.5}, {74, 2, 1}, {76, 3, 1},
        {77, 4, 0.75}, {76, 4.75, 0.25}, {74, 5, 0.5}, {72, 5.5, 0.5}, {69, 6, 2},
        {76, 8, 0.5}, {77, 8.5, 0.5}, {76, 9, 0.5}, {74, 9.5, 0.5}, {72, 10, 1}, {71, 11, 1},
        {68, 12, 0.5}, {71, 12.5, 0.5}, {74, 13, 0.5}, {76, 13.5, 0.5}, {80, 14, 1}, {76, 15, 1},
    };
    auto playPhrase = [&](const std::vector<N>& ph, double startBeat, float gain) {
        for (const N& n : ph) {
            Add(s, Lead(MidiHz(n.note), n.len * beat * 0.9), at(startBeat + n.start), gain, -0.1f, true);
            // Bells double the long notes an octave up for sparkle.
            if (n.len >= 1) Add(s, Bell(MidiHz(n.note + 12), 0.8, 0.35), at(startBeat + n.start), gain * 0.3f, 0.3f, true);
        }
    };
    playPhrase(phraseA, 4 * 4, 0.32f);
    playPhrase(phraseB, 8 * 4, 0.32f);
    playPhrase(phraseA, 12 * 4, 0.32f);
    ApplyReverb(s, 0.22f, 0.78f, 0.35f, true);
    Level(s, -17, true);
    return s;
}

Sound MakeWhoosh() {
    Sound s(2, 0.6);
    // Two noise bands sweeping up and back down, panned across as the head turns.
    auto env = [](double x) { return std::pow(std::sin(kPi * std::pow(x, 0.8)), 2.0); };
    auto hi = NoiseSweep(0.6, 21, BP, 1.4, [](double x) { return 500 + 2600 * std::sin(kPi * x); }, env);
    auto lo = NoiseSweep(0.6, 22, BP, 0.9, [](double x) { return 180 + 500 * std::sin(kPi * x); }, env);
    int64_t n = s.Frames();
    for (int64_t i = 0; i < n; ++i) {
        double x = double(i) / n;
        double pan = -0.7 + 1.4 * x;
        double a = (pan + 1) * kPi / 4;
        float m = hi[size_t(i)] + 0.8f * lo[size_t(i)];
        s.At(i, 0) = float(m * std::cos(a));
        s.At(i, 1) = float(m * std::sin(a));
    }
    Declick(s, 2, 10);
    Level(s, -19);
    return s;
}

Sound MakeCaughtSting() {
    Sound s(2, 1.0);
    // A hard hit, then a dissonant brass stab (minor second over a tritone) that snaps shut.
    auto hit = NoiseSweep(0.25, 31, LP, 0.7, [](double x) { return 6000 * std::exp(-x * 4) + 300; },
                          [](double x) { return std::exp(-x * 12); });
    Add(s, hit, 0, 0.9f);
    auto boom = std::vector<float>(size_t(Sec(0.6)));
    double ph = 0;
    for (size_t i = 0; i < boom.size(); ++i) {
        double t = double(i) / kRate;
        ph += (50 + 80 * std::exp(-t / 0.05)) / kRate;
        boom[i] = float(std::sin(kTwoPi * ph) * std::exp(-t / 0.2));
    }
    Add(s, boom, 0, 0.9f);
    for (auto [note, pan] : {std::pair{64, -0.4f}, {65, 0.4f}, {70, 0.0f}, {76, -0.2f}}) {
        auto b = Brass(MidiHz(note), 0.32, 0.008, 0.35, 0.0);
        Add(s, b, Sec(0.005), 0.35f, pan);
    }
    ApplyReverb(s, 0.25f, 0.7f, 0.3f, false);
    Declick(s, 0.2, 40);
    Level(s, -15);
    return s;
}

Sound MakeGunshot() {
    Sound s(2, 0.9);
    Rng r(41);
    Biquad lp, lp2;
    lp.Set(LP, 4500, 0.7);
    lp2.Set(LP, 900, 0.7);
    double ph = 0;
    std::vector<float> m(static_cast<size_t>(s.Frames()));
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        double n = r.Next();
        double crack = n * std::exp(-t / 0.004);
        double blast = lp.Run(n) * std::exp(-t / 0.035);
        double tail = lp2.Run(n) * 0.6 * std::exp(-t / 0.22);
        ph += (55 + 90 * std::exp(-t / 0.02)) / kRate;
        double thump = std::sin(kTwoPi * ph) * std::exp(-t / 0.09);
        m[i] = float((1.4 * crack + 1.2 * blast + tail + 0.9 * thump) * std::min(1.0, t / 0.0002));
    }
    Add(s, m, 0, 1.0f);
    // The shot rings off the far wall of the field.
    Add(s, std::vector<float>(m.begin(), m.begin() + Sec(0.4)), Sec(0.16), 0.18f, -0.5f);
    Add(s, std::vector<float>(m.begin(), m.begin() + Sec(0.3)), Sec(0.27), 0.1f, 0.6f);
    ApplyReverb(s, 0.18f, 0.75f, 0.5f, false);
    Declick(s, 0, 60);
    Level(s, -13);
    return s;
}

Sound ToStereo(const Sound& m, float width = 0) {
    Sound s;
    s.channels = 2;
    s.d.resize(size_t(m.Frames()) * 2);
    for (int64_t i = 0; i < m.Frames(); ++i) {
        s.d[size_t(i) * 2] = m.d[size_t(i)] * (1 - width);
        s.d[size_t(i) * 2 + 1] = m.d[size_t(i)] * (1 + width);
    }
    return s;
}

Sound MakeFall(uint32_t seed, double weight, double seconds, double db) {
    Sound m = Fall(seed, weight, seconds);
    Sound s = ToStereo(m);
    ApplyReverb(s, 0.12f, 0.6f, 0.6f, false);
    Declick(s, 0.5, 30);
    Level(s, db);
    return s;
}

// The player's own fall: heavier, with a falling groan of a tone that says "that was you".
Sound MakePlayerDie() {
    Sound s = ToStereo(Fall(52, 1.0, 1.1));
    std::vector<float> groan(static_cast<size_t>(Sec(0.8)));
    Osc o;
    Biquad lp;
    lp.Set(LP, 900, 0.8);
    for (size_t i = 0; i < groan.size(); ++i) {
        double t = double(i) / kRate;
        double hz = MidiHz(55 - 7 * (t / 0.8));
        groan[i] = float(lp.Run(o.Saw(hz)) * std::min(1.0, t / 0.03) * std::exp(-t / 0.35));
    }
    Add(s, groan, Sec(0.04), 0.35f);
    ApplyReverb(s, 0.15f, 0.65f, 0.5f, false);
    Declick(s, 0.5, 40);
    Level(s, -15);
    return s;
}

Sound MakeStep(bool npc) {
    Sound s(1, npc ? 0.1 : 0.13);
    Rng r(npc ? 61 : 62);
    Biquad lp, bp;
    lp.Set(LP, npc ? 1400 : 800, 0.8);
    bp.Set(BP, npc ? 3800 : 3000, 1.0);
    double ph = 0;
    for (int64_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double n = r.Next();
        double thump = lp.Run(n) * 2.0 * std::exp(-t / (npc ? 0.015 : 0.024));
        ph += (npc ? 170 : 115) * (1 - 0.3 * t / 0.1) / kRate;
        double body = std::sin(kTwoPi * ph) * std::exp(-t / 0.02);
        double grit = bp.Run(n) * 0.5 * std::exp(-t / 0.03);
        s.At(i, 0) = float((thump + 0.6 * body + grit) * std::min(1.0, t / 0.001));
    }
    Declick(s, 0, 10);
    Level(s, npc ? -27 : -23);
    return s;
}

// A tune of (note, start s, length s) pairs played on an instrument into a stereo sound.
struct Note {
    int note;
    double start, len;
    float gain;
};

Sound MakeDayClear() {
    Sound s(2, 1.8);
    const Note bright[] = {{72, 0.0, 0.1, 1}, {76, 0.09, 0.1, 1}, {79, 0.18, 0.1, 1}, {84, 0.27, 0.55, 1.1f}};
    for (auto& n : bright) {
        Add(s, Lead(MidiHz(n.note), n.len), Sec(n.start), 0.4f * n.gain, -0.2f);
        Add(s, Bell(MidiHz(n.note + 12), 1.0, 0.4), Sec(n.start), 0.25f * n.gain, 0.3f);
    }
    for (int note : {60, 64, 67, 72}) Add(s, Brass(MidiHz(note), 0.6, 0.03, 0.4), Sec(0.27), 0.18f, (note % 3 - 1) * 0.3f);
    Add(s, Kick(), Sec(0.27), 0.5f);
    ApplyReverb(s, 0.28f, 0.8f, 0.3f, false);
    Declick(s, 0.3, 80);
    Level(s, -16);
    return s;
}

Sound MakeGameWon() {
    Sound s(2, 3.4);
    // "Ta-ta-ta taaa" on G, then the full C major with a cymbal swell and bells raining down.
    const Note fan[] = {{67, 0.0, 0.12, 1}, {67, 0.16, 0.12, 1}, {67, 0.32, 0.12, 1}, {72, 0.5, 0.5, 1.2f},
                        {71, 1.05, 0.15, 1}, {72, 1.25, 1.3, 1.3f}};
    for (auto& n : fan) {
        Add(s, Brass(MidiHz(n.note), n.len, 0.015, 0.2), Sec(n.start), 0.35f * n.gain, -0.15f);
        Add(s, Brass(MidiHz(n.note - 12), n.len, 0.015, 0.2), Sec(n.start), 0.2f * n.gain, 0.15f);
    }
    for (int note : {48, 55, 60, 64, 67}) Add(s, Brass(MidiHz(note), 1.3, 0.05, 0.6), Sec(1.25), 0.16f, (note % 5 - 2) * 0.2f);
    auto cym = NoiseSweep(2.2, 71, HP, 0.7, [](double) { return 6000.0; },
                          [](double x) { return x < 0.05 ? x / 0.05 : std::exp(-(x - 0.05) * 4); });
    Add(s, cym, Sec(1.25), 0.3f, 0.2f);
    Add(s, Kick(), Sec(0.5), 0.6f);
    Add(s, Kick(), Sec(1.25), 0.8f);
    const int sparkle[] = {84, 88, 91, 96, 91, 88, 93, 96};
    for (int i = 0; i < 8; ++i) Add(s, Bell(MidiHz(sparkle[i]), 1.0, 0.3), Sec(1.3 + i * 0.11), 0.16f, (i % 2 ? -0.5f : 0.5f));
    ApplyReverb(s, 0.3f, 0.82f, 0.3f, false);
    Declick(s, 0.3, 150);
    Level(s, -15);
    return s;
}

Sound MakeGameOver() {
    Sound s(2, 2.4);
    // Three falling steps and a low held note that sags: the joke is over.
    const Note sad[] = {{67, 0.0, 0.3, 1}, {63, 0.35, 0.3, 1}, {60, 0.7, 0.3, 1}, {59, 1.05, 1.0, 1.1f}};
    for (auto& n : sad) {
        std::vector<float> v(static_cast<size_t>(Sec(n.len + 0.3)));
        Osc o, vib;
        Biquad lp;
        for (size_t i = 0; i < v.size(); ++i) {
            double t = double(i) / kRate;
            double bend = n.len > 0.5 ? -1.0 * std::max(0.0, t - 0.4) : 0.0;  // the last note sags
            double hz = MidiHz(n.note + bend) * (1 + 0.01 * vib.Sine(5) * std::min(1.0, t / 0.3));
            double env = std::min(1.0, t / 0.02) * (t < n.len ? 1.0 : std::exp(-(t - n.len) / 0.08));
            if (i % 32 == 0) lp.Set(LP, 500 + 1800 * env * std::exp(-t / 0.6), 1.5);
            v[i] = float(lp.Run(o.Saw(hz)) * env);
        }
        Add(s, v, Sec(n.start), 0.5f * n.gain);
        Add(s, BassNote(MidiHz(n.note - 24), n.len), Sec(n.start), 0.3f);
    }
    ApplyReverb(s, 0.25f, 0.8f, 0.4f, false);
    Declick(s, 0.3, 150);
    Level(s, -16);
    return s;
}

// The prize counter: eight quick ticks in 0.5 s; loops seamlessly.
Sound MakeCountLoop() {
    Sound s(2, 0.5);
    for (int i = 0; i < 8; ++i) {
        std::vector<float> t(static_cast<size_t>(Sec(0.05)));
        double hz = i % 2 ? 2350 : 1980;
        for (size_t k = 0; k < t.size(); ++k) {
            double x = double(k) / kRate;
            t[k] = float((std::sin(kTwoPi * hz * x) + 0.3 * std::sin(kTwoPi * hz * 2.01 * x)) * std::exp(-x / 0.009) *
                         std::min(1.0, x / 0.0005));
        }
        Add(s, t, Sec(i * 0.0625), 1.0f, i % 2 ? 0.2f : -0.2f, true);
    }
    Level(s, -21, true);
    return s;
}

Sound MakeCoin() {
    Sound s(2, 0.8);
    Add(s, Bell(MidiHz(83), 0.12, 0.05), 0, 0.6f, -0.2f);
    Add(s, Bell(MidiHz(88), 0.75, 0.28), Sec(0.075), 0.8f, 0.2f);
    Add(s, Bell(MidiHz(100), 0.5, 0.12), Sec(0.075), 0.25f, 0.0f);
    ApplyReverb(s, 0.18f, 0.6f, 0.3f, false);
    Declick(s, 0.2, 40);
    Level(s, -17);
    return s;
}

Sound MakeGiftBox() {
    Sound s(2, 1.4);
    // Paper rustle as the lid lifts...
    Rng r(81);
    std::vector<float> rustle(static_cast<size_t>(Sec(0.35)));
    Biquad bp;
    bp.Set(BP, 3200, 0.8);
    float grain = 0;
    for (size_t i = 0; i < rustle.size(); ++i) {
        if (i % 240 == 0) grain = std::fabs(r.Next());
        double x = double(i) / rustle.size();
        rustle[i] = float(bp.Run(r.Next()) * grain * std::sin(kPi * x) * 0.8);
    }
    Add(s, rustle, 0, 1.0f, -0.2f);
    // ...a pop...
    std::vector<float> pop(static_cast<size_t>(Sec(0.12)));
    double ph = 0;
    for (size_t i = 0; i < pop.size(); ++i) {
        double t = double(i) / kRate;
        ph += (300 + 900 * std::min(1.0, t / 0.03)) / kRate;
        pop[i] = float(std::sin(kTwoPi * ph) * std::exp(-t / 0.03));
    }
    Add(s, pop, Sec(0.34), 0.8f);
    Add(s, Hat(82, 0.02), Sec(0.34), 0.5f);
    // ...and a rising sparkle.
    const int up[] = {79, 83, 86, 91, 95, 98};
    for (int i = 0; i < 6; ++i) Add(s, Bell(MidiHz(up[i]), 0.7, 0.25), Sec(0.4 + i * 0.07), 0.3f, -0.6f + 0.24f * i);
    ApplyReverb(s, 0.25f, 0.75f, 0.3f, false);
    Declick(s, 1, 80);
    Level(s, -17);
    return s;
}

Sound MakeRewardFanfare() {
    Sound s(2, 2.3);
    const Note fan[] = {{72, 0.0, 0.1, 1}, {76, 0.12, 0.1, 1}, {79, 0.24, 0.1, 1}, {84, 0.38, 0.9, 1.2f}};
    for (auto& n : fan) {
        Add(s, Brass(MidiHz(n.note), n.len, 0.012, 0.25), Sec(n.start), 0.35f * n.gain, -0.1f);
        Add(s, Lead(MidiHz(n.note + 12), n.len), Sec(n.start), 0.12f * n.gain, 0.3f);
    }
    for (int note : {60, 64, 67}) Add(s, Brass(MidiHz(note), 0.9, 0.04, 0.5), Sec(0.38), 0.17f, (note % 3 - 1) * 0.3f);
    const int sparkle[] = {96, 91, 88, 91, 96, 100};
    for (int i = 0; i < 6; ++i) Add(s, Bell(MidiHz(sparkle[i]), 0.8, 0.25), Sec(0.42 + i * 0.09), 0.14f, (i % 2 ? -0.4f : 0.4f));
    Add(s, Kick(), Sec(0.38), 0.6f);
    ApplyReverb(s, 0.28f, 0.8f, 0.3f, false);
    Declick(s, 0.3, 120);
    Level(s, -16);
    return s;
}

// The owl's warning, a beat before it watches: a rising two-note hoot ("hoo-HOO") over a
// tightening drum roll, so the turn is heard coming whatever the screen shows.
Sound MakeOwlWarn() {
    Sound s(2, 0.75);
    auto hoot = [](double hz0, double hz1, double seconds) {
        std::vector<float> v(static_cast<size_t>(Sec(seconds)));
        Osc o, o2;
        Rng r(57);
        Biquad bp;
        bp.Set(BP, 900, 1.2);
        for (size_t i = 0; i < v.size(); ++i) {
            double x = double(i) / v.size(), t = double(i) / kRate;
            double hz = hz0 + (hz1 - hz0) * std::min(1.0, x * 2.5);
            double env = std::pow(std::sin(kPi * std::min(1.0, x * 1.15)), 0.7);
            double breath = bp.Run(r.Next()) * 0.25;
            v[i] = float((o.Sine(hz) + 0.25 * o2.Sine(hz * 2) + breath) * env * std::min(1.0, t / 0.01));
        }
        return v;
    };
    Add(s, hoot(330, 370, 0.22), 0, 0.55f, -0.15f);
    Add(s, hoot(440, 560, 0.36), Sec(0.27), 0.7f, 0.15f);
    // Woodblock roll speeding up towards the turn.
    double at = 0.0;
    for (int i = 0; i < 7; ++i) {
        std::vector<float> k(static_cast<size_t>(Sec(0.04)));
        Osc o;
        for (size_t j = 0; j < k.size(); ++j) {
            double t = double(j) / kRate;
            k[j] = float(o.Sine(1250 + 40 * i) * std::exp(-t / 0.008) * std::min(1.0, t / 0.0004));
        }
        Add(s, k, Sec(at), 0.25f + 0.05f * i, i % 2 ? 0.3f : -0.3f);
        at += 0.11 - 0.01 * i;
    }
    ApplyReverb(s, 0.2f, 0.6f, 0.4f, false);
    Declick(s, 0.3, 40);
    Level(s, -15);
    return s;
}

// One second of the countdown's last ten: a dry clock tick, a little higher for the last three.
Sound MakeTick(bool urgent) {
    Sound s(1, 0.12);
    Rng r(urgent ? 63 : 61);
    Biquad bp;
    bp.Set(BP, urgent ? 3200 : 2400, 3.0);
    Osc o;
    for (int64_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double click = bp.Run(r.Next()) * std::exp(-t / 0.004);
        double tone = o.Sine(urgent ? 1760 : 1320) * std::exp(-t / 0.025);
        s.At(i, 0) = float((click + 0.8 * tone) * std::min(1.0, t / 0.0003));
    }
    Declick(s, 0.0, 8);
    Level(s, urgent ? -21 : -23);
    return s;
}

// The 3-2-1 before a day: a short beep per number, and a bright chord on "go".
Sound MakeCountBeep(bool go) {
    Sound s(2, go ? 0.9 : 0.3);
    if (!go) {
        Add(s, Bell(MidiHz(81), 0.25, 0.12), 0, 0.6f);
        Add(s, Lead(MidiHz(69), 0.12), 0, 0.25f);
    } else {
        for (int note : {81, 85, 88}) Add(s, Lead(MidiHz(note), 0.35), 0, 0.22f, (note - 85) * 0.08f);
        Add(s, Bell(MidiHz(93), 0.8, 0.3), 0, 0.4f, 0.2f);
        Add(s, Kick(), 0, 0.4f);
    }
    ApplyReverb(s, 0.15f, 0.6f, 0.3f, false);
    Declick(s, 0.2, 30);
    Level(s, -17);
    return s;
}

// Across the goal line: a rising sparkle that says "safe" before any popup does.
Sound MakeSafe() {
    Sound s(2, 1.2);
    const int up[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Add(s, Bell(MidiHz(up[i]), 0.9, 0.3), Sec(i * 0.07), 0.3f, (i % 2 ? 0.35f : -0.35f));
    for (int note : {72, 76, 79}) Add(s, Brass(MidiHz(note), 0.45, 0.02, 0.3), Sec(0.21), 0.14f, (note % 3 - 1) * 0.3f);
    auto swish = NoiseSweep(0.35, 81, BP, 1.2, [](double x) { return 1200 + 5000 * x; },
                            [](double x) { return std::sin(kPi * x); });
    Add(s, swish, 0, 0.18f);
    ApplyReverb(s, 0.25f, 0.75f, 0.3f, false);
    Declick(s, 0.3, 80);
    Level(s, -16);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    struct Item {
        const char* name;
        std::function<Sound()> make;
    };
    const Item items[] = {
        {"BT_default_down", MakeClick},
        {"EF_Sound_Spell", MakeChant},
        {"Main_BGM", MakeMusic},
        {"EF_Sound_Rotate_Head_Return", MakeWhoosh},
        {"EF_Sound_Roate_Head_End", MakeCaughtSting},
        {"EF_Sound_PlayDie_1", [] { return MakeFall(51, 0.5, 0.7, -17); }},
        {"EF_Sound_PlayDie_2", MakePlayerDie},
        {"EF_Sound_PlayDie_3", [] { return MakeFall(53, 0.3, 0.6, -17); }},
        {"EF_Sound_PlayDie_4", [] { return MakeFall(54, 0.7, 0.8, -17); }},
        {"EF_Sound_PlayDie_5", [] { return MakeFall(55, 0.9, 0.9, -17); }},
        {"EF_Sound_GunFire", MakeGunshot},
        {"EF_Sound_FootStep", [] { return MakeStep(false); }},
        {"EF_Sound_Clear", MakeDayClear},
        {"EF_Sound_LastClear", MakeGameWon},
        {"EF_Sound_GameOver", MakeGameOver},
        {"EF_Sound_GetGoodsCount", MakeCountLoop},
        {"EF_Sound_GoldCharge", MakeCoin},
        {"EF_Sound_FootStep_NPC", [] { return MakeStep(true); }},
        {"EF_Sound_GiftBoxOpen", MakeGiftBox},
        {"EF_Sound_MissionClear", MakeRewardFanfare},
        {"EF_Sound_Owl_Warn", MakeOwlWarn},
        {"EF_Sound_Count_Tick", [] { return MakeTick(false); }},
        {"EF_Sound_Count_Tick_Last", [] { return MakeTick(true); }},
        {"EF_Sound_Count_Beep", [] { return MakeCountBeep(false); }},
        {"EF_Sound_Count_Go", [] { return MakeCountBeep(true); }},
        {"EF_Sound_Goal_Safe", MakeSafe},
    };
    for (const Item& it : items) {
        std::string path = dir + "/" + it.name + ".wav";
        if (!WriteWav(path, it.make())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
