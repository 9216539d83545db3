#pragma once
// Point queries against the active 2D colliders of the world. All hits come nearest first: by
// world z ascending (the camera looks along +z), then the later object in tree order first (the
// one drawn on top). The first hit is the first of that list.
#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Math.h"

namespace bramblewick {

class Camera;
class World;

class Physics2D {
public:
    explicit Physics2D(World& world) : _world(world) {}

    Collider2D* OverlapPoint(Vector2 worldPoint) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint) const;
    // The same under a screen point, through the camera (a ray straight into the screen).
    Collider2D* GetRayIntersection(const Camera& camera, Vector2 screenPoint) const;
    std::vector<Collider2D*> GetRayIntersectionAll(const Camera& camera, Vector2 screenPoint) const;

private:
    World& _world;
};

}  // namespace bramblewick
