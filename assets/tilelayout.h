// Where the tile widgets put tile faces: the face quads of the rows and
// melds, as offsets from the widget anchors. The body strips are drawn to fit
// them, and the contact sheet lays tiles out with them.
#pragma once

#include "assets/canvas.h"

// Face quads of the row laid open at the top seat: x of the four corners per
// slot (top edge at +3, bottom edge at +23), relative to the row's anchor.
inline constexpr float kTopRow[14][4] = {
    {16, 45, 40, 10},     {47, 75, 71, 42},     {78, 106, 103, 74},   {109, 138, 136, 106}, {141, 169, 168, 139},
    {172, 200, 200, 171}, {202, 232, 233, 202}, {234, 263, 264, 234}, {265, 294, 296, 266}, {296, 327, 329, 297},
    {329, 358, 361, 331}, {358, 390, 393, 361}, {390, 420, 425, 393}, {420, 452, 457, 424}};

// Face quads of the near melds, per meld slot and position 0, 1, 2: the four
// corners relative to the meld's anchor.
inline constexpr float kNearMeld[4][3][4][2] = {{{{54, 8}, {101, 8}, {89, 50}, {41, 50}},
                                                 {{109, 8}, {159, 8}, {149, 50}, {98, 50}},
                                                 {{168, 8}, {216, 8}, {208, 50}, {158, 50}}},
                                                {{{47, 8}, {97, 8}, {89, 50}, {39, 50}},
                                                 {{101, 8}, {152, 8}, {148, 50}, {96, 50}},
                                                 {{161, 8}, {209, 8}, {206, 50}, {158, 50}}},
                                                {{{30, 8}, {80, 8}, {80, 50}, {29, 50}},
                                                 {{88, 8}, {137, 8}, {139, 50}, {88, 50}},
                                                 {{147, 8}, {195, 8}, {197, 50}, {147, 50}}},
                                                {{{24, 8}, {74, 8}, {79, 50}, {27, 50}},
                                                 {{81, 8}, {133, 8}, {140, 50}, {87, 50}},
                                                 {{141, 8}, {189, 8}, {198, 50}, {148, 50}}}};

// Face quads of the far melds, per meld slot and position 0, 1, 2 and the
// tile on top: the four corners relative to the meld's anchor.
inline constexpr float kFarMeld[4][4][4][2] = {{{{8, 4}, {37, 4}, {41, 23}, {10, 23}},
                                                {{39, 4}, {70, 4}, {74, 23}, {42, 23}},
                                                {{71, 4}, {102, 4}, {106, 23}, {75, 23}},
                                                {{41, -17}, {67, -17}, {72, 3}, {44, 3}}},
                                               {{{10, 4}, {38, 4}, {39, 23}, {11, 23}},
                                                {{42, 4}, {72, 4}, {74, 23}, {43, 23}},
                                                {{74, 4}, {104, 4}, {107, 23}, {76, 23}},
                                                {{42, -17}, {71, -17}, {73, 3}, {43, 3}}},
                                               {{{11, 4}, {40, 4}, {40, 23}, {11, 23}},
                                                {{43, 4}, {75, 4}, {75, 23}, {42, 23}},
                                                {{76.5f, 4}, {106.5f, 4}, {107, 23}, {77, 23}},
                                                {{44, -17}, {74, -17}, {75, 3}, {44, 3}}},
                                               {{{15, 4}, {43, 4}, {40, 23}, {11, 23}},
                                                {{44, 4}, {77, 4}, {75, 23}, {42, 23}},
                                                {{78, 4}, {109, 4}, {107, 23}, {76, 23}},
                                                {{47, -17}, {76, -17}, {74, 3}, {44, 3}}}};

// The near melds' tile on top, per meld slot.
inline constexpr float kNearMeldTop[4][4][2] = {{{104, -28}, {160, -28}, {150, 13}, {93, 13}},
                                                {{96, -28}, {153, -28}, {149, 13}, {90, 13}},
                                                {{84, -28}, {141, -28}, {143, 13}, {84, 13}},
                                                {{80, -28}, {135, -28}, {143, 13}, {86, 13}}};

// Face quad of a discard in table row `row` (0 the outer row) and column `col`
// (0 to 12), with (x, y) the point the discard widget draws that tile at.
inline Quad DiscardFaceQuad(bool nearSeat, int row, int col, float x, float y) {
  if (nearSeat) {
    const float b = row == 0 ? 40.f : 38.f;
    if (col <= 6)
      return {Pt{x + 36 - 1.5f * col, y + 5}, Pt{x + 80 - 1.5f * col, y + 5}, Pt{x + 72, y + b}, Pt{x + 27, y + b}};
    return {Pt{x + 25 - 1.5f * (col - 7), y + 5}, Pt{x + 68 - 1.5f * (col - 7), y + 5}, Pt{x + 69, y + b},
            Pt{x + 27, y + b}};
  }
  const float t = row == 0 ? 5.f : 6.f, d = row == 0 ? 2.f : 0.f;
  if (col <= 6)
    return {Pt{x + 17 + 1.3f * col, y + t}, Pt{x + 53 + 1.3f * col - d, y + t}, Pt{x + 61 - d, y + 30},
            Pt{x + 23, y + 30}};
  return {Pt{x + 25 + 1.3f * (col - 7) + d, y + t}, Pt{x + 61 + 1.3f * (col - 7), y + t}, Pt{x + 61, y + 30},
          Pt{x + 25 + d, y + 30}};
}
