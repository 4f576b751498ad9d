// The program's own resources: the window icon (128) and the pointing-hand
// cursor (129), as pictures that the window layer turns into the real icon
// and cursor of its window.
#pragma once

#include <cstdint>
#include <vector>

// A picture of a resource: width x height pixels, row by row from the top,
// each 0xAARRGGBB (alpha 0 transparent); the hot spot is where a cursor
// points (0, 0 for an icon).
struct WinResourceImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> argb;
};

// Resource ids of the program.
enum : unsigned { kWinIconResource = 128, kWinHandCursorResource = 129 };

// The icon: a 32 x 32 tile with a red mark.
const WinResourceImage& WinIconImage();

// The cursor: a 32 x 32 pointing hand, black outline and white fill, the hot
// spot at the fingertip (6, 0).
const WinResourceImage& WinHandCursorImage();
