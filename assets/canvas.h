// An RGBA picture in memory with the few anti-aliased drawing operations the
// asset generator needs, and PNG/JPG output through SDL2_image.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FontBook;

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Colour helpers: scaled brightness (alpha kept) and a mix of two colours.
Rgba Shade(Rgba c, float f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, uint8_t a);

struct Pt {
  float x = 0, y = 0;
};

// Corners top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<Pt, 4>;

Quad RectQuad(float x, float y, float w, float h);
Quad OffsetQuad(const Quad& q, float dx, float dy);

enum class Align { kLeft, kCentre, kRight };

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }
  Rgba at(int x, int y) const;

  // Blends c with coverage cov (0..1) over the pixel; outside pixels are ignored.
  void blend(int x, int y, Rgba c, float cov = 1.f);

  void fillRect(float x, float y, float w, float h, Rgba c);
  // Vertical gradient from top colour to bottom colour.
  void fillRectV(float x, float y, float w, float h, Rgba top, Rgba bottom);
  void fillRoundRect(float x, float y, float w, float h, float r, Rgba c);
  // Round rectangle with a vertical gradient.
  void fillRoundRectV(float x, float y, float w, float h, float r, Rgba top, Rgba bottom);
  void strokeRoundRect(float x, float y, float w, float h, float r, float width, Rgba c);
  void fillCircle(float cx, float cy, float r, Rgba c);
  void strokeCircle(float cx, float cy, float r, float width, Rgba c);
  void line(float x0, float y0, float x1, float y1, float width, Rgba c);
  // Any simple polygon, 4 x 4 samples per pixel.
  void fillPolygon(const std::vector<Pt>& pts, Rgba c);
  void fillQuad(const Quad& q, Rgba c) { fillPolygon({q[0], q[1], q[2], q[3]}, c); }

  // Whole picture (or its part sx, sy, sw, sh) over this one at (dx, dy).
  void blit(const Canvas& src, int dx, int dy, float alpha = 1.f);
  void blitPart(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy);
  // The part of src mapped onto a quad as two affine triangles (corners 0-1-2
  // and 0-2-3), the way a textured four-corner draw does it.
  void blitQuad(const Canvas& src, float sx, float sy, float sw, float sh, const Quad& q);
  // Bilinear scaling of the whole source onto the rectangle.
  void blitScaled(const Canvas& src, float dx, float dy, float dw, float dh, float alpha = 1.f);
  // Rotated by angle (radians) and scaled about the source centre, centre placed at (cx, cy).
  void blitRotated(const Canvas& src, float cx, float cy, float angle, float scale, float alpha = 1.f);

  // UTF-8 text; y is the top of the line box. An outline of outlinePx pixels
  // in the outline colour is drawn first when outlinePx > 0. Returns the width.
  int text(FontBook& fonts, int face, int size, const char* utf8, float x, float y, Rgba c, Align align = Align::kLeft,
           int outlinePx = 0, Rgba outline = {0, 0, 0, 255}, bool bold = false);
  // Text centred in the box, both ways.
  void textIn(FontBook& fonts, int face, int size, const char* utf8, float x, float y, float w, float h, Rgba c,
              int outlinePx = 0, Rgba outline = {0, 0, 0, 255}, bool bold = false);

  // Writes the picture, creating the folders on the way; false with a message on failure.
  bool savePng(const std::string& path) const;
  bool saveJpg(const std::string& path, int quality) const;
  bool loadPng(const std::string& path);

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> px_;  // RGBA, straight alpha, row by row
};
