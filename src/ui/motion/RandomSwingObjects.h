#pragma once
// Idle swings between configured bounds, from being shown until being hidden: an image's colour,
// an object's rotation or its scale. Each showing draws fresh random values. Configure them on an
// inactive object, then show it.
#include <vector>

#include "core/CommonBehaviour.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class Image;

// Swings the image on its object between its colour when shown and one random colour within the
// bounds, back and forth.
class RandomColorObject : public CommonBehaviour {
public:
    float _minColorTime = 1;
    float _maxColorTime = 1;
    Color _minColor = Color::White();
    Color _maxColor = Color::Black();
    std::vector<Ease> _aniTweenType;

    Color SetColor() const { return _setColor; }
    Tweener ColorTween() const { return _colorTween; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Build();
    void Play();

    bool _isActive = false;
    bool _isColor = false;
    Tweener _colorTween;
    Ref<Image> _tartgetImg;
    Color _setColor;
};

// Swings the local rotation between its rotation when shown and a random one between the bounds.
class RandomRotationObject : public CommonBehaviour {
public:
    float _minRotationTime = 1;
    float _maxRotationTime = 1;
    Vector3 _minRotation;
    Vector3 _maxRotation;
    std::vector<Ease> _aniTweenType;

    Tweener RotationTween() const { return _rotationTween; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Build();
    void Play();

    bool _isActive = false;
    bool _isRotation = false;
    Tweener _rotationTween;
};

// Scales to one random size between the bounds after another.
class RandomScaleObject : public CommonBehaviour {
public:
    float _minScaleTime = 1;
    float _maxScaleTime = 1;
    Vector3 _minScale{1, 1, 1};
    Vector3 _maxScale{1, 1, 1};
    std::vector<Ease> _aniTweenType;

    bool IsScale() const { return _isScale; }
    Tweener ScaleTween() const { return _scaleTween; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void StartScale();
    void ScaleDone();

    bool _isActive = false;
    bool _isScale = false;
    Tweener _scaleTween;
};

// Spins endlessly about z, one turn per _rotationTime (a loading mark).
class SimpleRotationObject2D : public CommonBehaviour {
public:
    float _rotationTime = 0.5f;

    Tweener RotationTween() const { return _rotationTween; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Build();
    void Play();

    bool _isActive = false;
    bool _isRotation = false;
    Tweener _rotationTween;
};

} // namespace Orvane
