#pragma once
// What the web page around the game hears from its screen. A desktop window has no page, so
// these do nothing there; the browser build gives them bodies (platform/web/PageScreenWeb.cpp).
namespace bramblewick::page_screen {

#if defined(__EMSCRIPTEN__)
// A frame was drawn and presented. The first one sets the performance mark
// "bramblewick-first-frame", so that the time from opening the page to its first picture can be
// read from the page.
void FramePresented();
#else
inline void FramePresented() {}
#endif

}  // namespace bramblewick::page_screen
