/*
 * Puts a fixed mid-hand position into the view by direct setter calls, with no game message
 * involved. Each view chair gets one meld, its discards and its wall; the own hand, the pending
 * discard, the banner and the turn clock follow. The same constants go in on each call, so two
 * callers get the same tiles.
 */
#include "tests/view/tableinplay.h"

#include "platform/gameframe/gameframedlg.h"
#include "view/varngameclientview.h"

namespace {
constexpr UINT kTurnTimer = 201;  // the turn clock's game timer
}  // namespace

void FillTableInPlay(CGameFrameDlg& dlg, CVarnGameClientView& v) {
  v.m_bTableInPlay = true;
  v.m_bDealFinish = true;
  v.m_GameStatusData.SetBankerUser(1);
  v.m_GameStatusData.SetBankerViewChair(0);

  tagWeaveItem pung{};
  pung.wWeaveKind = 0x08;
  pung.cbCenterCard = 0x23;
  pung.cbPublicCard = 1;
  pung.wProvideUser = 0;
  for (BYTE& n : pung.cbCardNum) n = 1;
  const BYTE pungTiles[3] = {0x23, 0x23, 0x23};
  v.AddUserWeave(0, pung, pungTiles, 3, -1);
  // The copy keeps the provider, the public flag and the tile counts; the kind and the centre tile
  // change, here to the run's lowest tile.
  tagWeaveItem run = pung;
  run.wWeaveKind = 0x01;
  run.cbCenterCard = 0x15;
  const BYTE runTiles[3] = {0x15, 0x16, 0x17};
  v.AddUserWeave(1, run, runTiles, 3, -1);

  const BYTE topDiscards[7] = {0x31, 0x09, 0x22, 0x37, 0x14, 0x01, 0x28};
  const BYTE myDiscards[6] = {0x35, 0x19, 0x02, 0x33, 0x26, 0x11};
  v.SetUserOutCard(0, topDiscards, 7);
  v.SetUserOutCard(1, myDiscards, 6);
  v.SetUserWallCard(0, 6, 4, 0, 0, 38);
  v.SetUserWallCard(1, 0, 9, 0, 0, 38);
  v.SetUserHandCard(0, false, false);
  const BYTE hand[10] = {0x02, 0x03, 0x04, 0x12, 0x12, 0x18, 0x24, 0x25, 0x29, 0x34};
  // Ten tiles, the drawn 0x26 and the meld's three make fourteen.
  v.SetHandCardData(hand, 10, 0x26);
  v.m_HandCardControl.SetShowFace(true);  // as the game start does for the player

  // The opponent's discard waiting to be settled, and the own turn.
  v.m_GameStatusData.SetOutCardUser(1);
  v.m_GameStatusData.SetOutCardViewChair(0);
  v.m_GameStatusData.SetOutCardData(0x18);
  v.ShowFenZhangTip();
  dlg.SetGameTimer(0, kTurnTimer, 12);
}
