/*
 * Builds a sample screen with a title, a button, three exclusive toggles, a radial gauge,
 * greetings and a scrolling list. Sprites are drawn in code into a small atlas shared between
 * screens, and Build assembles the nodes from them in a single pass. It keeps pointers to the
 * parts it made, along with click counters that the button callbacks increase, so the returned
 * object reflects what the user did.
 */
#include "platform/ui/UIDemoScreen.h"

#include <cmath>

namespace Orvane {

namespace {
SpriteAtlas::Image Square(const std::string& name, int size) {
    SpriteAtlas::Image img{name, size, size, std::vector<uint8_t>(size * size * 4, 255)};
    return img;
}

// A disc (antialiased edge) or a rounded frame, white with coverage in alpha.
SpriteAtlas::Image Rounded(const std::string& name, int size, float radius) {
    // Each pixel centre is measured against the nearest point of the square inset by radius, so
    // only corners are rounded; at radius = size / 2 that square shrinks to a point and the shape
    // is a disc. For size 48, radius 16, pixel (0, 0) is about 21.9 away and gets alpha 0, while
    // (0, 24) is 15.5 away and gets 255. The radius must not exceed size / 2, or clamp's bounds
    // cross.
    SpriteAtlas::Image img{name, size, size, std::vector<uint8_t>(size * size * 4, 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float cx = std::clamp(px, radius, size - radius), cy = std::clamp(py, radius, size - radius);
            float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
            float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            img.rgba[(y * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255);
        }
    return img;
}
} // namespace

std::shared_ptr<SpriteAtlas> UIDemoScreen::DemoAtlas() {
    // A weak reference shares the atlas while someone holds it but does not keep it alive; once
    // the last owner lets go, the next call builds it again.
    static std::weak_ptr<SpriteAtlas> cached;
    if (auto a = cached.lock()) return a;
    auto a = SpriteAtlas::Build("UI/DemoAtlas", {Square("white", 8), Rounded("panel", 48, 16), Rounded("circle", 64, 32),
                                                 Rounded("check", 32, 6)});
    cached = a;
    return a;
}

std::unique_ptr<UIDemoScreen> UIDemoScreen::Build() {
    auto s = std::make_unique<UIDemoScreen>();
    s->atlas = DemoAtlas();
    SpriteRef white = s->atlas->GetSprite("white");
    SpriteRef panel = s->atlas->GetSprite("panel");
    // The border equals the 16-pixel corner radius, so sliced drawing keeps the corners unscaled
    // at any panel size.
    if (panel) panel->border = {16, 16, 16, 16};
    SpriteRef circle = s->atlas->GetSprite("circle");
    SpriteRef check = s->atlas->GetSprite("check");
    // Callbacks capture this raw address. It stays the same when the unique_ptr is moved, but the
    // screen object has to outlive any click on its buttons.
    UIDemoScreen* self = s.get();

    s->canvas = UIBuilder::Canvas("DemoCanvas");
    UINode root = UIBuilder::SafeArea(s->canvas);
    root.Image(white, ImageType::Simple, Color::Hex(0x1b2238)).RaycastTarget(false);

    s->labels.push_back(root.Child("Title", Anchor::TopBand(120, -40, 60, 60))
                            .Label("Embertide interface", 64, TextAnchor::MiddleCenter)
                            .Get<Text>());

    UINode play = root.Child("PlayButton", Anchor::Top(600, 160, -200))
                      .Image(panel, ImageType::Sliced, Color::Hex(0x3da35d))
                      .OnClick([self] { ++self->playClicks; });
    play.Child("Label").Label("PLAY", 72, TextAnchor::MiddleCenter);
    s->playButton = play.Get<Button>();

    // Three exclusive choices in a row.
    UINode choices = root.Child("Choices", Anchor::Top(900, 120, -400));
    s->toggleGroup = choices.Add<ToggleGroup>();
    const char* names[3] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // Offsets 0, 310 and 620 with width 280 end at 900, exactly the width of the row.
        UINode t = choices.Child(names[i], Anchor::Left(280, 120, i * 310.0f))
                       .Image(panel, ImageType::Sliced, Color::Hex(0x2e3a5c))
                       .Toggle(s->toggleGroup, i == 0);
        UINode mark = t.Child("Check", Anchor::Left(60, 60, 20)).Image(check, ImageType::Simple, Color::Hex(0xffc83d));
        mark.RaycastTarget(false);
        t.Child("Label", Anchor::Stretch(90, 0, 10, 0)).Label(names[i], 44, TextAnchor::MiddleLeft);
        auto* toggle = t.Get<Toggle>();
        // Assigned after the toggle's state is set; Checkmark applies the tint at once, so only
        // the first mark starts visible.
        toggle->Checkmark(mark.Get<Graphic>());
        s->toggles.push_back(toggle);
    }

    // A countdown-style radial fill and the greeting in several scripts.
    s->fill = root.Child("Gauge", Anchor::TopLeft(200, 200, 60, -560))
                  .Filled(circle, FillMethod::Radial360, 0.65f, FillOrigin::Top360, Color::Hex(0xe85d4a))
                  .RaycastTarget(false)
                  .Get<Image>();
    struct Line {
        const char* text;
        const char* font;
    };
    const Line lines[] = {{"안녕하세요 · こんにちは · 你好", Text::DefaultFont},
                          {"สวัสดีครับ · Xin chào · Привет", Text::DefaultFont}};
    // The left margin of 300 clears the gauge, which spans 60 to 260. The second line ends 670 +
    // 90 = 760 below the top, level with the gauge and 60 above the list.
    for (int i = 0; i < 2; ++i)
        s->labels.push_back(root.Child("Greeting" + std::to_string(i), Anchor::TopBand(90, -570 - i * 100.0f, 300, 40))
                                .Label(lines[i].text, 44, TextAnchor::MiddleLeft, Color::White(), lines[i].font)
                                .Get<Text>());

    // The list: 100 rows, each with a label and a small button, in a clipped vertical scroll view.
    UINode view = root.Child("List", Anchor::Stretch(60, 60, 60, 820)).Image(panel, ImageType::Sliced, Color::Hex(0x10162a));
    UINode content = view.ScrollView(false, true, MovementType::Clamped);
    s->list = view.Get<ScrollRect>();
    // Sized before the rows exist, because each row's handler indexes it by row number.
    s->rowClicks.assign(RowCount, 0);
    content.VerticalList(RowCount, RowHeight, RowSpacing, [&](int i, UINode& row) {
        row.Image(white, ImageType::Simple, (i % 2) ? Color::Hex(0x26304f) : Color::Hex(0x2b3658));
        row.RaycastTarget(false);
        row.Child("Label", Anchor::Stretch(40, 0, 300, 0)).Label("Row " + std::to_string(i + 1), 48, TextAnchor::MiddleLeft);
        // The row callback runs during VerticalList and may use locals by reference, but the click
        // handler lives on, so it copies self and i.
        UINode b = row.Child("RowButton", Anchor::Right(220, 90, -30))
                       .Image(panel, ImageType::Sliced, Color::Hex(0x4a78d0))
                       .OnClick([self, i] { ++self->rowClicks[i]; });
        b.Child("Label").Label("GO", 40, TextAnchor::MiddleCenter);
        s->rowButtons.push_back(b.Get<Button>());
    });
    return s;
}

} // namespace Orvane
