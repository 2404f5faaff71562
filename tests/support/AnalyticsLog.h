// The analytics log a test's game wrote: one JSON event a line.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace Orvane::Testing {

inline std::vector<nlohmann::json> AnalyticsEvents(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
}

inline std::vector<nlohmann::json> AnalyticsEventsNamed(const std::string& path, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (nlohmann::json& e : AnalyticsEvents(path))
        if (e["name"] == name) out.push_back(std::move(e));
    return out;
}

} // namespace Orvane::Testing
