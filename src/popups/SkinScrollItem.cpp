/*
 * Shows one skin's state as marks on a slot and turns a tap into a preview, an ad or a change of
 * the worn skin. SetSkinItme derives the marks from the saved data; OnClickItem then decides by
 * the marks on display, lock before ad. A new choice is written to the save data and then sent as
 * the item-select message, which reaches the slots through ChangeSelect, so the selection mark
 * moves without refilling the page. Registration lasts from Awake to OnDestroy.
 */
#include "popups/SkinScrollItem.h"

#include "core/PlayDataManager.h"
#include "data/CharacterSkinUtility.h"
#include "core/GameContext.h"
#include "gameplay/GameFlow.h"
#include "popups/SkinStoreUI.h"
#include "save/OffLineDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "popups/dialogs/MessageBox.h"
#include "ui/TextLookup.h"

namespace Orvane {

void SkinScrollItem::Configure(const SceneData& d) {
    _thumbnailImage = d.thumbnailImage;
    _lockImage = d.lockImage;
    _adImage = d.adImage;
    _selectImage = d.selectImage;
    _alphaGuide = d.alphaGuide;
}

void SkinScrollItem::AddPlayDataBaseCallback() { PlayDataManager::Instance()->AddPlayDataCallback(this); }

void SkinScrollItem::RemovePlayDataBaseCallback() {
    // At teardown the bus may already be gone; it must not be brought back for this.
    if (PlayDataManager* m = PlayDataManager::Existing()) m->RemovePlayDataCallback(this);
}

const PlayDataTypeInfo& SkinScrollItem::PlayDataDeclarations() const {
    static const PlayDataTypeInfo info = PlayDataTypeInfo()
                                             .Class(MAJOR::UI, UI::UI_ITEM_SELECT)
                                             .Method<&SkinScrollItem::ChangeSelect>("ChangeSelect", {{MAJOR::UI, UI::UI_ITEM_SELECT}});
    return info;
}

void SkinScrollItem::itemEnable(bool isAble) {
    GetGameObject()->SetActive(isAble);
    for (Image* i : {_thumbnailImage.Get(), _lockImage.Get(), _adImage.Get(), _selectImage.Get()})
        if (i) i->Enabled(isAble);
}

void SkinScrollItem::SetSkinItme(int index) {
    itemEnable(true);
    _currentData = index;
    if (Image* t = _thumbnailImage.Get()) {
        SpriteRef sprite = CharacterSkinUtility::GetCharacterSkinSprite(index);
        t->Sprite(sprite);
        // Without a thumbnail the plate behind stays visible rather than a white square.
        t->Color(sprite ? Color::White() : Color(1, 1, 1, 0));
    }
    LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
    // Three cases follow: a mission still open shows the lock, a finished mission with the skin
    // not taken shows the ad mark, and a taken skin loses the dimming. Without save data both
    // flags are false, so the slot appears locked and dimmed.
    bool m = skins && skins->IsMissionComplete(index);
    bool g = skins && skins->IsGetSkin(index);
    Show(_adImage.Get(), m && !g);
    Show(_lockImage.Get(), !m);
    Show(_alphaGuide.Get(), !g);
    Show(_selectImage.Get(), skins && index == skins->CurrentSkinIndex());
}

void SkinScrollItem::ChangeSelect(int index) {
    if (index == _currentData) {
        Show(_selectImage.Get(), true);
        // In OnClickItem a slot with the ad mark sends its selection only after the skin was
        // granted, so the mark is out of date by now.
        if (AdShown()) Show(_adImage.Get(), false);
    } else {
        Show(_selectImage.Get(), false);
    }
}

namespace {
// The ad network answers with its own English messages; the player reads ours.
std::string AdErrorText(const std::string& message) {
    // Matched by substring, in this order; a message that fits neither gets the general failure
    // text.
    if (message.find("Not Init") != std::string::npos) return TextLookup::Get("AD_ERROR_NOT_INIT");
    if (message.find("Nothing To Show") != std::string::npos) return TextLookup::Get("AD_ERROR_NO_AD");
    return TextLookup::Get("AD_ERROR_SHOW_FAILED");
}

void SendSelect(int index) {
    if (UISelectProc* p = PlayDataManager::Instance()->UISelect()) p->SelectItem(index);
}
} // namespace

void SkinScrollItem::OnClickItem() {
    SkinStoreUI* store = SkinStoreUI::Instance();
    // A locked slot is only previewed; the worn skin and the save data stay as they are.
    if (LockShown()) {
        if (store) store->GetCharacter(_currentData);
        return;
    }
    int index = _currentData;
    if (AdShown()) {
        // The slot may have been filled with another skin while the ad ran.
        auto refresh = Bound(this, [this, index] {
            if (_currentData == index) SetSkinItme(index);
        });
        // Holds the index by value and no pointer to the slot, so the skin is still granted and
        // saved when the slot is gone; only refresh involves the slot.
        auto grant = [refresh, index] {
            OffLineDataManager* data = OffLineDataManager::Instance();
            LocalSkinData* skins = data->SkinData();
            if (!skins) return;
            skins->CurrentSkinIndex(index);
            skins->GetSkin(index);
            data->SaveSkinData();
            AnalyticsManager::Instance()->LogEvent("character_get", "index", index);
            SendSelect(index);
            refresh();
            if (SkinStoreUI* st = SkinStoreUI::Instance()) st->GetCharacter(index);
        };
        ADManager::Instance()->ShowAd(
            AdFormat::REWARDED_VIDEO, RewardAdType::GET_SKIN,
            [grant](bool isComplete, RewardAdType type) {
                // An ad broken off early, or a reward of another type, grants nothing; the skin
                // itself is handed over by the box's callback.
                if (!isComplete || type != RewardAdType::GET_SKIN) return;
                GameContext::Current().Flow().OpenSkinBox(grant);
            },
            [](const std::string& message) {
                MessageBoxUtility::MessageBoxConfirm(AdErrorText(message), [] {}, [] {}, BtnStringType::Confirm_Cancel);
            });
        return;
    }
    // Worn first, so the preview reads "in use" at once.
    OffLineDataManager* data = OffLineDataManager::Instance();
    if (LocalSkinData* skins = data->SkinData()) {
        skins->CurrentSkinIndex(index);
        data->SaveSkinData();
    }
    if (store) store->GetCharacter(index);
    SendSelect(index);
}

} // namespace Orvane
