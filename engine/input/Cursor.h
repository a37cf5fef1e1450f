#pragma once
// The pointer's look on screen, like Unity's Cursor: game code hides it, the
// window front end reads the flag and shows or hides the system cursor.

namespace engine {

class Cursor {
public:
    // Visible by default; kept per runtime. Without a running runtime, reads
    // true and changes are dropped.
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
