// The engine interface: clipping, lines, textures, screenshots, input, timer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <hge.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <guichan/hge/hgegraphics.hpp>
#include <guichan/hge/hgeinput.hpp>
#include <string>
#include <vector>

#include "platform/log/platformlog.h"
#include "tests/support/logcapture.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"

namespace {

// A plain coloured quad over the rectangle (x, y, w, h).
void Fill(HGE* hge, float x, float y, float w, float h, DWORD colour) {
  hgeQuad q{};
  const float corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  for (int i = 0; i < 4; ++i) q.v[i] = hgeVertex{corners[i][0], corners[i][1], 0.5f, colour, 0, 0};
  q.tex = nullptr;
  q.blend = BLEND_DEFAULT;
  hge->Gfx_RenderQuad(&q);
}

class EngineTest : public ScreenTest {};

// Small files that declare huge pictures: each is refused on its header,
// before anything is decoded (their bodies are cut short, so a decoder would
// have failed with another reason); a true picture still loads.
TEST(EngineTextureFileTest, APictureIsRefusedOnTheSizeItsHeaderDeclares) {
  struct Case {
    const char* name;
    std::vector<unsigned char> head;
    const char* logged;
  };
  const Case cases[] = {
      {"png",
       {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
        'R',  0,   0,   0x4e, 0x20, 0,    0,    0x4e, 0x20, 8, 6, 0,  0,   0},
       "of 20000 x 20000 pixels"},
      {"bmp",
       {'B', 'M', 0, 0,    0,    0, 0, 0,    0,    0,    54,   0, 0, 0,  40,
        0,   0,   0, 0x30, 0x75, 0, 0, 0xd0, 0x8a, 0xff, 0xff, 1, 0, 32, 0},
       "of 30000 x 30000 pixels"},
      {"jpeg",
       {0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, 0xff, 0xff, 0xff, 0xff, 3},
       "of 65535 x 65535 pixels"},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 0xff, 0xff, 0xff, 0xff, 0}, "of 65535 x 65535 pixels"},
      {"no picture", {'h', 'e', 'l', 'l', 'o'}, "not a PNG, BMP, JPEG or GIF file"},
  };
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  HGE* hge = hgeCreate(HGE_VERSION);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = ScratchDir() + "/huge-" + c.name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.head.data()), static_cast<std::streamsize>(c.head.size()));
    logged.clear();
    EXPECT_EQ(hge->Texture_Load(path.c_str()), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.logged), std::string::npos) << logged[0];
  }
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(small, nullptr);
  const std::string path = ScratchDir() + "/small.png";
  ASSERT_EQ(IMG_SavePNG(small, path.c_str()), 0);
  SDL_FreeSurface(small);
  HTEXTURE tex = hge->Texture_Load(path.c_str());
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(hge->Texture_GetWidth(tex), 3);
  EXPECT_EQ(hge->Texture_GetHeight(tex), 2);
  hge->Texture_Free(tex);
  hge->Release();
}

// With no display a window cannot open: the engine says so and does not
// start, rather than run a window nobody sees.
TEST(EngineWindowTest, NoDisplayIsAnError) {
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_HEADLESS, false);
  const bool started = hge->System_Initiate();
  if (started) hge->System_Shutdown();
  hge->System_SetState(HGE_HEADLESS, true);
  hge->Release();
  capture.Stop();
  for (const auto& variable : saved) setenv(variable.first.c_str(), variable.second.c_str(), 1);
  EXPECT_FALSE(started);
  ASSERT_FALSE(logged.empty());
  // Said by the engine, or by SDL when it was built without a fallback driver.
  EXPECT_TRUE(logged.back().find("no display to open a window on") != std::string::npos ||
              logged.back().find("cannot start SDL video") != std::string::npos)
      << logged.back();
}

TEST(EngineObjectTest, OneSharedObjectThatReleaseKeeps) {
  HGE* first = hgeCreate(HGE_VERSION);
  first->Release();
  EXPECT_EQ(hgeCreate(0x180), first);
}

TEST_F(EngineTest, ClippingResetsWithZeroes) {
  mHge->Gfx_SetClipping(2, 2, 4, 4);
  Fill(mHge, 0, 0, 32, 32, kRed);
  mHge->Gfx_SetClipping(0, 0, 0, 0);
  Fill(mHge, 20, 20, 12, 12, kGreen);
  Pixels p = Shot();
  EXPECT_EQ(p.At(2, 2), kRed);
  EXPECT_EQ(p.At(5, 5), kRed);
  EXPECT_EQ(p.At(6, 6), kBlack) << "outside the clip rectangle";
  EXPECT_EQ(p.At(1, 1), kBlack);
  EXPECT_EQ(p.At(31, 31), kGreen) << "the whole screen after the reset";
}

TEST_F(EngineTest, ClipRectangleOffTheScreenDrawsNothingAndPartlyOffIsCut) {
  mHge->Gfx_SetClipping(40, 40, 5, 5);
  Fill(mHge, 0, 0, 32, 32, kRed);
  mHge->Gfx_SetClipping(-2, -2, 4, 4);
  Fill(mHge, 0, 0, 32, 32, kGreen);
  mHge->Gfx_SetClipping();
  Pixels p = Shot();
  EXPECT_EQ(p.At(1, 1), kGreen);
  EXPECT_EQ(p.At(2, 2), kBlack);
  EXPECT_EQ(p.At(20, 20), kBlack);
}

// guichan's back end draws its lines one pixel longer, since the engine leaves out the last
// pixel: a line from (2, 5) to (6, 5) covers exactly x 2 to 6 of row 5.
TEST_F(EngineTest, GuichanLinesAndPointsCoverTheirEndPixels) {
  gcn::HGEGraphics g;
  g._beginDraw();
  g.setColor(gcn::Color(255, 0, 0));
  g.drawLine(2, 5, 6, 5);
  g.drawLine(10, 2, 10, 8);
  g.drawPoint(20, 20);
  g._endDraw();
  Pixels p = Shot();
  for (int x = 2; x <= 6; ++x) EXPECT_EQ(p.At(x, 5), kRed) << x;
  EXPECT_EQ(p.At(1, 5), kBlack);
  EXPECT_EQ(p.At(7, 5), kBlack);
  EXPECT_EQ(p.At(6, 6), kBlack) << "the line stays on its row";
  for (int y = 2; y <= 8; ++y) EXPECT_EQ(p.At(10, y), kRed) << y;
  EXPECT_EQ(p.At(10, 9), kBlack);
  EXPECT_EQ(p.At(11, 8), kBlack);
  EXPECT_EQ(p.At(20, 20), kRed);
  EXPECT_EQ(p.At(21, 20), kBlack);
}

TEST_F(EngineTest, TextureChangesReachTheScreenAfterUnlock) {
  HTEXTURE tex = mHge->Texture_Create(2, 1);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(mHge->Texture_GetWidth(tex, true), 2);
  EXPECT_EQ(mHge->Texture_GetHeight(tex), 1);
  DWORD* px = mHge->Texture_Lock(tex, false);
  px[0] = kRed;
  px[1] = kBlue;
  mHge->Texture_Unlock(tex);

  hgeQuad q{};
  const float c[4][4] = {{0, 0, 0, 0}, {2, 0, 1, 0}, {2, 1, 1, 1}, {0, 1, 0, 1}};
  for (int i = 0; i < 4; ++i) q.v[i] = hgeVertex{c[i][0], c[i][1], 0.5f, kWhite, c[i][2], c[i][3]};
  q.tex = tex;
  mHge->Gfx_RenderQuad(&q);
  Pixels first = Shot();
  EXPECT_EQ(first.At(0, 0), kRed);
  EXPECT_EQ(first.At(1, 0), kBlue);

  // A lock that guichan calls read-only but writes through all the same.
  mHge->Texture_Lock(tex)[0] = kGreen;
  mHge->Texture_Unlock(tex);
  mHge->Gfx_RenderQuad(&q);
  EXPECT_EQ(Shot().At(0, 0), kGreen);
  mHge->Texture_Free(tex);
}

TEST_F(EngineTest, NullAndEmptyTexturesAreHarmless) {
  EXPECT_EQ(mHge->Texture_GetWidth(nullptr), 0);
  EXPECT_EQ(mHge->Texture_Lock(nullptr), nullptr);
  mHge->Texture_Unlock(nullptr);
  mHge->Texture_Free(nullptr);
  HTEXTURE empty = mHge->Texture_Create(0, 0);
  EXPECT_EQ(mHge->Texture_Lock(empty), nullptr);
  hgeQuad q{};
  q.tex = empty;
  mHge->Gfx_RenderQuad(&q);
  mHge->Texture_Free(empty);
  EXPECT_EQ(mHge->Texture_Create(-1, 5), nullptr);
}

TEST_F(EngineTest, SnapshotInASceneIsWrittenWithTheFinishedFrame) {
  const std::string shot = ScratchDir() + "/inscene.png";
  const char* path = shot.c_str();
  std::remove(path);
  ASSERT_TRUE(mHge->System_Snapshot(path));
  Fill(mHge, 0, 0, 32, 32, kBlue);
  EXPECT_EQ(ReadPicture(path).width, 0) << "not before the end of the scene";
  mHge->Gfx_EndScene();
  Pixels p = ReadPicture(path);
  ASSERT_EQ(p.width, 32);
  EXPECT_EQ(p.At(16, 16), kBlue);
  mHge->Gfx_BeginScene();
}

TEST_F(EngineTest, InputEventsOfAFrame) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 30;
  e.motion.y = 40;
  SDL_PushEvent(&e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 31;
  e.button.y = 41;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  SDL_PushEvent(&e);
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  e.key.keysym.mod = KMOD_LSHIFT;
  SDL_PushEvent(&e);

  gcn::HGEInput input;
  ASSERT_TRUE(mHge->System_Frame());
  float x = 0, y = 0;
  mHge->Input_GetMousePos(&x, &y);
  EXPECT_EQ(x, 31.0f);
  EXPECT_EQ(y, 41.0f);
  EXPECT_TRUE(mHge->Input_GetKeyState(HGEK_LBUTTON)) << "a click within one frame counts as down in it";
  EXPECT_EQ(mHge->Input_GetMouseWheel(), 1);

  // guichan's input reads the mouse state and one key event per frame.
  input._pollInput();
  ASSERT_FALSE(input.isKeyQueueEmpty());
  gcn::KeyInput key = input.dequeueKeyInput();
  EXPECT_EQ(key.getType(), gcn::KeyInput::PRESSED);
  EXPECT_EQ(key.getKey().getValue(), 'A');
  EXPECT_TRUE(key.isShiftPressed());
  std::vector<unsigned> mouse;
  while (!input.isMouseQueueEmpty()) mouse.push_back(input.dequeueMouseInput().getType());
  EXPECT_EQ(mouse,
            (std::vector<unsigned>{gcn::MouseInput::MOVED, gcn::MouseInput::WHEEL_MOVED_UP, gcn::MouseInput::PRESSED}));

  ASSERT_TRUE(mHge->System_Frame());
  EXPECT_FALSE(mHge->Input_GetKeyState(HGEK_LBUTTON));
  EXPECT_EQ(mHge->Input_GetMouseWheel(), 0);
  input._pollInput();
  ASSERT_FALSE(input.isMouseQueueEmpty());
  EXPECT_EQ(input.dequeueMouseInput().getType(), gcn::MouseInput::RELEASED);
  hgeInputEvent none;
  EXPECT_FALSE(mHge->Input_GetEvent(&none));
  EXPECT_EQ(none.type, 0);
}

// The input method's text, while text input is on: one key event for each
// character, in GBK; what GBK cannot hold is left out with one line for a
// burst of them, and the keys themselves carry no character then. While it is
// off, text is not taken.
TEST_F(EngineTest, TextInputTypesEachCharacterInGbkWhileOn) {
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  SetPlatformLogClock([] { return uint64_t{5000}; });
  auto pushText = [](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    SDL_PushEvent(&e);
  };
  auto pushKey = [](SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  };
  auto events = [this] {
    std::vector<std::pair<int, int>> keys;  // key, chr
    hgeInputEvent e;
    while (mHge->Input_GetEvent(&e)) keys.emplace_back(e.key, e.chr);
    return keys;
  };
  const char* zhong = "中";  // in GBK
  const int zhongChr = static_cast<unsigned char>(zhong[0]) << 8 | static_cast<unsigned char>(zhong[1]);

  EXPECT_FALSE(mHge->Input_IsTextInputOn());
  pushText(u8"中");
  pushKey(SDLK_a);
  ASSERT_TRUE(mHge->System_Frame());
  EXPECT_EQ(events(), (std::vector<std::pair<int, int>>{{HGEK_A, 'a'}}));

  mHge->Input_StartTextInput(12, 690, 165, 16);
  EXPECT_TRUE(mHge->Input_IsTextInputOn());
  pushKey(SDLK_a);
  pushText(u8"a中\U0001F600b");
  pushText(u8"\U0001F600");
  ASSERT_TRUE(mHge->System_Frame());
  EXPECT_EQ(events(),
            (std::vector<std::pair<int, int>>{{HGEK_A, 0}, {HGEK_NONE, 'a'}, {HGEK_NONE, zhongChr}, {HGEK_NONE, 'b'}}));
  ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(logged[0].find("1 typed character(s) left out"), std::string::npos) << logged[0];

  mHge->Input_StopTextInput();
  EXPECT_FALSE(mHge->Input_IsTextInputOn());
  pushText("x");
  ASSERT_TRUE(mHge->System_Frame());
  EXPECT_TRUE(events().empty());
  SetPlatformLogClock(nullptr);
}

TEST_F(EngineTest, QuitEndsTheFrameLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(mHge->System_Frame());
  EXPECT_TRUE(mHge->System_Frame()) << "a quit is reported once";
}

TEST_F(EngineTest, FixedFrameTime) {
  mHge->System_SetState(HGE_FIXEDDELTA, 0.25f);
  float start = mHge->Timer_GetTime();
  mHge->System_Frame();
  mHge->System_Frame();
  EXPECT_EQ(mHge->Timer_GetDelta(), 0.25f);
  EXPECT_FLOAT_EQ(mHge->Timer_GetTime() - start, 0.5f);
  mHge->System_SetState(HGE_FIXEDDELTA, 0.0f);
}

// The pixels of a loaded texture as a picture.
Pixels TexturePixels(HGE* hge, HTEXTURE tex) {
  Pixels p;
  p.width = hge->Texture_GetWidth(tex);
  p.height = hge->Texture_GetHeight(tex);
  const DWORD* data = hge->Texture_Lock(tex);
  if (data != nullptr) p.argb.assign(data, data + static_cast<size_t>(p.width) * p.height);
  hge->Texture_Unlock(tex);
  return p;
}

// Pictures of every kind load with the pixels SDL_image gives them: the generated asset tree
// (8-bit RGBA, read straight into the texture) and pictures of other kinds (the general reader).
TEST_F(EngineTest, PicturesLoadAsSdlImageReadsThem) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("vask")) {
    if (entry.path().extension() == ".png") files.push_back(entry.path().string());
  }
  ASSERT_GT(files.size(), 20u) << "the generated asset tree";
  const std::string dir = ScratchDir() + "/kinds";
  std::filesystem::create_directories(dir);
  auto save = [&files](SDL_Surface* s, const std::string& path, bool bmp) {
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        Uint8* at = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        for (int b = 0; b < s->format->BytesPerPixel; ++b) at[b] = static_cast<Uint8>(x * 37 + y * 11 + b * 71);
      }
    }
    if (s->format->palette != nullptr) {
      for (int i = 0; i < s->format->palette->ncolors; ++i) {
        s->format->palette->colors[i] = SDL_Color{Uint8(i), Uint8(255 - i), Uint8(i * 3), 255};
      }
    }
    ASSERT_EQ(bmp ? SDL_SaveBMP(s, path.c_str()) : IMG_SavePNG(s, path.c_str()), 0) << path;
    SDL_FreeSurface(s);
    files.push_back(path);
  };
  save(SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 24, SDL_PIXELFORMAT_RGB24), dir + "/rgb.png", false);
  save(SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 8, SDL_PIXELFORMAT_INDEX8), dir + "/palette.png", false);
  save(SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 32, SDL_PIXELFORMAT_ARGB8888), dir + "/argb.bmp", true);
  for (const std::string& file : files) {
    HTEXTURE tex = mHge->Texture_Load(file.c_str());
    ASSERT_NE(tex, nullptr) << file;
    Pixels got = TexturePixels(mHge, tex);
    mHge->Texture_Free(tex);
    Pixels want = ReadPicture(file);
    ASSERT_EQ(got.width, want.width) << file;
    ASSERT_EQ(got.height, want.height) << file;
    EXPECT_TRUE(got.argb == want.argb) << file;
  }
}

// A picture cut short is refused with one line naming it, whichever reader tried first.
TEST_F(EngineTest, APictureCutShortIsRefusedWithOneLine) {
  const std::string whole = WritePicture(ScratchDir() + "/whole.png", 64, 64,
                                         [](int x, int y) { return ARGB(255, x * 4, y * 4, (x * y) & 0xFF); });
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string cut = ScratchDir() + "/cut.png";
  std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  HTEXTURE tex = mHge->Texture_Load(cut.c_str());
  capture.Stop();
  EXPECT_EQ(tex, nullptr);
  ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(logged[0].find(cut), std::string::npos);
}

int gFrames = 0;
bool CountFrames() { return ++gFrames == 3; }

TEST_F(EngineTest, StartRunsFramesUntilTheFrameFunctionSaysStop) {
  gFrames = 0;
  mHge->System_SetState(HGE_FRAMEFUNC, CountFrames);
  mHge->System_Start();
  mHge->System_SetState(HGE_FRAMEFUNC, static_cast<hgeCallback>(nullptr));
  EXPECT_EQ(gFrames, 3);
}

// The window path, on SDL's dummy video driver where there is no display (or on x11 under Xvfb).
// A window of the logical size is drawn on straight and read back only for a snapshot; a snapshot
// asked for between frames waits for the next one. A window of another size gets the frame at the
// logical size, scaled, and its snapshot still has the logical size.
TEST(EngineWindowTest, WindowScreenDrawsAndTakesScreenshots) {
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_HEADLESS, false);
  hge->System_SetState(HGE_SCREENWIDTH, 40);
  hge->System_SetState(HGE_SCREENHEIGHT, 30);
  if (!hge->System_Initiate()) {
    hge->System_SetState(HGE_HEADLESS, true);
    GTEST_SKIP() << "no video driver";
  }
  auto frame = [hge](float x, DWORD colour) {
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(kBlack);
    Fill(hge, x, 10, 5, 5, colour);
    hge->Gfx_EndScene();
  };
  frame(10, kGreen);
  const std::string between = ScratchDir() + "/window-between.png";
  ASSERT_TRUE(hge->System_Snapshot(between.c_str()));
  std::FILE* early = std::fopen(between.c_str(), "rb");
  const bool writtenAtOnce = early != nullptr;
  if (early != nullptr) std::fclose(early);
  frame(20, kRed);
  Pixels next = ReadPicture(between);
  // A window twice the logical size: the mouse still reads in logical pixels.
  SDL_Window* window = nullptr;  // the engine's, the only window of the program
  for (Uint32 id = 1; id < 64 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
  float mx = -1, my = -1;
  Pixels scaled;
  const std::string inScene = ScratchDir() + "/window-scaled.png";
  if (window != nullptr) {
    SDL_SetWindowSize(window, 80, 60);
    hge->System_Frame();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = 40;
    e.motion.y = 30;
    SDL_PushEvent(&e);
    hge->System_Frame();
    hge->Input_GetMousePos(&mx, &my);
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(kBlack);
    Fill(hge, 10, 10, 5, 5, kGreen);
    ASSERT_TRUE(hge->System_Snapshot(inScene.c_str()));
    hge->Gfx_EndScene();
    scaled = ReadPicture(inScene);
  }
  hge->System_Shutdown();
  hge->System_SetState(HGE_HEADLESS, true);
  hge->System_SetState(HGE_SCREENWIDTH, 1280);
  hge->System_SetState(HGE_SCREENHEIGHT, 720);
  EXPECT_FALSE(writtenAtOnce);
  ASSERT_EQ(next.width, 40);
  ASSERT_EQ(next.height, 30);
  EXPECT_EQ(next.At(22, 12), kRed) << "the frame after the request";
  EXPECT_EQ(next.At(12, 12), kBlack);
  if (window == nullptr) return;
  EXPECT_EQ(mx, 20.0f);
  EXPECT_EQ(my, 15.0f);
  ASSERT_EQ(scaled.width, 40);
  ASSERT_EQ(scaled.height, 30);
  EXPECT_EQ(scaled.At(12, 12), kGreen);
  EXPECT_EQ(scaled.At(9, 9), kBlack);
}

}  // namespace
