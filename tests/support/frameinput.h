// The player's mouse and keyboard on the headless game frame: engine events
// pushed in, so that they reach the widgets through guichan's input as real
// ones do.
#pragma once

#include <string>

class GameFrameLoop;

// The pointer moves to (x, y) of the screen; one frame.
void FrameMouseMove(GameFrameLoop& loop, int x, int y, bool draw = false);
// A left click at (x, y): the pointer moves there and presses in one frame,
// releases in the next.
void FrameMouseClick(GameFrameLoop& loop, int x, int y, bool draw = false);
// A left press in one frame and its release in the next at (x, y), with no
// move before them.
void FrameMousePressRelease(GameFrameLoop& loop, int x, int y, bool draw = false);
// Types the text (printable ASCII) key by key, then Enter when `enter`, to the
// widget with the keyboard focus, as a keyboard does: with the engine's text
// input on, each key's character also comes as text. The widgets take one
// engine event a frame, so this runs a frame for each.
void FrameType(GameFrameLoop& loop, const std::string& text, bool enter);
