// The mixer's cost per 10 ms of sound: 16 voices, two of them sped up through the pitch group
// the way the game plays its chant and its last-ten-seconds music.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using namespace Orvane;

namespace {

AudioClipPtr Tone(double hz, double seconds, int channels) {
    size_t n = size_t(seconds * AudioFormat::kSampleRate);
    std::vector<float> d(n * size_t(channels));
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            d[i * size_t(channels) + size_t(c)] =
                0.1f * float(std::sin(2 * M_PI * hz * (1 + 0.01 * c) * double(i) / AudioFormat::kSampleRate));
    return AudioClip::Create("tone", std::move(d), channels);
}

void MixSixteenVoicesAndThePitchGroup(benchmark::State& state) {
    Engine engine;
    auto mixer = AudioMixer::Create("bench", {{"Master", 1, true, 1}}, {{"Pitch", "Master", "pitch"}});
    auto master = mixer->FindMatchingGroups("Master")[0];
    mixer->SetFloat("Pitch", 1 / 1.8f);
    std::vector<AudioClipPtr> clips = {Tone(220, 3, 2), Tone(330, 2, 1), Tone(440, 1.5, 2), Tone(550, 4, 1)};
    GameObject* go = GameObject::Create("Speakers");
    for (int i = 0; i < 16; ++i) {
        auto* s = go->AddComponent<AudioSource>();
        s->Clip(clips[size_t(i) % clips.size()]);
        s->Loop(true);
        // Runners' footsteps and shots come at slightly different pitches; two voices go through the group.
        s->Pitch(i < 2 ? 1.8f : 0.9f + 0.02f * float(i));
        if (i < 2) s->OutputAudioMixerGroup(master);
        s->Play();
    }
    const int frames = AudioFormat::kSampleRate / 100;
    std::vector<float> out(size_t(frames) * AudioFormat::kChannels);
    for (auto _ : state) {
        AudioSystem::Mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = 16;
    state.counters["group_latency_ms"] = master->LatencySeconds() * 1000;
}
BENCHMARK(MixSixteenVoicesAndThePitchGroup)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
