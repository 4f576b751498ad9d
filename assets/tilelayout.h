// The tile widgets' face quads (widgets/tilefacequads.h) as the canvas's
// quads: the body strips are drawn to fit them, and the contact sheet lays
// tiles out with them.
#pragma once

#include "assets/canvas.h"
#include "widgets/tilefacequads.h"

// Four corners of the widgets' tables, x then y each.
inline Quad QuadOf(const float v[8]) { return {Pt{v[0], v[1]}, Pt{v[2], v[3]}, Pt{v[4], v[5]}, Pt{v[6], v[7]}}; }

// The face quad of a discard in table row `row` (0 the outer row) and column
// `col` (0 to 12), with (x, y) the point the discard widget draws that tile at.
inline Quad DiscardFace(bool nearSeat, int row, int col, float x, float y) {
  float v[8];
  DiscardFaceQuad(nearSeat, row, col, x, y, v);
  return QuadOf(v);
}
