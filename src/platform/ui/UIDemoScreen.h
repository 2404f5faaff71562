#pragma once
// A screen that exercises the whole toolkit: a button, a toggle group, a 100-row scroll list, a
// radial fill and labels in several scripts. Used by the interface tests, the benchmark and by eye
// (offscreen screenshots) when the toolkit changes.
#include <memory>
#include <vector>

#include "platform/ui/UIBuilder.h"

namespace Orvane {

struct UIDemoScreen {
    UINode canvas;
    Button* playButton = nullptr;
    int playClicks = 0;
    ToggleGroup* toggleGroup = nullptr;
    std::vector<Toggle*> toggles;
    ScrollRect* list = nullptr;
    std::vector<Button*> rowButtons;
    std::vector<int> rowClicks;
    Image* fill = nullptr;
    std::vector<Text*> labels;
    std::shared_ptr<SpriteAtlas> atlas;

    static constexpr int RowCount = 100;
    static constexpr float RowHeight = 120;
    static constexpr float RowSpacing = 8;

    // Builds the screen under a new root canvas in the active scene.
    static std::unique_ptr<UIDemoScreen> Build();
    // The atlas every image of the screen is cut from (built once per process, in code).
    static std::shared_ptr<SpriteAtlas> DemoAtlas();
};

} // namespace Orvane
