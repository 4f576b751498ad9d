// Tile faces and tile bodies: the face sheets and the body strips that the tile
// widgets cut per slot, each cell drawn in the perspective of its place.
#pragma once

#include <string>

#include "assets/canvas.h"

class FontBook;

class TileArt {
 public:
  // Size of one face-sheet cell (the large show size).
  static constexpr int kFaceW = 61;
  static constexpr int kFaceH = 79;

  enum class Look { kFaceUp, kFaceDown, kMarked };

  explicit TileArt(FontBook& fonts) : fonts_(fonts) {}

  // Face of tile index 0..33 (suit * 9 + value - 1) into the cell at (x, y), transparent around the signs.
  void drawFace(Canvas& c, int index, int x, int y);
  // The 9 x 4 sheet of the 34 faces.
  Canvas faceSheet();
  // A tile body: the big side (face or back) as a quad, and the thickness as
  // the offset from that side to the opposite one. The visible sides of the
  // slab are shaded, the near part in the colour of the big side's layer.
  static void DrawBody(Canvas& c, const Quad& face, Pt depth, Look look);

  // Writes every tile picture under root; false when a file cannot be written.
  bool write(const std::string& root);

 private:
  void drawStick(Canvas& c, float cx, float cy, float w, float h, Rgba col);
  void drawDot(Canvas& c, float cx, float cy, float r, Rgba col);

  FontBook& fonts_;
};
