/*
 * Builds mixers from group descriptions or JSON, and processes each group's part of the mix one
 * block at a time. In a block, BeginBlock clears a group's input, sources add to it, and EndBlock
 * applies the volume and the optional pitch shift and adds the result to the buffer it is given.
 * Groups are kept deepest first, so a child can be finished into its parent's input before the
 * parent runs. The setters store clamped targets, which EndBlock picks up at the next block. The
 * registry holds mixers weakly, so being listed does not keep one alive.
 */
#include "platform/audio/AudioMixer.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/AudioFormat.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonReader.h"

namespace Orvane {

namespace {
std::vector<std::weak_ptr<AudioMixer>>& Registry() {
    static std::vector<std::weak_ptr<AudioMixer>> r;
    return r;
}
constexpr int kCh = AudioFormat::kChannels;
} // namespace

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string path, bool pitchShifter)
    : _mixer(mixer), _path(std::move(path)) {
    // "Master/Sfx" gives the name "Sfx" and depth 1; "Master" has no slash, so it is its own name
    // at depth 0.
    auto slash = _path.rfind('/');
    _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
    _depth = static_cast<int>(std::count(_path.begin(), _path.end(), '/'));
    // Sized once for the largest block. BeginBlock and EndBlock do not check `frames` against it,
    // so callers must stay within kBlockFrames.
    _in.assign(size_t(AudioFormat::kBlockFrames) * kCh, 0.0f);
    if (pitchShifter) {
        _shifter = std::make_unique<soundtouch::SoundTouch>();
        _shifter->setSampleRate(AudioFormat::kSampleRate);
        _shifter->setChannels(kCh);
        // Shorter windows than the library's defaults: less delay, and our material is voice
        // and light music where short sequences sound clean.
        _shifter->setSetting(SETTING_SEQUENCE_MS, 40);
        _shifter->setSetting(SETTING_SEEKWINDOW_MS, 15);
        _shifter->setSetting(SETTING_OVERLAP_MS, 8);
        _shifter->setPitch(1.0);
        // Must come after the settings above, because Prime asks the shifter for the latency and
        // sequence length that follow from them.
        Prime();
    }
}

// Defined here because the header only forward-declares SoundTouch, and the unique_ptr needs the
// complete type to delete it.
AudioMixerGroup::~AudioMixerGroup() = default;

// The shifter only gives output once it holds a full analysis window. Feeding it silence up
// front turns that start-up hole into a fixed delay, so the output never runs dry mid-stream.
void AudioMixerGroup::Prime() {
    std::vector<float> zeros(size_t(AudioFormat::kBlockFrames) * kCh, 0.0f);
    _fifo.clear();
    _fifoRead = 0;
    int fed = 0;
    int initial = _shifter->getSetting(SETTING_INITIAL_LATENCY);
    int sequence = _shifter->getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE);
    // The loop below also stops after ten times the initial latency plus one sequence, so a
    // shifter that yields nothing cannot hang construction.
    std::vector<float> tmp(size_t(AudioFormat::kBlockFrames) * kCh);
    // Feed until a sequence's worth of output is banked: from then on each block has output waiting.
    while (_fifo.size() / kCh < size_t(sequence + AudioFormat::kBlockFrames) && fed < 10 * (initial + sequence)) {
        _shifter->putSamples(zeros.data(), AudioFormat::kBlockFrames);
        fed += AudioFormat::kBlockFrames;
        // One call returns at most a block, so keep asking until it reports nothing left.
        for (;;) {
            unsigned got = _shifter->receiveSamples(tmp.data(), AudioFormat::kBlockFrames);
            if (!got) break;
            _fifo.insert(_fifo.end(), tmp.begin(), tmp.begin() + got * kCh);
        }
    }
    // Output runs one to one with input, so real input comes out after all the silence fed before it.
    _latencyFrames = fed;
}

// NaN and infinity become silence. Values above 1 amplify, up to 4.
void AudioMixerGroup::Volume(float v) { _volume = std::isfinite(v) ? std::clamp(v, 0.0f, 4.0f) : 0.0f; }

// NaN is ignored and infinity clamps to the nearest limit. The shifter is not touched here: the
// flag makes EndBlock apply the last value once, however often it was set since the previous
// block. Without a shifter the value is stored but has no effect on the sound.
void AudioMixerGroup::PitchShift(float p) {
    if (std::isnan(p)) return;
    p = std::clamp(p, 0.25f, 4.0f);
    if (p == _pitch) return;
    _pitch = p;
    _pitchDirty = true;
}

double AudioMixerGroup::LatencySeconds() const { return double(_latencyFrames) / AudioFormat::kSampleRate; }

// Clears only the frames of this block, so EndBlock must be given the same count.
void AudioMixerGroup::BeginBlock(int frames) { std::fill(_in.begin(), _in.begin() + size_t(frames) * kCh, 0.0f); }

// Adds to `out` instead of overwriting it, so several groups can share one target.
void AudioMixerGroup::EndBlock(float* out, int frames) {
    // The gain runs in a straight line from where the last block ended to the current volume.
    // Going from 0 to 1 over 512 frames, the first frame gets 1/512 and the last exactly 1, so the
    // next block carries on without a step.
    float v0 = _appliedVolume, v1 = _volume;
    _appliedVolume = v1;
    if (!_shifter) {
        for (int i = 0; i < frames; ++i) {
            float g = v0 + (v1 - v0) * (float(i + 1) / frames);
            out[i * kCh] += _in[i * kCh] * g;
            out[i * kCh + 1] += _in[i * kCh + 1] * g;
        }
        return;
    }
    if (_pitchDirty) {
        _shifter->setPitch(_pitch);
        _pitchDirty = false;
    }
    _shifter->putSamples(_in.data(), static_cast<unsigned>(frames));
    // Compact the FIFO now and then instead of erasing at the front every block.
    if (_fifoRead > _fifo.size() / 2) {
        _fifo.erase(_fifo.begin(), _fifo.begin() + static_cast<std::ptrdiff_t>(_fifoRead));
        _fifoRead = 0;
    }
    // Grow by a block, let the shifter write straight into the new space, then shrink to what
    // arrived. The final empty round leaves the size as it was.
    for (;;) {
        size_t at = _fifo.size();
        _fifo.resize(at + size_t(AudioFormat::kBlockFrames) * kCh);
        unsigned got = _shifter->receiveSamples(_fifo.data() + at, AudioFormat::kBlockFrames);
        _fifo.resize(at + size_t(got) * kCh);
        if (!got) break;
    }
    // If less than a block is banked, the remaining frames get nothing from this group; the
    // silence fed by Prime is there to prevent that.
    size_t avail = (_fifo.size() - _fifoRead) / kCh;
    int n = static_cast<int>(std::min<size_t>(avail, size_t(frames)));
    const float* src = _fifo.data() + _fifoRead;
    for (int i = 0; i < n; ++i) {
        float g = v0 + (v1 - v0) * (float(i + 1) / frames);
        out[i * kCh] += src[i * kCh] * g;
        out[i * kCh + 1] += src[i * kCh + 1] * g;
    }
    _fifoRead += size_t(n) * kCh;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name, const std::vector<GroupDesc>& groups,
                                               const std::vector<ExposedParameter>& exposed) {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<AudioMixer> m(new AudioMixer());
    m->_name = name;
    for (auto& g : groups) {
        auto group = std::make_unique<AudioMixerGroup>(m.get(), g.path, g.pitchShifter);
        group->Volume(g.volume);
        // Start at the asset's volume; otherwise the first block would ramp to it from 1.
        group->_appliedVolume = group->_volume;
        group->PitchShift(g.pitch);
        m->_groups.push_back(std::move(group));
    }
    // Runs once all groups exist, so a child may be listed before its parent. "Master/Sfx" looks
    // for exactly "Master"; if that is not listed, the parent stays null.
    for (auto& g : m->_groups) {
        auto slash = g->_path.rfind('/');
        if (slash == std::string::npos) continue;
        std::string parent = g->_path.substr(0, slash);
        for (auto& p : m->_groups)
            if (p->_path == parent) g->_parent = p.get();
    }
    // Depth 2 comes before 1 and 1 before 0, with asset order kept within a depth. Sorting moves
    // the owning pointers and not the groups, so the parent links set above stay valid.
    std::stable_sort(m->_groups.begin(), m->_groups.end(),
                     [](const auto& a, const auto& b) { return a->_depth > b->_depth; });
    // An unknown group, an unknown parameter or a pitch on a group without a shifter is logged and
    // skipped, and the mixer is still made. A repeated name replaces the earlier entry.
    for (auto& e : exposed) {
        AudioMixerGroup* target = nullptr;
        for (auto& g : m->_groups)
            if (g->_path == e.group) target = g.get();
        bool pitch = e.parameter == "pitch";
        if (!target || (!pitch && e.parameter != "volume") || (pitch && !target->HasPitchShifter())) {
            Log::Warning("Mixer " + name + ": exposed parameter " + e.name + " has no target");
            continue;
        }
        // The initial value is read back after clamping: an asset volume of 9 is remembered as 4.
        m->_exposed[e.name] = Exposed{target, pitch, pitch ? target->PitchShift() : target->Volume()};
    }
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](auto& w) { return w.expired(); }), r.end());
    r.push_back(m);
    return m;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(const std::string& name, const std::string& text) {
    // A downloaded mixer is outside data like any other.
    std::string why;
    auto doc = JsonReader::Parse(text, &why, JsonReader::Caps::Asset);
    if (!doc) {
        Log::Warning("Mixer " + name + " is malformed: it " + why);
        return nullptr;
    }
    // A missing required key or a value of the wrong type throws, and the catch rejects the whole
    // mixer rather than building part of it.
    try {
        const nlohmann::json& j = *doc;
        std::vector<GroupDesc> groups;
        std::vector<ExposedParameter> exposed;
        for (auto& g : j.at("groups")) {
            GroupDesc s;
            s.path = g.at("path").get<std::string>();
            s.volume = g.value("volume", 1.0f);
            // Effects of other types are ignored, though each needs a type. With several shifters
            // the last one's pitch counts.
            for (auto& fx : g.value("effects", nlohmann::json::array()))
                if (fx.at("type").get<std::string>() == "PitchShifter") {
                    s.pitchShifter = true;
                    s.pitch = fx.value("pitch", 1.0f);
                }
            groups.push_back(s);
        }
        for (auto& e : j.value("exposedParameters", nlohmann::json::array()))
            exposed.push_back({e.at("name").get<std::string>(), e.at("group").get<std::string>(),
                               e.at("parameter").get<std::string>()});
        // A name in the JSON wins over the caller's, which otherwise serves for the log.
        return Create(j.value("name", name), groups, exposed);
    } catch (const std::exception& ex) {
        Log::Warning("Mixer " + name + " is malformed: " + ex.what());
        return nullptr;
    }
}

// A file that cannot be opened gives null without a log line, unlike malformed content.
std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) return nullptr;
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(path, ss.str());
}

AudioMixer::~AudioMixer() = default;

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // Asset order is lost by the processing sort; report shallow groups first so "Master" leads.
    std::vector<AudioMixerGroup*> sorted;
    for (auto& g : _groups) sorted.push_back(g.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->_depth < b->_depth; });
    // The pointers handed out share the mixer's ownership count but point at a group, so releasing
    // one never deletes the group by itself.
    auto self = std::const_pointer_cast<AudioMixer>(shared_from_this());
    for (auto* g : sorted)
        if (g->_path.find(subPath) != std::string::npos)
            out.push_back(std::shared_ptr<AudioMixerGroup>(self, g));  // holding a group keeps its mixer
    return out;
}

// Goes through the group's setter, so the value is clamped: setting a pitch of 10 reads back as 4.
bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    if (it->second.pitch)
        it->second.group->PitchShift(value);
    else
        it->second.group->Volume(value);
    return true;
}

// `value` is left untouched when the name is unknown.
bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    value = it->second.pitch ? it->second.group->PitchShift() : it->second.group->Volume();
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    return SetFloat(name, it->second.initial);
}

// Returns strong pointers, so no listed mixer can die while the caller walks the list.
std::vector<std::shared_ptr<AudioMixer>> AudioMixer::LiveMixers() {
    std::vector<std::shared_ptr<AudioMixer>> out;
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](auto& w) { return w.expired(); }), r.end());
    for (auto& w : r)
        if (auto m = w.lock()) out.push_back(m);
    return out;
}

} // namespace Orvane
