/*
 * Helpers shared by the result popups: a character model, a small off-screen stage filmed into a
 * texture, the music's pitch and the step through the skin box. A popup builds its stage once,
 * puts a model from BuildCharacter under the stage's root, and switches the camera on only while
 * it is open.
 */
#include "popups/PopupLayout.h"

#include "data/CharacterSkinUtility.h"
#include "gameplay/RunnerAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Templates.h"
#include "util/CommonUtility.h"

namespace Orvane::PopupLayout {

// On failure returns null and leaves *animator null too; a model without an animator is still
// returned. The layer must be one the viewing camera draws.
GameObject* BuildCharacter(int skinIndex, Transform* parent, Animator** animator, int layer) {
    *animator = nullptr;
    auto skin = CharacterSkinUtility::GetCharacterSkinInfo(skinIndex);
    if (!skin) return nullptr;
    GameObject* model = Instantiate("Prefabs/" + skin->ThumbnailFileName(), parent);
    if (!model) return nullptr;
    *animator = model->GetComponentInChildren<Animator>(true);
    if (*animator) {
        (*animator)->ApplyRootMotion(true);
        const RunnerControllers& rc = RunnerControllers::For(skin->SkinGender() == SkinGender::Female);
        if (!rc.win.empty()) (*animator)->Controller(rc.win.front());
    }
    CommonUtility::ChangeLayer(model->GetTransform(), layer);
    return model;
}

CharacterStage CharacterStage::Build(int slot, Color background, int width, int height) {
    CharacterStage s;
    GameObject* root = GameObject::Create("CharacterStage");
    // Stages stand 50 units apart (slot 2 is at x = 1100), beyond the camera's far plane of 20, so
    // one never shows in another's picture.
    root->GetTransform()->Position({1000.0f + 50.0f * slot, -1000.0f, 0});
    s.root = root;
    GameObject* camObj = GameObject::Create("StageCamera", root->GetTransform());
    camObj->GetTransform()->LocalPosition({0, 1.1f, -4.6f});
    camObj->GetTransform()->LookAt(root->GetTransform()->Position() + Vector3{0, 0.85f, 0});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->FieldOfView(32);
    cam->NearClipPlane(0.1f);
    cam->FarClipPlane(20);
    cam->CullingMask(Layers::Mask(kLayer));
    cam->BackgroundColor(background);
    s.texture = RenderTexture::Create(width, height);
    cam->TargetTexture(s.texture);
    cam->Depth(-10);
    s.camera = cam;
    s.Show(false);
    return s;
}

// Switches only the camera; the model stays where it is.
void CharacterStage::Show(bool on) const {
    if (Camera* c = camera.Get()) c->Enabled(on);
}

} // namespace Orvane::PopupLayout

#include "audio/SoundManager.h"

namespace Orvane::PopupLayout {
void ResetMusicPitch() {
    SoundManager* s = SoundManager::Instance();
    AudioSource* bgm = s ? s->GetAudioSource(AudioType::BGM) : nullptr;
    // Only a raised pitch is undone: 1.2 goes back to 1, while 1 or less leaves source and mixer
    // alone.
    if (bgm && bgm->Pitch() > 1.0f) {
        bgm->Pitch(1.0f);
        if (s->Mixer()) s->Mixer()->SetFloat("Pitch", 1.0f);
    }
}
} // namespace Orvane::PopupLayout

#include "gameplay/GameController.h"
#include "core/GameContext.h"
#include "gameplay/GameFlow.h"

namespace Orvane::PopupLayout {
// With a SkinBoxOpenType of 0 the skin box opens first and receives the continuation; otherwise it
// runs at once. Without a controller it is dropped.
void AfterSkinBox(std::function<void()> then) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    if (gc->SkinBoxOpenType() != 0) then();
    else GameContext::Current().Flow().OpenSkinBox(std::move(then));
}
} // namespace Orvane::PopupLayout
