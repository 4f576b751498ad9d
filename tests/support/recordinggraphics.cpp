/*
 * Turns drawing calls into a list of DrawCall records instead of pixels. Make() starts a record
 * with the colour and clip origin in force, the drawing method adds its own arguments, and the
 * record goes to the end of the list. Clip areas are also passed on to guichan, whose stack
 * supplies the origins of later records. Images and fonts are kept as bare pointers, so they must
 * outlive any use of them through a record.
 */
#include "tests/support/recordinggraphics.h"

#include <hge.h>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"

// Coordinates are recorded as the widget gave them, relative to its clip area; adding the origin
// gives the screen position. A point at (5, 5) with origin (10, 20) lies at (15, 25).
DrawCall RecordingGraphics::Make(DrawCall::Kind kind) const {
  DrawCall call{};
  call.kind = kind;
  call.color = mColor;
  // Outside _beginDraw() and _endDraw() the stack can be empty, and top() must not be called then;
  // the origin stays (0, 0).
  if (!mClipStack.empty()) {
    call.originX = mClipStack.top().xOffset;
    call.originY = mClipStack.top().yOffset;
  }
  return call;
}

// The result holds copies, so it stays valid after Clear() or further drawing.
std::vector<DrawCall> RecordingGraphics::Of(DrawCall::Kind kind) const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls) {
    if (c.kind == kind) out.push_back(c);
  }
  return out;
}

// The screen as the outermost clip area, as the engine's drawing object does, but without the engine.
void RecordingGraphics::_beginDraw() {
  // This runs the override below, so the screen area is itself recorded as a kPushClip, matched by
  // a kPopClip from _endDraw().
  pushClipArea(gcn::Rectangle(0, 0, mHGE->System_GetState(HGE_SCREENWIDTH), mHGE->System_GetState(HGE_SCREENHEIGHT)));
}

void RecordingGraphics::_endDraw() { popClipArea(); }

bool RecordingGraphics::pushClipArea(gcn::Rectangle area, bool clip) {
  // Made before the push, so the record carries the origin of the enclosing area, while the new
  // area is in rect.
  DrawCall call = Make(DrawCall::kPushClip);
  call.rect = area;
  call.clip = clip;
  calls.push_back(call);
  return gcn::Graphics::pushClipArea(area, clip);
}

void RecordingGraphics::popClipArea() {
  // Made before the pop, so the record still carries the origin of the area being closed.
  calls.push_back(Make(DrawCall::kPopClip));
  gcn::Graphics::popClipArea();
}

void RecordingGraphics::drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width,
                                  int height) {
  DrawCall call = Make(DrawCall::kImage);
  call.image = image;
  call.x1 = srcX;
  call.y1 = srcY;
  call.rect = gcn::Rectangle(dstX, dstY, width, height);
  calls.push_back(call);
}

void RecordingGraphics::drawPoint(int x, int y) {
  DrawCall call = Make(DrawCall::kPoint);
  call.x1 = x;
  call.y1 = y;
  calls.push_back(call);
}

void RecordingGraphics::drawLine(int x1, int y1, int x2, int y2) {
  DrawCall call = Make(DrawCall::kLine);
  call.x1 = x1;
  call.y1 = y1;
  call.x2 = x2;
  call.y2 = y2;
  calls.push_back(call);
}

void RecordingGraphics::drawRectangle(const gcn::Rectangle& rectangle) {
  DrawCall call = Make(DrawCall::kDrawRect);
  call.rect = rectangle;
  calls.push_back(call);
}

void RecordingGraphics::fillRectangle(const gcn::Rectangle& rectangle) {
  DrawCall call = Make(DrawCall::kFillRect);
  call.rect = rectangle;
  calls.push_back(call);
}

void RecordingGraphics::setColor(const gcn::Color& color) {
  // Set before Make(), so that the kSetColor record and those after it carry the new colour.
  mColor = color;
  calls.push_back(Make(DrawCall::kSetColor));
}

// The alignment is not recorded: x is the position the caller passed, whatever side of the text it
// stands for.
void RecordingGraphics::drawText(const std::string& text, int x, int y, Alignment) {
  DrawCall call = Make(DrawCall::kText);
  call.text = text;
  call.x1 = x;
  call.y1 = y;
  calls.push_back(call);
}

void RecordingGraphics::drawImagePart(const gcn::Image* image, int srcX, int srcY, int width, int height, float x,
                                      float y) {
  DrawCall call = Make(DrawCall::kImagePart);
  call.image = image;
  call.source = gcn::Rectangle(srcX, srcY, width, height);
  call.fx = x;
  call.fy = y;
  // Read now, since a later change of the picture's hot spot must not alter this record. For
  // another kind of image the hot spot stays (0, 0).
  if (const VarnHgeImage* picture = dynamic_cast<const VarnHgeImage*>(image))
    picture->GetHotSpot(&call.hotX, &call.hotY);
  calls.push_back(call);
}

void RecordingGraphics::drawImageQuad(const gcn::Image* image, int srcX, int srcY, int width, int height,
                                      const float quad[8]) {
  DrawCall call = Make(DrawCall::kImageQuad);
  call.image = image;
  call.source = gcn::Rectangle(srcX, srcY, width, height);
  for (int i = 0; i < 8; ++i) call.quad[i] = quad[i];
  calls.push_back(call);
}

void RecordingGraphics::drawImageEx(const gcn::Image* image, float x, float y, float angle, float scaleX,
                                    float scaleY) {
  DrawCall call = Make(DrawCall::kImageEx);
  call.image = image;
  call.fx = x;
  call.fy = y;
  call.angle = angle;
  call.scaleX = scaleX;
  call.scaleY = scaleY;
  calls.push_back(call);
}

void RecordingGraphics::drawFontString(const VarnHgeFont& font, const std::string& text, int x, int y, int align) {
  DrawCall call = Make(DrawCall::kFontString);
  call.font = &font;
  call.text = text;
  call.x1 = x;
  call.y1 = y;
  call.align = align;
  // Replaces the colour Make() took from setColor(), as this text is drawn in the font's own.
  call.color = font.GetColor();
  calls.push_back(call);
}
