#pragma once
// Small layout helpers for the screen templates: rectangles on the 1080x1920 canvas, pictures,
// localized labels and buttons, in the look shared by every screen.
#include <functional>
#include <string>
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace bramblewick::ui_layout {

inline constexpr Color INK{0.30f, 0.18f, 0.09f, 1.0f};       // dark brown text on parchment
inline constexpr Color CREAM{1.0f, 0.97f, 0.88f, 1.0f};      // light text on wood and buttons
inline constexpr Color OUTLINE{0.22f, 0.12f, 0.06f, 1.0f};  // the thick outline of the art

inline constexpr Vector2 CENTER{0.5f, 0.5f};
inline constexpr Vector2 TOP{0.5f, 1.0f};

// A child with a rectangle anchored at one point of its parent.
GameObject& Node(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector2 pivot = CENTER);
// A child that fills its parent.
GameObject& Fill(GameObject& parent, const std::string& name);
// The root's own rectangle, filling the canvas.
RectTransform& FillRoot(GameObject& root);

Image& Picture(GameObject& object, const std::string& path, float slice = 0.0f);
// How far a label may shrink to fit its box (a share of its font size): translations and values
// differ in length, and a smaller text is better than one that runs out of its box.
inline constexpr float MIN_FIT_SHARE = 0.5f;

// A localized label; an empty key leaves the text to code. It shrinks to fit its box, down to
// MIN_FIT_SHARE of its size.
Text& Label(GameObject& parent, const std::string& name, const std::string& key, Vector2 position, Vector2 size,
            float fontSize, Color color, Text::Anchor alignment = Text::Anchor::MiddleCenter, float outline = 0.0f);

struct ButtonStyle {
    std::string sprite = "Images/UI/button_green";
    float slice = 48.0f;
    std::string icon;        // optional picture at the left
    std::string labelKey;    // optional localized label
    float fontSize = 52.0f;
    Color labelColor = CREAM;
};
Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   const ButtonStyle& style, std::function<void()> onClick);

// The parchment panel with its wooden ribbon title, centred on the canvas.
GameObject& Panel(GameObject& parent, Vector2 position, Vector2 size, const std::string& titleKey);

}  // namespace bramblewick::ui_layout
