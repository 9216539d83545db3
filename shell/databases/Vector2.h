#pragma once

namespace bramblewick {

// A 2D offset in world units.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vector2&) const = default;
};

}  // namespace bramblewick
