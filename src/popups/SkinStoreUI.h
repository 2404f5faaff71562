#pragma once
// The skin store: every skin in pages of slots, a 3D preview of the chosen one with the mission that
// unlocks it, taking a skin whose mission is done for a rewarded ad, and choosing the skin to play in.
// Opens from the main screen's skin-shop button; the back key closes it.
#include <array>
#include <map>
#include <string>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "popups/PopupLayout.h"

namespace Orvane {

class Camera;
class Image;
class Text;
class MissionCSVData;
class SkinScrollController;
class ScrollDotGroup;

class SkinStoreUI : public CommonBehaviour, public IPopUp {
public:
    static constexpr const char* kName = "SkinStoreUI";
    static SkinStoreUI* Instance() { return InstanceSlot().Get(); }
    static SkinStoreUI* Create(Transform* parent);

    GameObject* UIGroup() const { return _uiGroup.Get(); }
    bool IsOpen() const { return _uiGroup && _uiGroup->ActiveSelf(); }

    void OpenSkinStore();
    void OnClickOpenStroe() { OpenSkinStore(); }
    void OnClickClosePopup();
    // The back key; whatever the argument, the store closes as by its close button.
    void ClosePopUp(bool isUnconditional) override { OnClickClosePopup(); }
    Component* PopUpComponent() override { return this; }

    void GetCharacter(int index);
    void SetCharacterInfo(int index);
    void SetMissionInfo(const MissionCSVData& missionInfo);
    void SetGauge(int currentValue, int maxValue);

    // What the store shows, for tests and pictures.
    SkinScrollController* ScrollController() const { return _skinScrollController.Get(); }
    ScrollDotGroup* Dots() const { return _scrollDotGroup.Get(); }
    GameObject* Character() const { return _character.Get(); }
    int PreviewIndex() const { return _previewIndex; }
    const std::string& MissionText() const;
    const std::string& MissionCountText() const;
    const std::string& OwnedText() const;
    float GaugeFill() const;
    GameObject* ItemGetGroup(int i) const { return _itemGetGroup[i].Get(); }
    GameObject* CloseButton() const { return _closeButton.Get(); }
    size_t LoadedTemplates() const { return _characterContainer.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void SwitchFieldCamera(bool on);

    // The live copy, kept by the run's game context.
    static Ref<SkinStoreUI>& InstanceSlot() { return GameContext::Current().Own<Ref<SkinStoreUI>>(); }
    Ref<GameObject> _uiGroup;
    Ref<Image> _bgImage;
    float _bgAlpha = 0.8f;
    Ref<SkinScrollController> _skinScrollController;
    Ref<ScrollDotGroup> _scrollDotGroup;
    Ref<GameObject> _characterParent;
    Ref<Text> _missionText, _missionCountText, _missionCaption, _skinNameText, _ownedText;
    Ref<RectTransform> _missionGaugeTr;
    Ref<GameObject> _gaugeGroup;
    std::array<Ref<GameObject>, 2> _itemGetGroup;
    // Model templates by skin index, looked up while the store is open.
    std::map<int, std::string> _characterContainer;
    Ref<GameObject> _character;
    Ref<GameObject> _closeButton;
    PopupLayout::CharacterStage _stage;
    // The field camera this store switched off, to switch back on at closing.
    Ref<Camera> _switchedOffCamera;
    int _previewIndex = 0;
};

} // namespace Orvane
