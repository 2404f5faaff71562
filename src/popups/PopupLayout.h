#pragma once
// What the result and skin popups share beyond the look of the popup kit: the character shown on the
// interface layer (on a stage of its own), the music's pitch, the way on through the skin box.
#include <functional>
#include <string>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/GameLayers.h"
#include "core/PopUpInterfaces.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIBuilder.h"
#include "ui/PopupKit.h"

namespace Orvane {

class Animator;

namespace PopupLayout {
// Builds the skin's model under `parent` on `layer`; null when the skin is unknown.
GameObject* BuildCharacter(int skinIndex, Transform* parent, Animator** animator, int layer);

// A little stage far from the field where a popup's character stands before its own camera; the
// camera draws into a texture that the popup shows on the interface layer. Only the stage layer is
// drawn by that camera, and the field camera never looks this far away.
struct CharacterStage {
    static constexpr int kLayer = GameLayers::CharacterStage;
    Ref<GameObject> root;  // the character's parent
    Ref<Camera> camera;
    std::shared_ptr<RenderTexture> texture;
    // `slot` keeps the stages of different popups apart: 0 next day, 1 game clear, 2 skin box,
    // 3 skin store, 4 game over.
    static CharacterStage Build(int slot, Color background, int width, int height);
    void Show(bool on) const;
};
} // namespace PopupLayout

} // namespace Orvane

namespace Orvane::PopupLayout {
// The last seconds of a round speed the music up; a result popup brings it back to normal.
void ResetMusicPitch();
} // namespace Orvane::PopupLayout

namespace Orvane {

// What the three result popups share: one instance each, built in code under the interface, and deaf
// to the back key (a result must be answered with its buttons).
template <class T>
class ResultPopup : public CommonBehaviour, public IPopUp {
public:
    static T* Instance() { return InstanceSlot().Get(); }
    static T* Create(Transform* parent) { return GameObject::Create(T::kName, parent)->template AddComponent<T>(); }
    Component* PopUpComponent() override { return this; }
    void ClosePopUp(bool) override {}
    void Awake() override {
        InstanceSlot() = static_cast<T*>(this);
        static_cast<T*>(this)->Build();
    }

private:
    // The live copy, kept by the run's game context.
    static Ref<T>& InstanceSlot() { return GameContext::Current().Own<Ref<T>>(); }
};

namespace PopupLayout {
// Where the game goes after a result popup: through the skin box first when it opens there.
void AfterSkinBox(std::function<void()> then);
} // namespace PopupLayout

} // namespace Orvane
