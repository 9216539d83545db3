/*
 * Places a cloud at a random x with a random speed and opacity, then moves it right on every
 * Update until it wraps to the left.
 */
#include "board/CloudAnimationController.h"

#include <random>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"

namespace bramblewick {

namespace {
float RandomRange(float min, float max) {
    static std::mt19937 generator{std::random_device{}()};
    // An empty or reversed range gives min, since the distribution requires min not to exceed max.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(generator);
}
}  // namespace

void CloudAnimationController::Start() {
    GameObject& cloud = GetGameObject();
    Vector3 position = cloud.GetLocalPosition();
    _initialYPos = position.y;
    position.y += _randomYPosVariation;
    position.x = RandomRange(_minPosX, _maxPosX);
    cloud.SetLocalPosition(position);
    _currentSpeed = RandomRange(_minSpeed, _maxSpeed);
    const float alpha = RandomRange(0.5f, 1.0f);
    // A cloud is a world sprite or a canvas picture.
    if (auto* sprite = cloud.GetComponent<SpriteRenderer>()) {
        Color color = sprite->GetColor();
        color.a = alpha;
        sprite->SetColor(color);
    }
    if (auto* graphic = cloud.GetComponent<Graphic>()) graphic->SetAlpha(alpha);
}

void CloudAnimationController::Update() {
    GameObject& cloud = GetGameObject();
    Vector3 position = cloud.GetLocalPosition();
    // The speed is a distance per Update: at speed 1 a cloud restarted at -14 reaches 25 on the
    // 39th update and wraps.
    position.x += _currentSpeed;
    if (position.x >= WRAP_AT_X) position.x = RESTART_X;
    cloud.SetLocalPosition(position);
}

}  // namespace bramblewick
