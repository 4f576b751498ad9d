// Time per frame of a busy table on the in-memory software renderer (1280 x 720):
// the background, 200 tiles (a body and a face each) and 20 lines of text.
// Bodies and background are opaque, the face sheet has transparent cell edges.
// The tiles lie upright (bodies as image parts, faces stretched onto upright
// quads: blits) or in perspective (both onto slanted quads: triangles).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"

namespace {

// A w x h picture file with a simple pattern; with cells, the edges of cells of 61 x 79 are
// transparent, as on a face sheet.
std::string Picture(const char* name, int w, int h, Uint32 base, bool cells = false) {
  mkdir("bench_gfx_pics", 0755);
  std::string path = std::string("bench_gfx_pics/") + name;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Uint32 p = base ^ static_cast<Uint32>((x * 7 + y * 13) & 0x3F);
      if (cells && (x % 61 < 6 || x % 61 > 54 || y % 79 < 6 || y % 79 > 72)) p = 0;
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = p;
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

void BM_TableFrame(benchmark::State& state) {
  const bool perspective = state.range(0) != 0;
  const int tiles = static_cast<int>(state.range(1));
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_HEADLESS, true);
  if (!hge->System_Initiate()) {
    state.SkipWithError("no screen");
    return;
  }
  {
    VarnHgeImage back(Picture("back.png", 1280, 720, 0xFF206030).c_str(), false);
    VarnHgeImage bodies(Picture("bodies.png", 854, 79, 0xFFE0E0C0).c_str(), false);
    VarnHgeImage faces(Picture("faces.png", 549, 316, 0xFF802020, true).c_str(), false);
    VarnHgeFont font("宋体", 16, 0, 0, 0);
    font.SetColor(0xFFFF00, -1);
    char lines[20][64];
    for (int i = 0; i < 20; ++i) std::snprintf(lines[i], sizeof lines[i], "玩家 %d 积分：%d 金币", i, 1000 * i);
    VarnHgeGraphics g;

    for (auto _ : state) {
      hge->Gfx_BeginScene();
      g._beginDraw();
      g.drawImage(&back, 0, 0);
      for (int i = 0; i < tiles; ++i) {
        float x = 40.0f + (i % 20) * 60.0f;
        float y = 40.0f + (i / 20) * 64.0f;
        int cell = i % 14;
        int sx = (i % 9) * 61;
        int sy = (i % 4) * 79;
        if (perspective) {
          const float body[8] = {x + 4, y, x + 56, y, x + 60, y + 60, x, y + 60};
          const float face[8] = {x + 9, y + 3, x + 51, y + 3, x + 54, y + 50, x + 6, y + 50};
          g.drawImageQuad(&bodies, cell * 61, 0, 61, 79, body);
          g.drawImageQuad(&faces, sx, sy, 61, 79, face);
        } else {
          const float face[8] = {x + 5, y + 8, x + 48, y + 8, x + 48, y + 58, x + 5, y + 58};
          g.drawImagePart(&bodies, cell * 61, 0, 61, 79, x, y);
          g.drawImageQuad(&faces, sx, sy, 61, 79, face);
        }
      }
      for (int i = 0; i < 20; ++i) font.drawString(&g, lines[i], 20 + (i % 2) * 600, 20 + i * 32, i % 3);
      g._endDraw();
      hge->Gfx_EndScene();
    }
  }
  hge->System_Shutdown();
}

// The last row, without tiles, is what the background and the text cost.
BENCHMARK(BM_TableFrame)
    ->ArgNames({"perspective", "tiles"})
    ->Args({0, 200})
    ->Args({1, 200})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
