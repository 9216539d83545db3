#pragma once
// What the tutorial needs to know of an element view on the board, without knowing the board:
// where it stands on the screen and what it is. The board's element views implement it.
#include <cstdint>

#include "platform/math/Vector2.h"

namespace bramblewick {

class GameObject;
class MergeElementRuntime;

class ITutorialArenaElement {
public:
    virtual ~ITutorialArenaElement() = default;
    // Screen position (1080x1920 units, origin bottom left) of the view's centre.
    virtual Vector2 GetTutorialScreenPosition() const = 0;
    // The element's level; -1 while the view has no element.
    virtual int32_t GetTutorialElementLevel() const = 0;
    // True for a creature (not a booster), once it has hatched (idle or producing).
    virtual bool IsTutorialCreature() const = 0;
    virtual GameObject& GetTutorialObject() = 0;
    // Whether the view shows that element (an egg just bought, say).
    virtual bool ShowsTutorialElement(const MergeElementRuntime& element) const = 0;
};

}  // namespace bramblewick
