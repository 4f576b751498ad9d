// The state of the table that the game dialog and the table view share: the
// banker, whose turn it is, the discard not yet settled (the pending discard),
// the discard marker, the wall's tiles left, the last-tiles flag, the dice,
// the deal animation's cursors and the cell score.
//
// Chairs are server chairs (0 or 1); view chairs are 0 for the top seat and 1
// for the bottom seat; INVALID_CHAIR stands for none. Recording a pending discard
// also places the marker, but clearing it leaves the marker: only the
// marker's own setters move or clear it.
#pragma once

#include "platform/room/roomrecords.h"
#include "platform/win/wintypes.h"

class CGameStatusData {
 public:
  CGameStatusData();
  ~CGameStatusData() = default;

  // Every field back to its empty value, except the cell score.
  void ResetData();

  void SetBankerUser(WORD wBankerUser) { m_wBankerUser = wBankerUser; }
  WORD GetBankerUser() const { return m_wBankerUser; }
  void SetBankerViewChair(WORD wViewChair) { m_wBankerViewChair = wViewChair; }
  WORD GetBankerViewChair() const { return m_wBankerViewChair; }
  void SetCurrentUser(WORD wCurrentUser) { m_wCurrentUser = wCurrentUser; }
  WORD GetCurrentUser() const { return m_wCurrentUser; }
  void SetCurrentViewChair(WORD wViewChair) { m_wCurrentViewChair = wViewChair; }

  // The pending discard's tile; a tile other than 0 is shown by the marker too.
  void SetOutCardData(BYTE cbCardData) {
    m_cbOutCardData = cbCardData;
    if (cbCardData != 0) m_cbShowCardData = cbCardData;
  }
  BYTE GetOutCardData() const { return m_cbOutCardData; }
  void SetOutCardUser(WORD wOutCardUser) { m_wOutCardUser = wOutCardUser; }
  WORD GetOutCardUser() const { return m_wOutCardUser; }
  // The pending discard's view chair; one other than INVALID_CHAIR places the marker.
  void SetOutCardViewChair(WORD wViewChair) {
    m_wOutCardViewChair = wViewChair;
    if (wViewChair != INVALID_CHAIR) m_wShowCardViewChair = wViewChair;
  }
  WORD GetOutCardViewChair() const { return m_wOutCardViewChair; }

  void SetShowCardData(BYTE cbCardData) { m_cbShowCardData = cbCardData; }
  BYTE GetShowCardData() const { return m_cbShowCardData; }
  void SetShowCardViewChair(WORD wViewChair) { m_wShowCardViewChair = wViewChair; }
  WORD GetShowCardViewChair() const { return m_wShowCardViewChair; }

  void SetLeftCardCount(BYTE cbLeftCardCount) { m_cbLeftCardCount = cbLeftCardCount; }
  BYTE GetLeftCardCount() const { return m_cbLeftCardCount; }
  void SetDealViewChair(DWORD dwViewChair) { m_dwDealViewChair = dwViewChair; }
  DWORD GetDealViewChair() const { return m_dwDealViewChair; }
  void SetFenZhang(BYTE cbFenZhang) { m_cbFenZhang = cbFenZhang; }
  BYTE GetFenZhang() const { return m_cbFenZhang; }

  void SetDice(int nDice1, int nDice2) {
    m_nDice1 = nDice1;
    m_nDice2 = nDice2;
  }
  int GetDice1() const { return m_nDice1; }
  int GetDice2() const { return m_nDice2; }
  int GetBaoPaiDice() const { return m_nBaoPaiDice; }

  void SetDealStack1(int nStack) { m_nDealStack1 = nStack; }
  int GetDealStack1() const { return m_nDealStack1; }
  void SetDealStack2(int nStack) { m_nDealStack2 = nStack; }
  int GetDealStack2() const { return m_nDealStack2; }
  void SetDealWall1(int nViewChair) { m_nDealWall1 = nViewChair; }
  int GetDealWall1() const { return m_nDealWall1; }
  void SetDealWall2(int nViewChair) { m_nDealWall2 = nViewChair; }
  int GetDealWall2() const { return m_nDealWall2; }
  void SetDealStep(int nStep) { m_nDealStep = nStep; }
  int GetDealStep() const { return m_nDealStep; }
  void SetDealCount(int nCount) { m_nDealCount = nCount; }
  int GetDealCount() const { return m_nDealCount; }

  void SetCellScore(LONG lCellScore) { m_lCellScore = lCellScore; }
  LONG GetCellScore() const { return m_lCellScore; }

 private:
  WORD m_wBankerUser;         // the banker's chair
  WORD m_wBankerViewChair;    // the banker's view chair
  WORD m_wCurrentUser;        // the chair whose turn it is
  WORD m_wCurrentViewChair;   // its view chair
  BYTE m_cbOutCardData;       // the pending discard's tile, 0 none
  WORD m_wOutCardUser;        // the pending discard's chair
  WORD m_wOutCardViewChair;   // the pending discard's view chair
  BYTE m_cbShowCardData;      // the marker's tile, 0 none
  WORD m_wShowCardViewChair;  // the view chair whose discard point the marker stands at
  BYTE m_cbLeftCardCount;     // tiles left in the wall
  DWORD m_dwDealViewChair;    // the view chair the deal animation serves next
  BYTE m_cbFenZhang;          // nonzero while the last tiles are dealt
  int m_nDice1;               // first die, 1 to 6
  int m_nDice2;               // second die, 1 to 6
  int m_nBaoPaiDice;          // the treasure-tile die; nothing writes it
  int m_nDealStack1;          // deal cursor 1, stack 1 to 19
  int m_nDealStack2;          // deal cursor 2, stack 1 to 19
  int m_nDealWall2;           // view chair whose wall holds cursor 2
  int m_nDealWall1;           // view chair whose wall holds cursor 1
  int m_nDealStep;            // deal animation step, 1 to 5
  int m_nDealCount;           // tiles dealt so far by the deal animation
  LONG m_lCellScore;          // the table's cell score; survives resets
};
