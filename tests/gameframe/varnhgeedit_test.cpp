// The chat input box's editing, key by key: the caret and the editing keys
// go by whole GBK characters, also where a trail byte looks like a lead byte
// or like a letter; typing keeps within the bound without half a character.
#include "platform/gameframe/varnhgeedit.h"

#include <gtest/gtest.h>

#include <guichan/key.hpp>
#include <guichan/keyevent.hpp>
#include <guichan/mouseevent.hpp>
#include <string>

#include "platform/gameframe/varnhgefont.h"
#include "tests/support/screen.h"

namespace {

// Two-byte GBK characters, written as bytes: 中 (D6 D0: its trail byte lies in
// the lead range), 文 (CE C4), and the character 81 61, whose trail byte is
// the letter 'a'.
const std::string kZhong = "\xD6\xD0";
const std::string kWen = "\xCE\xC4";
const std::string kLetterTrail = "\x81\x61";

int Gbk(const std::string& pair) {
  return static_cast<unsigned char>(pair[0]) << 8 | static_cast<unsigned char>(pair[1]);
}

void Press(VarnHgeEdit& edit, int value) {
  gcn::KeyEvent event(&edit, false, false, false, false, gcn::KeyEvent::PRESSED, false, gcn::Key(value));
  edit.keyPressed(event);
}

struct EditCase {
  const char* name;
  std::string text;
  unsigned caret;
  int key;
  std::string textAfter;
  unsigned caretAfter;
};

TEST(VarnHgeEditTest, EditingKeysGoByWholeCharacters) {
  const EditCase cases[] = {
      {"left between two characters", kZhong + kWen, 2, gcn::Key::LEFT, kZhong + kWen, 0},
      {"right between two characters", kZhong + kWen, 2, gcn::Key::RIGHT, kZhong + kWen, 4},
      {"backspace between two characters", kZhong + kWen, 2, gcn::Key::BACKSPACE, kWen, 0},
      {"delete between two characters", kZhong + kWen, 2, gcn::Key::DELETE, kZhong, 2},
      {"backspace at the start", kZhong + kWen, 0, gcn::Key::BACKSPACE, kZhong + kWen, 0},
      {"delete at the start", kZhong + kWen, 0, gcn::Key::DELETE, kWen, 0},
      {"backspace at the end", kZhong + kWen, 4, gcn::Key::BACKSPACE, kZhong, 2},
      {"delete at the end", kZhong + kWen, 4, gcn::Key::DELETE, kZhong + kWen, 4},
      {"left at the start", kZhong, 0, gcn::Key::LEFT, kZhong, 0},
      {"right at the end", kZhong, 2, gcn::Key::RIGHT, kZhong, 2},
      // A trail byte in the lead range: the second 中 starts at byte 2, not 1 or 3.
      {"left after a trail byte like a lead", kZhong + kZhong + "x", 4, gcn::Key::LEFT, kZhong + kZhong + "x", 2},
      // A trail byte that is a letter: backspace takes the character, not the letter.
      {"backspace after a letter trail", "b" + kLetterTrail, 3, gcn::Key::BACKSPACE, "b", 1},
      {"left after a letter trail", kLetterTrail + "b", 2, gcn::Key::LEFT, kLetterTrail + "b", 0},
      {"left over ascii", "a" + kZhong + "b", 4, gcn::Key::LEFT, "a" + kZhong + "b", 3},
      {"backspace over ascii after a character", kZhong + "b", 3, gcn::Key::BACKSPACE, kZhong, 2},
      {"home", "a" + kZhong, 3, gcn::Key::HOME, "a" + kZhong, 0},
      {"end", "a" + kZhong, 0, gcn::Key::END, "a" + kZhong, 3},
      {"a GBK character typed between two", kZhong + kWen, 2, Gbk(kLetterTrail), kZhong + kLetterTrail + kWen, 4},
      {"a letter typed between two characters", kZhong + kWen, 2, 'x', kZhong + "x" + kWen, 3},
      // guichan takes 162 to 255 for characters: here each is half of one.
      {"a byte above 0x7F alone", kZhong, 2, 0xA2, kZhong, 2},
      {"a value that is no GBK character", kZhong, 2, 0x8120, kZhong, 2},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    VarnHgeEdit edit;
    edit.setText(c.text);
    edit.setCaretPosition(c.caret);
    Press(edit, c.key);
    EXPECT_EQ(edit.getText(), c.textAfter);
    EXPECT_EQ(edit.getCaretPosition(), c.caretAfter);
  }
}

TEST(VarnHgeEditTest, TypingStopsAtTheBoundWithoutHalfACharacter) {
  VarnHgeEdit edit;
  edit.SetMaxBytes(5);
  for (int value : {Gbk(kZhong), Gbk(kWen), Gbk(kZhong), int{'a'}, int{'b'}}) Press(edit, value);
  // 中文 and 'a' fill five bytes; the second 中 would have passed the bound.
  EXPECT_EQ(edit.getText(), kZhong + kWen + "a");
  EXPECT_EQ(edit.getCaretPosition(), 5u);
  Press(edit, gcn::Key::BACKSPACE);
  Press(edit, gcn::Key::BACKSPACE);
  Press(edit, 'c');
  Press(edit, Gbk(kZhong));
  EXPECT_EQ(edit.getText(), kZhong + "c" + kZhong);
}

// The font finds the byte under the mouse (guichan's default font: 8 pixels
// a byte); the caret goes before the character that byte belongs to.
TEST(VarnHgeEditTest, AClickPutsTheCaretBetweenCharacters) {
  struct Click {
    int x;
    unsigned caret;
  };
  const Click clicks[] = {{4, 0}, {12, 0}, {20, 2}, {28, 2}, {36, 4}, {200, 5}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.x);
    VarnHgeEdit edit;
    edit.setText(kZhong + kWen + "a");
    gcn::MouseEvent press(&edit, false, false, false, false, gcn::MouseEvent::PRESSED, gcn::MouseEvent::LEFT, c.x, 5,
                          1);
    edit.mousePressed(press);
    EXPECT_EQ(edit.getCaretPosition(), c.caret);
  }
}

// The game font draws in a colour of its own (white unless set), which the
// white field would hide: the box's text shows in its foreground colour
// (black), and the font keeps its colour.
class VarnHgeEditScreenTest : public GraphicsScreenTest {
 protected:
  VarnHgeEditScreenTest() : GraphicsScreenTest(120, 20) {}
};

TEST_F(VarnHgeEditScreenTest, TheTextShowsInTheBoxsForegroundColour) {
  VarnHgeFont font("宋体", 12, 0, 0, 0);
  VarnHgeEdit edit;
  edit.setFont(&font);
  edit.setWidth(120);
  edit.setText(kZhong + kWen + "a");
  edit.draw(&mG);
  const Pixels shot = Shot();
  // Inside the field's border (the screen around it stays black).
  int dark = 0;
  for (int y = 2; y < edit.getHeight() - 2; ++y) {
    for (int x = 2; x < edit.getWidth() - 2; ++x) {
      const DWORD c = shot.At(x, y);
      if (GETR(c) < 64 && GETG(c) < 64 && GETB(c) < 64) ++dark;
    }
  }
  EXPECT_GT(dark, 20) << "the text should show dark on the white field";
  EXPECT_EQ(font.GetColor(), gcn::Color(255, 255, 255, 255));
}

}  // namespace
