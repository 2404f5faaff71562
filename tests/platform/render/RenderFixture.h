#pragma once
// An engine on the virtual clock with a render system; GL tests skip when EGL offscreen is missing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {

class RenderTest : public EngineTest {
protected:
    // Makes the render system; false when the wanted backend is not available here.
    bool StartRenderer(RenderBackendKind kind, int width = 270, int height = 480) {
        RenderConfig c;
        c.kind = kind;
        c.width = width;
        c.height = height;
        try {
            _render = RenderSystem::Create(c);
        } catch (const RenderError& e) {
            _skipReason = e.what();
            return false;
        }
        E().AddSubsystem(_render.get());
        if (_render->Kind() != kind) {
            _skipReason = "EGL surfaceless offscreen rendering is not available on this machine";
            return false;
        }
        return true;
    }
    void TearDown() override {
        if (_render) E().RemoveSubsystem(_render.get());
        _render.reset();
        EngineTest::TearDown();
    }
    RenderSystem& R() { return *_render; }

    struct Pixels {
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        // (x, y) from the bottom-left, as screen space.
        const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4]; }
    };
    Pixels Read() {
        Pixels p;
        p.px = R().ReadPixels(p.w, p.h);
        return p;
    }

    Camera* MakeCamera(Vector3 pos, Vector3 lookAt, int mask = Layers::Everything) {
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform()->Position(pos);
        go->GetTransform()->LookAt(lookAt);
        Camera* cam = go->AddComponent<Camera>();
        cam->CullingMask(mask);
        return cam;
    }

    std::unique_ptr<RenderSystem> _render;
    std::string _skipReason;
};

#define REQUIRE_RENDERER(kind)                                  \
    do {                                                        \
        if (!StartRenderer(kind)) GTEST_SKIP() << _skipReason;  \
    } while (0)

} // namespace Orvane::Testing
