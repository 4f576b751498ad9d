// Where the tile widgets put the faces of lying tiles, as offsets from a
// widget's anchor, and where the bodies under them stand: the top open row,
// the melds and the discards. Data only, so that the asset generator draws the
// tile bodies of its strips to fit the same quads. A quad is four corners,
// top-left, top-right, bottom-right, bottom-left, each x then y.
#pragma once

// The open row at the top seat: x of the four corners per slot; the top edge
// lies kTopRowFaceTop below the row's anchor, the bottom edge kTopRowFaceBottom.
inline constexpr float kTopRowFaceTop = 3;
inline constexpr float kTopRowFaceBottom = 23;
inline constexpr float kTopRowFaceX[14][4] = {
    {16, 45, 40, 10},     {47, 75, 71, 42},     {78, 106, 103, 74},   {109, 138, 136, 106}, {141, 169, 168, 139},
    {172, 200, 200, 171}, {202, 232, 233, 202}, {234, 263, 264, 234}, {265, 294, 296, 266}, {296, 327, 329, 297},
    {329, 358, 361, 331}, {358, 390, 393, 361}, {390, 420, 425, 393}, {420, 452, 457, 424}};
// The top row's bodies stand this many pixels apart, slot 0 at the anchor.
inline constexpr int kTopRowStep = 32;

// The melds, per meld slot (0 to 3): positions 0, 1, 2 from left to right on
// the screen, then the tile laid on top of a kong.
inline constexpr float kNearMeldFaces[4][4][8] = {
    {{54, 8, 101, 8, 89, 50, 41, 50},
     {109, 8, 159, 8, 149, 50, 98, 50},
     {168, 8, 216, 8, 208, 50, 158, 50},
     {104, -28, 160, -28, 150, 13, 93, 13}},
    {{47, 8, 97, 8, 89, 50, 39, 50},
     {101, 8, 152, 8, 148, 50, 96, 50},
     {161, 8, 209, 8, 206, 50, 158, 50},
     {96, -28, 153, -28, 149, 13, 90, 13}},
    {{30, 8, 80, 8, 80, 50, 29, 50},
     {88, 8, 137, 8, 139, 50, 88, 50},
     {147, 8, 195, 8, 197, 50, 147, 50},
     {84, -28, 141, -28, 143, 13, 84, 13}},
    {{24, 8, 74, 8, 79, 50, 27, 50},
     {81, 8, 133, 8, 140, 50, 87, 50},
     {141, 8, 189, 8, 198, 50, 148, 50},
     {80, -28, 135, -28, 143, 13, 86, 13}},
};
// x of the body of a near meld's tile at position 0 to 2, from the anchor.
inline constexpr int NearMeldBodyX(int slot, int pos) { return 60 * pos + (slot <= 1 ? 10 : 0); }

inline constexpr float kFarMeldFaces[4][4][8] = {
    {{8, 4, 37, 4, 41, 23, 10, 23},
     {39, 4, 70, 4, 74, 23, 42, 23},
     {71, 4, 102, 4, 106, 23, 75, 23},
     {41, -17, 67, -17, 72, 3, 44, 3}},
    {{10, 4, 38, 4, 39, 23, 11, 23},
     {42, 4, 72, 4, 74, 23, 43, 23},
     {74, 4, 104, 4, 107, 23, 76, 23},
     {42, -17, 71, -17, 73, 3, 43, 3}},
    {{11, 4, 40, 4, 40, 23, 11, 23},
     {43, 4, 75, 4, 75, 23, 42, 23},
     {76.5f, 4, 106.5f, 4, 107, 23, 77, 23},
     {44, -17, 74, -17, 75, 3, 44, 3}},
    {{15, 4, 43, 4, 40, 23, 11, 23},
     {44, 4, 77, 4, 75, 23, 42, 23},
     {78, 4, 109, 4, 107, 23, 76, 23},
     {47, -17, 76, -17, 74, 3, 44, 3}},
};

// The face of a discard in table row `row` (0 the outer row) and column `col`
// (0 to 12) of the near or the far seat, with (x, y) the point the discard
// widget places that tile at; its body stands kDiscardBodyShift to the right of
// that point. The faces lean toward the middle column.
inline constexpr int kDiscardBodyShift = 9;
inline void DiscardFaceQuad(bool bNearSeat, int row, int col, float x, float y, float quad[8]) {
  if (bNearSeat) {
    const float b = row == 0 ? 40.0f : 38.0f;
    if (col <= 6) {
      const float fLean = 1.5f * col;
      const float v[8] = {x + 36 - fLean, y + 5, x + 80 - fLean, y + 5, x + 72, y + b, x + 27, y + b};
      for (int i = 0; i < 8; ++i) quad[i] = v[i];
    } else {
      const float fLean = 1.5f * (col - 7);
      const float v[8] = {x + 25 - fLean, y + 5, x + 68 - fLean, y + 5, x + 69, y + b, x + 27, y + b};
      for (int i = 0; i < 8; ++i) quad[i] = v[i];
    }
    return;
  }
  const float t = row == 0 ? 5.0f : 6.0f;
  const float d = row == 0 ? 2.0f : 0.0f;
  if (col <= 6) {
    const float fLean = 1.3f * col;
    const float v[8] = {x + 17 + fLean, y + t, x + 53 + fLean - d, y + t, x + 61 - d, y + 30, x + 23, y + 30};
    for (int i = 0; i < 8; ++i) quad[i] = v[i];
  } else {
    const float fLean = 1.3f * (col - 7);
    const float v[8] = {x + 25 + fLean + d, y + t, x + 61 + fLean, y + t, x + 61, y + 30, x + 25 + d, y + 30};
    for (int i = 0; i < 8; ++i) quad[i] = v[i];
  }
}
