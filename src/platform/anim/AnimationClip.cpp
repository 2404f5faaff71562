/*
 * Stores keyframe tracks for the parts of a model and samples them at a given time. Clips are
 * filled by hand or from JSON, and Finish then sorts the keys and makes the quaternions that
 * rotation sampling reads. Sampling has two steps: Locate finds the segment and the fraction
 * within it, and VectorAt or RotationAt blends the keys around it. Where all tracks share their
 * key times, one Locate result fits every track.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Orvane {

// Needs keys sorted by time. Times outside the keys are clamped: s is 0 at the first key or before
// it, and 1 in the last segment at the last key or after it.
uint32_t PartTrack::Locate(float t, uint32_t& hint, float& s) const {
    const uint32_t n = static_cast<uint32_t>(keys.size());
    if (n < 2 || t <= keys[0].time) {
        s = 0;
        hint = 0;
        return 0;
    }
    if (t >= keys[n - 1].time) {
        s = 1;
        hint = n - 2;
        return n - 2;
    }
    // A hint may come from a track with more keys, so it is checked against this one before use.
    uint32_t i = hint < n - 1 ? hint : 0;
    if (keys[i].time > t) i = 0;  // went back (a loop): search from the start
    while (i + 1 < n - 1 && keys[i + 1].time <= t) ++i;
    // The search moves past keys at or before t, so of two keys with the same time the later one
    // starts the segment. Such a pair makes the value jump.
    hint = i;
    float dt = keys[i + 1].time - keys[i].time;
    s = dt > 0 ? (t - keys[i].time) / dt : 1.0f;
    return i;
}

// Zero keys give a zero vector and a single key is constant. Both are handled here because
// VectorAt reads key i + 1.
Vector3 PartTrack::SampleVector(float t, uint32_t& hint) const {
    if (keys.empty()) return {};
    if (keys.size() == 1) return keys[0].value;
    float s;
    uint32_t i = Locate(t, hint, s);
    return VectorAt(i, s);
}

Vector3 PartTrack::VectorAt(uint32_t i, float s) const {
    const Vector3& a = keys[i].value;
    const Vector3& b = keys[i + 1].value;
    if (interpolation == Interpolation::Linear) return a + (b - a) * s;
    // Catmull-Rom through the neighbours: smooth through every key.
    const Vector3& p0 = i > 0 ? keys[i - 1].value : a;
    // At either end the missing neighbour is replaced by the segment's own key. With only the
    // values 0 and 10, s = 0.25 gives 2.03 and s = 0.5 gives 5. The curve can overshoot its keys.
    const Vector3& p3 = i + 2 < keys.size() ? keys[i + 2].value : b;
    float s2 = s * s, s3 = s2 * s;
    return ((a * 2.0f) + (b - p0) * s + (p0 * 2.0f - a * 5.0f + b * 4.0f - p3) * s2 +
            (a * 3.0f - p0 - b * 3.0f + p3) * s3) *
           0.5f;
}

// Reads the quaternions, while Locate searches the keys, so both lists must have the same length;
// Finish sees to that.
Quaternion PartTrack::SampleRotation(float t, uint32_t& hint) const {
    if (rotations.empty()) return Quaternion::Identity();
    if (rotations.size() == 1) return rotations[0];
    float s;
    uint32_t i = Locate(t, hint, s);
    return RotationAt(i, s);
}

Quaternion PartTrack::RotationAt(uint32_t i, float s) const {
    // Smoothing here only eases the fraction, 0.25 becoming 0.156, so the turn slows down at each
    // key. Neighbouring keys are not used as they are in VectorAt.
    if (interpolation == Interpolation::Smooth) s = s * s * (3 - 2 * s);
    // Keys are close and in one hemisphere (Finish), so a normalized lerp is as good as a slerp and cheaper.
    const Quaternion& a = rotations[i];
    const Quaternion& b = rotations[i + 1];
    Quaternion q{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s, a.w + (b.w - a.w) * s};
    // A straight blend of two unit quaternions is shorter than unit length, so it has to be scaled
    // back to be a rotation.
    return q.Normalized();
}

// The returned reference points into the tracks vector, and a later AddTrack may move it. Rotation
// tracks give identity until Finish has run.
PartTrack& AnimationClip::AddTrack(const std::string& path, CurveChannel channel, std::vector<VectorKey> keys,
                                   Interpolation interpolation) {
    PartTrack t;
    t.path = path;
    t.channel = channel;
    t.interpolation = interpolation;
    t.keys = std::move(keys);
    tracks.push_back(std::move(t));
    return tracks.back();
}

void AnimationClip::AddEvent(float time, const std::string& functionName, const std::string& stringParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = functionName;
    e.stringParameter = stringParameter;
    events.push_back(std::move(e));
}

void AnimationClip::Finish() {
    float last = 0;
    for (auto& t : tracks) {
        // The stable sort keeps keys of equal time in the order they were added, which decides the
        // two sides of a jump.
        std::stable_sort(t.keys.begin(), t.keys.end(), [](const VectorKey& a, const VectorKey& b) { return a.time < b.time; });
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
        // Built afresh each time, so Finish can be called again after an edit.
        t.rotations.clear();
        if (t.channel == CurveChannel::Rotation) {
            for (const auto& k : t.keys) {
                // q and -q are the same rotation. Keys of 0 and 270 degrees about one axis have a
                // negative dot product, so the second is negated and the blend turns 90 degrees
                // backwards.
                Quaternion q = Quaternion::Euler(k.value);
                // Keep neighbours in the same hemisphere so slerp never takes the long way.
                if (!t.rotations.empty() && Quaternion::Dot(t.rotations.back(), q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
                t.rotations.push_back(q);
            }
        }
    }
    // A length that is already set stays, even if the last key is earlier or later.
    if (length <= 0) length = last;
    sharedKeyTimes = !tracks.empty();
    for (const auto& t : tracks) {
        const auto& first = tracks.front().keys;
        bool same = t.keys.size() >= 2 && t.keys.size() == first.size();
        // Times are compared exactly, since a segment and fraction found on the first track are
        // used unchanged on the others.
        for (size_t k = 0; same && k < first.size(); ++k) same = t.keys[k].time == first[k].time;
        if (!same) sharedKeyTimes = false;
    }
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j) {
    try {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = j.value("name", std::string());
        clip->length = j.value("length", 0.0f);
        clip->loop = j.value("loop", false);
        for (const auto& tj : j.value("tracks", nlohmann::json::array())) {
            // A missing channel means rotation and an unknown one throws. An interpolation other
            // than "smooth" is read as linear.
            std::string ch = tj.value("channel", std::string("rotation"));
            CurveChannel channel = ch == "position" ? CurveChannel::Position
                                   : ch == "scale"  ? CurveChannel::Scale
                                   : ch == "rotation" ? CurveChannel::Rotation
                                                      : throw std::runtime_error("Unknown channel: " + ch);
            Interpolation interp = tj.value("interpolation", std::string("linear")) == "smooth" ? Interpolation::Smooth
                                                                                                 : Interpolation::Linear;
            std::vector<VectorKey> keys;
            for (const auto& k : tj.at("keys")) {
                if (!k.is_array() || k.size() != 4) throw std::runtime_error("A key is [time, x, y, z]");
                keys.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}});
            }
            clip->AddTrack(tj.value("path", std::string()), channel, std::move(keys), interp);
        }
        for (const auto& ej : j.value("events", nlohmann::json::array())) {
            AnimationEvent e;
            e.time = ej.at("time").get<float>();
            e.functionName = ej.at("function").get<std::string>();
            e.stringParameter = ej.value("string", std::string());
            e.floatParameter = ej.value("float", 0.0f);
            e.intParameter = ej.value("int", 0);
            clip->events.push_back(std::move(e));
        }
        clip->Finish();
        return clip;
    } catch (const nlohmann::json::exception& ex) {
        // JSON library errors are turned into runtime_error, so callers have one type to catch;
        // the runtime_errors thrown above pass through unchanged.
        throw std::runtime_error(std::string("Bad animation clip: ") + ex.what());
    }
}

} // namespace Orvane
