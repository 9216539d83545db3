#pragma once
// The orthographic camera of the world: it looks at its object's position and shows
// `orthographicSize` world units from the centre to the top of the screen. Screen points are in
// screen units (origin bottom left, y up).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bramblewick {

class World;

class Camera : public Component {
public:
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0.0f ? size : 0.01f; }
    Color GetBackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    // The main camera is the first active one with this flag.
    bool IsMain() const { return _isMain; }
    void SetMain(bool isMain) { _isMain = isMain; }

    // Screen units per world unit.
    float GetScreenUnitsPerWorldUnit() const;
    // The z of the result is the camera's z plus the screen point's z.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // The z of the result is the world point's distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

protected:
    // The world knows its cameras while they are awake.
    void Awake() override;
    void OnDestroy() override;

private:
    float _orthographicSize = 5.0f;
    Color _backgroundColor = Color::FromBytes(40, 60, 40);
    bool _isMain = true;
    World* _world = nullptr;
};

}  // namespace bramblewick
