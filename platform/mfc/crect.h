// A rectangle in pixels: left and top inside, right and bottom just outside.
#pragma once

#include "platform/win/wintypes.h"

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }

  bool operator==(const RECT& rect) const {
    return left == rect.left && top == rect.top && right == rect.right && bottom == rect.bottom;
  }
  bool operator!=(const RECT& rect) const { return !(*this == rect); }
};
