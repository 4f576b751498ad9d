// A drawing object for tests: it draws nothing and records every call with
// its arguments, so that a test can assert exactly what a widget drew. It is a
// VarnHgeGraphics, so the widgets' picture and text operations reach it too.
#pragma once

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/rectangle.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gameframe/varnhgegraphics.h"

class VarnHgeFont;

namespace gcn {
// guichan's rectangle has no comparison of its own; found by argument lookup.
inline bool operator==(const Rectangle& a, const Rectangle& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Lets test failures print rectangles.
inline void PrintTo(const Rectangle& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace gcn

struct DrawCall {
  enum Kind {
    kSetColor,
    kFillRect,
    kDrawRect,
    kLine,
    kPoint,
    kImage,  // guichan's image draw (also the whole picture)
    kText,   // guichan's text draw
    kPushClip,
    kPopClip,
    kImagePart,   // image part at a float point (hot spot)
    kImageQuad,   // image part onto four corners
    kImageEx,     // whole picture turned and scaled
    kFontString,  // text of a VarnHgeFont
  };

  Kind kind;
  gcn::Rectangle rect;                 // fill, rectangle, clip area, kImage destination (x, y, w, h)
  gcn::Color color;                    // the colour in force for the call; kFontString: the font's colour
  bool clip = true;                    // kPushClip: the clip flag
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines and points; kImage source and kFontString position in x1, y1
  const gcn::Image* image = nullptr;
  std::string text;                         // kText, kFontString (GBK)
  gcn::Rectangle source;                    // kImagePart, kImageQuad: the source rectangle
  float fx = 0, fy = 0;                     // kImagePart, kImageEx: the point
  float hotX = 0, hotY = 0;                 // kImagePart: the picture's hot spot then (a VarnHgeImage's)
  float quad[8] = {};                       // kImageQuad: top-left, top-right, bottom-right, bottom-left, x then y
  float angle = 0, scaleX = 0, scaleY = 0;  // kImageEx
  const VarnHgeFont* font = nullptr;        // kFontString
  int align = 0;                            // kFontString
  int originX = 0, originY = 0;             // the current clip area's origin on the screen when the call was made
};

class RecordingGraphics : public VarnHgeGraphics {
 public:
  std::vector<DrawCall> calls;

  // The calls of one kind, in order.
  std::vector<DrawCall> Of(DrawCall::Kind kind) const;
  void Clear() { calls.clear(); }

  void _beginDraw() override;
  void _endDraw() override;
  bool pushClipArea(gcn::Rectangle area, bool clip = true) override;
  void popClipArea() override;
  void drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height) override;
  using VarnHgeGraphics::drawImage;
  void drawPoint(int x, int y) override;
  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawRectangle(const gcn::Rectangle& rectangle) override;
  void fillRectangle(const gcn::Rectangle& rectangle) override;
  void setColor(const gcn::Color& color) override;
  void drawText(const std::string& text, int x, int y, Alignment alignment = LEFT) override;

  void drawImagePart(const gcn::Image* image, int srcX, int srcY, int width, int height, float x, float y) override;
  void drawImageQuad(const gcn::Image* image, int srcX, int srcY, int width, int height, const float quad[8]) override;
  void drawImageEx(const gcn::Image* image, float x, float y, float angle, float scaleX, float scaleY) override;
  void drawFontString(const VarnHgeFont& font, const std::string& text, int x, int y, int align) override;

 private:
  DrawCall Make(DrawCall::Kind kind) const;
};
