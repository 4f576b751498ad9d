// The action window: the offers the server makes to the local player, slid in
// from the right, with a chooser when several sequences or kongs are possible.
// The player's choice goes to the main window as a window message.
#pragma once

#include "platform/gameframe/varnhgewindow.h"
#include "platform/win/wintypes.h"
#include "rules/gamelogic.h"

class VarnHgeButton;
class VarnHgeImage;

// The action window's buttons.
#define IDC_HU 166      // declare a win
#define IDC_GIVEUP 172  // give the offer up
#define IDC_TING 179    // declare a ready hand
#define IDC_CHI 180     // claim a sequence
#define IDC_PENG 181    // claim a triplet
#define IDC_GANG 182    // declare a kong

class CControlWnd : public VarnHgeWindow {
 public:
  CControlWnd();
  ~CControlWnd() override;

  // Creates the pictures and buttons and puts the window on the frame's top
  // window; once, from the view's resources.
  void CreateControl();
  // The offer: the tile it refers to, the offered action bits and the kong
  // options (null for none). Shows the window with its buttons hidden, both
  // choosers closed and input off until the slide-in ends.
  void SetControlInfo(BYTE cbActionCard, WORD wActionMask, const tagGangCardResult* pGangCardResult);
  // One step of the slide-in; true while the buttons are still moving.
  bool SlideStep();
  WORD GetActionMask() const { return m_wActionMask; }
  // The hovered option of the open chooser as a tile and an operate code;
  // false when none is hovered.
  bool GetSelectedOperate(BYTE& cbOperateCard, WORD& wOperateCode);

  void draw(gcn::Graphics* graphics) override;
  // Every frame, drawn or not: the offered buttons stand where draw puts them.
  void logic() override;
  void OnCommand(int nID) override;
  void mousePressed(gcn::MouseEvent& mouseEvent) override;
  void mouseMoved(gcn::MouseEvent& mouseEvent) override;

 private:
  // Whether the offer shows the button with this id.
  bool IsOffered(int nID) const;
  // The offered buttons placed in a row from the slide position and shown,
  // the give-up button after them.
  void PlaceButtons();
  // The tile that kong option i lays down: its first non-zero byte read by
  // the option's kind; 0 when there is none.
  BYTE GetGangOptionCard(int i) const;
  // Where draw puts the background of each kong option (x and row, row 0
  // the lowest) and how many non-zero bytes it has; returns the rows used.
  int LayoutGangOptions(int nX[11], int nRow[11], int nCount[11]) const;
  // How far below the window's top a row's band of options starts.
  int RowTop(int nRow) const;
  // Grows or shrinks the window by whole rows above the lowest one.
  void SetExtraRows(int nRows);
  // A tile on a chooser background standing at x in the band from y, in
  // slot j of three.
  void DrawChooserCard(gcn::Graphics* graphics, BYTE cbCardData, int x, int y, int j);
  // A tile at (x, y + 22) with its face on the area fw x 50 from (fx, y + 25).
  void DrawBigCard(gcn::Graphics* graphics, BYTE cbCardData, int x, int y, int fx, int fw);
  void DrawGangOption(gcn::Graphics* graphics, int i, int x, int y, int c);

  WORD m_wActionMask;                  // the offered ACT_ bits
  BYTE m_cbActionCard;                 // the discard to claim, or the drawn tile
  BYTE m_cbGangCard[11][4];            // the bytes of each kong option
  WORD m_wGangKind[11];                // the kind of each kong option
  BYTE m_cbChiCount;                   // sequence options, 0 to 3
  BYTE m_cbGangCount;                  // kong options, 0 to 11
  BYTE m_cbHoverItem;                  // hovered option of the open chooser, 255 none
  VarnHgeImage* m_pImageControlBack;   // background of an option of several tiles
  VarnHgeImage* m_pImageBuGangBack;    // background of a one-tile option
  VarnHgeImage* m_pImageSelect;        // frame over a hovered option of several tiles
  VarnHgeImage* m_pImageBuGangSelect;  // frame over a hovered one-tile option
  VarnHgeButton* m_pBtHu;
  VarnHgeButton* m_pBtTing;
  VarnHgeButton* m_pBtGiveUp;
  VarnHgeButton* m_pBtChi;
  VarnHgeButton* m_pBtPeng;
  VarnHgeButton* m_pBtGang;
  int m_nSlidePos;        // x of the first shown button, in the window
  bool m_bEnableInput;    // the slide-in has ended: buttons and choosers take clicks
  bool m_bChiSelect;      // the sequence chooser is open
  bool m_bGangSelect;     // the kong chooser is open
  int m_nHoverCardCount;  // non-zero bytes of the kong option being laid out
  int m_nExtraRows;       // rows of kong options above the lowest one
};
