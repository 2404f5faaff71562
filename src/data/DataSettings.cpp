#include "data/DataSettings.h"

#include <cstdlib>

#ifndef EMBERTIDE_CONTENT_BASE_URL
#define EMBERTIDE_CONTENT_BASE_URL "https://cdn.embertide.games/embertide/live"
#endif
#ifndef EMBERTIDE_APP_VERSION
#define EMBERTIDE_APP_VERSION "0.0.0"
#endif

namespace Orvane::DataSettings {

namespace {
std::string& Base() {
    static std::string url = [] {
        const char* env = std::getenv("EMBERTIDE_CONTENT_URL");
        return std::string(env && *env ? env : EMBERTIDE_CONTENT_BASE_URL);
    }();
    return url;
}
std::string& Version() {
    static std::string v = EMBERTIDE_APP_VERSION;
    return v;
}
} // namespace

const std::string& ContentBaseURL() {
    return Base();
}
void ContentBaseURL(std::string url) {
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
