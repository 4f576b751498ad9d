/*
 * Moves pixels between the engine, picture files and Pixels, and sets up the engine around each
 * test. A screenshot goes through a PNG file in the scratch folder and is read back as a picture.
 * Reading and writing both use ARGB8888, so colours compare directly with the DWORD constants.
 */
#include "tests/support/screen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstring>

#include "tests/support/scratch.h"

void Pixels::Ink(DWORD background, int* left, int* top, int* right, int* bottom) const {
  *left = *top = *right = *bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y) == background) continue;
      // -1 means nothing found yet. Rows come in downward order, so top is set once and bottom is
      // overwritten: ink at (3, 1) and (1, 2) gives 1, 1, 3, 2.
      if (*left < 0 || x < *left) *left = x;
      if (*right < 0 || x > *right) *right = x;
      if (*top < 0) *top = y;
      *bottom = y;
    }
  }
}

Pixels ReadPicture(const std::string& path) {
  Pixels out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr) return out;
  out.width = argb->w;
  out.height = argb->h;
  out.argb.resize(static_cast<size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y) {
    // Copied row by row because a surface's pitch may exceed width * 4 bytes, while argb has no
    // padding.
    std::memcpy(&out.argb[static_cast<size_t>(y) * argb->w], static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  }
  SDL_FreeSurface(argb);
  return out;
}

std::string WritePicture(const std::string& path, int w, int h, const std::function<DWORD(int, int)>& colour) {
  size_t slash = path.rfind('/');
  // Makes the last folder of the path only; one that exists already is left as it is.
  if (slash != std::string::npos) mkdir(path.substr(0, slash).c_str(), 0755);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = colour(x, y);
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

void ScreenTest::SetUp() {
  mHge = hgeCreate(HGE_VERSION);
  // The headless mode and the size have to be set before System_Initiate(), which creates the
  // screen from them.
  mHge->System_SetState(HGE_HEADLESS, true);
  mHge->System_SetState(HGE_SCREENWIDTH, mWidth);
  mHge->System_SetState(HGE_SCREENHEIGHT, mHeight);
  ASSERT_TRUE(mHge->System_Initiate());
  ASSERT_TRUE(mHge->Gfx_BeginScene());
  mHge->Gfx_Clear(kBlack);
}

void ScreenTest::TearDown() {
  mHge->Gfx_EndScene();
  mHge->System_Shutdown();
  // A later user of the engine in this process then does not inherit the small test screen.
  mHge->System_SetState(HGE_SCREENWIDTH, 1280);
  mHge->System_SetState(HGE_SCREENHEIGHT, 720);
}

Pixels ScreenTest::Shot() {
  const std::string path = ScratchDir() + "/shot.png";
  // The snapshot is taken between scenes. The file is reused, so the next shot overwrites it; the
  // returned pixels are a copy.
  mHge->Gfx_EndScene();
  EXPECT_TRUE(mHge->System_Snapshot(path.c_str()));
  mHge->Gfx_BeginScene();
  return ReadPicture(path);
}

void GraphicsScreenTest::SetUp() {
  ScreenTest::SetUp();
  mG._beginDraw();
}

void GraphicsScreenTest::TearDown() {
  // The clip area is closed while the engine still runs, in the reverse order of SetUp().
  mG._endDraw();
  ScreenTest::TearDown();
}
