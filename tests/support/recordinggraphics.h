// A drawing object for tests: it draws nothing and records every call with
// its arguments, so that a test can assert exactly what a widget drew.
#pragma once

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/rectangle.hpp>

#include <ostream>
#include <string>
#include <vector>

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
  enum Kind { kSetColor, kFillRect, kDrawRect, kLine, kPoint, kImage, kText, kPushClip, kPopClip };

  Kind kind;
  gcn::Rectangle rect;       // fill, rectangle, clip area, image destination (x, y, w, h)
  gcn::Color color;          // the colour in force for the call
  bool clip = true;          // kPushClip: the clip flag
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines and points; image source position in x1, y1
  const gcn::Image* image = nullptr;
  std::string text;
};

class RecordingGraphics : public gcn::Graphics {
 public:
  std::vector<DrawCall> calls;

  // The calls of one kind, in order.
  std::vector<DrawCall> Of(DrawCall::Kind kind) const;
  void Clear() { calls.clear(); }

  bool pushClipArea(gcn::Rectangle area, bool clip = true) override;
  void popClipArea() override;
  void drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height) override;
  using gcn::Graphics::drawImage;
  void drawPoint(int x, int y) override;
  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawRectangle(const gcn::Rectangle& rectangle) override;
  void fillRectangle(const gcn::Rectangle& rectangle) override;
  void setColor(const gcn::Color& color) override;
  const gcn::Color& getColor() const override { return mColor; }
  void drawText(const std::string& text, int x, int y, Alignment alignment = LEFT) override;

 private:
  DrawCall Make(DrawCall::Kind kind) const;

  gcn::Color mColor;
};
