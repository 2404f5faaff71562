#include <gtest/gtest.h>

#include <algorithm>

#include <iterator>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "audio/AudioAnalysis.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {
namespace {

constexpr int kRate = AudioFormat::kSampleRate;

class AudioOutputTest : public EngineTest {};

TEST_F(AudioOutputTest, FileBackendRendersExactlyTheVirtualClocksTime) {
    std::string path = DataDir() + "/out.wav";
    auto sys = AudioSystem::Create(AudioBackendKind::File, path);
    ASSERT_EQ(sys->Kind(), AudioBackendKind::File);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(AudioClip::Create("a", Sine(440, 0.5), 1));
    StepFrames(60);        // 1 s
    StepFrames(7, 0.013);  // frames that are not a whole number of samples long
    sys->Close();
    auto wav = AudioClip::LoadFile(path);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->Channels(), 2);
    EXPECT_EQ(wav->Samples(), std::llround((1.0 + 7 * 0.013) * kRate));
    auto m = MonoOf(wav->Buffer(), 2);
    EXPECT_NEAR(AudibleSpan(m).Length(), 0.5, 0.006);
    EXPECT_NEAR(DominantFrequency(m), 440, 2);
}

TEST_F(AudioOutputTest, UnwritableFileFallsBackToSilenceWithOneLogLine) {
    Log::StartCapture();
    auto sys = AudioSystem::Create(AudioBackendKind::File, DataDir() + "/no/such/dir/out.wav");
    EXPECT_EQ(sys->Kind(), AudioBackendKind::Null);
    EXPECT_EQ(Log::Captured().size(), 1u);
    StepFrames(3);
}

TEST_F(AudioOutputTest, MissingDeviceFallsBackToNullAndKeepsRunning) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::StartCapture();
    auto sys = AudioSystem::Create(AudioBackendKind::Device);
    EXPECT_EQ(sys->Kind(), AudioBackendKind::Null);
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::CapturedContains("no sound device"));
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(AudioClip::Create("a", Sine(440, 0.1), 1));
    StepFrames(10);
    EXPECT_FALSE(s->IsPlaying());  // the null backend still runs the mix
}

// SDL's disk driver stands in for a sound card (it drains the device queue into a file).
TEST_F(AudioOutputTest, DeviceBackendOpensAndKeepsItsQueueFed) {
    std::string raw = DataDir() + "/device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    auto sys = AudioSystem::Create(AudioBackendKind::Device);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_EQ(sys->Kind(), AudioBackendKind::Device);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->Clip(AudioClip::Create("a", Sine(440, 1.0), 1));
    s->Loop(true);
    s->Play();
    StepFrames(1);
    // An empty queue is topped up to two device buffers plus a frame.
    EXPECT_GE(sys->FramesMixed(), 2 * 512 + 800);
    // What the card plays back depends on its thread's pace, so only the feeding is checked here.
    StepFrames(5);
    EXPECT_GE(sys->FramesMixed(), 2 * 512 + 800);
    sys.reset();
}

TEST_F(AudioOutputTest, NullBackendEndsClipsWhenTheFileBackendWould) {
    // Same voices on both backends, stepped alike: IsPlaying must turn false on the same frame.
    auto clip = AudioClip::Create("a", Sine(440, 0.5), 1);
    auto loopClip = AudioClip::Create("b", Sine(440, 0.3), 1);
    std::vector<int> endFrame;
    for (AudioBackendKind kind : {AudioBackendKind::Null, AudioBackendKind::File}) {
        auto sys = AudioSystem::Create(kind, DataDir() + "/x.wav");
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        auto* looping = GameObject::Create("Loop")->AddComponent<AudioSource>();
        looping->Clip(loopClip);
        looping->Loop(true);
        looping->Play();
        s->Pitch(1.25f);
        s->PlayOneShot(clip);
        int f = 0;
        while (s->IsPlaying() && f < 100) StepFrames(1), ++f;
        endFrame.push_back(f);
        EXPECT_TRUE(looping->IsPlaying());
        EXPECT_NEAR(looping->Time(), std::fmod(f / 60.0, 0.3), 0.001);
        looping->Stop();
        StepFrames(1);
        EXPECT_FALSE(looping->IsPlaying());
    }
    EXPECT_EQ(endFrame[0], endFrame[1]);
    EXPECT_EQ(endFrame[0], 24);  // 0.4 s at 1.25 times the speed
}

TEST_F(AudioOutputTest, SystemOutlivingItsEngineDoesNotTouchTheNextOne) {
    auto sys = AudioSystem::Create(AudioBackendKind::Null);
    EXPECT_EQ(AudioSystem::Instance(), sys.get());
    EXPECT_EQ(E().FindSubsystem<AudioSystem>(), sys.get());
    sys.reset();
    EXPECT_EQ(AudioSystem::Instance(), nullptr);
    EXPECT_EQ(E().FindSubsystem<AudioSystem>(), nullptr);
    StepFrames(2);
}

class AudioClipTest : public EngineTest {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string p = DataDir() + "/" + name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return p;
    }
    static std::vector<uint8_t> Pcm16Wav(int rate, int channels, const std::vector<int16_t>& samples) {
        std::vector<uint8_t> b;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            b.push_back(uint8_t(v));
            b.push_back(uint8_t(v >> 8));
        };
        auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
        uint32_t data = uint32_t(samples.size() * 2);
        tag("RIFF");
        u32(4 + 8 + 16 + 8 + 6 + 8 + data);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(1);
        u16(uint16_t(channels));
        u32(uint32_t(rate));
        u32(uint32_t(rate * channels * 2));
        u16(uint16_t(channels * 2));
        u16(16);
        tag("LIST");  // an unrelated chunk the reader must skip
        u32(6);
        tag("INFO");
        u16(0);
        tag("data");
        u32(data);
        for (int16_t s : samples) u16(uint16_t(s));
        return b;
    }
};

TEST_F(AudioClipTest, FloatWavRoundTripsExactly) {
    auto data = Sine(1000, 0.25, 0.7f, 2);
    WavWriter w;
    std::string p = DataDir() + "/rt.wav";
    ASSERT_TRUE(w.Open(p, kRate, 2));
    w.Write(data.data(), int64_t(data.size() / 2));
    ASSERT_TRUE(w.Close());
    auto clip = AudioClip::LoadFile(p);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Buffer(), data);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
}

// Whatever a clip keeps inside, it plays and reads back the samples it was made from, bit for bit.
TEST_F(AudioClipTest, SamplesReadBackBitForBit) {
    const std::vector<std::vector<float>> cases = {
        {0.0f, 1.0f / 32768, -1.0f, 32767.0f / 32768, -0.5f},  // whole 16-bit steps (decoded Ogg, 16-bit WAV)
        {0.3f, -0.25f},                                          // not all whole steps
        {0.5f, -0.0f},                                           // a negative zero
        {1.0f, 0.5f},                                            // past the 16-bit range
    };
    for (const auto& samples : cases) {
        auto clip = AudioClip::Create("c", samples, 1);
        ASSERT_EQ(clip->Samples(), static_cast<int64_t>(samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(std::signbit(clip->At(int64_t(i))), std::signbit(samples[i]));
            EXPECT_EQ(clip->At(int64_t(i)), samples[i]) << i;
            EXPECT_EQ(clip->Buffer()[i], samples[i]) << i;
        }
    }
}

TEST_F(AudioClipTest, Pcm16AtAnotherRateIsDecodedAndResampled) {
    std::vector<int16_t> s(22050);
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(16000 * std::sin(2 * M_PI * 441 * double(i) / 22050));
    auto clip = AudioClip::LoadFile(Write("a.wav", Pcm16Wav(22050, 1, s)));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(double(clip->Samples()), 48000, 2);
    EXPECT_NEAR(DominantFrequency(clip->Buffer()), 441, 1.5);
    EXPECT_NEAR(Peak(clip->Buffer()), 16000.0 / 32768, 0.01);
}

TEST_F(AudioClipTest, OggVorbisIsDecodedOnceToPcmAtTheMixerRate) {
    // Half a second of 440 Hz at 44.1 kHz, made with sox.
    auto clip = AudioClip::LoadFile(std::string(EMBERTIDE_SOURCE_DIR) + "/tests/platform/audio/fixtures/Sine440_44k.ogg");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->Streamed());  // short, and not at the mixer rate
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->Length(), 0.5, 0.002);
    EXPECT_NEAR(DominantFrequency(clip->Buffer()), 440, 1.5);
    EXPECT_NEAR(Peak(clip->Buffer()), 0.5, 0.02);
}

// The music is kept encoded; read in any order, it gives the samples of its whole decode.
TEST_F(AudioClipTest, StreamedClipReadsAnyFrameAsItsWholeDecodeHasIt) {
    auto music = AudioClip::LoadFile(std::string(EMBERTIDE_BUILD_RESOURCE_DIR) + "/Sound/EffectSound/Main_BGM.ogg");
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->Streamed());
    ASSERT_EQ(music->Channels(), 2);
    const std::vector<float>& whole = music->Buffer();
    ASSERT_EQ(whole.size(), size_t(music->Samples()) * 2);
    const int64_t n = music->Samples();
    AudioClipStream stream(*music);
    for (int64_t f : {n - 1, int64_t(0), int64_t(3), int64_t(4), n / 2, n / 2 - 3, int64_t(5000), n - 5, n - 4, int64_t(1)})
        for (int c = 0; c < 2; ++c) EXPECT_EQ(stream.At(f, c), whole[size_t(f * 2 + c)]) << f << " " << c;
}

TEST_F(AudioClipTest, GarbageAndMissingFilesGiveNoClip) {
    Log::StartCapture();
    EXPECT_EQ(AudioClip::LoadFile(DataDir() + "/missing.wav"), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(Write("junk.wav", {'R', 'I', 'F', 'F', 1, 2, 3})), nullptr);
    auto truncated = Pcm16Wav(48000, 2, std::vector<int16_t>(100, 5));
    truncated.resize(truncated.size() - 51);  // data chunk cut mid-frame
    auto clip = AudioClip::LoadFile(Write("cut.wav", truncated));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), 37);
    std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 0, 0, 0};
    EXPECT_EQ(AudioClip::LoadFile(Write("bad.ogg", ogg)), nullptr);
    EXPECT_TRUE(Log::CapturedContains("OGG"));
    // A chunk whose size is near 4 GiB ends the walk through the chunks (it once wrapped to a step of 0).
    for (uint32_t size : {0xFFFFFFF8u, 0xFFFFFFF7u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'};
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(size >> (8 * i)));
        wav.resize(64, 0x63);
        EXPECT_EQ(AudioClip::Decode("huge chunk", wav.data(), wav.size()), nullptr) << size;
    }
}

TEST_F(AudioClipTest, ClipsThatWouldNeedMemoryOutOfProportionAreRefused) {
    Log::StartCapture();
    // One sample a second would be resampled to 48 000 frames per input sample.
    EXPECT_EQ(AudioClip::LoadFile(Write("slow.wav", Pcm16Wav(1, 1, std::vector<int16_t>(1000, 5)))), nullptr);
    EXPECT_TRUE(Log::CapturedContains("unsupported sample rate 1"));
    // Eleven minutes at the lowest rate taken.
    EXPECT_EQ(AudioClip::LoadFile(Write("long.wav", Pcm16Wav(4000, 1, std::vector<int16_t>(4000 * 660, 5)))),
              nullptr);
    EXPECT_TRUE(Log::CapturedContains("longer than 600 s"));
    EXPECT_TRUE(AudioClip::LoadFile(Write("ok.wav", Pcm16Wav(4000, 1, std::vector<int16_t>(4000, 5)))));
}

TEST_F(AudioClipTest, DamagedOggFilesFailOrDecodeWithoutLeaking) {
    // Cut and bit-flipped copies of a good file reach the decoder's error paths (the sanitizer
    // build checks that none of them leaks).
    std::ifstream in(std::string(EMBERTIDE_SOURCE_DIR) + "/tests/platform/audio/fixtures/Sine440_44k.ogg",
                     std::ios::binary);
    std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 200u);
    int decoded = 0, refused = 0;
    for (size_t cut : {60u, 120u, 200u, 400u, 1000u}) {
        std::vector<uint8_t> b(good.begin(), good.begin() + std::min(cut, good.size()));
        (AudioClip::Decode("cut", b.data(), b.size()) ? decoded : refused) += 1;
    }
    for (size_t at = 28; at < std::min<size_t>(good.size(), 4000); at += 37) {
        std::vector<uint8_t> b = good;
        b[at] ^= 0x5A;
        (AudioClip::Decode("flipped", b.data(), b.size()) ? decoded : refused) += 1;
    }
    EXPECT_GT(refused, 0);
}

// Comment headers whose declared sizes do not fit their packet; the decoder would trust them
// (a count whose byte size wraps, a length past the end) and write out of bounds.
TEST_F(AudioClipTest, OggCommentHeaderWithSizesPastItsPacketIsRefused) {
    std::ifstream in(std::string(EMBERTIDE_SOURCE_DIR) + "/tests/platform/audio/fixtures/Sine440_44k.ogg",
                     std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string magic = "\x03vorbis";
    auto header = std::search(good.begin(), good.end(), magic.begin(), magic.end());
    ASSERT_NE(header, good.end());
    const size_t vendorAt = static_cast<size_t>(header - good.begin()) + 7;
    const uint32_t vendor = good[vendorAt] | good[vendorAt + 1] << 8 | good[vendorAt + 2] << 16 |
                            uint32_t(good[vendorAt + 3]) << 24;
    const size_t countAt = vendorAt + 4 + vendor, firstLengthAt = countAt + 4;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"count whose size wraps to 0", countAt, 0x20000000u},
        {"count whose size wraps to 8", countAt, 0x20000001u},
        {"count past the packet", countAt, 1000},
        {"comment length that wraps", firstLengthAt, 0xFFFFFFFFu},
        {"comment length past the packet", firstLengthAt, 5000},
        {"vendor length past the packet", vendorAt, 0x7FFFFFF0u},
    };
    ASSERT_TRUE(AudioClip::Decode("good", good.data(), good.size()));
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
        EXPECT_EQ(AudioClip::Decode(c.what, b.data(), b.size()), nullptr) << c.what;
    }
}

} // namespace
} // namespace Orvane::Testing
