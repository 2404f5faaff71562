#include "localization/CommonText.h"

#include <algorithm>
#include <vector>

#include "data/CSVDataManager.h"
#include "localization/FontUtility.h"
#include "localization/LanguageUtility.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

namespace {

// A character as the layout aids see it: one code point with the combining marks that follow it
// (Thai vowels and tone marks, combining accents), so a mark never lands on the next line alone.
bool IsCombining(uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
           (cp >= 0x0E47 && cp <= 0x0E4E) || (cp >= 0x200B && cp <= 0x200D) || (cp >= 0xFE00 && cp <= 0xFE0F);
}

uint32_t DecodeAt(const std::string& s, size_t i, size_t& len) {
    auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) {
        len = 1;
        return 0xFFFD;
    }
    uint32_t cp = n == 0 ? b : b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            len = static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    len = static_cast<size_t>(n) + 1;
    return cp;
}

bool IsSpace(const std::string& c) {
    return c == " " || c == "\t" || c == "\xC2\xA0" || c == "\xE3\x80\x80" || c == "\xE2\x80\xAF";
}

// Thai vowels written before their consonant: they belong with the character after them.
bool IsLeadingVowel(uint32_t cp) { return cp >= 0x0E40 && cp <= 0x0E44; }

// Punctuation that must not begin a line stays with the character before it.
bool IsClosingPunctuation(uint32_t cp) {
    switch (cp) {
    case '!': case '?': case '.': case ',': case ':': case ';': case ')':
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x30FC: case 0x2026:
        return true;
    default:
        return false;
    }
}

std::vector<std::string> Clusters(const std::string& s) {
    std::vector<std::string> out;
    bool joinNext = false;
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        uint32_t cp = DecodeAt(s, i, len);
        bool attach = !out.empty() && out.back() != "\n" && cp != '\n' && cp != ' ' &&
                      (joinNext || IsCombining(cp) || IsClosingPunctuation(cp));
        if (attach)
            out.back() += s.substr(i, len);
        else
            out.push_back(s.substr(i, len));
        joinNext = IsLeadingVowel(cp);
        i += len;
    }
    return out;
}

} // namespace

struct CommonText::Metrics {
    TextStyle style;
    float scale = 1;
    float W = 0, H = 0;

    // Widths and heights in canvas units, one line, the label's settings.
    float Width(const std::string& s) const {
        TextStyle st = style;
        st.wrap = false;
        // A line's width leaves out its trailing spaces, so a lone space measures between dots.
        if (IsSpace(s))
            return (TextShaper::PreferredWidth("." + s + ".", st) - TextShaper::PreferredWidth("..", st)) / scale;
        return TextShaper::PreferredWidth(s, st) / scale;
    }
    float Height(const std::string& s) const {
        TextStyle st = style;
        st.wrap = false;
        return TextShaper::PreferredHeight(s, st) / scale;
    }
};

CommonText::Metrics CommonText::Measure() {
    Metrics m;
    Canvas* canvas = GetCanvas();
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    m.scale = s > 0 ? s : 1.0f;
    Orvane::Rect r = GetRectTransform() ? GetRectTransform()->GetRect() : Orvane::Rect{};
    // Best fit: measure with the size the whole text was laid out with.
    int size = ResizeTextForBestFit() ? FontSizeUsedForBestFit() : FontSize();
    m.style.font = Font();
    m.style.pixelSize = static_cast<float>(size) * m.scale;
    m.style.boxWidth = r.width * m.scale;
    m.style.boxHeight = r.height * m.scale;
    m.style.lineSpacing = LineSpacing();
    m.style.language = Text::Language();
    m.W = r.width;
    m.H = r.height;
    return m;
}

void CommonText::text(const std::string& value) {
    _originalText = value;
    Text::SetText(value);
    std::string changed;
    if (TextChangedOption(value, changed)) Text::SetText(changed);
}

void CommonText::Language(const std::string& key) {
    _language = key;
    if (_cameUp && !key.empty() && CSVDataManager::Instance()->LoadedDone()) text(LanguageUtility::GetDescription(key));
}

bool CommonText::TextChangedOption(const std::string& value, std::string& outText) {
    if (_ellipsisMode) return WordEllipsis(value, outText);
    if (_wrapMode) return WordWrap(value, outText);
    return false;
}

bool CommonText::WordWrap(const std::string& value, std::string& outText) {
    outText.clear();
    if (value.empty()) return false;
    Metrics m = Measure();
    float x = 0;
    for (const std::string& c : Clusters(value)) {
        if (c == "\n") {
            outText += c;
            x = 0;
            continue;
        }
        float w = m.Width(c);
        x += w;
        if (x > m.W) {
            outText += '\n';
            // A space at the break disappears and takes no room on the new line.
            if (IsSpace(c)) {
                x = 0;
            } else {
                x = w;
                outText += c;
            }
        } else {
            outText += c;
        }
    }
    return true;
}

bool CommonText::WordEllipsis(const std::string& value, std::string& outText) {
    outText.clear();
    if (value.empty()) return false;
    Metrics m = Measure();
    std::vector<std::string> chars = Clusters(value);
    float d = m.Width(".");
    float h = m.Height(".");
    // The layout's own distance between two lines, so the count of lines matches what is drawn.
    float step = std::max(0.0f, m.Height(".\n.") - h);
    float x = 0;
    auto addDots = [&] {
        for (int n = 0; n < 3 && x + d <= m.W; ++n) {
            outText += '.';
            x += d;
        }
    };
    for (size_t k = 0; k < chars.size(); ++k) {
        const std::string& c = chars[k];
        bool lastLine = h + step > m.H;
        if (c == "\n") {
            // A line break below the last line that fits: the rest cannot show, so cut here.
            if (lastLine) {
                addDots();
                break;
            }
            outText += c;
            h += step;
            x = 0;
            continue;
        }
        float w = m.Width(c);
        float x2 = x + w;
        if (3 * d + x2 > m.W && lastLine) {
            std::string rest;
            for (size_t j = k; j < chars.size(); ++j) rest += chars[j];
            if (x + m.Width(rest) > m.W) {
                addDots();
                break;
            }
        }
        if (x2 > m.W) {
            outText += '\n';
            h += step;
            if (IsSpace(c)) {
                x = 0;
            } else {
                x = w;
                outText += c;
            }
        } else {
            outText += c;
            x = x2;
        }
    }
    return true;
}

void CommonText::RefreshFontData() {
    if (!FontUtility::LoadedDone()) return;
    if (const Orvane::Font* f = FontUtility::Instance()->GetFontResource(LanguageUtility::CurrentLanguage()))
        Text::Font(f->Name());
}

void CommonText::ChangeFontCallback() {
    RefreshFontData();
    ApplyOption();
}

void CommonText::ApplyOption() {
    std::string changed;
    if (TextChangedOption(_originalText, changed)) Text::SetText(changed);
}

void CommonText::Start() {
    // The key and the flags are set by whoever builds the label, after it is created: read them on
    // the first frame it is up.
    _startedOnce = true;
    if (!_cameUp) _comeUpTask.Start(this, ComeUp());
}

void CommonText::OnEnable() {
    Text::OnEnable();
    // Hidden before it came up (its task ended with it): try again now that it shows.
    if (_startedOnce && !_cameUp) _comeUpTask.Start(this, ComeUp());
}

Task CommonText::ComeUp() {
    if (!_language.empty()) {
        while (!CSVDataManager::Instance()->LoadedDone()) co_await NextFrame{};
        text(LanguageUtility::GetDescription(_language));
    }
    if (_useCurrentFont) {
        ApplyOption();
        _cameUp = true;
        co_return;
    }
    while (!FontUtility::LoadedDone()) co_await NextFrame{};
    RefreshFontData();
    if (_useChangeFontCallback && !_subscribed) {
        _fontCallbackId = FontUtility::Instance()->ChangeFontCallback.Add([this] { ChangeFontCallback(); });
        _subscribed = true;
    }
    // Measured again now that the language font is in.
    ApplyOption();
    _cameUp = true;
}

void CommonText::OnDestroy() {
    if (_subscribed) {
        FontUtility::Instance()->ChangeFontCallback.Remove(_fontCallbackId);
        _subscribed = false;
    }
    Text::OnDestroy();
}

} // namespace Orvane
