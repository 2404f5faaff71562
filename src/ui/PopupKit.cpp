#include "ui/PopupKit.h"

#include "localization/CommonText.h"
#include "localization/LocalizedLabel.h"

namespace Orvane::PopupKit {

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
    UINode panel = parent.Child("Panel", a).Image(kPanel).RaycastTarget(true);
    panel.Child("Band", Anchor::TopBand(170)).Image(band);
    LocalizedLabelOptions o;
    o.size = kTitleSize;
    o.bestFit = true;
    LocalizedLabel(panel.Child("Title", Anchor::TopBand(170, 0, 40, 40)), titleKey, o);
    return panel;
}

UINode Plate(UINode parent, const std::string& name, const Anchor& a, Color c) {
    UINode b = parent.Child(name, a).Image(c);
    b.Child("Shade", Anchor::BottomBand(14)).Image(Color(0, 0, 0, 0.18f)).RaycastTarget(false);
    return b;
}

UINode TextButton(UINode parent, const std::string& name, const Anchor& a, Color c, const std::string& text, int size) {
    UINode b = Plate(parent, name, a, c);
    b.Child("Label", Anchor::Stretch()).Label(text, size, TextAnchor::MiddleCenter, Color::White()).RaycastTarget(false);
    return b;
}

UINode LocalizedButton(UINode parent, const std::string& name, const Anchor& a, Color c, const std::string& key,
                       int size, CommonText** caption) {
    UINode b = Plate(parent, name, a, c);
    LocalizedLabelOptions o;
    o.size = size;
    o.bestFit = true;
    CommonText* t = LocalizedLabel(b.Child("Label", Anchor::Stretch(20, 12, 20, 0)), key, o);
    if (caption) *caption = t;
    return b;
}

UINode Switch(UINode parent, const Anchor& a, GameObject** offMarker) {
    UINode sw = parent.Child("Switch", a).Image(kOn);
    LocalizedLabelOptions o;
    o.size = 50;
    o.bestFit = true;
    UINode on = sw.Child("On", Anchor::Stretch(16, 0, 110, 0));
    LocalizedLabel(on, "OPTION_ON", o);
    sw.Child("Knob", Anchor::Right(84, 84, -14)).Image(Color::White()).RaycastTarget(false);
    UINode off = sw.Child("OffMarker", Anchor::Stretch()).Image(kOff).RaycastTarget(false);
    off.Child("Knob", Anchor::Left(84, 84, 14)).Image(Color::White()).RaycastTarget(false);
    LocalizedLabel(off.Child("Off", Anchor::Stretch(110, 0, 16, 0)), "OPTION_OFF", o);
    off.Active(false);
    if (offMarker) *offMarker = off.Go();
    return sw;
}

} // namespace Orvane::PopupKit
