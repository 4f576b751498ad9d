/*
 * Checks how the guichan button picks its colours, keeps its size and rejects a bad alignment. The
 * button draws into a RecordingGraphics, and Draw picks the face, highlight and shadow colours out
 * of the recorded calls for the tests to compare.
 */
#include <gtest/gtest.h>

#include <guichan/exception.hpp>
#include <guichan/widgets/button.hpp>

#include "tests/support/recordinggraphics.h"

namespace {

// Sets the protected mouse flags directly, so a state can be drawn without sending any mouse
// events.
class TestButton : public gcn::Button {
 public:
  using gcn::Button::Button;
  void SetMouse(bool over) { mHasMouse = over; }
  void SetMousePressed(bool pressed) { mMousePressed = pressed; }
  using gcn::Button::isPressed;
};

struct Rgb {
  int r, g, b;
};

// Alpha is left out of the comparison, which is why the tests check it separately.
bool operator==(const gcn::Color& c, const Rgb& e) { return c.r == e.r && c.g == e.g && c.b == e.b; }

// Face, highlight and shadow: the colours in force for the face fill, the
// first (top) edge and the third (right) edge.
struct Shading {
  gcn::Color face, highlight, shadow;
};

Shading Draw(TestButton& button) {
  RecordingGraphics g;
  g.pushClipArea(gcn::Rectangle(0, 0, 100, 100));
  button.draw(&g);
  auto fills = g.Of(DrawCall::kFillRect);
  auto lines = g.Of(DrawCall::kLine);
  EXPECT_FALSE(fills.empty());
  EXPECT_GE(lines.size(), 4u);
  // The EXPECT checks above do not stop the function, and ASSERT cannot be used in one that
  // returns a value. This return keeps the indexing below within the recorded calls.
  if (fills.empty() || lines.size() < 4) return {};
  return {fills[0].color, lines[0].color, lines[2].color};
}

// Traced on red: plain keeps 128 with edges 48 away, 176 and 80. Pressed lowers the face to 80,
// with edges at 32 and 128. Under the mouse the step is 64: face 64, edges 0 and 128. The dark
// case shows that the face is clamped before the edges are derived: 32 - 64 becomes 0, and the
// shadow is 0 + 64 = 64, not 32.
TEST(ButtonTest, ShadingByState) {
  struct Case {
    const char* name;
    Rgb base;
    bool mouse, pressed;
    Rgb face, highlight, shadow;
  } cases[] = {
      {"under the mouse", {128, 128, 144}, true, false, {64, 64, 80}, {0, 0, 16}, {128, 128, 144}},
      {"plain", {128, 128, 144}, false, false, {128, 128, 144}, {176, 176, 192}, {80, 80, 96}},
      {"pressed", {128, 128, 144}, true, true, {80, 80, 96}, {32, 32, 48}, {128, 128, 144}},
      {"dark under the mouse", {32, 32, 32}, true, false, {0, 0, 0}, {0, 0, 0}, {64, 64, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestButton button("ok");
    button.setSize(40, 20);
    button.setBaseColor(gcn::Color(c.base.r, c.base.g, c.base.b, 200));
    button.SetMouse(c.mouse);
    button.SetMousePressed(c.pressed);
    // Confirms that the two flags produce the intended state before any colour is judged.
    ASSERT_EQ(button.isPressed(), c.pressed);
    Shading s = Draw(button);
    EXPECT_TRUE(s.face == c.face);
    EXPECT_TRUE(s.highlight == c.highlight);
    EXPECT_TRUE(s.shadow == c.shadow);
    EXPECT_EQ(s.face.a, 200);
    EXPECT_EQ(s.highlight.a, 200);
    EXPECT_EQ(s.shadow.a, 200);
  }
}

TEST(ButtonTest, DefaultBaseColourIsTheOneTheShadingExpects) {
  TestButton button("ok");
  EXPECT_TRUE(button.getBaseColor() == (Rgb{128, 128, 144}));
}

// Neither the caption given to the constructor nor adjustSize changes the size; only setSize does.
TEST(ButtonTest, KeepsTheSizeSetOnIt) {
  TestButton captioned("a long caption");
  EXPECT_EQ(captioned.getWidth(), 0);
  EXPECT_EQ(captioned.getHeight(), 0);
  captioned.setSize(12, 34);
  captioned.adjustSize();
  EXPECT_EQ(captioned.getWidth(), 12);
  EXPECT_EQ(captioned.getHeight(), 34);
}

TEST(ButtonTest, UnknownAlignmentThrows) {
  TestButton button("x");
  button.setSize(20, 20);
  // 3 is within the enum's range but names no alignment.
  button.setAlignment(static_cast<gcn::Graphics::Alignment>(3));
  RecordingGraphics g;
  g.pushClipArea(gcn::Rectangle(0, 0, 100, 100));
  // A try block is used because the message is checked as well as the throw; FAIL covers the path
  // where draw returns normally.
  try {
    button.draw(&g);
    FAIL() << "no exception";
  } catch (const gcn::Exception& e) {
    // guichan names the function only where the compiler defines
    // __FUNCTION__ as a macro; GCC does not, so only the message is checked.
    EXPECT_EQ(e.getMessage(), "Unknown alignment.");
  }
}

}  // namespace
