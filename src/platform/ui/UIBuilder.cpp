/*
 * Turns short layout calls into game objects with rectangles and interface components. Anchor
 * functions compute plain values, which Child and Layout write to a RectTransform; UINode adders
 * then look up a component, add it if the node has none, and set it up, so repeating a call
 * reconfigures the node instead of stacking components. List and grid builders create one child
 * per item and hand it to a callback at once. UINode holds raw pointers, so copies refer to the
 * same object and do not own it.
 */
#include "platform/ui/UIBuilder.h"

#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"

namespace Orvane {

// With the anchors on the parent's corners, sizeDelta is the difference from the parent's size,
// hence the negative sums, and the centre pivot moves by half the difference of opposite margins.
// Stretch(90, 0, 10, 0) gives sizeDelta (-100, 0) and position (40, 0): 90 free on the left, 10 on
// the right.
Anchor Anchor::Stretch(float l, float b, float r, float t) {
    Anchor a;
    a.min = {0, 0};
    a.max = {1, 1};
    a.pivot = {0.5f, 0.5f};
    a.sizeDelta = {-(l + r), -(b + t)};
    a.position = {(l - r) * 0.5f, (b - t) * 0.5f};
    return a;
}

namespace {
// Equal min and max anchors make sizeDelta the actual size. Since the pivot is the same point,
// offsets run from the matching edge or corner: TopRight with x = -20, y = -20 sits 20 inside both
// edges.
Anchor Pinned(Vector2 at, float w, float h, float x, float y) {
    Anchor a;
    a.min = a.max = a.pivot = at;
    a.sizeDelta = {w, h};
    a.position = {x, y};
    return a;
}
} // namespace

Anchor Anchor::Center(float w, float h, float x, float y) { return Pinned({0.5f, 0.5f}, w, h, x, y); }
// Top and Bottom take y before x, unlike the other pinned forms; Pinned itself takes x, then y.
Anchor Anchor::Top(float w, float h, float y, float x) { return Pinned({0.5f, 1}, w, h, x, y); }
Anchor Anchor::Bottom(float w, float h, float y, float x) { return Pinned({0.5f, 0}, w, h, x, y); }
Anchor Anchor::Left(float w, float h, float x, float y) { return Pinned({0, 0.5f}, w, h, x, y); }
Anchor Anchor::Right(float w, float h, float x, float y) { return Pinned({1, 0.5f}, w, h, x, y); }
Anchor Anchor::TopLeft(float w, float h, float x, float y) { return Pinned({0, 1}, w, h, x, y); }
Anchor Anchor::TopRight(float w, float h, float x, float y) { return Pinned({1, 1}, w, h, x, y); }
Anchor Anchor::BottomLeft(float w, float h, float x, float y) { return Pinned({0, 0}, w, h, x, y); }
Anchor Anchor::BottomRight(float w, float h, float x, float y) { return Pinned({1, 0}, w, h, x, y); }

// Stretches across the width only, so sizeDelta.x is relative to the parent while sizeDelta.y is
// the real height. TopBand(120, -40, 60, 60) is 120 high, starts 40 below the top and leaves 60
// free on each side. A negative y moves it down, into the parent.
Anchor Anchor::TopBand(float height, float y, float left, float right) {
    Anchor a;
    a.min = {0, 1};
    a.max = {1, 1};
    a.pivot = {0.5f, 1};
    a.sizeDelta = {-(left + right), height};
    a.position = {(left - right) * 0.5f, y};
    return a;
}
Anchor Anchor::BottomBand(float height, float y, float left, float right) {
    Anchor a;
    a.min = {0, 0};
    a.max = {1, 0};
    a.pivot = {0.5f, 0};
    a.sizeDelta = {-(left + right), height};
    a.position = {(left - right) * 0.5f, y};
    return a;
}
Anchor Anchor::LeftBand(float width, float x, float bottom, float top) {
    Anchor a;
    a.min = {0, 0};
    a.max = {0, 1};
    a.pivot = {0, 0.5f};
    a.sizeDelta = {width, -(bottom + top)};
    a.position = {x, (bottom - top) * 0.5f};
    return a;
}
// Pivot and anchors lie on the right edge, so a negative x moves the band inwards, whereas
// LeftBand needs a positive one.
Anchor Anchor::RightBand(float width, float x, float bottom, float top) {
    Anchor a;
    a.min = {1, 0};
    a.max = {1, 1};
    a.pivot = {1, 0.5f};
    a.sizeDelta = {width, -(bottom + top)};
    a.position = {x, (bottom - top) * 0.5f};
    return a;
}

// Accepts null and gives an empty handle. Otherwise the object gets a RectTransform if needed and
// moves to the interface layer, even when it is only being wrapped.
UINode::UINode(GameObject* go) : _go(go), _rect(go ? EnsureRectTransform(go) : nullptr) {
    if (go) go->Layer(Layers::UI);
}

// Needs a non-empty node, as _go is used unchecked. The UINode constructor has to run before
// ApplyTo, because it supplies the RectTransform.
UINode UINode::Child(const std::string& name, const Anchor& a) const {
    GameObject* go = GameObject::Create(name, _go->GetTransform());
    UINode n(go);
    a.ApplyTo(n._rect);
    return n;
}

// A path that matches nothing gives an empty node; test it with operator bool before chaining
// calls on it.
UINode UINode::Find(const std::string& path) const {
    Transform* t = _go->GetTransform()->Find(path);
    return UINode(t ? t->GetGameObject() : nullptr);
}

UINode& UINode::Layout(const Anchor& a) {
    a.ApplyTo(_rect);
    return *this;
}

UINode& UINode::Active(bool on) {
    _go->SetActive(on);
    return *this;
}

// Reuses an existing Image, so calling this after OnClick recolours the clear image that OnClick
// may have added.
UINode& UINode::Image(Color c) {
    auto* img = Get<Orvane::Image>();
    if (!img) img = Add<Orvane::Image>();
    img->Color(c);
    return *this;
}

UINode& UINode::Image(SpriteRef sprite, ImageType type, Color c) {
    Image(c);
    auto* img = Get<Orvane::Image>();
    img->Sprite(std::move(sprite));
    img->Type(type);
    return *this;
}

UINode& UINode::Filled(SpriteRef sprite, FillMethod method, float amount, int origin, Color c) {
    Image(std::move(sprite), ImageType::Filled, c);
    auto* img = Get<Orvane::Image>();
    img->SetFillMethod(method);
    img->FillOrigin(origin);
    img->FillAmount(amount);
    return *this;
}

UINode& UINode::Raw(TextureId texture, Color c) {
    auto* raw = Get<RawImage>();
    if (!raw) raw = Add<RawImage>();
    raw->Texture(texture);
    raw->Color(c);
    return *this;
}

UINode& UINode::Label(const std::string& text, int size, TextAnchor align, Color c, const std::string& font) {
    auto* t = Get<Text>();
    if (!t) t = Add<Text>();
    t->Font(font);
    t->FontSize(size);
    t->Alignment(align);
    t->Color(c);
    t->SetText(text);
    // Labels do not catch touches meant for what is under them.
    t->RaycastTarget(false);
    return *this;
}

UINode& UINode::RaycastTarget(bool on) {
    if (auto* g = Get<Graphic>()) g->RaycastTarget(on);
    return *this;
}

UINode& UINode::OnClick(std::function<void()> onClick) {
    Graphic* g = Get<Graphic>();
    // A button needs a graphic to be hit, so a bare node gets a transparent one. A Label already
    // on the node serves as well, and the line below turns its raycast target back on.
    if (!g) {
        g = Add<Orvane::Image>();
        g->Color(Color::Clear());
    }
    g->RaycastTarget(true);
    auto* b = Get<Button>();
    if (!b) b = Add<Button>();
    b->TargetGraphic(g);
    // Handlers accumulate: a second OnClick call keeps the first handler. An empty function still
    // leaves a button on the node.
    if (onClick) b->OnClick().Add(std::move(onClick));
    return *this;
}

UINode& UINode::Toggle(ToggleGroup* group, bool on, std::function<void(bool)> onChanged) {
    Graphic* g = Get<Graphic>();
    if (!g) {
        g = Add<Orvane::Image>();
        g->Color(Color::Clear());
    }
    g->RaycastTarget(true);
    auto* t = Get<Orvane::Toggle>();
    if (!t) t = Add<Orvane::Toggle>();
    t->TargetGraphic(g);
    // The state is set silently and before joining the group, so the group sees it on joining and
    // switches its other toggles off, with their events. The new handler is added last and does
    // not hear of the initial state.
    t->SetIsOnWithoutNotify(on);
    if (group) t->Group(group);
    if (onChanged) t->OnValueChanged().Add(std::move(onChanged));
    return *this;
}

UINode& UINode::Group(float alpha, bool interactable, bool blocksRaycasts) {
    auto* g = Get<CanvasGroup>();
    if (!g) g = Add<CanvasGroup>();
    g->Alpha(alpha);
    g->Interactable(interactable);
    g->BlocksRaycasts(blocksRaycasts);
    return *this;
}

UINode& UINode::Mask() {
    if (!Get<RectMask2D>()) Add<RectMask2D>();
    return *this;
}

UINode& UINode::SortingOrder(int order, const std::string& layer) {
    auto* c = Get<Orvane::Canvas>();
    if (!c) c = Add<Orvane::Canvas>();
    // A nested canvas has to override sorting for its own order to count; a root canvas sorts by
    // its order anyway.
    if (!c->IsRootCanvas()) c->OverrideSorting(true);
    c->SortingOrder(order);
    c->SortingLayerName(layer);
    return *this;
}

UINode UINode::ScrollView(bool horizontal, bool vertical, MovementType movement) {
    // The viewport catches drags anywhere over it, also between rows.
    UINode viewport = Child("Viewport", Anchor::Stretch()).Image(Color::Clear()).Mask();
    // The content starts at this node's current size along each scrolling axis, so lay the node
    // out first. VerticalList or HorizontalList called on the result then replaces that size along
    // its own axis.
    Anchor ca;
    if (vertical && !horizontal) {
        ca = Anchor::TopBand(_rect->GetRect().height);
    } else if (horizontal && !vertical) {
        ca = Anchor::LeftBand(_rect->GetRect().width);
    } else {
        ca = Anchor::TopLeft(_rect->GetRect().width, _rect->GetRect().height);
        ca.pivot = {0, 1};
    }
    UINode content = viewport.Child("Content", ca);
    auto* sr = Get<ScrollRect>();
    if (!sr) sr = Add<ScrollRect>();
    sr->Viewport(viewport.Rect());
    sr->Content(content.Rect());
    sr->Horizontal(horizontal);
    sr->Vertical(vertical);
    sr->SetMovementType(movement);
    return content;
}

UINode& UINode::VerticalList(int count, float rowHeight, float spacing, const std::function<void(int, UINode&)>& row,
                             float padding) {
    // Three rows of 100 with spacing 10 and padding 5 need 300 + 20 + 10 = 330, and start at y =
    // -5, -115 and -225. Zero rows are handled apart, since (count - 1) would subtract a spacing.
    float total = count > 0 ? count * rowHeight + (count - 1) * spacing + 2 * padding : 2 * padding;
    _rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total);
    for (int i = 0; i < count; ++i) {
        UINode r = Child("Row" + std::to_string(i), Anchor::TopBand(rowHeight, -(padding + i * (rowHeight + spacing))));
        row(i, r);
    }
    return *this;
}

UINode& UINode::HorizontalList(int count, float columnWidth, float spacing,
                               const std::function<void(int, UINode&)>& cell, float padding) {
    float total = count > 0 ? count * columnWidth + (count - 1) * spacing + 2 * padding : 2 * padding;
    _rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, total);
    for (int i = 0; i < count; ++i) {
        UINode c = Child("Column" + std::to_string(i), Anchor::LeftBand(columnWidth, padding + i * (columnWidth + spacing)));
        cell(i, c);
    }
    return *this;
}

UINode& UINode::Grid(int count, int columns, Vector2 cell, Vector2 spacing, const std::function<void(int, UINode&)>& fill) {
    // Avoids a division by zero below. With 3 columns, item 5 lands in row 1, column 2; y is
    // negated because rows go down from the top. Unlike the lists, the grid does not resize this
    // node.
    if (columns < 1) columns = 1;
    for (int i = 0; i < count; ++i) {
        int r = i / columns, c = i % columns;
        UINode n = Child("Cell" + std::to_string(i),
                         Anchor::TopLeft(cell.x, cell.y, c * (cell.x + spacing.x), -r * (cell.y + spacing.y)));
        fill(i, n);
    }
    return *this;
}

namespace UIBuilder {

UINode Canvas(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->Layer(Layers::UI);
    auto* c = go->AddComponent<Orvane::Canvas>();
    c->SortingOrder(sortingOrder);
    if (parent && !c->IsRootCanvas()) c->OverrideSorting(true);
    return UINode(go);
}

EventSystem* EventSystemObject(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<EventSystem>();
}

UINode SafeArea(const UINode& canvas, const std::string& name) {
    UINode n = canvas.Child(name, Anchor::Stretch());
    // Applied right away, so the anchors are set before Start runs.
    n.Add<SafeAreaFitter>()->Apply();
    return n;
}

} // namespace UIBuilder

void SafeAreaFitter::Apply() {
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (w <= 0 || h <= 0) return;
    Orvane::Rect safe = Screen::SafeArea();
    // This runs every frame, so the rectangle is written only when the safe area or the screen
    // size changed. The starting value of -1s makes the first pass go through.
    if (safe == _applied && _screen == Vector2{w, h}) return;
    _applied = safe;
    _screen = {w, h};
    // Turns pixels into fractions of the parent: a safe area starting at y = 96 on a 1920-high
    // screen gives a lower anchor of 0.05. This matches the screen only if the parent covers all
    // of it.
    rt->Set({safe.x / w, safe.y / h}, {safe.XMax() / w, safe.YMax() / h}, rt->Pivot(), {}, {});
}

} // namespace Orvane
