// The end-of-hand score panel: the winner's tiles, the win kinds with their
// multipliers, one row per player with marks and scores, and the ready
// countdown. A plain class that the table view holds and draws, from its
// extra layer, over the dimmed table.
#pragma once

#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"
#include "protocol/scorerecords.h"
#include "view/baopaishow.h"
#include "widgets/weavecard.h"

class VarnHgeImage;

namespace gcn {
class Graphics;
}

class CScoreControl {
 public:
  CScoreControl();
  virtual ~CScoreControl();
  virtual void EmptyHook(DWORD);

  // Creates the panel's pictures and sets the row anchors.
  void InitResource();
  // Empties the record, the counts and the chair flags; the panel stays as
  // shown or hidden as it was.
  void ResetScore();
  // Takes the hand's records. Counts beyond the records' arrays (more than 2
  // players, 4 melds, 4 tiles a meld or 14 hand tiles) are cut at the bound,
  // and win kinds without a picture are logged, once per record.
  void SetScoreInfo(const tagScoreInfo& ScoreInfo, const tagWeaveInfo& WeaveInfo, int nPlayerCount);
  void ShowScoreControl(bool bShow);
  bool IsVisible() const;
  // Seconds shown by the countdown, below 100.
  void SetClockTime(WORD wSeconds);
  // wSeat below 4; a larger seat is logged and changes nothing.
  void SetChairFlag(WORD wSeat, BYTE cbFlag);
  void Draw(gcn::Graphics* pGraphics);
  void ShowBaoPai(DWORD);

  // Signed numbers from the plain, the green (negative) and the red
  // (positive) strip, bottom edge on y. nMode 0: the sign cell at x and the
  // digits after it; 1: ending at x; 2: centred on x.
  void DrawWinLossNumber(gcn::Graphics* pGraphics, float x, float y, int nValue, int nMode);
  void DrawWinLossNumberGreen(gcn::Graphics* pGraphics, float x, float y, int nValue, int nMode);
  void DrawWinLossNumberRed(gcn::Graphics* pGraphics, float x, float y, int nValue, int nMode);

  // Dragging the panel by a row background; nothing in the game drags it.
  CPoint GetPosition() const;
  void OnDragStart(int x, int y);
  bool OnDragMove(int x, int y);
  void OnDragEnd(int, int);
  void EmptyMethod();

 private:
  // The painters' one operation on a 13-cell strip.
  void DrawNumber(VarnHgeImage* pStrip, gcn::Graphics* pGraphics, float x, float y, int nValue, int nMode);
  void DrawWinKinds(gcn::Graphics* pGraphics);

  tagScoreInfo m_ScoreInfo;   // copy of the hand's record, arrays by view chair
  WORD m_wClockTime;          // seconds of the countdown
  bool m_bShow;               // panel shown
  CPoint m_ptPanel;           // panel origin, (0, 0) unless dragged
  CPoint m_ptLastMouse;       // last mouse point of a drag
  bool m_bDragging;           // a drag is in progress
  CPoint m_ptRowBack[2];      // row background per view chair
  CPoint m_ptRowSeat[2];      // seat cell: row background + (16, 6)
  CPoint m_ptRowScore[2];     // number anchor: row background + (100, 70)
  BYTE m_cbWeaveCount;        // melds held in m_WeaveCard, at most 4
  CWeaveCard m_WeaveCard[4];  // the winner's melds, direction 1
  CBaoPaiShow m_BaoPaiShow;   // the treasure tile
  BYTE m_cbChairFlag[4];      // written by SetChairFlag, read by nothing

  VarnHgeImage* m_pImageRowBack;          // row background; also the drag area
  VarnHgeImage* m_pImageWinnerRow;        // under the row of a player with win kinds
  VarnHgeImage* m_pImageCardFrame;        // round the winning tile
  VarnHgeImage* m_pImageKindBack;         // not drawn; its size is the win-kind grid's cell
  VarnHgeImage* m_pImageClockNum;         // countdown digits, 10 cells
  VarnHgeImage* m_pImageWinIcon;          // row of a positive game score
  VarnHgeImage* m_pImageBankerMark;       // banker's row
  VarnHgeImage* m_pImageCardBack;         // behind the tile row
  VarnHgeImage* m_pImageDianPao;          // row of the chair that gave the winning tile
  VarnHgeImage* m_pImageFanTitle;         // heading of the win kinds
  VarnHgeImage* m_pImageFanNum;           // multipliers: 0-9, 11 the sign; 12 cells
  VarnHgeImage* m_pImageFanName;          // win-kind names, 2 x 11 cells
  VarnHgeImage* m_pImageTitle;            // panel title
  VarnHgeImage* m_pImageWinLossNum;       // zero totals, game and kong scores; 13 cells
  VarnHgeImage* m_pImageWinLossNumGreen;  // negative totals
  VarnHgeImage* m_pImageWinLossNumRed;    // positive totals
  VarnHgeImage* m_pImageSeat;             // seats, 4 cells
  VarnHgeImage* m_pImageHuangZhuang;      // drawn game

  int m_wPlayerCount;  // player rows, at most 2
};
