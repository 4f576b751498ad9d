// The drawing object that the frame passes to every draw: guichan's HGE
// graphics with the picture and text operations that the game draws with.
//
// The game's widgets receive a gcn::Graphics*. They reach the operations of
// this class through From(), which gives null (and logs once) for a drawing
// object of another kind:
//
//   VarnHgeGraphics* g = VarnHgeGraphics::From(pGraphics);
//   if (g == NULL) return;
//   g->drawImagePart(pImage, sx, sy, w, h, x, y);
//
// Text goes through VarnHgeFont::drawString, which calls drawFontString here.
// Every operation is virtual: the tests' recording drawing object derives from
// this class and records each call with its arguments instead of drawing.
//
// Positions are in the coordinates of the current clip area (the widget's own),
// as with guichan's operations. Pictures are gcn::HGEImage (VarnHgeImage is
// one); a null picture, one without pixels (it failed to load) or an empty part
// draws nothing. A source rectangle reaching outside the picture is cut to it:
// the image parts keep what is left where it would have been, a quad is
// covered by what is left.
#pragma once

#include <guichan/hge/hgegraphics.hpp>
#include <string>

class VarnHgeFont;

namespace gcn {
class HGEImage;
}

class VarnHgeGraphics : public gcn::HGEGraphics {
 public:
  VarnHgeGraphics();
  ~VarnHgeGraphics() override;

  // The drawing object behind a guichan drawing object; null for null or another kind.
  static VarnHgeGraphics* From(gcn::Graphics* graphics);

  // guichan's: the part of the picture with its top-left corner at (dstX, dstY); the hot spot
  // plays no part.
  void drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height) override;
  // The whole picture, its top-left corner at (dstX, dstY).
  void drawImage(const gcn::Image* image, int dstX, int dstY) override;

  // The part (srcX, srcY, width, height) with the picture's hot spot at (x, y): its top-left
  // corner lands at (x - hot spot x, y - hot spot y).
  virtual void drawImagePart(const gcn::Image* image, int srcX, int srcY, int width, int height, float x, float y);
  // The part stretched onto the corners quad: top-left, top-right, bottom-right, bottom-left,
  // each x then y.
  virtual void drawImageQuad(const gcn::Image* image, int srcX, int srcY, int width, int height, const float quad[8]);
  // The whole picture turned by angle radians (clockwise on the screen) and scaled about its hot
  // spot, which lands at (x, y).
  virtual void drawImageEx(const gcn::Image* image, float x, float y, float angle, float scaleX, float scaleY);
  // GBK text in the font's face, size and colour at (x, y), the top of its first line, aligned by
  // align: 0 left edge at x, 1 centred on x, 2 right edge at x.
  virtual void drawFontString(const VarnHgeFont& font, const std::string& text, int x, int y, int align);

  // With clip false the area only moves the origin: the child draws in its own coordinates and
  // is clipped by the enclosing area alone.
  bool pushClipArea(gcn::Rectangle area, bool clip = true) override;
  void popClipArea() override;

 private:
  // The picture as the engine's, or null (logged once for a picture of another kind).
  static const gcn::HGEImage* EngineImage(const gcn::Image* image);
  // Where the current clip area's origin is on the screen; false when nothing may be drawn.
  bool Origin(float* x, float* y) const;
  void ApplyTop();
};
