// A font by face name and size that draws GBK text through the drawing object.
//
// Faces: "宋体" (AR PL SungtiL GB, Debian's fonts-arphic-gbsn00lp) and "黑体"
// (WenQuanYi Micro Hei, fonts-wqy-microhei), found with fontconfig or in
// Debian's font folders. Another face name takes the first; a missing font file
// is logged once and gives a font that draws nothing and measures 0.
#pragma once

#include <guichan/color.hpp>
#include <guichan/font.hpp>
#include <memory>
#include <string>

#include "platform/win/wintypes.h"

class hgeFont;

namespace gcn {
class Graphics;
}

class VarnHgeFont : public gcn::Font {
 public:
  // face: GBK name; size: pixel height; bold: nonzero for bold strokes. The last two options have
  // no effect (the game passes 0).
  VarnHgeFont(const char* face, int size, int bold, int option2, int option3);
  ~VarnHgeFont() override;

  // The text colour, opaque unless given as a gcn::Color. The index is the part of the text it
  // applies to; the game passes -1, the whole text, and so every index colours the whole text.
  // A number in the 0xRRGGBB form is an int (a literal such as 0xFFE400); a Windows colour made by
  // RGB(r, g, b), red in its low byte, is a COLORREF.
  void SetColor(const gcn::Color& color, int index);
  void SetColor(int rrggbb, int index);
  void SetColor(COLORREF windowsColor, int index);
  const gcn::Color& GetColor() const { return mColor; }

  // GBK text at (x, y), the top of its first line: align 0 puts the left edge at x, 1 centres each
  // line on x, 2 puts the right edge at x. A line feed starts a new line below.
  void drawString(gcn::Graphics* graphics, const char* text, int x, int y, int align);
  // The same for wide text.
  void drawString(gcn::Graphics* graphics, const wchar_t* text, int x, int y, int align);
  // guichan's widgets: left-aligned.
  void drawString(gcn::Graphics* graphics, const std::string& text, int x, int y) override;

  // Pixel width of the widest line of GBK text.
  int getWidth(const char* text) const;
  int getWidth(const std::string& text) const override;
  // Pixel distance from one line to the next.
  int getHeight() const override;

  const std::string& GetFace() const { return mFace; }
  int GetSize() const { return mSize; }
  bool IsBold() const { return mBold; }

  // Draws GBK text now at a screen position; the drawing object calls it.
  void Render(int x, int y, int align, const std::string& text) const;

 private:
  std::string mFace;
  int mSize;
  bool mBold;
  gcn::Color mColor;
  std::unique_ptr<hgeFont> mFont;
};
