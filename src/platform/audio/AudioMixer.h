#pragma once
// Mixer assets: named groups that sources route into, with per-group volume and an optional
// pitch shifter (pitch changes without tempo change), and parameters exposed by name.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace Orvane {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string path, bool pitchShifter);
    ~AudioMixerGroup();
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    // The last element of the path ("Master" for "Master", "Sfx" for "Master/Sfx").
    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    // The mixer this group belongs to (alive as long as any of its groups is held).
    AudioMixer* Mixer() const { return _mixer; }
    AudioMixerGroup* Parent() const { return _parent; }

    float Volume() const { return _volume; }
    void Volume(float v);
    bool HasPitchShifter() const { return _shifter != nullptr; }
    // Pitch factor of the shifter (1 = unchanged; 0.5 = an octave down), kept in [0.25, 4].
    float PitchShift() const { return _pitch; }
    void PitchShift(float p);
    // How much later the group's output is than its input, in seconds (the shifter's look-ahead).
    double LatencySeconds() const;

    // Mixing, called by the audio system once per block: clear, sources add, process into `out`.
    void BeginBlock(int frames);
    float* Input() { return _in.data(); }
    void EndBlock(float* out, int frames);

private:
    friend class AudioMixer;
    void Prime();
    AudioMixer* _mixer;
    AudioMixerGroup* _parent = nullptr;
    std::string _path, _name;
    int _depth = 0;
    float _volume = 1, _appliedVolume = 1;
    float _pitch = 1;
    bool _pitchDirty = false;
    std::unique_ptr<soundtouch::SoundTouch> _shifter;
    std::vector<float> _in;
    std::vector<float> _fifo;  // shifted output not yet mixed
    size_t _fifoRead = 0;
    int _latencyFrames = 0;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    struct GroupDesc {
        std::string path;  // "Master", "Master/Sfx"
        float volume = 1;
        bool pitchShifter = false;
        float pitch = 1;
    };
    struct ExposedParameter {
        std::string name;
        std::string group;      // group path
        std::string parameter;  // "pitch" or "volume"
    };

    // Reads a mixer asset (JSON: name, groups, exposedParameters). Null when missing or malformed.
    static std::shared_ptr<AudioMixer> LoadFile(const std::string& path);
    static std::shared_ptr<AudioMixer> Parse(const std::string& name, const std::string& json);
    static std::shared_ptr<AudioMixer> Create(const std::string& name, const std::vector<GroupDesc>& groups,
                                              const std::vector<ExposedParameter>& exposed);
    ~AudioMixer();

    const std::string& Name() const { return _name; }
    // Groups whose path contains `subPath`, in asset order (the first is the closest match).
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    // Exposed parameters by name; false when there is no such parameter.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    bool ClearFloat(const std::string& name);  // back to the asset's value

    // Groups in processing order: children before their parents.
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // Every mixer alive, for the audio system.
    static std::vector<std::shared_ptr<AudioMixer>> LiveMixers();

private:
    AudioMixer() = default;
    struct Exposed {
        AudioMixerGroup* group;
        bool pitch;
        float initial;
    };
    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, Exposed> _exposed;
};

} // namespace Orvane
