/*
 * Moves a popup's canvases onto their sorting layer at start and registers each resulting order
 * with the current scene. Without a current scene, registering and removing do nothing.
 */
#include "core/SortingLayerController.h"

#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SortingLayer.h"

namespace Orvane {

namespace {
SceneBase* CurrentScene() {
    SceneControllManager* ctr = GameManager::SceneCtr();
    return ctr ? ctr->GetScene<SceneBase>() : nullptr;
}
} // namespace

void SortingLayerController::AddSortingLayerInfo(const void* obj, int layer, int order) {
    if (SceneBase* s = CurrentScene()) s->AddSortingLayerAndOrder(obj, layer, order);
}

void SortingLayerController::RemoveSortingLayerInfo(const void* obj, int layer) {
    if (SceneBase* s = CurrentScene()) s->RemoveSortingLayerAndOrder(obj, layer);
}

void SortingLayerController::Start() {
    int layer = SortingLayer::NameToID(_sortingLayerName);
    SceneBase* scene = CurrentScene();
    // The base is read once, before the loop registers anything, so the canvases do not push each
    // other up: base 100 with own orders 0 and 2 gives 100 and 102. In fixed mode layers and
    // orders stay as authored.
    int base = _fixLayerAndOrder ? 0 : (scene ? scene->GetMaxSortingOrder(layer) : 0);
    for (auto& ref : _canvas) {
        Canvas* c = ref.Get();
        if (!c) continue;
        int l = _fixLayerAndOrder ? c->SortingLayerID() : layer;
        c->SortingLayerID(l);
        c->SortingOrder(base + c->SortingOrder());
        AddSortingLayerInfo(c->GetGameObject(), l, c->SortingOrder());
    }
}

void SortingLayerController::OnDestroy() {
    for (auto& ref : _canvas)
        if (Canvas* c = ref.Get()) RemoveSortingLayerInfo(c->GetGameObject(), c->SortingLayerID());
}

} // namespace Orvane
