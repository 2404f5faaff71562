/*
 * Answers popup requests by calling straight back into GameController, looked up on each call;
 * without one, the day, loss and clear requests do nothing.
 */
#include "gameplay/FieldOnlyFlow.h"

#include "gameplay/GameController.h"
#include "gameplay/PlayerBot.h"

namespace Orvane {

void FieldOnlyFlow::OpenSkinBox(std::function<void()> done) {
    // GameController::GameReady puts its ready steps in this callback, so dropping it would stall
    // the start.
    if (done) done();
}

void FieldOnlyFlow::OpenNextDayPopUp() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // Hosted by the bot when one plays, as a popup's button would host it.
    if (PlayerBot* b = PlayerBot::Instance()) b->StartTask(gc->StartGame(), gc);
    else gc->StartTask(gc->StartGame());
}

void FieldOnlyFlow::OpenGameOverPopUp(int) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    PlayerBot* b = PlayerBot::Instance();
    // Continuing replays the same day, while GameReady starts over from day 1.
    if (b && b->ContinueAfterLoss()) gc->ContinueGame();
    else gc->GameReady();
}

void FieldOnlyFlow::OpenGameClearPopUp() {
    if (GameController* gc = GameController::Instance()) gc->GameReady();
}

} // namespace Orvane
