#pragma once
// 2D shapes on world objects for point queries: a box or a circle around the object's position
// plus an offset, turned and scaled with the object.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bramblewick {

class Collider2D : public Component {
public:
    Vector2 GetOffset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

private:
    Vector2 _offset;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 GetSize() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    bool OverlapPoint(Vector2 worldPoint) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    float GetRadius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    // The radius grows with the larger of the object's two scales.
    bool OverlapPoint(Vector2 worldPoint) const override;

private:
    float _radius = 0.5f;
};

}  // namespace bramblewick
