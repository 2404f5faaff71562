#pragma once
// The game's text label: a Language-table key looked up when the label comes up, the font of the
// current language, and two layout aids: a character-level word wrap (for scripts without spaces)
// and an ellipsis that cuts a text too long for its box with up to three dots.
#include <string>

#include "platform/engine/Event.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Text.h"

namespace Orvane {

class CommonText : public Text {
public:
    // Writing stores the value as OriginalText, shows it, then shows the wrapped or cut version when
    // a layout aid changes it. Every text set from outside goes through here.
    const std::string& text() const { return GetText(); }
    void text(const std::string& value);
    // The base spellings go through text() too.
    void SetText(const std::string& value) override { text(value); }
    void TextValue(const std::string& value) { text(value); }
    const std::string& TextValue() const { return GetText(); }

    // The Language-table key; empty for a label whose text another component sets. Setting a key
    // on a label that has come up looks it up at once.
    const std::string& Language() const { return _language; }
    void Language(const std::string& key);
    const std::string& OriginalText() const { return _originalText; }

    bool UseCurrentFont() const { return _useCurrentFont; }
    void UseCurrentFont(bool v) { _useCurrentFont = v; }
    bool UseChangeFontCallback() const { return _useChangeFontCallback; }
    void UseChangeFontCallback(bool v) { _useChangeFontCallback = v; }
    bool WrapMode() const { return _wrapMode; }
    void WrapMode(bool v) { _wrapMode = v; }
    bool EllipsisMode() const { return _ellipsisMode; }
    void EllipsisMode(bool v) { _ellipsisMode = v; }

    // The ellipsis when on, else the wrap when on; false when neither changes the text.
    bool TextChangedOption(const std::string& value, std::string& outText);
    bool WordWrap(const std::string& value, std::string& outText);
    bool WordEllipsis(const std::string& value, std::string& outText);

    // Takes the current language's font, when a font is ready.
    void RefreshFontData();
    void ChangeFontCallback();

    // Whether the come-up task has finished (key looked up, font applied).
    bool CameUp() const { return _cameUp; }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Metrics;
    Metrics Measure();
    Task ComeUp();
    void ApplyOption();

    bool _useCurrentFont = false;
    bool _useChangeFontCallback = false;
    std::string _language;
    bool _wrapMode = false;
    bool _ellipsisMode = false;
    std::string _originalText;

    bool _cameUp = false;
    bool _startedOnce = false;
    bool _subscribed = false;
    Event<>::Id _fontCallbackId = 0;
    TaskSlot _comeUpTask;
};

} // namespace Orvane
