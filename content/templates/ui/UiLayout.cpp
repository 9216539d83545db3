/*
 * Builds the shared pieces of a screen as child objects under a given parent. Node, Fill and
 * FillRoot give an object its rectangle, Picture and Label put an image or a text on it, and
 * MakeButton and Panel combine these into finished widgets. Each helper returns a reference to
 * what it made, so the caller can go on adjusting it.
 */
#include "content/templates/ui/UiLayout.h"

#include "ui/popups/LocalizationComponent.h"
#include "ui/popups/UiUtils.h"

namespace bramblewick::ui_layout {

GameObject& Node(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector2 pivot) {
    GameObject& child = parent.AddChild(name);
    child.AddComponent<RectTransform>().Set(anchor, pivot, position, size);
    return child;
}

GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& child = parent.AddChild(name);
    child.AddComponent<RectTransform>().SetStretch();
    return child;
}

RectTransform& FillRoot(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetStretch();
    return rect;
}

// A slice above zero loads a sprite with fixed borders that can stretch to any rectangle. Zero,
// the default, loads a plain sprite that keeps its proportions and so may not cover the whole
// rectangle.
Image& Picture(GameObject& object, const std::string& path, float slice) {
    auto& image = object.AddComponent<Image>();
    if (slice > 0.0f) {
        image.SetSprite(UiUtils::LoadSlicedSprite(path, slice));
        image.SetType(Image::Type::Sliced);
    } else {
        image.SetSprite(UiUtils::LoadSprite2(path));
        image.SetPreserveAspect(true);
    }
    return image;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& key, Vector2 position, Vector2 size,
            float fontSize, Color color, Text::Anchor alignment, float outline) {
    GameObject& object = Node(parent, name, CENTER, position, size);
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetBestFit(fontSize * MIN_FIT_SHARE);
    text.SetColor(color);
    text.SetAlignment(alignment);
    // Labels take no pointer hits, so a label drawn over a button leaves the click to the button's
    // face.
    text.SetRaycastTarget(false);
    if (outline > 0.0f) text.SetOutline(outline, OUTLINE);
    // With an empty key no LocalizationComponent exists on the object, so code that fetches it
    // must have passed a key.
    if (!key.empty()) object.AddComponent<LocalizationComponent>().SetLocalizationKey(key);
    return text;
}

Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   const ButtonStyle& style, std::function<void()> onClick) {
    GameObject& object = Node(parent, name, anchor, position, size);
    Image& face = Picture(object, style.sprite, style.slice);
    // Picture turns aspect keeping on for an unsliced face; the face has to cover the whole
    // clickable rectangle, so it is turned off again.
    face.SetPreserveAspect(false);
    const float iconSize = size.y * 0.62f;
    constexpr float RIM = 20.0f;  // the face's edge, kept free of the label
    float labelLeft = -size.x / 2.0f + RIM;
    // With a label the icon moves to the left end, alone it sits in the middle. For a 420 by 130
    // button the icon is 80.6 wide at x = -134.6, so the label runs from -86.5 to 190.
    if (!style.icon.empty()) {
        const bool iconOnly = style.labelKey.empty();
        const float x = iconOnly ? 0.0f : -size.x / 2.0f + size.y * 0.58f;
        GameObject& icon = Node(object, "Icon", CENTER, {x, size.y * 0.04f}, {iconSize, iconSize});
        Picture(icon, style.icon).SetRaycastTarget(false);
        // The label starts clear of the icon.
        if (!iconOnly) labelLeft = x + iconSize / 2.0f + size.y * 0.06f;
    }
    if (!style.labelKey.empty()) {
        // Inside the button's face, clear of its rim and of the icon.
        const float labelRight = size.x / 2.0f - RIM;
        Label(object, "Label", style.labelKey, {(labelLeft + labelRight) / 2.0f, size.y * 0.04f},
              {labelRight - labelLeft, size.y * 0.8f}, style.fontSize, style.labelColor, Text::Anchor::MiddleCenter,
              style.labelColor == CREAM ? 3.0f : 0.0f);
    }
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    // An empty handler adds no listener, so the button can be made first and wired later.
    if (onClick) button.OnClick().AddListener(std::move(onClick));
    return button;
}

GameObject& Panel(GameObject& parent, Vector2 position, Vector2 size, const std::string& titleKey) {
    GameObject& panel = Node(parent, "Panel", CENTER, position, size);
    Picture(panel, "Images/UI/panel", 96.0f);
    if (!titleKey.empty()) {
        // As tall as the picture: its slices cover the whole height, so any stretch would show a seam.
        GameObject& ribbon = Node(panel, "Ribbon", TOP, {0.0f, 10.0f}, {size.x * 0.86f, 140.0f});
        Picture(ribbon, "Images/UI/ribbon", 70.0f).SetRaycastTarget(false);
        // A title stays on the ribbon's one line, smaller when a language needs more room.
        Label(ribbon, "Title", titleKey, {0.0f, 10.0f}, {size.x * 0.7f, 112.0f}, 62.0f, CREAM,
              Text::Anchor::MiddleCenter, 4.0f)
            .SetWrap(false);
    }
    return panel;
}

}  // namespace bramblewick::ui_layout
