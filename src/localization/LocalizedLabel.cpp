/*
 * Puts a CommonText on a node, or reuses the one it has, and sets its look before its key. The
 * short overload fills the options and calls the full one.
 */
#include "localization/LocalizedLabel.h"

namespace Orvane {

CommonText* LocalizedLabel(const UINode& node, const std::string& key, const LocalizedLabelOptions& o) {
    CommonText* t = node.Get<CommonText>();
    if (!t) t = node.Add<CommonText>();
    t->FontSize(o.size);
    t->Alignment(o.align);
    t->Color(o.color);
    t->WrapMode(o.wrap);
    t->EllipsisMode(o.ellipsis);
    // With neither option the mode stays as it was, which shows on a reused component.
    if (o.wrap || o.ellipsis) t->HorizontalOverflow(HorizontalWrapMode::Overflow);
    t->ResizeTextForBestFit(o.bestFit);
    t->ResizeTextMaxSize(o.size);
    // Integer division: size 45 gives a minimum of 22.
    t->ResizeTextMinSize(o.size / 2);
    t->UseChangeFontCallback(o.followFontChanges);
    // Labels do not catch touches meant for what is under them.
    t->RaycastTarget(false);
    t->Language(key);
    return t;
}

CommonText* LocalizedLabel(const UINode& node, const std::string& key, int size, TextAnchor align, Color color) {
    LocalizedLabelOptions o;
    o.size = size;
    o.align = align;
    o.color = color;
    return LocalizedLabel(node, key, o);
}

} // namespace Orvane
