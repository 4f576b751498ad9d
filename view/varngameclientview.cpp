#include "view/varngameclientview.h"

CVarnGameClientView::CVarnGameClientView() : m_bTableInPlay(false), m_pBtStart(nullptr) {}

CVarnGameClientView::~CVarnGameClientView() = default;

void CVarnGameClientView::ResetGameView() { m_bTableInPlay = false; }

void CVarnGameClientView::CreatePlayers() {}

bool CVarnGameClientView::OnUserEnter(const tagUserData* pUserData, WORD wChairID, WORD wViewChair, bool bLookonUser,
                                      bool bSelf) {
  (void)pUserData;
  (void)wChairID;
  (void)wViewChair;
  (void)bLookonUser;
  (void)bSelf;
  // No seat has a tile area yet.
  return false;
}
