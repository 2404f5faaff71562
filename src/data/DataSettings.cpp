/*
 * Keeps the content server address and the application version for the current game context.
 * Getters and setters go through one Values object there, so a setter also changes the string
 * behind a reference handed out earlier.
 */
#include "data/DataSettings.h"

#include <cstdlib>

#include "core/GameContext.h"

#ifndef EMBERTIDE_CONTENT_BASE_URL
#define EMBERTIDE_CONTENT_BASE_URL "https://cdn.embertide.games/embertide/live"
#endif
#ifndef EMBERTIDE_APP_VERSION
#define EMBERTIDE_APP_VERSION "0.0.0"
#endif

namespace Orvane::DataSettings {

namespace {
// The run's values, kept by the game context: what a test sets ends with its context.
struct Values {
    std::string url = [] {
        // An unset variable and an empty one both fall back to the built-in address.
        const char* env = std::getenv("EMBERTIDE_CONTENT_URL");
        return std::string(env && *env ? env : EMBERTIDE_CONTENT_BASE_URL);
    }();
    std::string version = EMBERTIDE_APP_VERSION;
};
Values& Kept() { return GameContext::Current().Own<Values>(); }
std::string& Base() { return Kept().url; }
std::string& Version() { return Kept().version; }
} // namespace

const std::string& ContentBaseURL() {
    return Base();
}
void ContentBaseURL(std::string url) {
    // Removes every trailing slash: "a/b//" becomes "a/b", and "///" becomes empty.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    Base() = std::move(url);
}

const std::string& ApplicationVersion() {
    return Version();
}
void ApplicationVersion(std::string version) {
    Version() = std::move(version);
}


} // namespace Orvane::DataSettings
