#pragma once
// The player's options and the rating/policy bookkeeping, kept in the preference store.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "save/DateTimeBinary.h"

namespace Orvane {

// Defined by the localization module (Korean 0 ... Vietnamese 14, Max 15).
enum class LanguageType : int32_t;

class PreferenceStore;

class OptionDataManager {
public:
    static constexpr const char* POLICY_KEY = "Policy";
    static constexpr const char* RATE_TIME_KEY = "RateTime";
    static constexpr const char* AB_TEST_KEY = "ABTest";

    // The options of this run's game context.
    static OptionDataManager* Instance();

    // Made by the run's saves (GameSaves); holds the defaults until LoadOptionData.
    OptionDataManager();

    void LoadOptionData();
    // Writes all seven options and flushes the store.
    void SaveOptionData();
    // Everything back to its default, then saved.
    void Clear();

    // Setters store the field and write its key without flushing.
    Orvane::LanguageType LanguageType() const { return _languageType; }
    void LanguageType(Orvane::LanguageType value);
    // Reading with a rating count of 3 or more also latches the flag.
    bool RateApp();
    void RateApp(bool value);
    int32_t RateCount() const { return _rateAppCount; }
    // Adds `add` to the count (it does not replace it).
    void RateCount(int32_t add);
    bool UserLoginCancel() const { return _isUserLoginCancel; }
    void UserLoginCancel(bool value);
    float EffectVloume() const { return _effectVolume; }
    void EffectVloume(float value);
    float BGMVloume() const { return _bgmVolume; }
    void BGMVloume(float value);
    bool LocalPush() const { return _localPush; }
    void LocalPush(bool value);

    // The notification-policy notice counts as answered when "Policy" is above 0.
    bool CheckPolicy() const;
    // Writes "Policy" and flushes.
    void CheckPolicy(int32_t value);

    // The settings popup's sound switch: both volumes to 0 when effects are audible, else to 1.
    void ToggleSound();

    // Whether the rating prompt may open now. "RateTime" absent or not a number counts as due:
    // the prompt's own opening writes a fresh "RateTime", which repairs the key.
    bool CheckRatePopOpen();
    bool HasRateTime() const;
    // Writes "RateTime" = `moment` as a local time and flushes.
    void WriteRateTime(DateTimeBinary::TimePoint moment);

    // The default language: the device language, from the language service.
    static Orvane::LanguageType DefaultLanguage();

private:
    static PreferenceStore& Store();

    Orvane::LanguageType _languageType;
    bool _bRateApp = false;
    int32_t _rateAppCount = 0;
    bool _isUserLoginCancel = false;
    float _effectVolume = 1.0f;
    float _bgmVolume = 1.0f;
    bool _localPush = false;
};

} // namespace Orvane
