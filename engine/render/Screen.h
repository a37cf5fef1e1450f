#pragma once
// The size in pixels of what the game is drawn on: the window's drawable
// area, or the offscreen target's surface. Backends set it when they open
// and on every resize; headless runs keep the size they were started with.

namespace engine {

class Screen {
public:
    // 1080 x 1920 until a backend or the app says otherwise.
    static int width();
    static int height();
    static bool fullScreen();

    // Set by the window and offscreen backends (and by headless runs).
    static void SetSize(int width, int height);
    static void SetFullScreenFlag(bool fullScreen);
};

}  // namespace engine
