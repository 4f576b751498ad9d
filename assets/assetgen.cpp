// Writes the whole "vask/" asset tree (pictures, sounds, the music list, the
// list of its files) anew under the folder given on the command line, which is
// the client's working folder.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "assets/artkit.h"
#include "assets/assetlist.h"
#include "assets/fontbook.h"
#include "assets/matchart.h"
#include "assets/scoreart.h"
#include "assets/soundart.h"
#include "assets/tileart.h"
#include "assets/viewart.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  const auto start = std::chrono::steady_clock::now();
  if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != (IMG_INIT_PNG | IMG_INIT_JPG) || TTF_Init() != 0) {
    std::fprintf(stderr, "assetgen: SDL2_image or SDL2_ttf cannot start: %s\n", SDL_GetError());
    return 1;
  }
  if (!AssetList::Clear(root)) return 1;
  bool ok = true;
  // The encoders run while the pictures are drawn.
  SoundArt sounds(root);
  ok &= sounds.start();
  {
    FontBook fonts;
    if (!fonts.open()) return 1;
    TileArt tiles(fonts);
    ok &= tiles.write(root);
    ArtKit kit(fonts, root);
    ViewArt(kit).write();
    ScoreArt(kit).write();
    MatchArt(kit).write();
    ok &= kit.ok();
  }
  ok &= sounds.finish();
  // Last, when every file is there: the client checks a tree against it.
  if (ok) ok = AssetList::Write(root);
  TTF_Quit();
  IMG_Quit();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: asset tree written to %s/vask in %.0f ms\n", root.c_str(), ms);
  return ok ? 0 : 1;
}
