/*
 * Maps names to builder functions and runs the matching one to create an object under a given
 * parent. Registering a name again replaces its builder.
 */
#include "platform/engine/Templates.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Orvane {

namespace {
std::map<std::string, TemplateBuilder>& Registry() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, TemplateBuilder> r;
    return r;
}
} // namespace

void Templates::Register(const std::string& name, TemplateBuilder builder) { Registry()[name] = std::move(builder); }
bool Templates::Has(const std::string& name) { return Registry().count(name) != 0; }
std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    // The map is ordered, so names come out sorted, not in registration order.
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    auto it = Registry().find(templateName);
    if (it == Registry().end()) {
        Log::Error("Unknown template: " + templateName);
        return nullptr;
    }
    return it->second(parent);
}

} // namespace Orvane
