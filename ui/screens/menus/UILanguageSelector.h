#pragma once
// A text with two renderings: the decorated one for Latin scripts and a plain one for the
// languages whose scripts the decorated font cannot draw.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class UILanguageSelector : public Component {
public:
    static constexpr float HIDDEN_Y = 10000.0f;

    static bool IsSpecialLanguage();
    void RefreshVisuals();

    Ref<GameObject> richTextObject;
    Ref<GameObject> regularTextObject;
    Ref<GameObject> regularTextObjectShadow;
    float richTextY = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override { RefreshVisuals(); }
};

}  // namespace bramblewick
