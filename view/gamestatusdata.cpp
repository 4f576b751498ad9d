#include "view/gamestatusdata.h"

CGameStatusData::CGameStatusData() : m_lCellScore(0) { ResetData(); }

CGameStatusData::~CGameStatusData() = default;

void CGameStatusData::ResetData() {
  m_wBankerUser = 0xFFFF;
  m_wBankerViewChair = 0xFFFF;
  m_wCurrentUser = 0xFFFF;
  m_wCurrentViewChair = 0xFFFF;
  m_cbOutCardData = 0;
  m_wOutCardUser = 0xFFFF;
  m_wOutCardViewChair = 0xFFFF;
  m_cbShowCardData = 0;
  m_wShowCardViewChair = 0xFFFF;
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
