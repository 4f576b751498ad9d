// The services the game dialog calls, as the player meets them: what the
// table shows after each, what a click on it does, what the dialog hears; the
// per-player forwarders as the drawing they leave, the same as the tile
// area's own operation leaves. The deal's start, the banners and the clocks'
// timelines are in viewinput_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/gameframe/freecellscoreview.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/log/platformlog.h"
#include "protocol/windowmessages.h"
#include "tests/support/frameinput.h"
#include "tests/support/logcapture.h"
#include "tests/view/drawlist.h"
#include "tests/view/viewsession.h"

namespace {

// What a widget draws (its Draw or draw), as recorded lines.
template <class Widget>
std::vector<std::string> Recorded(Widget& widget, void (Widget::*draw)(gcn::Graphics*)) {
  RecordingGraphics g;
  g._beginDraw();
  (widget.*draw)(&g);
  g._endDraw();
  return Describe(g);
}

std::vector<std::string> DrawArea(CPlayerData& area) { return Recorded(area, &CPlayerData::Draw); }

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

// The view drawn as the player sees it, its buttons included.
std::vector<std::string> DrawView(CVarnGameClientView& view) { return Recorded(view, &CVarnGameClientView::draw); }

// What the dialog hears, as "trustee 1", "fishing 5", "discard 0x15".
std::string Heard(const SentMessage& sent) {
  char text[48];
  switch (sent.message) {
    case IDM_TRUSTEE:
      std::snprintf(text, sizeof text, "trustee %u", static_cast<unsigned>(sent.wParam));
      break;
    case IDM_DIAOYU:
      std::snprintf(text, sizeof text, "fishing %u", static_cast<unsigned>(sent.wParam));
      break;
    case IDM_OUT_CARD:
      std::snprintf(text, sizeof text, "discard 0x%02X", static_cast<unsigned>(sent.wParam));
      break;
    default:
      std::snprintf(text, sizeof text, "message 0x%X %u %ld", sent.message, static_cast<unsigned>(sent.wParam),
                    static_cast<long>(sent.lParam));
      break;
  }
  return text;
}

// The services as the player meets them: what the table shows, what a click
// on it does, what the dialog hears.
class PlayerServiceSession : public ViewSession {
 protected:
  std::vector<std::string> Draw() { return DrawView(View()); }
  // The drawn lines that begin with prefix, places and all.
  std::vector<std::string> Drawn(const std::string& prefix) { return Starting(Draw(), prefix); }
  // A click, and the pointer off the table again, so that no button stays
  // in its hover picture.
  void Click(int x, int y) {
    FrameMouseClick(Loop(), x, y);
    FrameMouseMove(Loop(), 0, 0);
  }
  void Click(const VarnHgeButton* button) {
    Click(button->getX() + button->getWidth() / 2, button->getY() + button->getHeight() / 2);
  }
  // What the dialog has heard since the last call.
  std::vector<std::string> Heard() {
    std::vector<std::string> heard;
    for (const SentMessage& sent : Dlg().m_Messages) heard.push_back(::Heard(sent));
    Dlg().m_Messages.clear();
    return heard;
  }
};

using Lines = std::vector<std::string>;

// The trusteeship button and its cancel, one at a time, for the own seat
// only; each picture is a strip of four cells of 84 px: normal, hover,
// pressed, disabled.
const char kTrustee[] = "image tuoguan.png src (0, 0) at (0, 0, 84, 36)";
const char kTrusteeDisabled[] = "image tuoguan.png src (252, 0) at (0, 0, 84, 36)";
const char kCancelTrustee[] = "image tuoguanquxiao.png src (0, 0) at (0, 0, 84, 36)";

TEST_F(PlayerServiceSession, TheOwnTrusteeshipShowsItsButtonAndTheClickTellsTheDialog) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  // During the deal the button shows disabled and takes no click.
  v.m_bDealFinish = false;
  v.SetUserTrustee(1, false);
  EXPECT_EQ(Drawn("image tuoguan"), Lines{kTrusteeDisabled});
  Click(v.m_pBtTrustee);
  EXPECT_EQ(Heard(), Lines{});
  // After the deal it does: the dialog hears trusteeship asked for.
  v.m_bDealFinish = true;
  v.SetUserTrustee(1, false);
  EXPECT_EQ(Drawn("image tuoguan"), Lines{kTrustee});
  Click(v.m_pBtTrustee);
  EXPECT_EQ(Heard(), Lines{"trustee 1"});
  // In trusteeship the cancel stands in its place, the badge at the own panel.
  v.SetUserTrustee(1, true);
  EXPECT_EQ(Drawn("image tuoguan"), Lines{kCancelTrustee});
  EXPECT_EQ(Drawn("image tuanguanzhong.png").size(), 1u);
  Click(v.m_pBtCancelTrustee);
  EXPECT_EQ(Heard(), Lines{"trustee 0"});
  // The opponent's trusteeship, on or off, leaves the own buttons as they were.
  v.SetUserTrustee(0, true);
  v.SetUserTrustee(0, false);
  EXPECT_EQ(Drawn("image tuoguan"), Lines{kCancelTrustee});
  // The own seat is the view chair the view was given: from the top seat,
  // the top seat's trusteeship drives the buttons.
  v.SetMeViewChair(0);
  v.SetUserTrustee(0, false);
  EXPECT_EQ(Drawn("image tuoguan"), Lines{kTrustee});
  v.SetMeViewChair(1);
}

// The ready-hand badge stands at each seat's status point: the top seat's
// (720, 90), the bottom seat's (600, 650).
TEST_F(PlayerServiceSession, TheReadyBadgeShowsAtEachSeatThatDeclared) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.SetUserListen(1, true);
  EXPECT_EQ(Drawn("image listen.png"), Lines{"image listen.png (600, 650)"});
  v.SetUserListen(0, true);
  v.SetUserListen(1, false);
  EXPECT_EQ(Drawn("image listen.png"), Lines{"image listen.png (720, 90)"});
}

// The dialog keeps a player's value and drawn tile in the view; the table
// shows neither, and the drawn tile is what the dialog reads back.
TEST_F(PlayerServiceSession, ValuesKeptForTheDialogShowNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const Lines before = Draw();
  v.SetUserValue(0, 77);
  v.SetUserSendCard(0, 0x29);
  EXPECT_EQ(Draw(), before);
  EXPECT_EQ(v.GetUserSendCard(0), 0x29);
  EXPECT_EQ(v.GetUserSendCard(1), 0) << "the other seat's is its own";
}

// The dialog places the action animations at a seat's action point: the top
// seat's (530, 150), the bottom seat's (530, 350).
TEST_F(PlayerServiceSession, ActionPointsAreTheSeats) {
  ASSERT_NO_FATAL_FAILURE(Start());
  POINT top{}, bottom{};
  ASSERT_TRUE(View().GetUserPosition(0, &top));
  ASSERT_TRUE(View().GetUserPosition(1, &bottom));
  EXPECT_EQ(top.x, 530);
  EXPECT_EQ(top.y, 150);
  EXPECT_EQ(bottom.x, 530);
  EXPECT_EQ(bottom.y, 350);
}

// The own hand's tile just drawn stands apart at its right end (x 1034 and
// on); a click there discards it.
TEST_F(PlayerServiceSession, TheTileJustDrawnStandsApartAndAClickDiscardsIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const BYTE tiles[3] = {0x01, 0x05, 0x09};
  v.SetHandCardData(tiles, 3, 0x15);
  v.m_HandCardControl.SetEnabled(true);
  Click(184 + 850, 556);
  EXPECT_EQ(Heard(), Lines{"discard 0x15"});
}

// A roll hides the faces of the last one while the dice animation plays.
TEST_F(PlayerServiceSession, ARollHidesTheLastFacesWhileTheDiceRoll) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.m_GameStatusData.SetDice(4, 6);
  v.m_bShowDice = true;
  ASSERT_EQ(Drawn("part sezi").size(), 2u);
  const Lines still = Draw();
  v.PlayDiceAnimation();
  const Lines rolling = Draw();
  EXPECT_TRUE(Starting(rolling, "part sezi").empty());
  EXPECT_NE(rolling, still);
}

// The wait clock shows its seconds in the middle until it is stopped, and a
// stopped clock counts no more.
TEST_F(PlayerServiceSession, TheWaitClockShowsItsSecondsUntilStopped) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.StartWaitClock(20);
  EXPECT_EQ(Drawn("image txt_dengdai.png").size(), 1u);
  EXPECT_EQ(Drawn("image shuzi_dengdai.png").size(), 2u) << "two digits";
  v.StopWaitClock();
  EXPECT_TRUE(Drawn("image txt_dengdai.png").empty());
  Advance(2000);
  EXPECT_TRUE(Drawn("image shuzi_dengdai.png").empty());
  EXPECT_TRUE(Heard().empty());
}

// The fishing choice: two buttons, taking (5) and declining (0), until they
// are hidden; then a click on their place tells the dialog nothing.
TEST_F(PlayerServiceSession, TheFishingButtonsTellTheChoiceUntilHidden) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.ShowDiaoYuButtons();
  EXPECT_EQ(Drawn("image bt_diaoYu"), (Lines{"image bt_diaoYu.png src (0, 0) at (0, 0, 110, 44)",
                                             "image bt_diaoYu_cancel.png src (0, 0) at (0, 0, 110, 44)"}));
  Click(v.m_pBtDiaoYu);
  Click(v.m_pBtDiaoYuCancel);
  EXPECT_EQ(Heard(), (Lines{"fishing 5", "fishing 0"}));
  v.HideDiaoYuButtons();
  EXPECT_TRUE(Drawn("image bt_diaoYu").empty());
  Click(v.m_pBtDiaoYu);
  Advance(6000);
  EXPECT_TRUE(Drawn("image bt_diaoYu").empty()) << "its clock has stopped";
  EXPECT_TRUE(Heard().empty());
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
  EXPECT_EQ(CFreeCellScoreView::GetInstance()->GetCellArr(),
            (std::vector<LONG>{1, 500, 1000, 5000, 10000, 20000, 50000}));
  EXPECT_EQ(View().GetMeViewChair(), 1);
}

}  // namespace
