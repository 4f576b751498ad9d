// A sheet of the 34 tile faces of one size, 9 columns by 4 rows: characters,
// bamboo, dots, then the honours east, south, west, north, red, green, white.
#pragma once

#include "platform/win/wintypes.h"

class VarnHgeImage;

namespace gcn {
class Graphics;
}

class CCardWordListImage {
 public:
  CCardWordListImage();
  // The sheet picture is not freed here (Release frees it).
  ~CCardWordListImage();

  // Loads the sheet and stores its nominal show size; the drawn cell is the
  // picture's cell (width / 9, height / 4) times nScale. Always true.
  bool LoadImage(const char* path, int nShowWidth, int nShowHeight, int nScale);
  // Zeroes the sizes and frees the picture. Always true.
  bool Release();

  // The sheet cell of a tile byte: suit * 9 + value - 1.
  int GetCardIndex(BYTE cbCardData) const;
  // The face upright, its top-left at (nX, nY). The byte 0 and bytes above
  // 0x37 draw nothing. Always true.
  bool DrawCard(gcn::Graphics* pGraphics, BYTE cbCardData, int nX, int nY);
  // The face stretched onto the corners top-left, top-right, bottom-right,
  // bottom-left, each x then y. Same bytes as DrawCard. Always true.
  bool DrawCardQuad(gcn::Graphics* pGraphics, BYTE cbCardData, float fQuad[8]);

  int GetShowWidth() const { return m_nShowWidth; }
  int GetShowHeight() const { return m_nShowHeight; }

 private:
  // Checks the sheet and the byte; false when nothing is to be drawn.
  bool PrepareDraw(BYTE cbCardData) const;

  int m_nCardWidth;        // drawn cell width in pixels
  int m_nCardHeight;       // drawn cell height in pixels
  int m_nShowWidth;        // nominal show width (61 or 24), read for layouts
  int m_nShowHeight;       // nominal show height (79 or 35)
  VarnHgeImage* m_pImage;  // the sheet, owned
};
