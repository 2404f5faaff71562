/*
 * Turns the notification schedule into JSON text and back. Parse reads the top-level values with
 * fallbacks, passes each pending entry through FromJson, and keeps only those with an id, a due
 * moment and a trigger that Usable accepts; the rest are counted in `dropped`. Serialize writes
 * the same keys, so both sides must change together. Usable is also the rule NextDue applies when
 * scheduling, so both ways into the schedule accept the same triggers.
 */
#include "platform/sdk/notifications/ScheduleFile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/storage/JsonReader.h"

namespace Orvane::LocalNotifications::ScheduleFile {

namespace {
using json = nlohmann::json;

// A missing key and a value of another type both read as an empty text.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whole numbers only, and only within [lo, hi]: a text, a fraction or a huge value is refused
// rather than converted (a conversion out of range has no defined result).
bool Int(const json& j, const char* key, int64_t lo, int64_t hi, int64_t& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // The parser stores non-negative whole numbers as unsigned, so they are compared as unsigned:
    // a value above the int64 range is refused instead of wrapping to a negative one. `hi` must
    // not be negative, or its cast would become huge.
    if (it->is_number_unsigned()) {
        uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(hi) || (lo > 0 && v < static_cast<uint64_t>(lo))) return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    if (!it->is_number_integer()) return false;
    int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// Out of range means the fallback, not the nearest limit: a stored badge of -3 reads as 0.
int64_t IntOr(const json& j, const char* key, int64_t lo, int64_t hi, int64_t fallback) {
    int64_t v = fallback;
    return Int(j, key, lo, hi, v) ? v : fallback;
}

bool Bool(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

json ToJson(const Pending& p) {
    const Notification& n = p.notification;
    return {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"largeIcon", n.largeIcon},
            {"sound", n.sound},
            {"trigger",
             {{"kind", n.trigger.kind == Trigger::Kind::Delay ? "delay" : "calendar"},
              {"seconds", n.trigger.seconds},
              {"hour", n.trigger.hour},
              {"minute", n.trigger.minute},
              {"repeats", n.trigger.repeats}}},
            {"due", p.dueMs}};
}

// A stored entry as we wrote it, or false for anything else (a hand-edited or damaged file).
bool FromJson(const json& j, Pending& out) {
    if (!j.is_object()) return false;
    Notification& n = out.notification;
    n.id = Str(j, "id");
    n.title = Str(j, "title");
    n.body = Str(j, "body");
    n.largeIcon = Str(j, "largeIcon");
    n.sound = Str(j, "sound");
    auto trig = j.find("trigger");
    // These three are required; a missing title, body, icon or sound just stays empty.
    if (n.id.empty() || !Int(j, "due", 0, kMaxDueMs, out.dueMs) || trig == j.end() || !trig->is_object())
        return false;
    const json& t = *trig;
    std::string kind = Str(t, "kind");
    if (kind != "delay" && kind != "calendar") return false;
    n.trigger.kind = kind == "delay" ? Trigger::Kind::Delay : Trigger::Kind::Calendar;
    auto seconds = t.find("seconds");
    n.trigger.seconds = seconds != t.end() && seconds->is_number() ? seconds->get<double>() : 0.0;
    // The range is one wider than a real hour on both sides and the fallback is -1, so a calendar
    // entry with a missing or bad hour fails Usable below instead of quietly firing at midnight.
    n.trigger.hour = static_cast<int>(IntOr(t, "hour", -1, 24, -1));
    n.trigger.minute = static_cast<int>(IntOr(t, "minute", -1, 60, -1));
    if (n.trigger.kind == Trigger::Kind::Delay) {
        // A delay does not use the time of day.
        n.trigger.hour = std::max(0, n.trigger.hour);
        n.trigger.minute = std::max(0, n.trigger.minute);
    }
    n.trigger.repeats = Bool(t, "repeats");
    return Usable(n.trigger);
}
} // namespace

bool Usable(const Trigger& t) {
    // Written as positive comparisons, so a NaN delay fails them. 30 seconds is fine once but
    // refused as a repeat.
    if (t.kind == Trigger::Kind::Delay)
        return t.seconds >= 0 && t.seconds <= kMaxDelaySeconds && (!t.repeats || t.seconds >= kMinRepeatSeconds);
    return t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59;
}

std::optional<State> Parse(const uint8_t* data, size_t size, std::string* error) {
    auto doc = JsonReader::Parse<json>(reinterpret_cast<const char*>(data), size, error,
                                       JsonReader::Caps::ServiceFile);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        if (error) *error = "holds no object";
        return std::nullopt;
    }
    const json& j = *doc;
    State s;
    // The limits match the enum, so the cast cannot give a status that has no name; a bad value
    // counts as not yet asked.
    s.permission.status = static_cast<AuthorizationStatus>(IntOr(j, "authorization", 0, 2, 0));
    s.permission.options = static_cast<int32_t>(IntOr(j, "options", 0, 7, 0));
    s.badge = static_cast<int32_t>(IntOr(j, "badge", 0, INT32_MAX, 0));
    s.remote = Bool(j, "remote");
    auto it = j.find("pending");
    // A missing or broken list does not cost the permission, badge and remote flag already read.
    if (it == j.end() || !it->is_array()) return s;
    for (const json& e : *it) {
        Pending p;
        if (!FromJson(e, p)) {
            ++s.dropped;
            continue;
        }
        // One pending notification per id: a later entry of the same id replaces the earlier one.
        auto same = std::find_if(s.pending.begin(), s.pending.end(),
                                 [&](const Pending& q) { return q.notification.id == p.notification.id; });
        // The later entry takes the earlier one's place in the order. Two entries with id "a"
        // leave one and add 1 to `dropped`.
        if (same != s.pending.end()) {
            *same = std::move(p);
            ++s.dropped;
        } else if (s.pending.size() < kMaxPending) {
            s.pending.push_back(std::move(p));
        } else {
            // Beyond the limit the first ones in the file are kept.
            ++s.dropped;
        }
    }
    return s;
}

std::string Serialize(const State& s) {
    json j;
    j["authorization"] = static_cast<int>(s.permission.status);
    j["options"] = s.permission.options;
    j["badge"] = s.badge;
    j["remote"] = s.remote;
    // Set explicitly so that an empty schedule is written as a list and not left out.
    j["pending"] = json::array();
    for (const Pending& p : s.pending) j["pending"].push_back(ToJson(p));
    // A text that is not UTF-8 must not keep the schedule from being written.
    return j.dump(1, ' ', false, json::error_handler_t::replace);
}

} // namespace Orvane::LocalNotifications::ScheduleFile
