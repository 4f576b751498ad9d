// The ready-hand hint panel: for one tile of the own hand whose discard leaves
// a ready hand, the tiles the hand would then wait for, each with the copies
// that remain or a warning mark when none does.
#pragma once

#include "platform/win/wintypes.h"
#include "protocol/cmd_game.h"

class VarnHgeFont;
class VarnHgeImage;

namespace gcn {
class Graphics;
}

class CListenCheck {
 public:
  // At (0, 0), hidden, with an empty record.
  CListenCheck();
  virtual ~CListenCheck();

  // Creates the pictures and fonts; once, from the view's resources.
  void InitResource();
  // The panel's top-left corner before it widens to the left.
  void SetPosition(int x, int y) {
    m_nPosX = x;
    m_nPosY = y;
  }
  // Copies the 11-byte record; null is refused and changes nothing.
  void SetListenData(const tagLookTing* pLookTing);
  tagLookTing* GetListenData() { return &m_LookTing; }
  void SetShow(bool bShow) { m_bShow = bShow; }
  bool IsShow() const { return m_bShow; }

  virtual void Draw(gcn::Graphics* graphics);

  VarnHgeImage* m_pImageBack;      // background, stretched to the panel's width
  VarnHgeImage* m_pImageName;      // title
  VarnHgeImage* m_pImagePai;       // tile frame
  VarnHgeImage* m_pImageCircle;    // count badge
  VarnHgeImage* m_pImageWatchful;  // mark of a waiting tile of which none remains
  int m_nPosX;                     // x of the top-left corner before widening
  int m_nPosY;                     // y of the top
  bool m_bShow;                    // the panel is shown
  tagLookTing m_LookTing;          // the record shown
  VarnHgeFont* m_pFontCount;       // the remaining counts
  VarnHgeFont* m_pFontTitle;       // created with the others; nothing draws with it
};
