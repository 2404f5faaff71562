#pragma once
// The options popup opened from the HUD: one switch for all sound, one for local notifications,
// and the language button that opens the language list on top.
#include <array>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"

namespace Orvane {

class Image;
class Text;
class Button;

enum class MainOption : int32_t { MA_SOUND = 0, MA_LOCAL_PUSH = 1, MA_VIBRATE = 2, MA_MAX = 3 };

class SettingPopup : public CommonBehaviour, public IPopUp {
public:
    static constexpr const char* kName = "SettingPopup";
    static SettingPopup* Instance() { return InstanceSlot().Get(); }
    static SettingPopup* Create(Transform* parent);

    void OpenPopup();
    void Init();
    void OnClickSoundOption();
    void OnClickNotiOption();
    void OnClickLanguage();

    Component* PopUpComponent() override { return this; }
    std::vector<Component*> canvas() override { return {_canvas.Get()}; }
    // Closes always (back key included).
    void ClosePopUp(bool isUnconditional) override;

    bool IsOpen() const { return _open; }
    // Shown while that option is off.
    bool OffMarkerShown(MainOption option) const;
    const std::string& LanguageButtonText() const;
    GameObject* SoundButton() const { return _soundBtn.Get(); }
    GameObject* NotiButton() const { return _notiBtn.Get(); }
    GameObject* LanguageButton() const { return _languageBtn.Get(); }
    GameObject* CloseButton() const { return _closeBtn.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowOffMarker(MainOption option, bool on);
    void AfterClose(bool leavingScene = false);

    Ref<GameObject> _uiGroup;
    Ref<Image> _bgImage;
    std::array<Ref<GameObject>, static_cast<size_t>(MainOption::MA_MAX)> _moOffGroups;
    Ref<Text> _languageBtnText;
    Ref<Component> _canvas;
    Ref<GameObject> _soundBtn, _notiBtn, _languageBtn, _closeBtn;
    bool _open = false;
    // The live copy, kept by the run's game context.
    static Ref<SettingPopup>& InstanceSlot() { return GameContext::Current().Own<Ref<SettingPopup>>(); }
};

} // namespace Orvane
