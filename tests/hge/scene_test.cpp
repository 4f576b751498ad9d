// One small table scene from the software renderer, compared pixel for pixel
// with tests/hge/golden/scene.png. On a difference the frame is written as
// hge_scene_actual.png in the build folder. To accept a changed scene, run the
// test with VARN_UPDATE_GOLDEN=1, which rewrites the golden picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "tests/support/golden.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"

namespace {

// A strip of 5 tile bodies of 20 x 28, each a little lighter than the last.
DWORD TileBody(int x, int y) {
  int cell = x / 20;
  int cx = x % 20;
  if (cx == 0 || cx == 19 || y == 0 || y == 27) return ARGB(255, 90, 70, 40);  // edge
  if (y > 22) return ARGB(255, 40, 120, 60);                                   // the green back
  int shade = 215 + cell * 8;
  return ARGB(255, shade, shade, shade - 20);
}

// A face sheet of 9 x 4 cells of 12 x 16: a coloured mark per cell on a clear ground.
DWORD FaceSheet(int x, int y) {
  int col = x / 12;
  int row = y / 16;
  int cx = x % 12;
  int cy = y % 16;
  if (cx < 2 || cx > 9 || cy < 2 || cy > 13) return ARGB(0, 0, 0, 0);
  if ((cx + cy) % 4 == 0) return ARGB(255, 200, 30, 30);
  return ARGB(255, 30 + col * 25, 20 + row * 50, 120);
}

// A pointer 8 x 6 pointing down, its hot spot the middle of its bottom edge.
DWORD Spot(int x, int y) { return std::abs(2 * x - 7) <= 7 - y ? ARGB(255, 250, 200, 0) : ARGB(0, 0, 0, 0); }

class SceneTest : public ScreenTest {
 protected:
  SceneTest() : ScreenTest(200, 120) {}
};

TEST_F(SceneTest, SmallTableSceneMatchesTheGoldenPicture) {
  VarnHgeImage bodies(WritePicture(ScratchDir() + "/bodies.png", 100, 28, TileBody).c_str(), false);
  VarnHgeImage faces(WritePicture(ScratchDir() + "/faces.png", 108, 64, FaceSheet).c_str(), false);
  VarnHgeImage spot(WritePicture(ScratchDir() + "/spot.png", 8, 6, Spot).c_str(), false);
  spot.SetHotSpot(4, 6);

  VarnHgeGraphics g;
  mHge->Gfx_Clear(ARGB(255, 20, 90, 50));
  g._beginDraw();
  // A hand of five upright tiles with their faces.
  for (int i = 0; i < 5; ++i) {
    g.drawImagePart(&bodies, i * 20, 0, 20, 28, 10.0f + i * 21, 80.0f);
    g.drawImagePart(&faces, (i % 9) * 12, (i % 4) * 16, 12, 16, 14.0f + i * 21, 83.0f);
  }
  // Five tiles lying in perspective, their faces on quads.
  for (int i = 0; i < 5; ++i) {
    float x = 20.0f + i * 18;
    const float body[8] = {x + 2, 20, x + 18, 20, x + 20, 44, x, 44};
    const float face[8] = {x + 5, 23, x + 15, 23, x + 16, 38, x + 4, 38};
    g.drawImageQuad(&bodies, 0, 0, 20, 28, body);
    g.drawImageQuad(&faces, ((i + 4) % 9) * 12, 32, 12, 16, face);
  }
  // The turn pointer both ways.
  g.drawImageEx(&spot, 150.0f, 30.0f, 0.0f, 1.0f, 1.0f);
  g.drawImageEx(&spot, 150.0f, 36.0f, 3.1415927f, 1.0f, 1.0f);
  // A darkened panel, a clipped child and an unclipped one.
  g.setColor(gcn::Color(0, 0, 0, 120));
  g.fillRectangle(gcn::Rectangle(130, 60, 60, 50));
  g.pushClipArea(gcn::Rectangle(135, 65, 20, 20), true);
  g.drawImagePart(&bodies, 40, 0, 20, 28, 5.0f, 5.0f);
  g.popClipArea();
  g.pushClipArea(gcn::Rectangle(160, 65, 10, 10), false);
  g.drawImagePart(&bodies, 60, 0, 20, 28, 5.0f, 5.0f);
  g.popClipArea();
  g.setColor(gcn::Color(255, 255, 255));
  g.drawRectangle(gcn::Rectangle(128, 58, 64, 54));
  g._endDraw();

  EXPECT_GOLDEN(Shot(), std::string(VARN_HGE_GOLDEN_DIR) + "/scene.png", "");
}

}  // namespace
