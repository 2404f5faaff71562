/*
 * Builds a controller's lists of states, triggers and transitions, either call by call or from
 * JSON. Names are resolved to list indexes as they are added, so a transition holds only numbers
 * and its states have to exist first. FromJson follows that order: states, then transitions, then
 * the default state.
 */
#include "platform/anim/AnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Orvane {

// Returns the new state's index. Names are not checked for duplicates; a lookup by name finds the
// first.
int AnimatorController::AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip, float speed,
                                 bool loop) {
    states.push_back({stateName, std::move(clip), speed, loop});
    return static_cast<int>(states.size()) - 1;
}

int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindTrigger(const std::string& triggerName) const {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == triggerName) return static_cast<int>(i);
    return -1;
}

// Adding a known trigger returns its old index, so transitions naming the same trigger share one
// entry.
int AnimatorController::AddTrigger(const std::string& triggerName) {
    int i = FindTrigger(triggerName);
    if (i >= 0) return i;
    triggers.push_back(triggerName);
    return static_cast<int>(triggers.size()) - 1;
}

void AnimatorController::AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                                       float exitTime) {
    AnimatorTransition t;
    if (!from.empty() && from != "Any") {
        // Only a named source turns canTransitionToSelf off; a transition from any state keeps the
        // default, true.
        t.from = FindState(from);
        if (t.from < 0) throw std::invalid_argument("No state named " + from);
        t.canTransitionToSelf = false;
    }
    t.to = FindState(to);
    if (t.to < 0) throw std::invalid_argument("No state named " + to);
    // Both state names are resolved by now, so an unknown one throws before the trigger or
    // transition lists change.
    t.trigger = trigger.empty() ? -1 : AddTrigger(trigger);
    t.exitTime = exitTime;
    transitions.push_back(t);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(
    const nlohmann::json& j, const std::map<std::string, std::shared_ptr<const AnimationClip>>& clips) {
    try {
        auto c = std::make_shared<AnimatorController>();
        c->name = j.value("name", std::string());
        for (const auto& sj : j.at("states")) {
            std::shared_ptr<const AnimationClip> clip;
            if (sj.contains("clip")) {
                auto it = clips.find(sj.at("clip").get<std::string>());
                if (it == clips.end()) throw std::runtime_error("Unknown clip: " + sj.at("clip").get<std::string>());
                // A state without a clip name keeps a null clip. An unknown clip name is an error
                // instead.
                clip = it->second;
            }
            // The clip's own loop flag applies unless the state sets "loop".
            c->AddState(sj.at("name").get<std::string>(), clip, sj.value("speed", 1.0f),
                        sj.value("loop", clip ? clip->loop : false));
        }
        for (const auto& tj : j.value("transitions", nlohmann::json::array()))
            c->AddTransition(tj.value("from", std::string()), tj.at("to").get<std::string>(),
                             tj.value("trigger", std::string()), tj.value("exitTime", -1.0f));
        if (j.contains("default")) {
            c->defaultState = c->FindState(j.at("default").get<std::string>());
            if (c->defaultState < 0) throw std::runtime_error("Unknown default state");
        }
        if (c->states.empty()) throw std::runtime_error("A controller needs a state");
        return c;
    } catch (const nlohmann::json::exception& ex) {
        // Parse errors and unknown state names become one exception type; the runtime_errors
        // thrown above pass through unchanged.
        throw std::runtime_error(std::string("Bad animator controller: ") + ex.what());
    } catch (const std::invalid_argument& ex) {
        throw std::runtime_error(std::string("Bad animator controller: ") + ex.what());
    }
}

} // namespace Orvane
