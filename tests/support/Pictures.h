#pragma once
// Offscreen pictures of what a test shows, for a person to look at: written to
// $EMBERTIDE_SCREENSHOT_DIR when it is set. The renderer leaves the engine with this object.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace Orvane::Testing {

class Pictures {
public:
    Pictures() = default;
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    ~Pictures() { Close(); }

    // Starts an offscreen renderer (`width` × `height`, 0 for the default) on `engine`. Answers why no
    // pictures can be taken here (no folder asked for, no offscreen GL), or an empty text when ready.
    std::string Open(Engine& engine, int width = 0, int height = 0) {
        Close();
        const char* dir = std::getenv("EMBERTIDE_SCREENSHOT_DIR");
        if (!dir) return "set EMBERTIDE_SCREENSHOT_DIR to take the pictures";
        RenderConfig cfg;
        cfg.kind = RenderBackendKind::Offscreen;
        if (width > 0) cfg.width = width;
        if (height > 0) cfg.height = height;
        _render = RenderSystem::Create(cfg);
        if (!_render->Draws()) {
            _render.reset();
            return "no offscreen GL context here";
        }
        _dir = dir;
        _engine = &engine;
        engine.AddSubsystem(_render.get());
        return {};
    }
    bool Ready() const { return _render != nullptr; }
    RenderSystem* Render() const { return _render.get(); }
    // <folder>/<name>.png of the last drawn frame.
    bool Take(const std::string& name) { return _render && _render->Screenshot(_dir + "/" + name + ".png"); }
    void Close() {
        if (_render && _engine) _engine->RemoveSubsystem(_render.get());
        _render.reset();
        _engine = nullptr;
    }

private:
    Engine* _engine = nullptr;
    std::unique_ptr<RenderSystem> _render;
    std::string _dir;
};

} // namespace Orvane::Testing
