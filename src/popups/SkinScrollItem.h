#pragma once
// One skin slot of the store: its thumbnail and the marks of its state (lock: mission not done;
// advertisement: mission done, not yet taken; dimming: not owned; selection: the skin worn).
#include "core/CommonBehaviour.h"
#include "core/IPlayDataCallbackBase.h"
#include "platform/ui/Image.h"

namespace Orvane {

class SkinScrollItem : public CommonBehaviour, public IPlayDataCallbackBase {
public:
    struct SceneData {
        Image* thumbnailImage = nullptr;
        Image* lockImage = nullptr;
        Image* adImage = nullptr;
        Image* selectImage = nullptr;
        Image* alphaGuide = nullptr;
    };
    void Configure(const SceneData& d);

    void SetSkinItme(int index);
    void itemEnable(bool isAble);
    void OnClickItem();
    // The UI item-select message: the chosen skin gets the selection mark, every other slot loses it.
    void ChangeSelect(int index);

    bool ValidPlayDataRecvState() const override { return true; }
    void PlayDataResultCallback(uint16_t major, uint16_t minor, int result) override {}
    void AddPlayDataBaseCallback() override;
    void RemovePlayDataBaseCallback() override;
    const PlayDataTypeInfo& PlayDataDeclarations() const override;

    int CurrentData() const { return _currentData; }
    bool LockShown() const { return Shown(_lockImage.Get()); }
    bool AdShown() const { return Shown(_adImage.Get()); }
    bool SelectShown() const { return Shown(_selectImage.Get()); }
    bool DimShown() const { return Shown(_alphaGuide.Get()); }
    Image* Thumbnail() const { return _thumbnailImage.Get(); }

    void Awake() override { AddPlayDataBaseCallback(); }
    void OnDestroy() override { RemovePlayDataBaseCallback(); }

private:
    static bool Shown(const Image* i) { return i && i->GetGameObject()->ActiveSelf(); }
    static void Show(Image* i, bool on) {
        if (i) i->GetGameObject()->SetActive(on);
    }

    Ref<Image> _thumbnailImage, _lockImage, _adImage, _selectImage, _alphaGuide;
    int _currentData = 0;
};

} // namespace Orvane
