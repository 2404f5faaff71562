#pragma once
// The play-data bus: one processor per major group; subscribers declare their (major, minor) pairs
// on their class and methods (IPlayDataCallbackBase::PlayDataDeclarations) and add themselves.
#include <cstdint>
#include <map>
#include <memory>

#include "core/GameContext.h"
#include "core/BasePlayData.h"
#include "core/CommonPlayDataProc.h"
#include "core/UISelectProc.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Orvane {

class PlayDataManager : public Component {
public:
    // Creates an object "PlayDataManager" with this component when none exists; it survives scene
    // changes.
    static PlayDataManager* Instance();
    static PlayDataManager* Existing() { return InstanceSlot().Get(); }

    void Awake() override;
    void OnDestroy() override;

    void Initialize() { InitializePlayDataList(); }
    // A fresh processor table; existing subscriptions are lost.
    void InitializePlayDataList();

    BasePlayData* GetPlayDataProc(uint16_t major) const;
    template <class Ma>
    BasePlayData* GetPlayDataProc(Ma major) const {
        return GetPlayDataProc(PlayDataDetail::ToU16(major));
    }
    CommonPlayDataProc* Common() const { return dynamic_cast<CommonPlayDataProc*>(GetPlayDataProc(MAJOR::COMMON)); }
    UISelectProc* UISelect() const { return dynamic_cast<UISelectProc*>(GetPlayDataProc(MAJOR::UI)); }

    void AddPlayDataCallback(IPlayDataCallbackBase* object);
    void RemovePlayDataCallback(IPlayDataCallbackBase* object);

private:
    // The live copy, kept by the run's game context.
    static Ref<PlayDataManager>& InstanceSlot() { return GameContext::Current().Own<Ref<PlayDataManager>>(); }
    std::map<uint16_t, std::unique_ptr<BasePlayData>> _playDataList;
};

} // namespace Orvane
