// The chat input box: one line of GBK text in a game font.
//
// The caret, the editing keys and the mouse move and delete whole characters
// (a lead byte 0x81-0xFE with its trail byte is one), so that typing never
// leaves half of one in the box; typed text stays within a bound in bytes. A
// key event whose value is a GBK character (a byte below 0x80, or lead byte
// << 8 | trail byte, as the engine's text input gives it) types it at the
// caret. While the box has the focus and shows, the engine's text input is
// on and placed at the box, so that the desktop's input method types into it.
#pragma once

#include <cstddef>
#include <guichan/widgets/textfield.hpp>
#include <limits>

class VarnHgeFont;

class VarnHgeEdit : public gcn::TextField {
 public:
  VarnHgeEdit();
  ~VarnHgeEdit() override;
  // The box takes the font's line height.
  void setFont(VarnHgeFont* pFont);
  // Longest text that typing makes, in bytes; a character that would pass it
  // is not typed.
  void SetMaxBytes(size_t nMaxBytes) { m_nMaxBytes = nMaxBytes; }

  // guichan's field, its text in the box's foreground colour (the game font
  // keeps a colour of its own, white unless set, which the white field hides).
  void draw(gcn::Graphics* graphics) override;
  void keyPressed(gcn::KeyEvent& keyEvent) override;
  void mousePressed(gcn::MouseEvent& mouseEvent) override;
  // Turns the engine's text input on while the box has the focus and shows,
  // and off when it loses either.
  void logic() override;

 protected:
  // guichan draws the text 3 pixels in from the field's edge and the caret
  // without them: the caret goes where the text's characters meet.
  void drawCaret(gcn::Graphics* graphics, int x) override;

 private:
  // Bytes of the character that starts at `pos` (1 or 2).
  size_t CharLengthAt(size_t pos) const;
  // The start of the character that holds the byte at `pos`, or ends before it.
  size_t CharStartAt(size_t pos) const;
  // Types one character of `length` bytes at the caret when it fits.
  void TypeAtCaret(const char* bytes, size_t length);

  size_t m_nMaxBytes = std::numeric_limits<size_t>::max();
  // The box that turned the engine's text input on, or null.
  static VarnHgeEdit* s_pTextInputBox;
};
