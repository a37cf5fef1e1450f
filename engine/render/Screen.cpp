#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
thread_local int gWidth = 1080;
thread_local int gHeight = 1920;
thread_local bool gFullScreen = false;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
bool Screen::fullScreen() { return gFullScreen; }

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; keep every aspect computation finite.
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

void Screen::SetFullScreenFlag(bool fullScreen) { gFullScreen = fullScreen; }

}  // namespace engine
