/*
 * Finds the colliders under a point by walking the whole object tree, then sorts them front to
 * back. The ray queries convert the screen point to world space and run the same point test, so
 * depth affects only the order of the hits.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"

namespace bramblewick {
namespace {

struct Hit {
    Collider2D* collider;
    float z;
    std::size_t order;
};

// Numbers objects parent first. The counter is shared by reference across all roots, and an
// inactive or destroyed object hides its whole subtree.
void Collect(GameObject& object, Vector2 point, std::vector<Hit>& hits, std::size_t& order) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (Collider2D* c : object.GetComponents<Collider2D>()) {
        if (c->IsEnabled() && c->OverlapPoint(point)) hits.push_back({c, object.GetPosition().z, order});
    }
    ++order;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) Collect(*object.GetChild(i), point, hits, order);
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) const {
    std::vector<Hit> hits;
    std::size_t order = 0;
    for (const auto& root : _world.GetAllRoots()) Collect(*root, worldPoint, hits, order);
    // Lower z comes first, and at equal z the object visited later. Colliders of one object tie,
    // so the stable sort keeps their component order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z) return a.z < b.z;
        return a.order > b.order;
    });
    std::vector<Collider2D*> result;
    result.reserve(hits.size());
    for (const Hit& h : hits) result.push_back(h.collider);
    return result;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) const {
    const auto all = OverlapPointAll(worldPoint);
    // The front of the sorted list is the topmost hit; with no hits the result is null.
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::GetRayIntersection(const Camera& camera, Vector2 screenPoint) const {
    return OverlapPoint(camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).XY());
}

std::vector<Collider2D*> Physics2D::GetRayIntersectionAll(const Camera& camera, Vector2 screenPoint) const {
    return OverlapPointAll(camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).XY());
}

}  // namespace bramblewick
