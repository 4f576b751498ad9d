/*
 * Gathers the widgets and state of one player and keeps them consistent with the seat.
 * SetViewPosition passes the direction to the widgets and copies the seat's points from a fixed
 * table. Melds are different: each is built with the direction and anchor valid at that moment and
 * then stored, so the seat must be set before melds are added, and a later change of seat does not
 * move them. The number of melds in turn decides the default slot of the next one and how many
 * standing tiles are shown.
 */
#include "widgets/playerdata.h"

#include <algorithm>

#include "rules/gamelogic.h"

namespace {
constexpr int kTopChair = 0;
constexpr int kBottomChair = 1;
constexpr int kWeaveSlots = 4;
constexpr int kHandTiles = 13;

// The points of a seat: the view's panels and badges, and the widget anchors.
struct SeatLayout {
  POINT ptUserInfo, ptOutCard, ptTrustee, ptUserStatus, ptReady, ptAction;
  POINT ptDiscards, ptOpenRow, ptStanding, ptWall;
};
// Indexed by view chair: entry 0 is the top seat, entry 1 the bottom seat. The values are in the
// order of the SeatLayout fields, so a field moved there must be moved here too.
const SeatLayout kSeatLayouts[2] = {
    {{425, 80},
     {602, 218},
     {500, 173},
     {720, 90},
     {615, 165},
     {530, 150},
     {607, 236},
     {400, 150},
     {415, 145},
     {323, 180}},
    {{50, 670}, {602, 362}, {530, 450}, {600, 650}, {615, 450}, {530, 350}, {485, 382}, {600, 590}, {0, 0}, {275, 438}},
};

// Slot 0 is the rightmost for the top seat and the leftmost for the bottom seat. The bottom table
// holds only x, because the two ways of adding a meld use different heights.
const POINT kTopWeaveAnchors[kWeaveSlots] = {{795, 150}, {685, 150}, {576, 150}, {466, 150}};
const LONG kBottomWeaveX[kWeaveSlots] = {125, 318, 518, 710};
}  // namespace

CPlayerData::CPlayerData()
    : m_bListen(false),
      m_bTrustee(false),
      m_dwUserValue(0),
      m_nDirection(0),
      m_nViewChair(-1),
      m_nChairID(-1),
      m_cbSendCard(0) {}

CPlayerData::~CPlayerData() {}

void CPlayerData::ResetData() {
  m_bListen = false;
  m_bTrustee = false;
  m_dwUserValue = 0;
  m_cbSendCard = 0;
  m_vecWeaveCard.clear();
  m_UpHandCard.SetHandCardCount(0, false);
  // Null lists are accepted here and for the discards because a count of 0 copies nothing.
  m_TableCard.SetCardData(nullptr, 0, false);
  m_OutCard.SetCardData(nullptr, 0);
  m_WallCard.SetCardData(0, 0, 0, 0, 0);
  m_WallCard.SetExtraStack(0);
  m_WallCard.ClearGapStack();
}

void CPlayerData::SetViewPosition(int nViewChair, int nChairID, int nDirection) {
  m_nViewChair = nViewChair;
  m_nChairID = nChairID;
  m_nDirection = nDirection;
  m_UpHandCard.SetDirection(nDirection);
  m_TableCard.SetDirection(nDirection);
  m_OutCard.SetDirection(nDirection);
  m_WallCard.SetDirection(nDirection);

  // For any other view chair the numbers and the direction have already been taken over, while the
  // points and anchors keep their former values.
  if (nViewChair != kTopChair && nViewChair != kBottomChair) return;
  const SeatLayout& seat = kSeatLayouts[nViewChair];
  m_ptUserInfo = CPoint(seat.ptUserInfo);
  m_ptOutCard = CPoint(seat.ptOutCard);
  m_ptTrustee = CPoint(seat.ptTrustee);
  m_ptUserStatus = CPoint(seat.ptUserStatus);
  m_ptReady = CPoint(seat.ptReady);
  m_ptAction = CPoint(seat.ptAction);
  m_OutCard.SetAnchorPos(seat.ptDiscards.x, seat.ptDiscards.y);
  m_TableCard.SetAnchorPos(seat.ptOpenRow.x, seat.ptOpenRow.y);
  // The bottom seat's standing tiles are the own hand, drawn elsewhere.
  if (nViewChair == kTopChair) m_UpHandCard.SetAnchorPos(seat.ptStanding.x, seat.ptStanding.y);
  m_WallCard.SetAnchorPos(seat.ptWall.x, seat.ptWall.y);
}

// A player not yet positioned has view chair -1 and follows the top seat's order.
void CPlayerData::Draw(gcn::Graphics* pGraphics) {
  m_UpHandCard.Draw(pGraphics);
  m_TableCard.Draw(pGraphics);
  // The bottom seat's melds lie over its wall and discards, the top seat's
  // under them.
  if (m_nViewChair == kBottomChair) {
    m_OutCard.Draw(pGraphics);
    m_WallCard.Draw(pGraphics);
    for (CWeaveCard& weave : m_vecWeaveCard) weave.Draw(pGraphics);
  } else {
    for (CWeaveCard& weave : m_vecWeaveCard) weave.Draw(pGraphics);
    m_WallCard.Draw(pGraphics);
    m_OutCard.Draw(pGraphics);
  }
}

CPoint CPlayerData::WeaveAnchor(int nSlot, int nBottomY) const {
  if (nSlot < 0 || nSlot >= kWeaveSlots) return CPoint(0, 0);
  if (m_nViewChair == kTopChair) return CPoint(kTopWeaveAnchors[nSlot]);
  if (m_nViewChair == kBottomChair) return CPoint(kBottomWeaveX[nSlot], nBottomY);
  return CPoint(0, 0);
}

CWeaveCard CPlayerData::MakeWeave(const BYTE* cbCardData, WORD wCardCount, const BYTE* cbCardNum, bool bFaceUp,
                                  int nIndex, int nBottomY) const {
  CWeaveCard weave;
  weave.SetDirection(m_nDirection);
  // A meld of more than six tiles is refused by the widget and kept without tiles.
  weave.SetCardData(cbCardData, wCardCount, cbCardNum);
  weave.SetFaceUp(bFaceUp);
  // The number of melds is a free slot only while the slots are filled from 0 without gaps. If
  // slot 0 of three melds is removed, the count is 2 but slot 2 is still taken, so a replacement
  // should pass the slot that RemovePengWeave returned.
  const int nSlot = nIndex == -1 ? static_cast<int>(m_vecWeaveCard.size()) : nIndex;
  weave.SetWeaveIndex(static_cast<BYTE>(nSlot));
  // A fifth meld, slot 4, has no place in the tables and gets the anchor (0, 0).
  const CPoint anchor = WeaveAnchor(nSlot, nBottomY);
  weave.SetAnchorPos(anchor.x, anchor.y);
  return weave;
}

void CPlayerData::AddWeaveItem(const BYTE* cbCardData, BYTE cbCardCount, const tagWeaveItem& WeaveItem, int nIndex) {
  CWeaveCard weave = MakeWeave(cbCardData, cbCardCount, WeaveItem.cbCardNum, WeaveItem.cbPublicCard != 0, nIndex, 540);
  // AddSpecialWeaveCard finds a meld by the kind in this record and counts in it, so the record
  // has to be stored before the meld is copied into the list.
  weave.m_WeaveItem = WeaveItem;
  m_vecWeaveCard.push_back(weave);
}

void CPlayerData::AddWeaveItemEx(const BYTE* cbCardData, const BYTE* cbCardNum, WORD wCardCount, int nIndex) {
  m_vecWeaveCard.push_back(MakeWeave(cbCardData, wCardCount, cbCardNum, true, nIndex, 535));
}

bool CPlayerData::AddSpecialWeaveCard(WORD wWeaveKind, BYTE cbCardIndex) {
  const SpecialFamily* pKong = FindSpecialFamily(wWeaveKind);
  if (pKong == nullptr) return false;
  const BYTE* pEnd = pKong->cbIndex + pKong->cbCount;
  // The position of the index within the family is also its position in cbCardNum: a tile found
  // third in cbIndex raises cbCardNum[2]. Only the stored record changes here.
  const BYTE* pFound = std::find(pKong->cbIndex, pEnd, cbCardIndex);
  if (pFound == pEnd) return false;
  for (CWeaveCard& weave : m_vecWeaveCard) {
    if (weave.m_WeaveItem.wWeaveKind == wWeaveKind) {
      ++weave.m_WeaveItem.cbCardNum[pFound - pKong->cbIndex];
      return true;
    }
  }
  return false;
}

int CPlayerData::RemovePengWeave(BYTE cbCardData) {
  for (auto it = m_vecWeaveCard.begin(); it != m_vecWeaveCard.end(); ++it) {
    BYTE cbTiles[4];
    it->GetWeaveCardData(cbTiles);
    // The fourth tile is not compared, so a meld of four equal tiles matches as well.
    if (cbTiles[0] == cbCardData && cbTiles[1] == cbCardData && cbTiles[2] == cbCardData) {
      // The slot is read first because erase invalidates the iterator; returning at once also
      // keeps the loop from using it again.
      const int nSlot = it->GetWeaveIndex();
      m_vecWeaveCard.erase(it);
      return nSlot;
    }
  }
  return -1;
}

void CPlayerData::ShowAllWeaves() {
  for (CWeaveCard& weave : m_vecWeaveCard) {
    // A meld whose tiles the table was never told (the opponent's concealed
    // kong) stays face down rather than show blank faces.
    BYTE cbCardData[4];
    weave.GetWeaveCardData(cbCardData);
    if (cbCardData[0] != 0) weave.SetFaceUp(true);
  }
}

void CPlayerData::SetOutCardData(const BYTE* cbCardData, WORD wCardCount) {
  m_OutCard.SetCardData(cbCardData, wCardCount);
}

void CPlayerData::AddOutCard(BYTE cbCardData) { m_OutCard.AddCardItem(cbCardData); }

// The count is taken from the melds at the time of the call, so this must be called again after a
// meld is added or removed.
void CPlayerData::SetUserHandCard(bool bCurrentCard, bool bEmpty) {
  // More melds than a hand can hold leave no standing tiles rather than a
  // count that wraps around.
  const int nMelds = static_cast<int>(m_vecWeaveCard.size());
  // Two melds leave 13 - 6 = 7 tiles and four leave 1; five would give -2, which becomes 0.
  const int nCount = bEmpty ? 0 : std::max(0, kHandTiles - 3 * nMelds);
  m_UpHandCard.SetHandCardCount(static_cast<WORD>(nCount), bCurrentCard);
}

void CPlayerData::SetTableCardData(const BYTE* cbCardData, WORD wCardCount, bool bHuCard) {
  m_TableCard.SetCardData(cbCardData, wCardCount, bHuCard);
}

// The melds are appended, taking slots 0 to 2 only if the player had none, while the wall and the
// discards are replaced. All three melds read the same arrays; the last two use just the first
// three entries.
bool CPlayerData::FillTestData() {
  const BYTE cbTiles[6] = {0x19, 0x18, 0x17, 0x19, 0x19, 0x19};
  const BYTE cbCounts[6] = {1, 1, 1, 2, 1, 1};
  AddWeaveItemEx(cbTiles, cbCounts, 6, -1);
  AddWeaveItemEx(cbTiles, cbCounts, 3, -1);
  AddWeaveItemEx(cbTiles, cbCounts, 3, -1);
  m_WallCard.SetCardData(0, 0, 0, 0, 38);
  const BYTE cbDiscards[3] = {0x29, 0x29, 0x29};
  return m_OutCard.SetCardData(cbDiscards, 3);
}
