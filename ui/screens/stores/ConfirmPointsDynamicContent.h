#pragma once
// The middle block of the points purchase confirmation: the hard currency paid and the points
// received, read from the confirmation's data map ("HC", "SC").
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/popups/DynamicPopupContent.h"

namespace bramblewick {

class ConfirmPointsDynamicContent : public DynamicPopupContent {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/DynamicContent/ConfirmPointsDynamicContent";

    void Show() override;

    Ref<Text> _amountHCText;
    Ref<Text> _amountSCText;
};

// The same for skill points ("HC", "SP").
class ConfirmSkillPointsDynamicContent : public DynamicPopupContent {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/DynamicContent/ConfirmSkillPointsDynamicContent";

    void Show() override;

    Ref<Text> _amountHCText;
    Ref<Text> _amountSPText;
};

}  // namespace bramblewick
