#include <gtest/gtest.h>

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
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_NEAR(clip->Length(), 0.5, 0.002);
    EXPECT_NEAR(DominantFrequency(clip->Buffer()), 440, 1.5);
    EXPECT_NEAR(Peak(clip->Buffer()), 0.5, 0.02);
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
}

} // namespace
} // namespace Orvane::Testing
