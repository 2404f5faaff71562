/*
 * Creates the popups under one shared parent; the skin box makes a new copy on every call, and the
 * latest copy becomes its live instance.
 */
#include "popups/ResultPopups.h"

#include "popups/GameClearPopUp.h"
#include "popups/GameOverPopUp.h"
#include "popups/NextDayPopUp.h"
#include "popups/SkinBoxPopUp.h"
#include "popups/SkinStoreUI.h"
#include "popups/TutorialPopUp.h"

namespace Orvane::ResultPopups {

void Build(Transform* parent) {
    GameOverPopUp::Create(parent);
    NextDayPopUp::Create(parent);
    GameClearPopUp::Create(parent);
    TutorialPopUp::Create(parent);
    SkinStoreUI::Create(parent);
    SkinGetPopUp::Create(parent);
}

} // namespace Orvane::ResultPopups
