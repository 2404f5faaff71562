#pragma once
// Keyframe clips over the transforms of a model's named parts, with timed events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"

namespace Orvane {

enum class CurveChannel : uint8_t { Position = 0, Rotation = 1, Scale = 2 };
enum class Interpolation : uint8_t { Linear = 0, Smooth = 1 };

struct VectorKey {
    float time = 0;
    Vector3 value{};  // rotation keys are Euler angles in degrees
};

// One channel of one part. `path` is relative to the animator's object ("" is the object itself).
struct PartTrack {
    std::string path;
    CurveChannel channel = CurveChannel::Rotation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<VectorKey> keys;
    std::vector<Quaternion> rotations;  // the rotation keys as quaternions, made by Finish()

    // `hint` remembers the last segment, so playing forward finds its key in constant time.
    Vector3 SampleVector(float t, uint32_t& hint) const;
    Quaternion SampleRotation(float t, uint32_t& hint) const;

    // Segment index and fraction within it (at least two keys).
    uint32_t Locate(float t, uint32_t& hint, float& s) const;
    // The value in segment `i` at fraction `s`, as found by Locate (at least two keys).
    Vector3 VectorAt(uint32_t i, float s) const;
    Quaternion RotationAt(uint32_t i, float s) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // 0: the last key's time
    bool loop = false;
    std::vector<PartTrack> tracks;
    std::vector<AnimationEvent> events;
    // Every track has the same key times (two or more): one key search serves the whole pose. Set by Finish().
    bool sharedKeyTimes = false;

    PartTrack& AddTrack(const std::string& path, CurveChannel channel, std::vector<VectorKey> keys,
                        Interpolation interpolation = Interpolation::Linear);
    void AddEvent(float time, const std::string& functionName, const std::string& stringParameter = "");
    // Sorts events, fills in the length and prepares rotations; call after editing.
    void Finish();

    // {"name", "length", "loop", "tracks": [{"path", "channel": "position|rotation|scale",
    //  "interpolation": "linear|smooth", "keys": [[t, x, y, z], ...]}], "events": [{"time", "function",
    //  "string", "float", "int"}]}. Throws std::runtime_error on malformed data.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j);
};

} // namespace Orvane
