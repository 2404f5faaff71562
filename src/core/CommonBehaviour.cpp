/*
 * Supplies the logging names and task helpers shared by the game's components.
 */
#include "core/CommonBehaviour.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "platform/engine/Log.h"

namespace Orvane {

std::string TypeNameOf(const Component& c) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(c).name();
    // Keeps what follows the last "::", so "Orvane::SoundManager" becomes "SoundManager".
    if (size_t p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
    return name;
}

void CommonBehaviour::StopAllTasks() {
    Log::Info("Stop All " + Name());
    // The qualified name reaches the base version that this method hides; without it the call
    // would recurse forever.
    Component::StopAllTasks();
}

TaskHandle CommonBehaviour::Invoke(std::function<void()> action, float delay) {
    return StartTask(InvokeAfter(delay, std::move(action)));
}

std::string CommonBehaviour::ToString() const {
    std::string s = "[";
    s += TypeNameOf(*this);
    s += "] ";
    s += Name();
    return s;
}

} // namespace Orvane
