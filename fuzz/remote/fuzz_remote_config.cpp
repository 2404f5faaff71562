// The remote A/B values file on arbitrary bytes: no crash, and what it reads is a plain map whose
// values read back through the same rule (a string as itself, anything else as its JSON text).
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/sdk/analytics/LocalAnalytics.h"
#include "platform/storage/JsonReader.h"

using namespace Orvane;
using namespace Orvane::LocalAnalytics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto values = RemoteConfig::ParseValues(data, size);
    if (!values) return 0;
    nlohmann::json again = nlohmann::json::object();
    for (const auto& [k, v] : *values)
        again[k] = v;
    std::string text = again.dump();
    // Escaping can make the text outgrow the file cap; that is no fault of the reader.
    if (text.size() > JsonReader::Caps::RemoteValues.maxBytes) return 0;
    auto back = RemoteConfig::ParseValues(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!back || *back != *values) std::abort();
    return 0;
}
