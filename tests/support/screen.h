// A small in-memory screen for the engine tests: the software renderer, a
// scene open from SetUp to TearDown, and the pixels of what was drawn.
#pragma once

#include <gtest/gtest.h>
#include <hge.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gameframe/varnhgegraphics.h"

// Pixels of a screenshot or a picture file, 0xAARRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<DWORD> argb;

  DWORD At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  // The bounding box of the pixels that differ from the background: left, top, right, bottom
  // (inclusive); all -1 when there are none.
  void Ink(DWORD background, int* left, int* top, int* right, int* bottom) const;
};

// Reads a picture file; empty when it cannot be read.
Pixels ReadPicture(const std::string& path);
// Writes a picture file of w x h pixels coloured by colour(x, y); returns the path.
std::string WritePicture(const std::string& path, int w, int h, const std::function<DWORD(int, int)>& colour);

class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(int width = 32, int height = 32) : mWidth(width), mHeight(height) {}

  void SetUp() override;
  void TearDown() override;

  // Ends the scene, takes a screenshot and starts the next scene (the screen keeps its pixels).
  Pixels Shot();

  HGE* mHge = nullptr;
  int mWidth;
  int mHeight;
};

// The same with the drawing object drawing from SetUp to TearDown (its outermost clip area the screen).
class GraphicsScreenTest : public ScreenTest {
 protected:
  using ScreenTest::ScreenTest;
  void SetUp() override;
  void TearDown() override;

  VarnHgeGraphics mG;
};

// Opaque colours for the tests.
constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kGreen = 0xFF00FF00;
constexpr DWORD kBlue = 0xFF0000FF;
