// The local player's standing tiles at the bottom of the table: face up, in
// perspective, the drawn tile set apart at the right; hover, hit test, the
// hand cursor and the hover sound.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/mfc/crect.h"
#include "platform/mfc/csize.h"
#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

struct tagHandCardItem {
  BYTE bRaised;     // drawn 10 pixels higher
  BYTE bMarked;     // drawn from the highlighted strip
  BYTE cbCardData;  // the tile byte
};
static_assert(sizeof(tagHandCardItem) == 3, "tagHandCardItem size");

class CSelfCard {
 public:
  // Hover value of the drawn tile, and of nothing.
  static constexpr WORD kCurrentItem = 13;
  static constexpr WORD kNoItem = 0xFFFF;

  CSelfCard();
  ~CSelfCard();

  // nXMode: 0 left edge, 1 centre, 2 right edge at nX; nYMode likewise with
  // top, centre and bottom edge at nY.
  void SetAnchorPos(int nX, int nY, UINT nXMode, UINT nYMode);
  void SetAnchorPosPoint(CPoint pt, UINT nXMode, UINT nYMode);

  // At most 13 tiles in the caller's order, and the drawn tile (0 for none);
  // every mark and raise is cleared, and a hover at or past the new count.
  // More than 13 is refused.
  bool SetCardData(const BYTE cbCardData[], WORD wCardCount, BYTE cbCurrentCard);
  bool SetCurrentCard(BYTE cbCurrentCard);
  // Raised flag in bits 0-7, tile in bits 16-23.
  bool SetCurrentCardItem(DWORD dwItem);
  // Marks every item holding the tile, the drawn tile included.
  void MarkCard(BYTE cbCardData);

  // The hovered tile (the drawn tile for item 13), 0 when none or while the
  // hand is disabled.
  BYTE GetHoverCard() const;
  BYTE GetCurrentCard() const { return m_CurrentCard.cbCardData; }

  void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
  void SetShowFace(bool bShowFace) { m_bShowFace = bShowFace; }

  // The item under a point of the view: 0 to 12 a hand item, 13 the drawn
  // tile, 0xFFFF nothing.
  WORD HitTest(CPoint pt) const;
  // Where the item showing the tile lies in the view (the first such hand
  // item, else the drawn tile): the part of it that HitTest gives that item
  // for. False when no item shows the tile.
  bool GetCardRect(BYTE cbCardData, CRect& rect) const;
  // Hover tracking; true when a tile is under the point.
  bool OnMouseMove(CPoint pt, bool& bRePaint);
  void Draw(gcn::Graphics* pGraphics);

 private:
  // Draws the item in slot nSlot (0 to 12) or the drawn tile (slot 13).
  void DrawItem(gcn::Graphics* pGraphics, const tagHandCardItem& item, int nSlot, bool bHovered, int nCellWidth,
                int nCellHeight);

  bool m_bEnabled;                      // reacts to the mouse
  bool m_bShowFace;                     // faces are drawn
  CPoint m_ptRequest;                   // the point given to SetAnchorPos
  UINT m_nXMode;                        // horizontal alignment of that point
  UINT m_nYMode;                        // vertical alignment of that point
  WORD m_wCardCount;                    // hand items in use, 0 to 13
  WORD m_wHoverItem;                    // 0 to 12, 13 the drawn tile, 0xFFFF none
  tagHandCardItem m_CurrentCard;        // the drawn tile; tile 0 for none
  tagHandCardItem m_CardItemArray[13];  // the hand items
  CSize m_ControlSize;                  // 862 x 89
  CPoint m_ptAnchor;                    // top-left corner of the widget
};
