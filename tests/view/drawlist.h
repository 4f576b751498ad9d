// Recorded draw calls as short lines that a table can hold: the picture by
// its file name, the source cell and the place, the text with its font.
#pragma once

#include <string>
#include <vector>

#include "tests/support/recordinggraphics.h"

// "image changjing.jpg (0, 0)", "part time.png src (26, 0, 26, 40) at (645, 328)",
// "quad specialcardnum.png src (..) to (x0, y0)..(x3, y3)", "ex spot.png at (x, y) angle a",
// "text 宋体 16 #ffff00 \"1000\" at (x, y)" (the text as UTF-8), "fill (0, 0, 1280, 720) rgba(0, 0, 0, 200)".
std::string Describe(const DrawCall& call);
// Every call but clip areas and colour changes, in order.
std::vector<std::string> Describe(const RecordingGraphics& graphics);
// The lines that begin with prefix.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix);
