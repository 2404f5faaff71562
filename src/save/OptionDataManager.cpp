/*
 * Keeps the player's options in memory and mirrors them to the preference store. Loading copies
 * stored values into the fields, getters answer from the fields, and each setter updates its field
 * and key together. Plain setters leave the flush to a later call, while a full save, the policy
 * answer and the rating time flush at once. The rating count, flag and time together decide
 * whether the rating prompt may open.
 */
#include "save/OptionDataManager.h"

#include "core/GameContext.h"
#include "core/ILanguage.h"
#include "platform/engine/Log.h"
#include "platform/engine/Saturating.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/WallClock.h"
#include "save/GameSaves.h"

namespace Orvane {

namespace {
// These spellings are the stored names. Changing one, however odd it looks, makes values already
// saved under it count as absent.
constexpr const char* kLanguageType = "LanguageType";
constexpr const char* kRateApp = "RateApp";
constexpr const char* kRateCount = "RateCount";
constexpr const char* kUserLoginCancel = "UserLoginCancel";
constexpr const char* kEffectVloume = "EffectVloume";
constexpr const char* kBGMVloume = "BGMVloume";
constexpr const char* kLocalPush = "LocalPush";
} // namespace

OptionDataManager* OptionDataManager::Instance() { return &GameContext::Current().Saves().Options(); }

PreferenceStore& OptionDataManager::Store() {
    return PreferenceStore::Default();
}

Orvane::LanguageType OptionDataManager::DefaultLanguage() { return GameContext::Current().Language().DefaultLanguage(); }

// Asks the current context for its language service, so that service must be reachable before the
// options are made.
OptionDataManager::OptionDataManager() : _languageType(DefaultLanguage()) {}

void OptionDataManager::LoadOptionData() {
    PreferenceStore& s = Store();
    // An absent language key resets the field to the device default, whereas the other options
    // below keep whatever value their field already holds.
    _languageType = s.HasKey(kLanguageType) ? static_cast<Orvane::LanguageType>(s.GetInt(kLanguageType))
                                            : DefaultLanguage();
    if (s.HasKey(kRateApp)) _bRateApp = s.GetInt(kRateApp) == 1;
    if (s.HasKey(kRateCount)) _rateAppCount = s.GetInt(kRateCount);
    if (s.HasKey(kUserLoginCancel)) _isUserLoginCancel = s.GetInt(kUserLoginCancel) == 1;
    if (s.HasKey(kEffectVloume)) _effectVolume = s.GetFloat(kEffectVloume, _effectVolume);
    if (s.HasKey(kBGMVloume)) _bgmVolume = s.GetFloat(kBGMVloume, _bgmVolume);
    if (s.HasKey(kLocalPush)) _localPush = s.GetInt(kLocalPush) == 1;
}

void OptionDataManager::SaveOptionData() {
    PreferenceStore& s = Store();
    s.SetInt(kLanguageType, static_cast<int32_t>(_languageType));
    s.SetInt(kRateApp, _bRateApp ? 1 : 0);
    s.SetInt(kRateCount, _rateAppCount);
    s.SetInt(kUserLoginCancel, _isUserLoginCancel ? 1 : 0);
    s.SetFloat(kEffectVloume, _effectVolume);
    s.SetFloat(kBGMVloume, _bgmVolume);
    s.SetInt(kLocalPush, _localPush ? 1 : 0);
    s.Flush();
}

// Resets the fields first because SaveOptionData writes what they hold. The policy answer and the
// rating time are not among them, so both survive.
void OptionDataManager::Clear() {
    _languageType = DefaultLanguage();
    _rateAppCount = 0;
    _isUserLoginCancel = false;
    _bRateApp = false;
    _effectVolume = 1.0f;
    _bgmVolume = 1.0f;
    _localPush = false;
    SaveOptionData();
}

void OptionDataManager::LanguageType(Orvane::LanguageType value) {
    _languageType = value;
    Store().SetInt(kLanguageType, static_cast<int32_t>(value));
}

// Latches only the field; the matching stored flag is written by RateCount when the count passes
// 2.
bool OptionDataManager::RateApp() {
    if (_rateAppCount >= 3) _bRateApp = true;
    return _bRateApp;
}

void OptionDataManager::RateApp(bool value) {
    _bRateApp = value;
    Store().SetInt(kRateApp, value ? 1 : 0);
}

void OptionDataManager::RateCount(int32_t add) {
    // Saturates so that a huge count stays at the limit instead of wrapping negative and falling
    // below the threshold of 3.
    _rateAppCount = SaturatingAdd(_rateAppCount, add);
    Store().SetInt(kRateCount, _rateAppCount);
    // With a count of 2, adding 1 gives 3 and stores the flag. The field catches up at the next
    // RateApp() or CheckRatePopOpen().
    if (_rateAppCount > 2) Store().SetInt(kRateApp, 1);
}

void OptionDataManager::UserLoginCancel(bool value) {
    _isUserLoginCancel = value;
    Store().SetInt(kUserLoginCancel, value ? 1 : 0);
}

void OptionDataManager::EffectVloume(float value) {
    _effectVolume = value;
    Store().SetFloat(kEffectVloume, value);
}

void OptionDataManager::BGMVloume(float value) {
    _bgmVolume = value;
    Store().SetFloat(kBGMVloume, value);
}

void OptionDataManager::LocalPush(bool value) {
    _localPush = value;
    Store().SetInt(kLocalPush, value ? 1 : 0);
}

bool OptionDataManager::CheckPolicy() const {
    PreferenceStore& s = Store();
    return s.HasKey(POLICY_KEY) && s.GetInt(POLICY_KEY) > 0;
}

void OptionDataManager::CheckPolicy(int32_t value) {
    Store().SetInt(POLICY_KEY, value);
    Store().Flush();
}

void OptionDataManager::ToggleSound() {
    // Effects alone decide the direction: effects 0.4 with music 0 mutes both, while effects 0
    // with music 0.7 sets both to 1. Earlier levels are not remembered.
    float v = _effectVolume > 0.0f ? 0.0f : 1.0f;
    EffectVloume(v);
    BGMVloume(v);
}

// Checks the count, then the flag, and only then the stored time, so a player who is done with
// rating is never asked again because a date has passed.
bool OptionDataManager::CheckRatePopOpen() {
    if (_rateAppCount > 2) {
        _bRateApp = true;
        return false;
    }
    if (_bRateApp) return false;
    auto value = DateTimeBinary::Parse(Store().GetString(RATE_TIME_KEY));
    auto due = value ? DateTimeBinary::FromBinary(*value) : std::nullopt;
    if (!due) return true;
    // The stored moment itself already counts as due.
    return WallClock::Now() >= *due;
}

bool OptionDataManager::HasRateTime() const {
    return Store().HasKey(RATE_TIME_KEY);
}

void OptionDataManager::WriteRateTime(DateTimeBinary::TimePoint moment) {
    Store().SetString(RATE_TIME_KEY, DateTimeBinary::ToText(DateTimeBinary::ToBinaryLocal(moment)));
    Store().Flush();
    Log::Info("Options: rating prompt not before " + DateTimeBinary::ToLocalString(moment));
}

} // namespace Orvane
