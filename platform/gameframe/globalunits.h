// The frame's shared helpers: its top window, a digit painter, the goods
// records and the display-scale switch.
#pragma once

#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}
class GameFrameTopWindow;
class VarnHgeImage;

// A goods record: its id, its kind and its name (GBK).
struct CGoodInfo {
  DWORD dwGoodsID;
  DWORD dwGoodsKind;
  const char* pszGoodsName;
};

class CGlobalUnits {
 public:
  // The window above the game view; lives until the program ends.
  static GameFrameTopWindow* GetTopWindow();

  // Draws nValue (its magnitude, in decimal) with the cells of a digit strip
  // of nCells equal cells (0 to 9 from the left), its top-left corner at
  // (x, y), each digit one cell further right. The other arguments are kept
  // for the call's shape and have no effect, except fScale when it is not 1,
  // which widens the step between digits.
  static void DrawNumImg(gcn::Graphics* pGraphics, int x, int y, int nValue, VarnHgeImage* pStrip, int nCells,
                         bool bOption1, bool bOption2, int nOption3, bool bOption4, float fScale, bool bOption5,
                         int nOption6);

  // The record of a goods, or null for a goods the frame does not know. Its
  // catalogue holds the ids 1 to kGoodsCatalogueLast, each named "物品" and
  // its number.
  static CGoodInfo* GetGoodInfo(DWORD dwGoodsID);
  static constexpr DWORD kGoodsCatalogueLast = 99;

  // The frame scales the whole picture with the window, never the layout.
  static bool IsUseScale() { return false; }
};
