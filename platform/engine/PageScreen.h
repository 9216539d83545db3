#pragma once
// What the web page around the game hears from its screen. A desktop window has no page, so this
// does nothing there (PageScreen.cpp); the browser build's body is platform/web/PageScreenWeb.cpp.
namespace bramblewick::page_screen {

// A frame was drawn and presented. In the page the first one sets the performance mark
// "bramblewick-first-frame", so that the time from opening the page to its first picture can be
// read from the page.
void FramePresented();

}  // namespace bramblewick::page_screen
