// The desktop has no page around its window to tell (see PageScreen.h).
#include "platform/engine/PageScreen.h"

namespace bramblewick::page_screen {

void FramePresented() {}

}  // namespace bramblewick::page_screen
