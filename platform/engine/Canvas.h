#pragma once
// The root of a screen-space UI tree. Its rectangle is the whole screen (in screen units, so a
// canvas object's world position is its screen point). Canvases draw after the world, in
// ascending sorting order; inside a canvas, objects draw in tree order, children over parents.
#include "platform/engine/Component.h"

namespace bramblewick {

class Canvas : public Component {
public:
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Places the canvas object over the whole screen (done on Awake and before every draw).
    void FitToScreen();

protected:
    void Awake() override { FitToScreen(); }

private:
    int _sortingOrder = 0;
};

}  // namespace bramblewick
