// The page's side of platform/engine/PageScreen.h.
#include <emscripten.h>

#include "platform/engine/PageScreen.h"

namespace bramblewick::page_screen {

// The flag is set before the mark is tried, so a page without performance.mark is asked once and
// later frames return at once.
void FramePresented() {
    static bool marked = false;
    if (marked) return;
    marked = true;
    EM_ASM({
        if (typeof performance != 'undefined' && performance.mark) performance.mark('bramblewick-first-frame');
    });
}

}  // namespace bramblewick::page_screen
