#pragma once
#include <string_view>
#include <vector>

#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

// How one sound effect is made and how loud it ends up.
struct EffectRecipe {
    std::string_view name;  // the clip name the game plays it by
    std::string_view use;   // where the game plays it
    double peakDb;          // loudest sample after finishing; frequent sounds sit lower
    double maxSeconds;      // longer renders are cut with a fade
    MonoBuffer (*render)();
};

// Every effect of the game, in a fixed order.
const std::vector<EffectRecipe>& EffectRecipes();

// Renders a recipe and finishes it: the silent tail trimmed, clean fades at both ends, the peak
// brought to the recipe's level, never beyond -1 dBFS.
MonoBuffer RenderEffect(const EffectRecipe& recipe);

} // namespace bramblewick
