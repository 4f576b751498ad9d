// Fonts: the two faces, colours in their three forms, GBK text at the three
// alignments, line feeds, wide text, and text in the recording drawing object.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/win/wintypes.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/screen.h"

namespace {

// Alpha is compared along with the three colour channels, so a half-transparent colour such as
// (255, 251, 240, 128) does not pass for its opaque twin.
bool SameColour(const gcn::Color& a, const gcn::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class FontTest : public GraphicsScreenTest {
 protected:
  // The alignment tests put their text at x = 200, the middle of the 400 pixels, which leaves room
  // for it to run to either side.
  FontTest() : GraphicsScreenTest(400, 80) {}
};

TEST(FontFacesTest, BothFacesOpenAndMeasure) {
  for (const char* face : {"宋体", "黑体"}) {
    VarnHgeFont font(face, 16, 0, 0, 0);
    EXPECT_GT(font.getHeight(), 0) << face;
    // Two ideographs are about two ems wide.
    EXPECT_NEAR(font.getWidth("红中"), 32, 4) << face;
  }
  VarnHgeFont bold("黑体", 15, 1, 0, 0);
  EXPECT_TRUE(bold.IsBold());
  // Not strictly greater: bold may thicken the strokes without widening the advance, but it must
  // never make the text narrower.
  EXPECT_GE(bold.getWidth("红中"), VarnHgeFont("黑体", 15, 0, 0, 0).getWidth("红中"));
}

TEST(FontFacesTest, UnknownFaceIsLoggedAndStillDraws) {
  // Capturing has to start before the font is built, because the message is expected by the time
  // the constructor returns.
  testing::internal::CaptureStderr();
  VarnHgeFont font("楷体", 12, 0, 0, 0);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("unknown font face"), std::string::npos) << log;
  EXPECT_GT(font.getWidth("红中"), 0);
}

TEST(FontFacesTest, BytesThatAreNotGbkAreMeasuredAsReplacements) {
  VarnHgeFont font("宋体", 12, 0, 0, 0);
  EXPECT_EQ(font.getWidth("\xFF"), font.getWidth("?"));
  // The bad byte must use up only itself: if it swallowed the first byte of the next character,
  // the rest would measure differently from "红?中".
  EXPECT_EQ(font.getWidth("红\xFF中"), font.getWidth("红?中"));
  EXPECT_EQ(font.getWidth("红\xB0"), font.getWidth("红?")) << "a lead byte at the end";
}

TEST(FontColourTest, TheThreeColourForms) {
  VarnHgeFont font("宋体", 12, 1, 0, 0);
  font.SetColor(0xFFE400, -1);
  EXPECT_TRUE(SameColour(font.GetColor(), gcn::Color(255, 228, 0, 255)));
  // In the Windows layout RGB() keeps red in the low byte, so this value is 0x003986. Read like
  // the hex number above, it would come out as (0, 57, 134), so the two forms have to be told
  // apart.
  font.SetColor(RGB(134, 57, 0), -1);
  EXPECT_TRUE(SameColour(font.GetColor(), gcn::Color(134, 57, 0, 255)));
  font.SetColor(gcn::Color(255, 251, 240, 128), -1);
  EXPECT_TRUE(SameColour(font.GetColor(), gcn::Color(255, 251, 240, 128)));
}

struct AlignCase {
  const char* text;
  int align;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter; giving the
// byte count keeps raw GBK bytes out of the test output.
void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << "align " << c.align << " of a " << std::strlen(c.text) << "-byte text";
}

// FontTest already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class FontAlignTest : public FontTest, public ::testing::WithParamInterface<AlignCase> {};

// Texts of the table and the match panels at x = 200: the ink starts at x, is centred on it, or
// ends at it.
TEST_P(FontAlignTest, InkSitsAtTheAlignment) {
  const AlignCase& c = GetParam();
  VarnHgeFont font("宋体", 16, 0, 0, 0);
  font.SetColor(0xFFFFFF, -1);
  font.drawString(&mG, c.text, 200, 20, c.align);
  int l, t, r, b;
  Shot().Ink(kBlack, &l, &t, &r, &b);
  ASSERT_GE(l, 0) << "something drawn";
  int width = font.getWidth(c.text);
  EXPECT_LE(r - l + 1, width);
  EXPECT_GE(t, 20);
  EXPECT_LE(b, 20 + font.getHeight()) << "within its line";
  // The three pixels of slack allow for blank columns at the glyph edges. Right-aligned text ends
  // before x, so its last inked column is 199 at most.
  switch (c.align) {
    case 0:
      EXPECT_GE(l, 200);
      EXPECT_LE(l, 203);
      break;
    case 1:
      EXPECT_NEAR((l + r) / 2.0, 200.0, 3.0);
      break;
    default:
      EXPECT_LE(r, 199);
      EXPECT_GE(r, 196);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, FontAlignTest,
                         ::testing::Values(AlignCase{"红中", 0}, AlignCase{"红中", 1}, AlignCase{"红中", 2},
                                           AlignCase{"[初赛 本轮结束]", 0}, AlignCase{"[初赛 本轮结束]", 1},
                                           AlignCase{"[初赛 本轮结束]", 2}, AlignCase{"%d 金币", 1},
                                           AlignCase{"晋级人数:", 2}));

TEST_F(FontTest, LineFeedStartsANewLineBelow) {
  VarnHgeFont font("宋体", 14, 0, 0, 0);
  // The second line is the wider one, so the whole text must measure as that line and not as the
  // sum of both.
  EXPECT_EQ(font.getWidth("红中\n发财白板"), font.getWidth("发财白板"));
  font.drawString(&mG, "红中\n发财白板", 10, 5, 0);
  int l, t, r, b;
  Pixels p = Shot();
  p.Ink(kBlack, &l, &t, &r, &b);
  EXPECT_GE(b, 5 + font.getHeight()) << "the second line lies below";
  // The right half of the second line has no ink in the first line's rows.
  int firstLineRight = -1;
  // Finds the rightmost ink within the first line's rows. At size 14 two ideographs take about 28
  // pixels and four about 56, so the second line must reach clearly further right.
  for (int y = 5; y < 5 + font.getHeight(); ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.At(x, y) != kBlack && x > firstLineRight) firstLineRight = x;
    }
  }
  EXPECT_LT(firstLineRight, 10 + font.getWidth("红中"));
  EXPECT_GT(r, firstLineRight + 10);
}

// More texts than a font keeps: the oldest lines are dropped and drawn afresh when they return.
TEST_F(FontTest, ManyTextsStillDrawAfterTheOldestAreDropped) {
  VarnHgeFont font("宋体", 12, 0, 0, 0);
  char text[32];
  // 300 different texts are each drawn twice, so every text comes back only after 299 others.
  for (int i = 0; i < 600; ++i) {
    std::snprintf(text, sizeof text, "第 %d 轮", i % 300);
    font.drawString(&mG, text, 0, 0, 0);
  }
  // Wipes the texts drawn at the origin, whose ink would otherwise put the left edge below 100.
  mHge->Gfx_Clear(kBlack);
  font.drawString(&mG, "第 0 轮", 100, 20, 0);
  int l, t, r, b;
  Shot().Ink(kBlack, &l, &t, &r, &b);
  EXPECT_GE(l, 100);
  EXPECT_LE(r, 100 + font.getWidth("第 0 轮"));
}

TEST_F(FontTest, TextTakesTheFontColour) {
  VarnHgeFont font("黑体", 20, 1, 0, 0);
  font.SetColor(gcn::Color(255, 0, 0, 255), -1);
  font.drawString(&mG, "红中", 10, 10, 0);
  Pixels p = Shot();
  // The loop's checks would also pass on an entirely black screen; one pixel of full red proves
  // that text was drawn.
  bool solid = false;
  for (DWORD px : p.argb) {
    EXPECT_EQ(GETG(px), 0u);
    EXPECT_EQ(GETB(px), 0u);
    if (px == kRed) solid = true;
  }
  EXPECT_TRUE(solid) << "the strokes' insides are the colour itself";
}

TEST_F(FontTest, TextFollowsTheClipArea) {
  VarnHgeFont font("宋体", 12, 0, 0, 0);
  // The area covers x 100 to 149 and moves the origin, so text at (0, 0) starts at (100, 30). Six
  // ideographs at size 12 need about 72 pixels, more than the 50 available, so the cut really
  // happens.
  mG.pushClipArea(gcn::Rectangle(100, 30, 50, 20));
  font.drawString(&mG, "红中红中红中", 0, 0, 0);
  mG.popClipArea();
  int l, t, r, b;
  Shot().Ink(kBlack, &l, &t, &r, &b);
  EXPECT_GE(l, 100);
  EXPECT_GE(t, 30);
  EXPECT_LE(r, 149) << "cut at the area's right edge";
}

TEST(FontRecordingTest, TextIsRecordedWithFontPositionAlignmentAndColour) {
  VarnHgeFont font("宋体", 12, 0, 0, 0);
  font.SetColor(gcn::Color(128, 128, 128, 255), -1);
  RecordingGraphics rec;
  rec.pushClipArea(gcn::Rectangle(5, 6, 100, 100), false);
  font.drawString(&rec, "红中", 7, 8, 2);
  font.drawString(&rec, L"此房间禁止聊天", 5, 9, 0);
  rec.popClipArea();
  auto texts = rec.Of(DrawCall::kFontString);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].font, &font);
  EXPECT_EQ(texts[0].text, "红中");
  // The position is recorded as passed in, relative to the area: 7 and not 5 + 7 = 12. The area's
  // offset is kept separately in originX and originY.
  EXPECT_EQ(texts[0].x1, 7);
  EXPECT_EQ(texts[0].y1, 8);
  EXPECT_EQ(texts[0].align, 2);
  EXPECT_EQ(texts[0].originX, 5);
  EXPECT_EQ(texts[0].originY, 6);
  EXPECT_TRUE(SameColour(texts[0].color, gcn::Color(128, 128, 128, 255)));
  EXPECT_EQ(texts[1].text, "此房间禁止聊天") << "wide text arrives as GBK";
  EXPECT_EQ(rec.Of(DrawCall::kPushClip)[0].clip, false);
}

TEST(FontRecordingTest, ForeignDrawingObjectDrawsNoText) {
  VarnHgeFont font("宋体", 12, 0, 0, 0);
  gcn::HGEGraphics plain;
  font.drawString(&plain, "红中", 0, 0, 0);  // nothing, no crash
  SUCCEED();
}

}  // namespace
