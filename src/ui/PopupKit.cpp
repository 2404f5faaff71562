/*
 * Builds the popups' frames, panels, buttons and switches out of sprites that are themselves
 * painted in code. KitPictures draws the pictures, Atlas keeps hold of them as one atlas and sets
 * the borders of the sliced ones, and the builders fetch them by name through Sprite and tint
 * them. Buttons rest on Plate, whose PlateLook component copies the plate's own colour to its
 * children and shifts them on a press. That works by child order and by the names "Label" and
 * "IconSlot", so changes to either must be made on both sides.
 */
#include "ui/PopupKit.h"

#include <cmath>
#include <memory>

#include "localization/CommonText.h"
#include "localization/LocalizedLabel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/PaintedPictures.h"
#include "ui/ShapePainter.h"

namespace Orvane::PopupKit {

namespace {
constexpr int kRound = 40;        // corner radius of panels and plates, canvas units (= sprite pixels)
constexpr int kShadowSpread = 36;

std::vector<SpriteAtlas::Image> KitPictures() {
    std::vector<SpriteAtlas::Image> v;
    const Color w = Color::White();
    {
        // 96 across for a radius of 40: with the border of 44 set in Atlas, 8 pixels are left in
        // the middle to stretch. The box fills the picture, and a pixel centre half a pixel inside
        // a straight side gets coverage 0.5 + 0.5 = 1, so the sides are solid.
        const float n = 2 * kRound + 16;
        ShapePainter p(static_cast<int>(n), static_cast<int>(n));
        p.Paint(Sdf::RoundBox({n / 2, n / 2}, {n / 2, n / 2}, kRound), w);
        v.push_back(p.Picture("round"));
    }
    {
        // 168 across, with the box inset by 36: just the room the glow needs to fade to nothing
        // before the picture's side would cut it off.
        const float n = 2 * (kRound + kShadowSpread) + 16;
        ShapePainter p(static_cast<int>(n), static_cast<int>(n));
        p.Glow(Sdf::RoundBox({n / 2, n / 2}, {n / 2 - kShadowSpread, n / 2 - kShadowSpread}, kRound), Color(0, 0, 0, 0.34f),
               kShadowSpread);
        v.push_back(p.Picture("shadow"));
    }
    {
        // The rounded rectangle's outline, 10 wide (a selection frame), sliced like "round".
        const float n = 2 * kRound + 16;
        ShapePainter p(static_cast<int>(n), static_cast<int>(n));
        // Taking 10 off the radius as well as the half size keeps the corner arcs concentric, so
        // the outline is as wide round the corners as along the sides.
        p.Paint(Sdf::RoundBox({n / 2, n / 2}, {n / 2, n / 2}, kRound).Minus(Sdf::RoundBox({n / 2, n / 2}, {n / 2 - 10, n / 2 - 10}, kRound - 10)), w);
        v.push_back(p.Picture("ring"));
    }
    // Nothing is painted, so it stays transparent under any tint: Card and Plate can keep a colour
    // in such an image without showing it.
    v.push_back(ShapePainter(4, 4).Picture("clear"));
    {
        ShapePainter p(96, 96);
        p.Paint(Sdf::Circle({48, 48}, 46), w);
        v.push_back(p.Picture("disc"));
    }
    // Confetti pieces (white, tinted): a rounded strip, a round dot, a star.
    {
        ShapePainter p(64, 64);
        p.Paint(Sdf::RoundBox({32, 32}, {12, 28}, 10), w);
        v.push_back(p.Picture("strip"));
    }
    {
        ShapePainter p(64, 64);
        p.Paint(Sdf::Circle({32, 32}, 24), w);
        v.push_back(p.Picture("dot"));
    }
    {
        ShapePainter p(64, 64);
        p.Paint(Sdf::Star({32, 33}, 5, 30, 13), w);
        v.push_back(p.Picture("star"));
    }
    // Icons in a 96 x 96 box, strokes 9 wide.
    const float k = 9;
    {
        ShapePainter p(96, 96);
        p.Paint(Sdf::Segment({24, 24}, {72, 72}, k), w);
        p.Paint(Sdf::Segment({72, 24}, {24, 72}, k), w);
        v.push_back(p.Picture("close"));
    }
    {
        ShapePainter p(96, 96);
        p.Paint(Sdf::Triangle({48, 10}, {90, 48}, {6, 48}), w);
        p.Paint(Sdf::RoundBox({48, 64}, {28, 24}, 4).Minus(Sdf::RoundBox({48, 74}, {9, 16}, 3)), w);
        v.push_back(p.Picture("home"));
    }
    {
        ShapePainter p(96, 96);
        p.Paint(Sdf::Segment({48, 16}, {48, 58}, k * 0.8f), w);
        p.Paint(Sdf::Triangle({48, 4}, {70, 30}, {26, 30}), w);
        p.Paint(Sdf::RoundBox({48, 70}, {36, 20}, 8).Minus(Sdf::RoundBox({48, 62}, {24, 16}, 4)), w);
        v.push_back(p.Picture("share"));
    }
    {
        ShapePainter p(96, 96);
        p.Paint(Sdf::Triangle({26, 12}, {84, 48}, {26, 84}), w);
        v.push_back(p.Picture("play"));
    }
    {
        ShapePainter p(96, 96);
        p.Paint(Sdf::Segment({16, 50}, {38, 72}, k), w);
        p.Paint(Sdf::Segment({38, 72}, {80, 26}, k), w);
        v.push_back(p.Picture("check"));
    }
    {
        // A cog: a ring with eight rounded teeth.
        ShapePainter p(96, 96);
        // Teeth stand 45 degrees apart and reach 38 + 8 = 46 from the centre, 2 short of the
        // picture's side; the ring painted next, 32 in radius, joins them up.
        for (int i = 0; i < 8; ++i) {
            float a = i * 3.14159265f / 4;
            Vector2 d{std::cos(a), std::sin(a)};
            p.Paint(Sdf::Segment(Vector2{48, 48} + d * 30.0f, Vector2{48, 48} + d * 38.0f, 8), w);
        }
        p.Paint(Sdf::Circle({48, 48}, 32).Minus(Sdf::Circle({48, 48}, 13)), w);
        v.push_back(p.Picture("gear"));
    }
    {
        // A T-shirt: torso, shoulders with a round neck cut out, two short sleeves.
        ShapePainter p(96, 96);
        p.Paint(Sdf::RoundBox({48, 56}, {22, 32}, 6), w);
        p.Paint(Sdf::RoundBox({48, 26}, {30, 9}, 6).Minus(Sdf::Circle({48, 12}, 12)), w);
        p.Paint(Sdf::Segment({26, 24}, {11, 44}, 10), w);
        p.Paint(Sdf::Segment({70, 24}, {85, 44}, 10), w);
        v.push_back(p.Picture("shirt"));
    }
    {
        // A runner seen from the front: head and rounded shoulders.
        ShapePainter p(96, 96);
        p.Paint(Sdf::Circle({48, 26}, 17), w);
        p.Paint(Sdf::RoundBox({48, 76}, {30, 24}, 20), w);
        v.push_back(p.Picture("person"));
    }
    {
        // A stopwatch: ring, crown, two hands.
        ShapePainter p(96, 96);
        p.Paint(Sdf::Circle({48, 54}, 38).Minus(Sdf::Circle({48, 54}, 29)), w);
        p.Paint(Sdf::RoundBox({48, 9}, {10, 6}, 3), w);
        p.Paint(Sdf::Segment({48, 54}, {48, 33}, 5), w);
        p.Paint(Sdf::Segment({48, 54}, {62, 62}, 5), w);
        v.push_back(p.Picture("clock"));
    }
    {
        // A pile of gold ingots, three below, two, one on top: each a trapezoid with a lit top face
        // and a shine, on a soft shade. Painted in its own colours (not tinted).
        ShapePainter p(300, 220);
        p.Glow(Sdf::RoundBox({150, 200}, {130, 8}, 8), Color(0, 0, 0, 0.25f), 14);
        const Color side = Color::Hex(0xE0A800), top = Color::Hex(0xFFD95A), shine = Color(1, 1, 1, 0.75f);
        auto ingot = [&](float cx, float baseY) {
            p.Paint(Sdf::Triangle({cx - 44, baseY}, {cx + 44, baseY}, {cx - 32, baseY - 40}), side);
            p.Paint(Sdf::Triangle({cx + 44, baseY}, {cx + 32, baseY - 40}, {cx - 32, baseY - 40}), side);
            p.Paint(Sdf::RoundBox({cx, baseY - 40}, {32, 7}, 4), top);
            p.Paint(Sdf::Segment({cx - 22, baseY - 26}, {cx - 8, baseY - 26}, 3), shine);
        };
        // Row 0 puts ingots at x 58, 150 and 242 on y 200, row 1 at 104 and 196 on y 148, row 2 at
        // 150 on y 96. The lowest row goes first, so higher ones are painted over it.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i <= 2 - row; ++i) ingot(150 + (i - (2 - row) * 0.5f) * 92, 200 - row * 52.0f);
        v.push_back(p.Picture("ingots"));
    }
    return v;
}

constexpr const char* kAtlasPath = "UI/PopupKit";

std::shared_ptr<SpriteAtlas> Atlas() {
    // A weak reference, so the kit does not keep the atlas alive by itself: once the last owner is
    // gone, lock() gives null and the atlas is requested and given its borders again.
    static std::weak_ptr<SpriteAtlas> cached;
    if (auto a = cached.lock()) return a;
    auto a = PaintedPictures::Atlas(kAtlasPath, KitPictures);
    for (const char* sliced : {"round", "ring", "shadow"})
        if (SpriteRef s = a->GetSprite(sliced)) {
            // Borders end 4 pixels past the curve: 40 + 4 = 44 for "round" and "ring", 40 + 36 + 4
            // = 80 for "shadow". The std::string makes this compare characters; two char pointers
            // would compare addresses.
            float b = std::string(sliced) != "shadow" ? kRound + 4 : kRound + kShadowSpread + 4;
            s->border = {b, b, b, b};
        }
    cached = a;
    return a;
}

Color Darker(Color c) { return Color(c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a); }
} // namespace

void PaintAhead() { PaintedPictures::AheadAtlas(kAtlasPath, KitPictures); }

SpriteRef Sprite(const std::string& name) { return Atlas()->GetSprite(name); }

const std::vector<std::string>& ConfettiPieces() {
    static const std::vector<std::string> pieces = {"strip", "dot", "star"};
    return pieces;
}

UINode& Round(UINode& n) {
    if (auto* img = n.Get<Image>()) {
        img->Sprite(Sprite("round"));
        img->Type(ImageType::Sliced);
    }
    return n;
}

UINode Card(UINode parent, const std::string& name, const Anchor& a, Color c) {
    // Its own image only holds the colour and takes the touches; under everything put on it, the
    // shadow (grown by the shade's spread, a little lower) and the rounded fill.
    UINode card = parent.Child(name, a).Image(Sprite("clear"), ImageType::Simple, c).RaycastTarget(true);
    const float grow = kShadowSpread;
    // A spread of 36 and a drop of 14 make the shadow stick out 50 below the card, 22 above it and
    // 36 at either side.
    card.Child("Shadow", Anchor::Stretch(-grow, -grow - 14, -grow, -grow + 14))
        .Image(Sprite("shadow"), ImageType::Sliced, Color::White())
        .RaycastTarget(false);
    card.Child("Fill", Anchor::Stretch()).Image(Sprite("round"), ImageType::Sliced, c).RaycastTarget(false);
    return card;
}

UINode Ribbon(UINode panel, float height, Color c) {
    return panel.Child("Band", Anchor::TopBand(height, -18, 18, 18)).Image(Sprite("round"), ImageType::Sliced, c).RaycastTarget(false);
}

UINode Icon(UINode parent, const std::string& icon, float size, float x, float y, Color c) {
    return parent.Child("Icon", Anchor::Center(size, size, x, y)).Image(Sprite(icon), ImageType::Simple, c).RaycastTarget(false);
}

// Call this after the caption is added, since it is found by name; a plate without one just gets
// the icon. A second call would narrow the label again and add another slot, so once per button is
// enough.
UINode& WithIcon(UINode& button, const std::string& icon) {
    Transform* t = button.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* c = t->GetChild(i)->GetGameObject();
        if (c->Name() != "Label") continue;
        auto* rt = c->GetComponent<RectTransform>();
        // Only the left edge moves: a TextButton caption goes from 0 to 80, a LocalizedButton
        // caption from 20 to 100, and the right edge stays put.
        rt->OffsetMin({rt->OffsetMin().x + 80, rt->OffsetMin().y});
    }
    UINode holder = button.Child("IconSlot", Anchor::LeftBand(130, 20, PlateLook::kLip, 0));
    Icon(holder, icon, 64);
    return button;
}

// The plate's own image is the source: code that recolours a button changes that one alone, and
// the change is copied from here. Children are taken by position, 0 for the lip and 1 for the
// face, as Plate creates them.
void PlateLook::LateUpdate() {
    auto* self = GetGameObject()->GetComponent<Image>();
    Transform* t = GetGameObject()->GetTransform();
    if (!self || t->ChildCount() < 2) return;
    auto* base = t->GetChild(0)->GetGameObject()->GetComponent<Image>();
    auto* face = t->GetChild(1)->GetGameObject()->GetComponent<Image>();
    if (!base || !face) return;
    // Both remembered colours start at -1 in every channel, which no ordinary colour has, so the
    // first run copies the colours over.
    if (self->Color() != _shown || self->TintColor() != _tint) {
        _shown = self->Color(), _tint = self->TintColor();
        face->Color(_shown);
        base->Color(Darker(_shown));
        face->TintColor(_tint);
        base->TintColor(_tint);
        // An icon on the plate fades with it.
        for (int i = 2; i < t->ChildCount(); ++i) {
            Transform* slot = t->GetChild(i);
            if (slot->GetGameObject()->Name() != "IconSlot" || slot->ChildCount() == 0) continue;
            if (auto* icon = slot->GetChild(0)->GetGameObject()->GetComponent<Image>()) {
                Color c = icon->Color();
                icon->Color(Color(c.r, c.g, c.b, _shown.a));
            }
        }
    }
    auto* sel = GetGameObject()->GetComponent<Selectable>();
    // A plate without a Selectable never sinks, and one made non-interactable while held comes
    // back up.
    bool down = sel && sel->IsPressed() && sel->IsInteractable();
    // The shift below is relative, so it may run only when the state flips; repeated every frame
    // it would walk the children away.
    if (down == _down) return;
    _down = down;
    const float dy = down ? -kTravel : kTravel;
    // Starting at 1 leaves the lip in place. The face drops 10 of the lip's 14 units, so 4 still
    // show; a child at y 7 goes to -3 and returns to 7 on release.
    for (int i = 1; i < t->ChildCount(); ++i)
        if (auto* rt = t->GetChild(i)->GetGameObject()->GetComponent<RectTransform>())
            rt->AnchoredPosition(rt->AnchoredPosition() + Vector2(0, dy));
}

Frame Build(GameObject* host, const std::string& name, int sortingOrder) {
    Frame f;
    f.canvas = UIBuilder::Canvas(name, sortingOrder, host->GetTransform());
    f.backdrop = f.canvas.Child("Backdrop", Anchor::Stretch()).Image(Color(0, 0, 0, 0)).RaycastTarget(true);
    f.group = f.canvas.Child("UIGroup", Anchor::Stretch());
    f.backdrop.Active(false);
    f.group.Active(false);
    return f;
}

UINode Panel(UINode parent, const Anchor& a, const std::string& titleKey, Color band) {
    UINode panel = Card(parent, "Panel", a);
    Ribbon(panel, 150, band);
    LocalizedLabelOptions o;
    o.size = kTitleSize;
    o.bestFit = true;
    LocalizedLabel(panel.Child("Title", Anchor::TopBand(170, 0, 40, 40)), titleKey, o);
    return panel;
}

UINode Plate(UINode parent, const std::string& name, const Anchor& a, Color c) {
    UINode b = parent.Child(name, a).Image(Sprite("clear"), ImageType::Simple, c);
    // Lip first, then face: PlateLook relies on them being children 0 and 1. Whatever is added
    // afterwards sinks along with the face.
    b.Child("Lip", Anchor::Stretch()).Image(Sprite("round"), ImageType::Sliced, Darker(c)).RaycastTarget(false);
    b.Child("Face", Anchor::Stretch(0, PlateLook::kLip, 0, 0)).Image(Sprite("round"), ImageType::Sliced, c).RaycastTarget(false);
    b.Add<PlateLook>();
    return b;
}

UINode TextButton(UINode parent, const std::string& name, const Anchor& a, Color c, const std::string& text, int size) {
    UINode b = Plate(parent, name, a, c);
    // The name lets WithIcon find it, and the inset by the lip centres the text on the face
    // instead of the whole plate.
    b.Child("Label", Anchor::Stretch(0, PlateLook::kLip, 0, 0)).Label(text, size, TextAnchor::MiddleCenter, Color::White()).RaycastTarget(false);
    return b;
}

UINode LocalizedButton(UINode parent, const std::string& name, const Anchor& a, Color c, const std::string& key,
                       int size, CommonText** caption) {
    UINode b = Plate(parent, name, a, c);
    LocalizedLabelOptions o;
    o.size = size;
    o.bestFit = true;
    CommonText* t = LocalizedLabel(b.Child("Label", Anchor::Stretch(20, PlateLook::kLip, 20, 0)), key, o);
    if (caption) *caption = t;
    return b;
}

UINode Switch(UINode parent, const Anchor& a, GameObject** offMarker) {
    // A rounded track with a round knob; the "off" marker is a grey track over it.
    UINode sw = parent.Child("Switch", a).Image(Sprite("round"), ImageType::Sliced, kOn);
    LocalizedLabelOptions o;
    o.size = 50;
    o.bestFit = true;
    // The knob takes 84 + 14 = 98 units from the right, so an inset of 110 keeps the text 12 clear
    // of it; the off side mirrors this.
    UINode on = sw.Child("On", Anchor::Stretch(16, 0, 110, 0));
    LocalizedLabel(on, "OPTION_ON", o);
    sw.Child("Knob", Anchor::Right(84, 84, -14)).Image(Sprite("disc"), ImageType::Simple, Color::White()).RaycastTarget(false);
    // Added last and stretched over the track, it covers the on text and knob; its own knob and
    // caption are its children, so one Active call flips the whole look.
    UINode off = sw.Child("OffMarker", Anchor::Stretch()).Image(Sprite("round"), ImageType::Sliced, kOff).RaycastTarget(false);
    off.Child("Knob", Anchor::Left(84, 84, 14)).Image(Sprite("disc"), ImageType::Simple, Color::White()).RaycastTarget(false);
    LocalizedLabel(off.Child("Off", Anchor::Stretch(110, 0, 16, 0)), "OPTION_OFF", o);
    // A new switch shows as on. Nothing here stores or toggles the state: the caller shows or
    // hides the marker to match its setting.
    off.Active(false);
    if (offMarker) *offMarker = off.Go();
    return sw;
}

} // namespace Orvane::PopupKit
