#pragma once
// Building screens in code so that they read like a layout:
//
//     UINode canvas = UIBuilder::Canvas("Popup", 100);
//     UINode panel = canvas.Child("Panel", Anchor::Center(900, 1200)).Image(Color::Hex(0x202a44));
//     panel.Child("Title", Anchor::Top(800, 120, -40)).Label("RESULT", 64, TextAnchor::MiddleCenter);
//     panel.Child("Ok", Anchor::Bottom(400, 140, 60)).Image(Color::Hex(0x3da35d)).OnClick([] { ... });
//
// An Anchor is one line of rectangle set-up (anchors, pivot, position, size); UINode is a thin
// handle on a GameObject with chainable adders for the common components.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Orvane {

struct Anchor {
    Vector2 min{0.5f, 0.5f}, max{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 position;   // anchored position
    Vector2 sizeDelta{100, 100};

    // Fills the parent, inset by the given margins.
    static Anchor Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size, pinned to a point of the parent (x, y move it from there; the pivot is the same point).
    static Anchor Center(float w, float h, float x = 0, float y = 0);
    static Anchor Top(float w, float h, float y = 0, float x = 0);
    static Anchor Bottom(float w, float h, float y = 0, float x = 0);
    static Anchor Left(float w, float h, float x = 0, float y = 0);
    static Anchor Right(float w, float h, float x = 0, float y = 0);
    static Anchor TopLeft(float w, float h, float x = 0, float y = 0);
    static Anchor TopRight(float w, float h, float x = 0, float y = 0);
    static Anchor BottomLeft(float w, float h, float x = 0, float y = 0);
    static Anchor BottomRight(float w, float h, float x = 0, float y = 0);
    // Full-width band along the top or bottom edge, full-height band along the left or right edge.
    static Anchor TopBand(float height, float y = 0, float left = 0, float right = 0);
    static Anchor BottomBand(float height, float y = 0, float left = 0, float right = 0);
    static Anchor LeftBand(float width, float x = 0, float bottom = 0, float top = 0);
    static Anchor RightBand(float width, float x = 0, float bottom = 0, float top = 0);

    void ApplyTo(RectTransform* rt) const { rt->Set(min, max, pivot, position, sizeDelta); }
};

class UINode {
public:
    UINode() = default;
    explicit UINode(GameObject* go);

    GameObject* Go() const { return _go; }
    RectTransform* Rect() const { return _rect; }
    Transform* GetTransform() const { return _go->GetTransform(); }
    explicit operator bool() const { return _go != nullptr; }
    template <class T>
    T* Get() const { return _go->GetComponent<T>(); }
    template <class T, class... A>
    T* Add(A&&... args) const { return _go->AddComponent<T>(std::forward<A>(args)...); }

    // A new child laid out by `a`.
    UINode Child(const std::string& name, const Anchor& a = Anchor::Stretch()) const;
    // Runs `f` with this node (to group a subtree's construction) and returns the node.
    UINode& Build(const std::function<void(UINode&)>& f) {
        f(*this);
        return *this;
    }
    UINode Find(const std::string& path) const;

    UINode& Layout(const Anchor& a);
    UINode& Active(bool on);

    // A plain coloured rectangle, or a sprite.
    UINode& Image(Color c);
    UINode& Image(SpriteRef sprite, ImageType type = ImageType::Simple, Color c = Color::White());
    UINode& Filled(SpriteRef sprite, FillMethod method, float amount, int origin = 0, Color c = Color::White());
    UINode& Raw(TextureId texture, Color c = Color::White());
    UINode& Label(const std::string& text, int size = 40, TextAnchor align = TextAnchor::MiddleCenter,
                  Color c = Color::White(), const std::string& font = Text::DefaultFont);
    UINode& RaycastTarget(bool on);
    // A button on this node (the node's graphic is its target; a clear one is added if it has none).
    UINode& OnClick(std::function<void()> onClick);
    UINode& Toggle(ToggleGroup* group, bool on, std::function<void(bool)> onChanged = {});
    UINode& Group(float alpha = 1, bool interactable = true, bool blocksRaycasts = true);
    UINode& Mask();
    UINode& SortingOrder(int order, const std::string& layer = "Default");

    // Makes this node a scroll view: adds a clipping "Viewport" filling it and a "Content" inside,
    // and answers the content node. The content is top-anchored for vertical lists and
    // left-anchored for horizontal ones.
    UINode ScrollView(bool horizontal, bool vertical, MovementType movement = MovementType::Elastic);
    // Rows of `rowHeight` stacked from the top of this node (a scroll content), which is resized
    // to hold them; `row(i, node)` fills row i.
    UINode& VerticalList(int count, float rowHeight, float spacing,
                         const std::function<void(int, UINode&)>& row, float padding = 0);

    // Columns of `columnWidth` from the left of this node, which is resized to hold them.
    UINode& HorizontalList(int count, float columnWidth, float spacing,
                           const std::function<void(int, UINode&)>& cell, float padding = 0);
    // Cells of `cell` size in reading order (left to right, then down) from the top-left corner.
    UINode& Grid(int count, int columns, Vector2 cell, Vector2 spacing, const std::function<void(int, UINode&)>& fill);

private:
    GameObject* _go = nullptr;
    RectTransform* _rect = nullptr;
};

namespace UIBuilder {
// A root canvas on the interface layer (screen-space overlay, 1080x1920 reference, match width).
UINode Canvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
// The scene's event system object.
EventSystem* EventSystemObject(const std::string& name = "EventSystem");
// A child that keeps to the screen's safe area.
UINode SafeArea(const UINode& canvas, const std::string& name = "SafeArea");
} // namespace UIBuilder

// Keeps its rectangle's anchors on the screen's safe area (re-checked each frame, so a resize or
// rotation is followed).
class SafeAreaFitter : public Component {
public:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    Orvane::Rect _applied{-1, -1, -1, -1};
    Vector2 _screen;
};

} // namespace Orvane
