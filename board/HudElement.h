#pragma once
// One value of the HUD band (level, points, points per second, skill points, gems): a text.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class Text;

class HudElement : public Component {
public:
    void SetValue(const std::string& value);
    // The text shown now (empty without a text component).
    std::string GetValue() const;

    Ref<Text> _valueText;
};

}  // namespace bramblewick
