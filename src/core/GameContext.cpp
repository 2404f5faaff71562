/*
 * Keeps the one current context in a file-level pointer that the constructor sets and the
 * destructor clears. Current hands it out or throws, while Missing collects the names of services
 * still null and Check turns them into one exception.
 */
#include "core/GameContext.h"

namespace Orvane {

namespace {
GameContext* g_current = nullptr;
} // namespace

GameContext::GameContext() {
    // Throws before the pointer is touched, so the earlier context stays current.
    if (g_current) throw std::logic_error("A game context already exists: one per run");
    g_current = this;
}

GameContext::~GameContext() {
    // Last made, first gone; each still sees the context while it goes.
    _owned.Clear();
    if (g_current == this) g_current = nullptr;
}

GameContext& GameContext::Current() {
    if (!g_current) throw MissingServiceError("No game context: the application builds one before the game starts");
    return *g_current;
}

bool GameContext::Exists() { return g_current != nullptr; }

std::vector<std::string> GameContext::Missing() const {
    std::vector<std::string> out;
    // Each service pointer needs its line here; without one, Check would pass and the getter would
    // throw only when used.
    if (!_flow) out.push_back("game flow");
    if (!_language) out.push_back("language");
    if (!_events) out.push_back("event log");
    if (!_dialogs) out.push_back("dialogs");
    if (!_policyNotice) out.push_back("policy notice");
    if (!_trackingQuestion) out.push_back("tracking question");
    if (!_gameStart) out.push_back("game start");
    if (!_sceneServices) out.push_back("scene services");
    if (!_skinRewards) out.push_back("skin rewards");
    if (!_links) out.push_back("links");
    if (!_saves) out.push_back("saves");
    if (!_saveNotice) out.push_back("save failure notice");
    if (!_sound) out.push_back("sound");
    if (!_screen) out.push_back("screen");
    return out;
}

void GameContext::Check() const {
    std::vector<std::string> missing = Missing();
    if (missing.empty()) return;
    std::string names;
    // Only the first name goes without a comma: links and saves give "links, saves".
    for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
    throw MissingServiceError("The game context is missing: " + names);
}

} // namespace Orvane
