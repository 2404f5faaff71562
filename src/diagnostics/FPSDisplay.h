#pragma once
// The frame-time overlay for development runs: the smoothed frame time and frame rate in the top-left
// corner, refreshed once a second. Off unless EMBERTIDE_FPS_OVERLAY=1 is in the environment.
#include <string>

#include "core/CommonBehaviour.h"
#include "util/UString.h"

namespace Orvane {

class Text;

class FPSDisplay : public DontDestroyOnLoadObject<FPSDisplay> {
public:
    // Whether this run asked for the overlay.
    static bool Wanted();
    // Builds the overlay on its own canvas (once).
    static FPSDisplay* Create();

    float deltaTime = 0;
    Ref<Text> txt;

    // "16.7 ms (60 fps)" for a smoothed frame time in seconds.
    static std::string Describe(float seconds);
    const std::string& Shown() const;

    void Update() override;
    void OnEnable() override;

protected:
    bool OnCreate() override;

private:
    Task Refresh();
    TaskSlot _refresh;
};

} // namespace Orvane
