#pragma once
// The owl totem that watches the field, built in code: a carved body, and two heads that turn on
// its neck. Turned away it looks drowsy (lids half down, ear tufts flat, beak shut); watching, it
// stares (eyes wide and lit, brows down, beak open, tufts up). Its parts that move with the warning
// and the snap of the turn are handed to the TaggerController.
namespace Orvane {

class Transform;
class TaggerController;

namespace OwlModel {
// The owl at `z` on the field's axis, facing the field, with its TaggerController.
TaggerController* Build(Transform* parent, float z);
} // namespace OwlModel

} // namespace Orvane
