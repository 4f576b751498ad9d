// A width and height in pixels.
#pragma once

#include "platform/win/wintypes.h"

// Gives SIZE a zero default and comparison by value; sizes are equal only when both cx and cy
// match.
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}

  bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const { return !(*this == size); }
};
