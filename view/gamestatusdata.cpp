/*
 * Empties the table state: the banker, turn and discard chairs become INVALID_CHAIR, since 0 is a
 * real seat, and the rest 0.
 */
#include "view/gamestatusdata.h"

// ResetData skips the cell score, so it gets its first value here.
CGameStatusData::CGameStatusData() : m_lCellScore(0) { ResetData(); }

void CGameStatusData::ResetData() {
  m_wBankerUser = INVALID_CHAIR;
  m_wBankerViewChair = INVALID_CHAIR;
  m_wCurrentUser = INVALID_CHAIR;
  m_wCurrentViewChair = INVALID_CHAIR;
  m_cbOutCardData = 0;
  m_wOutCardUser = INVALID_CHAIR;
  m_wOutCardViewChair = INVALID_CHAIR;
  m_cbShowCardData = 0;
  m_wShowCardViewChair = INVALID_CHAIR;
  m_cbLeftCardCount = 0;
  m_dwDealViewChair = 0;
  m_cbFenZhang = 0;
  m_nDice1 = 0;
  m_nDice2 = 0;
  m_nBaoPaiDice = 0;
  m_nDealStack1 = 0;
  m_nDealStack2 = 0;
  m_nDealWall2 = 0;
  m_nDealWall1 = 0;
  m_nDealStep = 0;
  m_nDealCount = 0;
}
