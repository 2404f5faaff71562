#pragma once
// Settings of the data layer that are not table content.
#include <string>

namespace Orvane::DataSettings {

// The content server: an https origin followed by "/embertide/live". EMBERTIDE_CONTENT_URL in the
// environment replaces the built-in value (for a staging server); tests set it directly. Both are the
// current game context's.
const std::string& ContentBaseURL();
void ContentBaseURL(std::string url);

// The application's version string, compared with the remote minimum and review versions.
const std::string& ApplicationVersion();
void ApplicationVersion(std::string version);

} // namespace Orvane::DataSettings
