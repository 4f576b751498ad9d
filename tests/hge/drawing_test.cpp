// The drawing object on the software renderer: hot spots, quads, turned
// pictures, the fill, clip areas with both flags, pictures that fail to load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <guichan/hge/hgeimage.hpp>
#include <guichan/hge/hgeimageloader.hpp>
#include <memory>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"

namespace {

// Every pixel of the test pictures tells where it came from.
DWORD Code(int x, int y) { return ARGB(255, 40 + 50 * x, 40 + 50 * y, 7); }

class DrawingTest : public GraphicsScreenTest {
 protected:
  // A coded picture of w x h pixels.
  std::unique_ptr<VarnHgeImage> Picture(int w, int h) {
    return std::make_unique<VarnHgeImage>(WritePicture(ScratchDir() + "/coded.png", w, h, Code).c_str(), false);
  }
};

TEST_F(DrawingTest, ImagePartPutsTheHotSpotAtThePoint) {
  auto img = Picture(4, 4);
  mG.drawImagePart(img.get(), 1, 1, 2, 2, 3.0f, 3.0f);  // hot spot (0, 0): top-left at the point
  img->SetHotSpot(2, 3);
  mG.drawImagePart(img.get(), 1, 1, 2, 2, 20.0f, 20.0f);
  Pixels p = Shot();
  EXPECT_EQ(p.At(3, 3), Code(1, 1));
  EXPECT_EQ(p.At(4, 4), Code(2, 2));
  EXPECT_EQ(p.At(18, 17), Code(1, 1)) << "top-left at the point less the hot spot";
  EXPECT_EQ(p.At(19, 18), Code(2, 2));
  EXPECT_EQ(p.At(17, 17), kBlack);
  EXPECT_EQ(p.At(20, 17), kBlack);
  EXPECT_EQ(p.At(18, 19), kBlack);
}

TEST_F(DrawingTest, WholePictureAndGuichanPartsIgnoreTheHotSpot) {
  auto img = Picture(2, 2);
  img->SetHotSpot(1, 1);
  mG.drawImage(img.get(), 5, 5);
  mG.drawImage(img.get(), 1, 0, 10, 10, 1, 2);
  Pixels p = Shot();
  EXPECT_EQ(p.At(5, 5), Code(0, 0));
  EXPECT_EQ(p.At(6, 6), Code(1, 1));
  EXPECT_EQ(p.At(10, 10), Code(1, 0));
  EXPECT_EQ(p.At(10, 11), Code(1, 1));
  EXPECT_EQ(p.At(11, 10), kBlack);
}

TEST_F(DrawingTest, PartReachingOutsideThePictureDrawsTheInsideWhereItBelongs) {
  auto img = Picture(2, 2);
  mG.drawImagePart(img.get(), -1, 0, 4, 1, 10.0f, 10.0f);
  mG.drawImagePart(img.get(), 5, 5, 3, 3, 20.0f, 20.0f);  // wholly outside
  Pixels p = Shot();
  EXPECT_EQ(p.At(10, 10), kBlack);
  EXPECT_EQ(p.At(11, 10), Code(0, 0));
  EXPECT_EQ(p.At(12, 10), Code(1, 0));
  EXPECT_EQ(p.At(13, 10), kBlack);
  int l, t, r, b;
  Pixels(p).Ink(kBlack, &l, &t, &r, &b);
  EXPECT_EQ(b, 10);
}

TEST_F(DrawingTest, QuadCornersRunTopLeftTopRightBottomRightBottomLeft) {
  // Quarters of 8 x 8: Code(0, 0) top-left, (1, 0) top-right, (0, 1) bottom-left, (1, 1) bottom-right.
  // (The renderer maps each of a quad's two triangles linearly, as the original engine did, and
  // reads tiny pictures coarsely; 16 x 16 keeps the quarters clear.)
  VarnHgeImage quarters(
      WritePicture(ScratchDir() + "/quarters.png", 16, 16, [](int x, int y) { return Code(x / 8, y / 8); }).c_str(),
      false);
  VarnHgeImage* img = &quarters;
  const float upright[8] = {0, 0, 8, 0, 8, 8, 0, 8};
  const float mirrored[8] = {24, 0, 16, 0, 16, 8, 24, 8};
  const float trapezoid[8] = {6, 16, 10, 16, 16, 32, 0, 32};
  mG.drawImageQuad(img, 0, 0, 16, 16, upright);
  mG.drawImageQuad(img, 0, 0, 16, 16, mirrored);
  mG.drawImageQuad(img, 0, 0, 16, 16, trapezoid);
  Pixels p = Shot();
  EXPECT_EQ(p.At(1, 1), Code(0, 0));
  EXPECT_EQ(p.At(6, 1), Code(1, 0));
  EXPECT_EQ(p.At(1, 6), Code(0, 1));
  EXPECT_EQ(p.At(6, 6), Code(1, 1));
  EXPECT_EQ(p.At(17, 1), Code(1, 0)) << "mirrored left to right";
  EXPECT_EQ(p.At(23, 1), Code(0, 0));
  EXPECT_EQ(p.At(7, 17), Code(0, 0)) << "the narrow top of the trapezoid";
  EXPECT_EQ(p.At(9, 17), Code(1, 0));
  EXPECT_EQ(p.At(2, 30), Code(0, 1));
  EXPECT_EQ(p.At(14, 30), Code(1, 1));
  EXPECT_EQ(p.At(4, 17), kBlack) << "outside the slanted edge";
}

TEST_F(DrawingTest, TurnedByZeroAndByPiAboutTheHotSpot) {
  // The spot picture's hot spot is the middle of its bottom edge.
  auto img = Picture(4, 2);
  img->SetHotSpot(2, 2);
  mG.drawImageEx(img.get(), 10.0f, 10.0f, 0.0f, 1.0f, 1.0f);
  mG.drawImageEx(img.get(), 24.0f, 10.0f, 3.1415927f, 1.0f, 1.0f);
  mG.drawImageEx(img.get(), 10.0f, 30.0f, 0.0f, 2.0f, 2.0f);
  Pixels p = Shot();
  // Angle 0: above the point, x 8 to 11, y 8 to 9.
  EXPECT_EQ(p.At(8, 8), Code(0, 0));
  EXPECT_EQ(p.At(11, 9), Code(3, 1));
  EXPECT_EQ(p.At(8, 10), kBlack);
  // Angle pi: below the point, turned half a turn: x 22 to 25, y 10 to 11.
  EXPECT_EQ(p.At(25, 11), Code(0, 0));
  EXPECT_EQ(p.At(22, 10), Code(3, 1));
  EXPECT_EQ(p.At(22, 9), kBlack);
  // Scaled 2: x 6 to 13, y 26 to 29.
  EXPECT_EQ(p.At(6, 26), Code(0, 0));
  EXPECT_EQ(p.At(13, 29), Code(3, 1));
  EXPECT_EQ(p.At(5, 26), kBlack);
  EXPECT_EQ(p.At(6, 30), kBlack);
}

TEST_F(DrawingTest, FillBlendsByAlphaInTheAreaCoordinates) {
  mHge->Gfx_Clear(kWhite);
  mG.pushClipArea(gcn::Rectangle(10, 10, 20, 20));
  mG.setColor(gcn::Color(0, 0, 0, 200));
  mG.fillRectangle(gcn::Rectangle(0, 0, 5, 5));
  mG.popClipArea();
  Pixels p = Shot();
  // White under black at alpha 200: 255 * 55 / 255.
  EXPECT_NEAR(static_cast<int>(GETR(p.At(10, 10))), 55, 1);
  EXPECT_NEAR(static_cast<int>(GETB(p.At(14, 14))), 55, 1);
  EXPECT_EQ(p.At(9, 9), kWhite);
  EXPECT_EQ(p.At(15, 15), kWhite);
}

struct ClipCase {
  bool innerClip;
  DWORD at15;  // inside the inner area's reach but outside its rectangle
};

class ClipFlagTest : public DrawingTest, public ::testing::WithParamInterface<ClipCase> {};

// Outer area (4, 4, 16, 16) clipping; inner area (6, 6, 4, 4) in it, at (10, 10) on the screen,
// with the flag; the inner fill (0, 0, 8, 8) reaches (17, 17).
TEST_P(ClipFlagTest, InnerAreaDrawsInItsOwnCoordinatesClippedByItsFlag) {
  mG.pushClipArea(gcn::Rectangle(4, 4, 16, 16), true);
  mG.pushClipArea(gcn::Rectangle(6, 6, 4, 4), GetParam().innerClip);
  mG.setColor(gcn::Color(255, 0, 0));
  mG.fillRectangle(gcn::Rectangle(0, 0, 8, 8));
  mG.popClipArea();
  // A second inner area reaching past the outer one: the outer still clips.
  mG.pushClipArea(gcn::Rectangle(14, 14, 10, 10), GetParam().innerClip);
  mG.setColor(gcn::Color(0, 0, 255));
  mG.fillRectangle(gcn::Rectangle(0, 0, 10, 10));
  mG.popClipArea();
  mG.setColor(gcn::Color(0, 255, 0));
  mG.fillRectangle(gcn::Rectangle(0, 0, 1, 1));  // back in the outer area's coordinates
  mG.popClipArea();
  Pixels p = Shot();
  EXPECT_EQ(p.At(10, 10), kRed);
  EXPECT_EQ(p.At(13, 13), kRed);
  EXPECT_EQ(p.At(15, 15), GetParam().at15);
  EXPECT_EQ(p.At(9, 9), kBlack);
  EXPECT_EQ(p.At(19, 19), kBlue);
  EXPECT_EQ(p.At(20, 20), kBlack) << "the outer area clips either way";
  EXPECT_EQ(p.At(4, 4), kGreen);
}

INSTANTIATE_TEST_SUITE_P(BothFlags, ClipFlagTest, ::testing::Values(ClipCase{true, kBlack}, ClipCase{false, kRed}));

class GuichanBackEndClipTest : public ScreenTest, public ::testing::WithParamInterface<ClipCase> {};

// guichan's own drawing object on the engine, reached as the containers reach it: its pushes set
// the engine's clipping as its pops do.
TEST_P(GuichanBackEndClipTest, PushThroughTheBaseClipsTheEngine) {
  gcn::HGEGraphics plain;
  gcn::Graphics* g = &plain;
  g->_beginDraw();
  g->pushClipArea(gcn::Rectangle(4, 4, 16, 16), true);
  g->pushClipArea(gcn::Rectangle(6, 6, 4, 4), GetParam().innerClip);
  g->setColor(gcn::Color(255, 0, 0));
  g->fillRectangle(gcn::Rectangle(0, 0, 8, 8));
  g->popClipArea();
  g->pushClipArea(gcn::Rectangle(14, 14, 10, 10), GetParam().innerClip);
  g->setColor(gcn::Color(0, 0, 255));
  g->fillRectangle(gcn::Rectangle(0, 0, 10, 10));
  g->popClipArea();
  g->popClipArea();
  g->_endDraw();
  Pixels p = Shot();
  EXPECT_EQ(p.At(10, 10), kRed);
  EXPECT_EQ(p.At(15, 15), GetParam().at15);
  EXPECT_EQ(p.At(9, 9), kBlack);
  EXPECT_EQ(p.At(19, 19), kBlue);
  EXPECT_EQ(p.At(20, 20), kBlack) << "the outer area clips either way";
}

INSTANTIATE_TEST_SUITE_P(BothFlags, GuichanBackEndClipTest,
                         ::testing::Values(ClipCase{true, kBlack}, ClipCase{false, kRed}));

class WideDrawingTest : public GraphicsScreenTest {
 protected:
  WideDrawingTest() : GraphicsScreenTest(64, 64) {}
};

// Outer area (4, 4, 56, 56) clipping; inner area (6, 6, 4, 4) at (10, 10) on the screen, pushed
// with each flag; each operation covers (0, 0) to (15, 15) of the inner area's coordinates.
TEST_F(WideDrawingTest, EveryOperationDrawsInTheAreaAndIsClippedByItOnlyWithTheFlag) {
  VarnHgeImage red(WritePicture(ScratchDir() + "/red.png", 16, 16, [](int, int) { return kRed; }).c_str(), false);
  VarnHgeFont font("宋体", 12, 0, 0, 0);
  font.SetColor(gcn::Color(255, 0, 0), -1);
  const float square[8] = {0, 0, 16, 0, 16, 16, 0, 16};
  struct Case {
    const char* name;
    std::function<void(VarnHgeGraphics&)> draw;
    bool solid;  // covers the whole square (text only leaves ink in it)
    int slack;   // pixels its edges may bleed (a half turn in floats is not exact)
  } cases[] = {
      {"fill",
       [](VarnHgeGraphics& g) {
         g.setColor(gcn::Color(255, 0, 0));
         g.fillRectangle(gcn::Rectangle(0, 0, 16, 16));
       },
       true, 0},
      {"guichan's picture", [&](VarnHgeGraphics& g) { g.drawImage(&red, 0, 0); }, true, 0},
      {"image part at its hot spot",
       [&](VarnHgeGraphics& g) {
         red.SetHotSpot(3, 5);
         g.drawImagePart(&red, 0, 0, 16, 16, 3.0f, 5.0f);
       },
       true, 0},
      {"quad", [&](VarnHgeGraphics& g) { g.drawImageQuad(&red, 0, 0, 16, 16, square); }, true, 0},
      {"turned about its hot spot",
       [&](VarnHgeGraphics& g) {
         red.SetHotSpot(8, 8);
         g.drawImageEx(&red, 8.0f, 8.0f, 3.1415927f, 1.0f, 1.0f);
       },
       true, 1},
      {"text", [&](VarnHgeGraphics& g) { font.drawString(&g, "红中红中", 0, 0, 0); }, false, 0},
  };
  for (const Case& c : cases) {
    for (bool clip : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.name << (clip ? ", clipped" : ", not clipped"));
      red.SetHotSpot(0, 0);
      mHge->Gfx_Clear(kBlack);
      mG.pushClipArea(gcn::Rectangle(4, 4, 56, 56), true);
      mG.pushClipArea(gcn::Rectangle(6, 6, 4, 4), clip);
      c.draw(mG);
      mG.popClipArea();
      mG.popClipArea();
      Pixels p = Shot();
      int l, t, r, b;
      p.Ink(kBlack, &l, &t, &r, &b);
      ASSERT_GE(l, 0) << "something drawn";
      EXPECT_GE(l, 10 - c.slack) << "in the inner area's coordinates";
      EXPECT_GE(t, 10 - c.slack);
      if (clip) {
        EXPECT_LE(r, 13);
        EXPECT_LE(b, 13);
      } else {
        EXPECT_GT(r, 13) << "not cut at the inner area";
      }
      if (c.solid) {
        EXPECT_EQ(p.At(11, 11), kRed);
        EXPECT_EQ(p.At(24, 24), clip ? kBlack : kRed);
        EXPECT_EQ(p.At(27, 27), kBlack);
      }
    }
  }
}

// Nested areas of both flags, empty ones among them: each pop gives back the clipping and the
// origin of the area beneath.
TEST_F(WideDrawingTest, PopsRestoreTheAreaBeneathThroughMixedAndEmptyAreas) {
  auto fill = [this](int x, int y, int w, int h) {
    mG.setColor(gcn::Color(255, 0, 0));
    mG.fillRectangle(gcn::Rectangle(x, y, w, h));
  };
  mG.pushClipArea(gcn::Rectangle(4, 4, 24, 24), true);   // clip 4..27
  mG.pushClipArea(gcn::Rectangle(2, 2, 0, 0), false);    // origin (6, 6), clip kept
  mG.pushClipArea(gcn::Rectangle(0, 0, 4, 4), true);     // clip 6..9
  mG.pushClipArea(gcn::Rectangle(10, 10, 2, 2), false);  // origin (16, 16), clip 6..9
  fill(0, 0, 4, 4);                                      // at 16..19: cut away
  mG.popClipArea();
  fill(0, 0, 8, 8);  // at 6..13, cut to 6..9
  mG.popClipArea();
  fill(20, 0, 4, 4);  // at (26, 6): the outer clip again, 26..27
  mG.popClipArea();
  mG.pushClipArea(gcn::Rectangle(10, 10, 0, 0), true);  // empty: nothing draws
  mG.pushClipArea(gcn::Rectangle(0, 0, 5, 5), false);   // still nothing
  fill(0, 0, 5, 5);
  mG.popClipArea();
  fill(0, 0, 5, 5);
  mG.popClipArea();
  fill(0, 20, 1, 1);  // at (4, 24)
  mG.popClipArea();
  fill(40, 40, 1, 1);  // the screen again

  Pixels p = Shot();
  struct Spot {
    int x, y;
    DWORD colour;
  } spots[] = {
      {6, 6, kRed},   {9, 9, kRed},    {10, 10, kBlack}, {16, 16, kBlack}, {19, 19, kBlack},
      {26, 6, kRed},  {27, 9, kRed},   {28, 6, kBlack},  {14, 14, kBlack}, {4, 24, kRed},
      {40, 40, kRed}, {5, 24, kBlack}, {26, 10, kBlack},
  };
  for (const Spot& s : spots) {
    EXPECT_EQ(p.At(s.x, s.y), s.colour) << "at " << s.x << ", " << s.y;
  }
}

TEST_F(DrawingTest, EmptyAreaDrawsNothingUnlessItDoesNotClip) {
  auto img = Picture(2, 2);
  mG.pushClipArea(gcn::Rectangle(5, 5, 0, 0), true);
  mG.drawImagePart(img.get(), 0, 0, 2, 2, 0.0f, 0.0f);
  mG.popClipArea();
  mG.pushClipArea(gcn::Rectangle(20, 20, 0, 0), false);
  mG.drawImagePart(img.get(), 0, 0, 2, 2, 0.0f, 0.0f);
  mG.popClipArea();
  Pixels p = Shot();
  EXPECT_EQ(p.At(5, 5), kBlack);
  EXPECT_EQ(p.At(20, 20), Code(0, 0));
}

struct BadFile {
  const char* name;
  const char* path;     // within the scratch folder
  const char* content;  // null: no file at all
};

class BadPictureTest : public DrawingTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadPictureTest, IsLoggedOnceAndDrawsNothing) {
  const BadFile& c = GetParam();
  const std::string path = ScratchDir() + c.path;
  if (c.content != nullptr) {
    WritePicture(ScratchDir() + "/good.png", 1, 1, Code);  // makes the folder
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(c.content, f);
    std::fclose(f);
  }
  testing::internal::CaptureStderr();
  VarnHgeImage img(path.c_str(), false);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find(path), std::string::npos) << log;
  // One line of ours (the image decoder may add its own).
  size_t ours = 0;
  for (size_t at = log.find("hge: "); at != std::string::npos; at = log.find("hge: ", at + 1)) ++ours;
  EXPECT_EQ(ours, 1u) << log;
  EXPECT_EQ(img.getWidth(), 0);
  EXPECT_EQ(img.getHeight(), 0);
  EXPECT_FALSE(img.IsLoaded());

  img.SetHotSpot(3, 4);
  const float quad[8] = {0, 0, 10, 0, 10, 10, 0, 10};
  mG.drawImage(&img, 0, 0);
  mG.drawImage(&img, 0, 0, 1, 1, 10, 10);
  mG.drawImagePart(&img, 0, 0, 10, 10, 5.0f, 5.0f);
  mG.drawImageQuad(&img, 0, 0, 10, 10, quad);
  mG.drawImageEx(&img, 5.0f, 5.0f, 1.0f, 2.0f, 2.0f);
  int l, t, r, b;
  Shot().Ink(kBlack, &l, &t, &r, &b);
  EXPECT_EQ(l, -1) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Files, BadPictureTest,
                         ::testing::Values(BadFile{"Missing", "//no-such//picture.png", nullptr},
                                           BadFile{"Corrupt", "/corrupt.png", "\x89PNG\r\n not really"}),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(PictureTest, DoubledSlashesInThePathAreFine) {
  WritePicture(ScratchDir() + "/tile.png", 3, 5, Code);
  VarnHgeImage img((ScratchDir() + "//tile.png").c_str(), false);
  EXPECT_EQ(img.getWidth(), 3);
  EXPECT_EQ(img.getHeight(), 5);
  EXPECT_EQ(img.GetPath(), ScratchDir() + "//tile.png");
}

TEST(DrawingObjectTest, ForeignDrawingObjectHasNoExtensions) {
  gcn::HGEGraphics plain;
  VarnHgeGraphics ours;
  EXPECT_EQ(VarnHgeGraphics::From(&plain), nullptr);
  EXPECT_EQ(VarnHgeGraphics::From(nullptr), nullptr);
  EXPECT_EQ(VarnHgeGraphics::From(&ours), &ours);
}

// guichan's own loader on the engine: its pictures are drawn too, and its colour key (magenta
// made transparent through a texture lock) reaches the screen.
TEST_F(DrawingTest, GuichanLoaderPicturesDrawWithTheirColourKey) {
  WritePicture(ScratchDir() + "/keyed.png", 2, 1, [](int x, int) { return x == 0 ? 0xFFFF00FF : kRed; });
  gcn::HGEImageLoader loader;
  std::unique_ptr<gcn::Image> img(loader.load(ScratchDir() + "/keyed.png"));
  mG.drawImage(img.get(), 3, 3);
  Pixels p = Shot();
  EXPECT_EQ(p.At(3, 3), kBlack);
  EXPECT_EQ(p.At(4, 3), kRed);
}

}  // namespace

namespace {

// The recording drawing object sees each operation that widget code reaches through From().
TEST(RecordingDrawingTest, RecordsEveryOperationWithItsArguments) {
  RecordingGraphics rec;
  gcn::Graphics* graphics = &rec;
  VarnHgeGraphics* g = VarnHgeGraphics::From(graphics);
  ASSERT_EQ(g, &rec);
  VarnHgeImage img((ScratchDir() + "/none.png").c_str(), false);
  const float quad[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  rec.pushClipArea(gcn::Rectangle(10, 20, 30, 40), true);
  rec.pushClipArea(gcn::Rectangle(1, 2, 3, 4), false);
  g->drawImagePart(&img, 61, 0, 61, 79, 12.5f, 13.5f);
  g->drawImageQuad(&img, 0, 79, 61, 79, quad);
  g->drawImageEx(&img, 5.0f, 6.0f, 3.1415927f, 1.0f, 1.0f);
  graphics->drawImage(&img, 3, 4);
  rec.popClipArea();
  rec.popClipArea();

  auto part = rec.Of(DrawCall::kImagePart);
  ASSERT_EQ(part.size(), 1u);
  EXPECT_EQ(part[0].image, &img);
  EXPECT_EQ(part[0].source, gcn::Rectangle(61, 0, 61, 79));
  EXPECT_EQ(part[0].fx, 12.5f);
  EXPECT_EQ(part[0].fy, 13.5f);
  EXPECT_EQ(part[0].originX, 11);
  EXPECT_EQ(part[0].originY, 22);
  auto q = rec.Of(DrawCall::kImageQuad);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].source, gcn::Rectangle(0, 79, 61, 79));
  EXPECT_EQ(std::vector<float>(q[0].quad, q[0].quad + 8), std::vector<float>(quad, quad + 8));
  auto ex = rec.Of(DrawCall::kImageEx);
  ASSERT_EQ(ex.size(), 1u);
  EXPECT_EQ(ex[0].angle, 3.1415927f);
  EXPECT_EQ(ex[0].scaleX, 1.0f);
  auto whole = rec.Of(DrawCall::kImage);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].rect, gcn::Rectangle(3, 4, 0, 0)) << "the whole of an empty picture";
  auto pushes = rec.Of(DrawCall::kPushClip);
  ASSERT_EQ(pushes.size(), 2u);
  EXPECT_TRUE(pushes[0].clip);
  EXPECT_FALSE(pushes[1].clip);
  EXPECT_EQ(rec.Of(DrawCall::kPopClip).size(), 2u);
}

}  // namespace
