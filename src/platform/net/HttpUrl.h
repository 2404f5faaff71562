// The only addresses a request may fetch, on the desktop and in the browser alike.
#pragma once

#include <cctype>
#include <string>

namespace Orvane::detail {

inline bool IsHttpUrl(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

} // namespace Orvane::detail
