#pragma once
// Frames the player's runner and the owl together. It follows the runner like the follow camera
// it takes its target from, but pulls back and tilts so that the owl's head always stays fully on
// screen below the HUD's top row, and the runner's feet (with its marker) stay above the run
// button. Also gives the shot's shake and the close look at the player's fall.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Orvane {

class Camera;
class FollowCamera;
class RectTransform;
class TaggerController;
class Transform;

class FieldCamera : public Component {
public:
    void Setup(FollowCamera* follow, Camera* camera, TaggerController* tagger, Vector3 offset, Vector3 lookAhead);

    // Screen rows (pixels from the bottom) the framing keeps clear: the owl's head stays below
    // `HeadLimit`, the runner's feet above `FeetLimit`. Taken from the HUD every frame.
    float HeadLimit() const { return _headLimit; }
    float FeetLimit() const { return _feetLimit; }
    // The owl's head as points in the world (corners of its shown model's bounds).
    void HeadPoints(std::vector<Vector3>& out) const;

    // A short shake (a shot nearby); amplitude in world units.
    void Shake(float amplitude, float seconds);
    // Closer in on the runner (the player is caught: the fall must be seen); the owl's head is let
    // out of the frame meanwhile.
    void Focus(bool on) { _focus = on; }
    bool Focused() const { return _focus; }

    // Frames at once, without easing (a new target, a new day).
    void Snap();
    void LateUpdate() override;

private:
    void UpdateLimits(int width, int height);
    // Where the nearest computer runners behind `player` stand, to be kept in view when it is cheap.
    void PackPoints(Vector3 player, std::vector<Vector3>& out) const;
    // Places the camera for the runner; `ease` is the share of the way covered now (1 jumps).
    void Frame(float ease);

    Ref<FollowCamera> _follow;
    Ref<Camera> _camera;
    Ref<TaggerController> _tagger;
    Ref<Transform> _framed;  // the runner framed last; a new one is framed at once
    Vector3 _offset{0, 8, -10};
    Vector3 _lookAhead{0, 2.5f, 6};
    float _back = 10;       // current distance behind the runner
    float _pitchTarget = 0;  // eased preferred elevation of the view
    bool _snapped = false;
    bool _focus = false;
    float _focusBlend = 0;
    // The owl head's corners, kept between frames so that framing allocates nothing.
    std::vector<Vector3> _headPoints;
    float _headLimit = 0, _feetLimit = 0;
    std::vector<Vector3> _packScratch;
    float _shakeAmp = 0, _shakeTime = 0, _shakeLeft = 0;
};

} // namespace Orvane
