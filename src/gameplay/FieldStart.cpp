/*
 * Forwards each start-up call unchanged to the static function of the same name on InGameField,
 * holding no state itself.
 */
#include "gameplay/FieldStart.h"

#include "gameplay/InGameField.h"

namespace Orvane {

void FieldStart::GameReady() { InGameField::GameReady(); }
void FieldStart::SetTutorialMode(bool on) { InGameField::SetTutorialMode(on); }
void FieldStart::SetRoundTime(int seconds) { InGameField::SetRoundTime(seconds); }
void FieldStart::SetSkinBoxOpenType(int type) { InGameField::SetSkinBoxOpenType(type); }

} // namespace Orvane
