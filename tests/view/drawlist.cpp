/*
 * Turns recorded draw calls into text that can be compared with plain strings. A recording goes
 * through the list form of Describe, which hands the calls it keeps, one by one, to the
 * single-call form, and Starting narrows the result. The helpers fix how names, numbers,
 * rectangles and GBK text are written, so changing one alters the lines of several kinds of call.
 */
#include "tests/view/drawlist.h"

#include <iconv.h>

#include <cstdio>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"

namespace {

std::string NameOf(const gcn::Image* image) {
  const VarnHgeImage* picture = dynamic_cast<const VarnHgeImage*>(image);
  // A null image and one of another class both fail the cast and become "?".
  if (picture == nullptr) return "?";
  const std::string& path = picture->GetPath();
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Utf8(const std::string& gbk) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  // A GBK character of one byte needs one byte in UTF-8 and one of two bytes at most three, so
  // three per input byte is ample. Four bytes holding two Chinese characters get 13; six are
  // written, outLeft ends at 7 and the resize leaves 6.
  std::string out(gbk.size() * 3 + 1, '\0');
  char* in = const_cast<char*>(gbk.data());
  size_t inLeft = gbk.size();
  char* o = &out[0];
  size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

std::string Num(float v) {
  char buf[32];
  // %g drops trailing zeros and keeps six significant digits: 645.0 gives "645", 0.5 gives "0.5".
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Rect(const gcn::Rectangle& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + ")";
}

}  // namespace

std::string Describe(const DrawCall& c) {
  switch (c.kind) {
    case DrawCall::kImage:
      // The short form needs the whole picture at its own size. The null test must precede
      // getWidth; a null image takes the long form.
      if (c.x1 == 0 && c.y1 == 0 && c.image != nullptr && c.rect.width == c.image->getWidth() &&
          c.rect.height == c.image->getHeight()) {
        return "image " + NameOf(c.image) + " (" + std::to_string(c.rect.x) + ", " + std::to_string(c.rect.y) + ")";
      }
      return "image " + NameOf(c.image) + " src (" + std::to_string(c.x1) + ", " + std::to_string(c.y1) + ") at " +
             Rect(c.rect);
    case DrawCall::kImagePart:
      return "part " + NameOf(c.image) + " src " + Rect(c.source) + " at (" + Num(c.fx) + ", " + Num(c.fy) + ")";
    case DrawCall::kImageQuad: {
      std::string s = "quad " + NameOf(c.image) + " src " + Rect(c.source) + " to";
      // The array alternates x and y, so corner 2 is quad[4], quad[5].
      for (int i = 0; i < 4; ++i) s += " (" + Num(c.quad[2 * i]) + ", " + Num(c.quad[2 * i + 1]) + ")";
      return s;
    }
    case DrawCall::kImageEx:
      return "ex " + NameOf(c.image) + " at (" + Num(c.fx) + ", " + Num(c.fy) + ") angle " + Num(c.angle) + " scale " +
             Num(c.scaleX) + " " + Num(c.scaleY);
    case DrawCall::kFontString: {
      char colour[16];
      // Alpha is left out: 255, 255, 0 gives "#ffff00".
      std::snprintf(colour, sizeof colour, "#%02x%02x%02x", c.color.r, c.color.g, c.color.b);
      return "text " + Utf8(c.font->GetFace()) + " " + std::to_string(c.font->GetSize()) + " " + colour + " \"" +
             Utf8(c.text) + "\" at (" + std::to_string(c.x1) + ", " + std::to_string(c.y1) + ") align " +
             std::to_string(c.align);
    }
    case DrawCall::kFillRect:
      return "fill " + Rect(c.rect) + " rgba(" + std::to_string(c.color.r) + ", " + std::to_string(c.color.g) + ", " +
             std::to_string(c.color.b) + ", " + std::to_string(c.color.a) + ")";
    case DrawCall::kDrawRect:
      return "rect " + Rect(c.rect);
    case DrawCall::kLine:
      return "line";
    case DrawCall::kPoint:
      return "point";
    case DrawCall::kText:
      return "gtext " + c.text;
    default:
      return "";
  }
}

std::vector<std::string> Describe(const RecordingGraphics& graphics) {
  std::vector<std::string> lines;
  for (const DrawCall& c : graphics.calls) {
    if (c.kind == DrawCall::kPushClip || c.kind == DrawCall::kPopClip || c.kind == DrawCall::kSetColor) continue;
    lines.push_back(Describe(c));
  }
  return lines;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can match only at the start; an empty prefix keeps every
    // line.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}
