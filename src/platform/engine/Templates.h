#pragma once
// Templates: named builders of object trees ("Prefabs/Runner"), instantiated as fresh copies.
#include <functional>
#include <string>
#include <vector>

namespace Orvane {

class GameObject;
class Transform;

using TemplateBuilder = std::function<GameObject*(Transform* parent)>;

namespace Templates {
void Register(const std::string& name, TemplateBuilder builder);
bool Has(const std::string& name);
std::vector<std::string> Names();
} // namespace Templates

// Builds a copy of the named template under `parent` (or as a root of the active scene); null if unknown.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

} // namespace Orvane
