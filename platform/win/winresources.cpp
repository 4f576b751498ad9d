#include "platform/win/winresources.h"

#include <cstddef>

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The hand, 'X' outline, 'o' fill, anything else transparent; rows left out at
// the bottom are transparent.
const char* const kHandRows[] = {
    ".....XX.........................",  //
    "....XooX........................",  //
    "....XooX........................",  //
    "....XooX........................",  //
    "....XooX........................",  //
    "....XooXXX......................",  //
    "....XooXooXXX...................",  //
    "....XooXooXooXX.................",  //
    "....XooXooXooXoX................",  //
    "XX..XooXooXooXooX...............",  //
    "XoX.XoooooooooooX...............",  //
    "XooXXoooooooooooX...............",  //
    ".XooXoooooooooooX...............",  //
    "..XoooooooooooooX...............",  //
    "..XoooooooooooooX...............",  //
    "...XooooooooooooX...............",  //
    "...XoooooooooooX................",  //
    "....XooooooooooX................",  //
    "....XooooooooooX................",  //
    ".....XooooooooX.................",  //
    ".....XooooooooX.................",  //
    ".....XXXXXXXXXX.................",  //
};

WinResourceImage MakeHand() {
  WinResourceImage image;
  image.width = 32;
  image.height = 32;
  image.hotX = 6;
  image.hotY = 0;
  image.argb.assign(32 * 32, kClear);
  for (size_t y = 0; y < sizeof(kHandRows) / sizeof(kHandRows[0]); ++y) {
    for (int x = 0; x < 32 && kHandRows[y][x] != '\0'; ++x) {
      const char c = kHandRows[y][x];
      if (c == 'X') image.argb[y * 32 + x] = kBlack;
      if (c == 'o') image.argb[y * 32 + x] = kWhite;
    }
  }
  return image;
}

// An upright ivory tile with a green back edge and a red bar through a red
// frame, drawn from rectangles.
WinResourceImage MakeIcon() {
  WinResourceImage image;
  image.width = 32;
  image.height = 32;
  image.argb.assign(32 * 32, kClear);
  auto fill = [&image](int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) image.argb[y * 32 + x] = colour;
    }
  };
  fill(5, 1, 27, 31, 0xFF1E6B3A);    // back of the tile
  fill(6, 1, 26, 28, 0xFFF4EEDC);    // face
  fill(9, 10, 23, 12, 0xFFC8201E);   // frame: top
  fill(9, 18, 23, 20, 0xFFC8201E);   //        bottom
  fill(9, 10, 11, 20, 0xFFC8201E);   //        left
  fill(21, 10, 23, 20, 0xFFC8201E);  //        right
  fill(15, 5, 17, 25, 0xFFC8201E);   // bar
  // Round the corners off.
  for (int corner : {5 + 1 * 32, 26 + 1 * 32, 5 + 30 * 32, 26 + 30 * 32}) image.argb[corner] = kClear;
  return image;
}

}  // namespace

const WinResourceImage& WinIconImage() {
  static const WinResourceImage image = MakeIcon();
  return image;
}

const WinResourceImage& WinHandCursorImage() {
  static const WinResourceImage image = MakeHand();
  return image;
}
