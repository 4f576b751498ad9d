/*
 * Edits GBK text held as bytes in guichan's text field, keeping the caret between whole
 * characters. keyPressed handles editing and typing itself, with CharStartAt and CharLengthAt
 * finding the boundaries, and mousePressed corrects the caret that guichan sets. logic switches
 * the engine's text input with focus and visibility; a static pointer shared by the boxes records
 * which one turned it on.
 */
#include "platform/gameframe/varnhgeedit.h"

#include <hge.h>

#include <guichan/key.hpp>
#include <guichan/keyevent.hpp>
#include <guichan/mouseevent.hpp>

#include "platform/gameframe/varnhgefont.h"
#include "platform/win/codepage.h"

VarnHgeEdit* VarnHgeEdit::s_pTextInputBox = nullptr;

namespace {
// Where guichan's field draws its text, in pixels from its clip area's left.
constexpr int kTextInset = 3;
}  // namespace

VarnHgeEdit::VarnHgeEdit() {
  setFrameSize(0);
  setSize(100, 16);
}

VarnHgeEdit::~VarnHgeEdit() {
  // Destroying a box that does not hold the text input must not switch it off for the one that
  // does.
  if (s_pTextInputBox != this) return;
  s_pTextInputBox = nullptr;
  hgeCreate(HGE_VERSION)->Input_StopTextInput();
}

void VarnHgeEdit::setFont(VarnHgeFont* pFont) {
  gcn::TextField::setFont(pFont);
  if (pFont != nullptr) setHeight(pFont->getHeight() + 2);
}

void VarnHgeEdit::draw(gcn::Graphics* graphics) {
  VarnHgeFont* font = dynamic_cast<VarnHgeFont*>(getFont());
  if (font == nullptr) {
    gcn::TextField::draw(graphics);
    return;
  }
  // Other widgets may use the same font object, so its colour is put back after drawing.
  const gcn::Color kept = font->GetColor();
  font->SetColor(getForegroundColor(), -1);
  gcn::TextField::draw(graphics);
  font->SetColor(kept, -1);
}

void VarnHgeEdit::drawCaret(gcn::Graphics* graphics, int x) { gcn::TextField::drawCaret(graphics, x + kTextInset); }

// A lead byte without a valid trail byte counts as one byte, so damaged text can still be stepped
// through and deleted.
size_t VarnHgeEdit::CharLengthAt(size_t pos) const {
  return pos + 1 < mText.size() && IsGbkLeadByte(static_cast<unsigned char>(mText[pos])) &&
                 IsGbkTrailByte(static_cast<unsigned char>(mText[pos + 1]))
             ? 2
             : 1;
}

size_t VarnHgeEdit::CharStartAt(size_t pos) const {
  // A trail byte may look like a lead byte: characters are found from the start.
  size_t start = 0;
  // For the bytes 61 D6 D0 and pos 2, start moves from 0 to 1 and stops there, because the next
  // character would begin at 3. A pos at or past the end gives the text's size.
  while (start < mText.size()) {
    const size_t next = start + CharLengthAt(start);
    if (next > pos) break;
    start = next;
  }
  return start;
}

void VarnHgeEdit::TypeAtCaret(const char* bytes, size_t length) {
  // The character is refused whole, never cut: with a limit of 10 and 9 bytes present, a letter
  // fits but a two-byte character does not.
  if (mText.size() + length > m_nMaxBytes) return;
  mText.insert(mCaretPosition, bytes, length);
  mCaretPosition += static_cast<unsigned>(length);
}

void VarnHgeEdit::keyPressed(gcn::KeyEvent& keyEvent) {
  const int value = keyEvent.getKey().getValue();
  const size_t caret = mCaretPosition;
  switch (value) {
    case gcn::Key::TAB:
      return;  // left to the focus handler
    case gcn::Key::LEFT:
      // The byte before the caret belongs to the previous character, so its start is where the
      // caret must go.
      if (caret > 0) mCaretPosition = static_cast<unsigned>(CharStartAt(caret - 1));
      break;
    case gcn::Key::RIGHT:
      if (caret < mText.size()) mCaretPosition = static_cast<unsigned>(caret + CharLengthAt(caret));
      break;
    case gcn::Key::DELETE:
      if (caret < mText.size()) mText.erase(caret, CharLengthAt(caret));
      break;
    case gcn::Key::BACKSPACE:
      if (caret > 0) {
        const size_t start = CharStartAt(caret - 1);
        mText.erase(start, caret - start);
        mCaretPosition = static_cast<unsigned>(start);
      }
      break;
    case gcn::Key::HOME:
      mCaretPosition = 0;
      break;
    case gcn::Key::END:
      mCaretPosition = static_cast<unsigned>(mText.size());
      break;
    case gcn::Key::ENTER:
      // Raises the action event for listeners; the text itself is left as it is.
      distributeActionEvent();
      break;
    default:
      if (value >= 0x20 && value < 0x7F) {
        const char c = static_cast<char>(value);
        TypeAtCaret(&c, 1);
      } else if (value > 0xFF && value <= 0xFFFF && IsGbkLeadByte(static_cast<unsigned char>(value >> 8)) &&
                 IsGbkTrailByte(static_cast<unsigned char>(value & 0xFF))) {
        // Splits the key value into its two bytes, lead byte first: 0xD6D0 becomes D6 D0.
        const char pair[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
        TypeAtCaret(pair, 2);
      }
      // Any other value (a byte above 0x7F alone, a key with no character) types nothing.
      break;
  }
  // Every key but Tab is consumed, even one that changed nothing.
  keyEvent.consume();
  // Scrolls the text so that the moved caret is in view.
  fixScroll();
}

void VarnHgeEdit::mousePressed(gcn::MouseEvent& mouseEvent) {
  gcn::TextField::mousePressed(mouseEvent);
  // The font finds a byte: the caret goes before the character it falls in.
  if (mCaretPosition < mText.size()) mCaretPosition = static_cast<unsigned>(CharStartAt(mCaretPosition));
  fixScroll();
}

void VarnHgeEdit::logic() {
  gcn::TextField::logic();
  bool shown = true;
  // A box inside a hidden window still reports itself visible, so its parents are checked too.
  for (const gcn::Widget* widget = this; widget != nullptr && shown; widget = widget->getParent()) {
    shown = widget->isVisible();
  }
  HGE* hge = hgeCreate(HGE_VERSION);
  if (shown && isFocused()) {
    int x = 0, y = 0;
    getAbsolutePosition(x, y);
    // Repeated every frame while focused, so the input area follows a box that moves.
    hge->Input_StartTextInput(x, y, getWidth(), getHeight());
    s_pTextInputBox = this;
  } else if (s_pTextInputBox == this) {
    // When focus passes to another box whose logic ran first, the pointer already names that box
    // and this branch is skipped, so its input stays on.
    s_pTextInputBox = nullptr;
    hge->Input_StopTextInput();
  }
}
