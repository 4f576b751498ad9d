// The services the game dialog calls, each as (call, what the view holds
// after it); the per-player forwarders as the drawing they leave, the same as
// the tile area's own operation leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gameframe/freecellscoreview.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/log/platformlog.h"
#include "protocol/windowmessages.h"
#include "tests/support/logcapture.h"
#include "tests/view/drawlist.h"
#include "tests/view/viewsession.h"

namespace {

std::vector<std::string> DrawArea(CPlayerData& area) {
  RecordingGraphics g;
  g._beginDraw();
  area.Draw(&g);
  g._endDraw();
  return Describe(g);
}

tagWeaveItem Meld(WORD kind, BYTE centre) {
  tagWeaveItem item{};
  item.wWeaveKind = kind;
  item.cbCenterCard = centre;
  item.cbPublicCard = 1;
  for (BYTE& n : item.cbCardNum) n = 1;
  return item;
}

// A forwarder: the view's call, and the same change made on a tile area of
// the same seat directly.
struct ForwardCase {
  const char* service;
  std::function<void(CVarnGameClientView&, int)> viaView;
  std::function<void(CPlayerData&)> direct;
};

using ServiceSession = ViewSession;

TEST_F(ServiceSession, EachPerPlayerForwarderChangesItsSeatsAreaAsTheAreaItselfWould) {
  ASSERT_NO_FATAL_FAILURE(Start());
  static const BYTE kTiles[5] = {0x11, 0x12, 0x13, 0x27, 0x35};
  static const BYTE kPung[3] = {0x23, 0x23, 0x23};
  static const BYTE kOnes[3] = {0x01, 0x11, 0x21};
  const ForwardCase cases[] = {
      {"SetUserOutCard", [](CVarnGameClientView& v, int c) { v.SetUserOutCard(c, kTiles, 5); },
       [](CPlayerData& a) { a.SetOutCardData(kTiles, 5); }},
      {"AddUserWeave", [](CVarnGameClientView& v, int c) { v.AddUserWeave(c, Meld(0x08, 0x23), kPung, 3, -1); },
       [](CPlayerData& a) { a.AddWeaveItem(kPung, 3, Meld(0x08, 0x23), -1); }},
      {"SetUserTableCard", [](CVarnGameClientView& v, int c) { v.SetUserTableCard(c, kTiles, 5, true); },
       [](CPlayerData& a) { a.SetTableCardData(kTiles, 5, true); }},
      {"SetUserWallCard", [](CVarnGameClientView& v, int c) { v.SetUserWallCard(c, 3, 5, 0, 0, 38); },
       [](CPlayerData& a) { a.m_WallCard.SetCardData(3, 5, 0, 0, 38); }},
      {"SetUserHandCard (the opponent)", [](CVarnGameClientView& v, int c) { v.SetUserHandCard(c, true, false); },
       [](CPlayerData& a) { a.SetUserHandCard(true, false); }},
      {"AddUserSpecialWeaveCard",
       [](CVarnGameClientView& v, int c) {
         v.AddUserWeave(c, Meld(0x80, 0x01), kOnes, 3, -1);
         EXPECT_TRUE(v.AddUserSpecialWeaveCard(c, 0x80, 9));
       },
       [](CPlayerData& a) {
         a.AddWeaveItem(kOnes, 3, Meld(0x80, 0x01), -1);
         a.AddSpecialWeaveCard(0x80, 9);
       }},
      {"RemoveUserPengWeave",
       [](CVarnGameClientView& v, int c) {
         v.AddUserWeave(c, Meld(0x08, 0x23), kPung, 3, -1);
         EXPECT_EQ(v.RemoveUserPengWeave(c, 0x23), 0);
       },
       [](CPlayerData&) {}},
      {"ShowAllUserWeaves",
       [](CVarnGameClientView& v, int c) {
         tagWeaveItem hidden = Meld(0x10, 0x27);
         hidden.cbPublicCard = 0;
         const BYTE kong[4] = {0x27, 0x27, 0x27, 0x27};
         v.AddUserWeave(c, hidden, kong, 4, -1);
         v.ShowAllUserWeaves();
       },
       [](CPlayerData& a) {
         tagWeaveItem hidden = Meld(0x10, 0x27);
         hidden.cbPublicCard = 0;
         const BYTE kong[4] = {0x27, 0x27, 0x27, 0x27};
         a.AddWeaveItem(kong, 4, hidden, -1);
         a.ShowAllWeaves();
       }},
  };
  for (const ForwardCase& c : cases) {
    View().ResetGameView();
    c.viaView(View(), 0);
    CPlayerData expected;
    expected.SetViewPosition(0, 1, 3);
    c.direct(expected);
    EXPECT_EQ(DrawArea(*View().m_mapPlayer.at(0)), DrawArea(expected)) << c.service;
  }
}

// A view chair that has no area (anything but 0 and 1) is refused with a log
// line and changes nothing.
TEST_F(ServiceSession, AViewChairOutsideTheTableIsRefusedWithALogLineAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  LogCapture capture;
  std::vector<std::string>& log = capture.Lines();
  const std::vector<std::string> top = DrawArea(*v.m_mapPlayer.at(0));
  const std::vector<std::string> bottom = DrawArea(*v.m_mapPlayer.at(1));
  const BYTE tiles[3] = {0x11, 0x12, 0x13};
  std::vector<CWeaveCard> weaves(2);
  POINT point{7, 7};
  for (int chair : {2, -1, 0xFFFF, 65536}) {
    SCOPED_TRACE(chair);
    log.clear();
    v.SetUserValue(chair, 5);
    v.SetUserListen(chair, true);
    v.SetUserOutCard(chair, tiles, 3);
    v.AddUserWeave(chair, Meld(0x01, 0x11), tiles, 3, -1);
    EXPECT_FALSE(v.AddUserSpecialWeaveCard(chair, 0x80, 0));
    EXPECT_EQ(v.RemoveUserPengWeave(chair, 0x11), -1);
    v.SetUserTableCard(chair, tiles, 3, false);
    v.SetUserSendCard(chair, 0x11);
    EXPECT_EQ(v.GetUserSendCard(chair), 0);
    v.SetUserWallCard(chair, 1, 1, 1, 1, 38);
    EXPECT_EQ(v.GetUserWallCard(chair), nullptr);
    EXPECT_FALSE(v.GetUserWeaves(chair, weaves));
    EXPECT_EQ(weaves.size(), 2u) << "untouched";
    EXPECT_FALSE(v.IsUserTrustee(chair));
    EXPECT_FALSE(v.IsUserListen(chair));
    EXPECT_FALSE(v.GetUserPosition(chair, &point));
    EXPECT_EQ(point.x, 7);
    v.SetUserTrustee(chair, true);
    v.SetUserHandCard(chair, true, false);
    if (chair >= 0 && chair <= 0xFFFF) {
      EXPECT_FALSE(v.OnUserEnter(nullptr, 0, static_cast<WORD>(chair), false, true));
    }
    EXPECT_FALSE(log.empty());
    EXPECT_NE(log.front().find("view chair"), std::string::npos) << log.front();
  }
  capture.Stop();
  EXPECT_EQ(DrawArea(*v.m_mapPlayer.at(0)), top);
  EXPECT_EQ(DrawArea(*v.m_mapPlayer.at(1)), bottom);
  EXPECT_FALSE(v.m_pBtCancelTrustee->isVisible());
  EXPECT_EQ(v.GetMeViewChair(), 1);
}

struct ServiceCase {
  const char* call;
  std::function<void(CVarnGameClientView&)> run;
  std::function<void(CVarnGameClientView&)> after;
};

TEST_F(ServiceSession, ServicesAndTheMembersTheyLeave) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const ServiceCase cases[] = {
      {"SetUserValue(0, 77)", [](CVarnGameClientView& v) { v.SetUserValue(0, 77); },
       [](CVarnGameClientView& v) { EXPECT_EQ(v.m_mapPlayer.at(0)->m_dwUserValue, 77u); }},
      {"SetUserListen(1, true)", [](CVarnGameClientView& v) { v.SetUserListen(1, true); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.IsUserListen(1));
         EXPECT_FALSE(v.IsUserListen(0));
       }},
      {"SetUserSendCard(0, 0x29)", [](CVarnGameClientView& v) { v.SetUserSendCard(0, 0x29); },
       [](CVarnGameClientView& v) { EXPECT_EQ(v.GetUserSendCard(0), 0x29); }},
      {"GetUserPosition(1)", [](CVarnGameClientView&) {},
       [](CVarnGameClientView& v) {
         POINT p{};
         EXPECT_TRUE(v.GetUserPosition(1, &p));
         EXPECT_EQ(p.x, v.m_mapPlayer.at(1)->m_ptAction.x);
         EXPECT_EQ(p.y, v.m_mapPlayer.at(1)->m_ptAction.y);
         EXPECT_EQ(v.GetUserWallCard(1), &v.m_mapPlayer.at(1)->m_WallCard);
       }},
      {"SetUserTrustee(1, false) during the deal",
       [](CVarnGameClientView& v) {
         v.m_bDealFinish = false;
         v.SetUserTrustee(1, false);
       },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_pBtTrustee->isVisible());
         v.m_pBtTrustee->setVisible(true);
         EXPECT_FALSE(v.m_pBtTrustee->isEnabled()) << "shown, not enabled";
         EXPECT_FALSE(v.m_pBtCancelTrustee->isVisible());
       }},
      {"SetUserTrustee(1, false) after the deal",
       [](CVarnGameClientView& v) {
         v.m_bDealFinish = true;
         v.SetUserTrustee(1, false);
       },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_pBtTrustee->isVisible());
         EXPECT_TRUE(v.m_pBtTrustee->isEnabled());
       }},
      {"SetUserTrustee(1, true)", [](CVarnGameClientView& v) { v.SetUserTrustee(1, true); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.IsUserTrustee(1));
         EXPECT_TRUE(v.m_pBtCancelTrustee->isVisible());
         EXPECT_TRUE(v.m_pBtCancelTrustee->isEnabled());
         EXPECT_FALSE(v.m_pBtTrustee->isVisible());
       }},
      {"SetUserTrustee(0, false) (the opponent)", [](CVarnGameClientView& v) { v.SetUserTrustee(0, true); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.IsUserTrustee(0));
         EXPECT_TRUE(v.m_pBtCancelTrustee->isVisible()) << "the buttons stay as the own seat left them";
       }},
      {"SetHandCardData(3 tiles, 0x15)",
       [](CVarnGameClientView& v) {
         const BYTE tiles[3] = {0x01, 0x05, 0x09};
         v.SetHandCardData(tiles, 3, 0x15);
       },
       [](CVarnGameClientView& v) { EXPECT_EQ(v.m_HandCardControl.GetCurrentCard(), 0x15); }},
      {"PlayDiceAnimation",
       [](CVarnGameClientView& v) {
         v.m_bShowDice = true;
         v.PlayDiceAnimation();
       },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_pAniDice->IsPlaying());
         EXPECT_FALSE(v.m_bShowDice);
       }},
      {"StartDealAnimation(0, 18)", [](CVarnGameClientView& v) { v.StartDealAnimation(0, 18); },
       [](CVarnGameClientView& v) {
         const CGameStatusData& d = v.m_GameStatusData;
         EXPECT_EQ(d.GetDealWall1(), 0);
         EXPECT_EQ(d.GetDealWall2(), 0);
         EXPECT_EQ(d.GetDealStack1(), 18);
         EXPECT_EQ(d.GetDealStack2(), 19);
         EXPECT_EQ(d.GetDealStep(), 1);
         EXPECT_EQ(d.GetDealCount(), 0);
         EXPECT_TRUE(v.HasTimer(IDT_DEAL_CARD));
         v.KillTimer(IDT_DEAL_CARD);
       }},
      {"ShowFenZhangTip", [](CVarnGameClientView& v) { v.ShowFenZhangTip(); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_bShowFenZhang);
         EXPECT_TRUE(v.HasTimer(IDT_FENZHANG_TIP));
       }},
      {"ShowHuangBaoTip", [](CVarnGameClientView& v) { v.ShowHuangBaoTip(); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_bShowHuangBao);
         EXPECT_TRUE(v.HasTimer(IDT_HUANGBAO_TIP));
       }},
      {"ShowHuanBaoTip", [](CVarnGameClientView& v) { v.ShowHuanBaoTip(); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_bShowHuanBao);
         EXPECT_TRUE(v.HasTimer(IDT_HUANBAO_TIP));
       }},
      {"ShowHuangZhuangTip", [](CVarnGameClientView& v) { v.ShowHuangZhuangTip(); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_bShowHuangZhuang);
         EXPECT_TRUE(v.HasTimer(IDT_HUANGZHUANG_TIP));
       }},
      {"StartWaitClock(20)", [](CVarnGameClientView& v) { v.StartWaitClock(20); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_bShowWaitClock);
         EXPECT_EQ(v.m_nWaitSeconds, 20);
         EXPECT_TRUE(v.HasTimer(IDT_WAIT_CLOCK));
       }},
      {"StopWaitClock", [](CVarnGameClientView& v) { v.StopWaitClock(); },
       [](CVarnGameClientView& v) {
         EXPECT_FALSE(v.m_bShowWaitClock);
         EXPECT_FALSE(v.HasTimer(IDT_WAIT_CLOCK));
       }},
      {"ShowDiaoYuButtons", [](CVarnGameClientView& v) { v.ShowDiaoYuButtons(); },
       [](CVarnGameClientView& v) {
         EXPECT_TRUE(v.m_bShowDiaoYu);
         EXPECT_EQ(v.m_nDiaoYuSeconds, 5);
         EXPECT_TRUE(v.m_pBtDiaoYu->isVisible());
         EXPECT_TRUE(v.m_pBtDiaoYuCancel->isVisible());
         EXPECT_TRUE(v.HasTimer(IDT_DIAOYU_CLOCK));
       }},
      {"HideDiaoYuButtons", [](CVarnGameClientView& v) { v.HideDiaoYuButtons(); },
       [](CVarnGameClientView& v) {
         EXPECT_FALSE(v.m_bShowDiaoYu);
         EXPECT_FALSE(v.m_pBtDiaoYu->isVisible());
         EXPECT_FALSE(v.m_pBtDiaoYuCancel->isVisible());
         EXPECT_FALSE(v.HasTimer(IDT_DIAOYU_CLOCK));
       }},
      {"SetMeViewChair(0)", [](CVarnGameClientView& v) { v.SetMeViewChair(0); },
       [](CVarnGameClientView& v) {
         EXPECT_EQ(v.GetMeViewChair(), 0);
         v.SetMeViewChair(1);
       }},
  };
  for (const ServiceCase& c : cases) {
    SCOPED_TRACE(c.call);
    c.run(View());
    c.after(View());
  }
}

// A commit moves the pending discard into its player's discards and clears
// it; the marker stays until the dialog clears it.
TEST_F(ServiceSession, CommitOutCardMovesThePendingDiscardAndLeavesTheMarker) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  CGameStatusData& d = v.m_GameStatusData;
  const std::vector<std::string> before = DrawArea(*v.m_mapPlayer.at(0));
  v.CommitOutCard();
  EXPECT_EQ(DrawArea(*v.m_mapPlayer.at(0)), before) << "nothing pending, nothing moves";

  d.SetOutCardUser(1);
  d.SetOutCardViewChair(0);
  d.SetOutCardData(0x26);
  v.CommitOutCard();
  CPlayerData expected;
  expected.SetViewPosition(0, 1, 3);
  expected.AddOutCard(0x26);
  EXPECT_EQ(DrawArea(*v.m_mapPlayer.at(0)), DrawArea(expected));
  EXPECT_EQ(d.GetOutCardUser(), 0xFFFF);
  EXPECT_EQ(d.GetOutCardViewChair(), 0xFFFF);
  EXPECT_EQ(d.GetOutCardData(), 0);
  EXPECT_EQ(d.GetShowCardViewChair(), 0);
  EXPECT_EQ(d.GetShowCardData(), 0x26);
}

// In trusteeship an offered win is declared at once; otherwise only the
// window shows. Either way the dialog's slide-in timer starts.
TEST_F(ServiceSession, ShowOperateControlDeclaresAnOfferedWinInTrusteeship) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.ShowOperateControl(0x15, 0x48, nullptr);
  EXPECT_EQ(v.m_ControlWnd.GetActionMask(), 0x48);
  EXPECT_TRUE(Dlg().m_Messages.empty());
  Frames(2);
  EXPECT_EQ(Dlg().m_Timers, std::vector<UINT_PTR>{IDT_SLIDE_CONTROL});

  v.SetUserTrustee(1, true);
  v.ShowOperateControl(0x15, 0x48, nullptr);
  ASSERT_EQ(Dlg().m_Messages.size(), 1u);
  EXPECT_EQ(Dlg().m_Messages[0].message, static_cast<UINT>(IDM_CARD_OPERATE));
  EXPECT_EQ(Dlg().m_Messages[0].wParam, 0x40u);
  EXPECT_EQ(Dlg().m_Messages[0].lParam, 0);

  Dlg().m_Messages.clear();
  v.ShowOperateControl(0x15, 0x08, nullptr);
  EXPECT_TRUE(Dlg().m_Messages.empty()) << "no win offered";
}

TEST_F(ServiceSession, RemovePlayerForgetsTheAreaOnce) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  CPlayerData* top = v.m_mapPlayer.at(0);
  EXPECT_TRUE(v.RemovePlayer(0));
  EXPECT_FALSE(v.RemovePlayer(0));
  EXPECT_EQ(v.GetPlayerCount(), 1);
  EXPECT_FALSE(v.IsUserTrustee(0));
  // The area is not destroyed; it is put back so that the session ends as it began.
  v.m_mapPlayer[0] = top;
}

TEST(ViewWithoutAreas, AUserEnteringBeforeTheAreasExistChangesNothing) {
  CVarnGameClientView view;
  CFreeCellScoreView::GetInstance()->SetCellArr(nullptr, 0);
  EXPECT_FALSE(view.OnUserEnter(nullptr, 1, 0, false, true));
  EXPECT_TRUE(CFreeCellScoreView::GetInstance()->GetCellArr().empty());
  EXPECT_EQ(view.GetMeViewChair(), 1);
}

TEST_F(ServiceSession, TheLocalUserEnteringOffersTheSevenCellScores) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(CFreeCellScoreView::GetInstance()->GetCellArr(), (std::vector<LONG>{1, 500, 1000, 5000, 10000, 20000, 50000}));
  EXPECT_EQ(View().GetMeViewChair(), 1);
}

}  // namespace
