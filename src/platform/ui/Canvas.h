#pragma once
// The root of an interface tree: sizes its rectangle to the screen through a reference resolution
// and orders its drawing against other canvases by sorting layer and sorting order.
//
// Scaling: with ScaleWithScreenSize (the default) the scale factor is
// 2^lerp(log2(screenW/refW), log2(screenH/refH), MatchWidthOrHeight), so 0 keeps the width of the
// reference resolution on screen and 1 keeps its height. The root rectangle is screen / scale.
//
// Order: canvases draw by sorting layer value, then sorting order, then the order in which they were
// enabled (a popup shown later draws above an earlier one with the same order). A canvas nested in
// another draws with its parent unless OverrideSorting is set.
//
// Render modes: ScreenSpaceOverlay draws after every camera; ScreenSpaceCamera draws in the pass of
// the interface camera (WorldCamera), behind overlays. Both lay out in screen pixels.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
// How ScaleWithScreenSize picks its factor: blend of width and height matching, or the whole
// reference area always visible (Expand: the canvas grows in one direction), or always filled
// (Shrink: the canvas is cropped in one direction).
enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode m) { _renderMode = m; }
    // The camera that draws a ScreenSpaceCamera canvas (any component standing for a camera).
    Component* WorldCamera() const { return _worldCamera.Get(); }
    void WorldCamera(Component* camera) { _worldCamera = camera; }
    float PlaneDistance() const { return _planeDistance; }
    void PlaneDistance(float d) { _planeDistance = d; }

    int SortingLayerID() const { return _sortingLayerId; }
    void SortingLayerID(int id) { _sortingLayerId = id; }
    std::string SortingLayerName() const;
    void SortingLayerName(const std::string& name);
    int SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void OverrideSorting(bool v) { _overrideSorting = v; }

    ScaleMode UIScaleMode() const { return _scaleMode; }
    void UIScaleMode(ScaleMode m) { _scaleMode = m; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void ReferenceResolution(Vector2 r) { _referenceResolution = r; }
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void MatchMode(ScreenMatchMode m) { _matchMode = m; }
    float MatchWidthOrHeight() const { return _match; }
    void MatchWidthOrHeight(float m) { _match = Mathf::Clamp01(m); }
    // Used by ConstantPixelSize.
    void ConstantScaleFactor(float s) { _constantScale = s; }

    // Scale of canvas units to screen pixels (the root canvas's, for nested canvases).
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    RectTransform* GetRectTransform() const { return _rect.Get(); }
    // Enable sequence: later-enabled canvases draw above equal-sorted ones.
    uint64_t EnableSequence() const { return _enableSeq; }

    // Sizes a root canvas to the screen (called by the interface system each frame).
    void UpdateRoot(Vector2 screenSize);
    // UpdateRoot with the current Screen size (root canvases only).
    void SyncToScreen();

    // Every canvas currently enabled, in no particular order.
    static const std::vector<Canvas*>& All();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> _worldCamera;
    float _planeDistance = 100;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{ReferenceWidth, ReferenceHeight};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
    float _constantScale = 1;
    mutable float _scale = 1;
    Ref<RectTransform> _rect;
    uint64_t _enableSeq = 0;
    bool _syncing = false;
};

// Multiplies alpha and gates interaction for everything below it.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void Alpha(float a) { _alpha = Mathf::Clamp01(a); }
    bool Interactable() const { return _interactable; }
    void Interactable(bool v) { _interactable = v; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void BlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void IgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    void Awake() override;
    void OnDestroy() override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// Clips everything below it to its own rectangle (drawing and pointer hits).
class RectMask2D : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
};

// The combined state of the canvas groups above an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

} // namespace Orvane
