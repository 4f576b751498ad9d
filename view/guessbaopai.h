// The treasure-tile guess: a small betting window of four suit buttons with
// the amount bet on each suit, the bet one click stands for, the result, a
// win animation over the winning suit and a chip picture in place of the
// mouse cursor over the suit buttons. It sits in the frame's top window and
// can be collapsed to its title bar. A suit click sends IDM_GUESS_BAOPAI with
// the suit to the main window; the panel changes only through its own
// operations.
#pragma once

#include <map>

#include "platform/gameframe/varnhgewindow.h"
#include "platform/mfc/cpoint.h"
#include "platform/win/wintypes.h"

class VarnHgeAnimation;
class VarnHgeButton;
class VarnHgeFont;
class VarnHgeImage;

// Suits as the tile encoding numbers them.
enum { GUESS_SUIT_WAN = 0, GUESS_SUIT_TIAO = 1, GUESS_SUIT_TONG = 2, GUESS_SUIT_ZI = 3 };

// Command ids of the panel's buttons.
enum {
  IDC_GUESS_TIAO = 305,
  IDC_GUESS_WAN = 306,
  IDC_GUESS_TONG = 307,
  IDC_GUESS_ZI = 308,
  IDC_GUESS_COLLAPSE = 309,
  IDC_GUESS_EXPAND = 310,
};

class CGuessBaoPai : public VarnHgeWindow {
 public:
  CGuessBaoPai();
  ~CGuessBaoPai() override;

  void draw(gcn::Graphics* graphics) override;
  void OnCommand(int nID) override;
  void mouseExited(gcn::MouseEvent& mouseEvent) override;
  void mouseMoved(gcn::MouseEvent& mouseEvent) override;
  void mouseDragged(gcn::MouseEvent& mouseEvent) override;

  // Creates the pictures, buttons, animation and fonts, joins the top window
  // and takes the size of title and body.
  void InitResource();
  // Chip value and result 0, chip cursor off, suit buttons disabled, the
  // collapse button shown, the four suits' bets 0.
  void ResetGuess();
  void EnableSuitButtons(bool bEnable);
  void ShowSuitButtons(bool bShow);
  void AddBet(WORD wSuit, DWORD dwAmount);
  DWORD GetTotalBet() const;
  // Puts the win animation over the winning suit, keeps only its bet (times
  // 9 for honours, 3 otherwise) and shows the result.
  void SetGuessResult(int nWinSuit, int nResult);
  void PlayWinAnimation();

  VarnHgeImage* m_pImageChip;    // chip strip, 5 cells
  VarnHgeImage* m_pImageBack;    // body background
  VarnHgeImage* m_pImageNumber;  // digits 0-9, plus, minus: 12 cells
  VarnHgeImage* m_pImageTitle;   // title bar
  VarnHgeButton* m_pBtTiao;
  VarnHgeButton* m_pBtWan;
  VarnHgeButton* m_pBtTong;
  VarnHgeButton* m_pBtZi;
  VarnHgeButton* m_pBtCollapse;
  VarnHgeButton* m_pBtExpand;
  VarnHgeAnimation* m_pAniWin;
  bool m_bExpanded;                // the body is shown
  LONG m_lChipValue;               // the bet one click stands for
  LONG m_lResult;                  // the result shown
  VarnHgeFont* m_pFontSmall;       // "宋体" 12
  VarnHgeFont* m_pFontBig;         // "宋体" 16
  std::map<WORD, DWORD> m_mapBet;  // bet per suit
  bool m_bShowChip;                // the chip stands in for the mouse cursor
  CPoint m_ptChip;                 // last mouse point in the panel

 private:
  void FollowMouse(int x, int y);
};
