// The view's drawing as recorded calls: the order of the steps and each
// step's pictures, cells, places, texts and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/win/codepage.h"
#include "protocol/windowmessages.h"
#include "tests/support/shortenedtext.h"
#include "tests/view/drawlist.h"
#include "tests/view/viewsession.h"
#include "widgets/gameimageres.h"

namespace {

// Game timers of the game dialog: the ready countdown and the turn clock.
constexpr UINT kReadyTimer = 200;
constexpr UINT kTurnTimer = 201;

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The text of a recorded text line, between its quotes.
std::string QuotedOf(const std::string& line) {
  const size_t first = line.find('"') + 1;
  return line.substr(first, line.rfind('"') - first);
}

// One cell of a strip of n cells, drawn as an image part at (x, y).
std::string Cell(const VarnHgeImage* strip, const char* name, int n, int cell, int x, int y) {
  const int w = strip->getWidth() / n;
  return std::string("part ") + name + " src (" + std::to_string(cell * w) + ", 0, " + std::to_string(w) + ", " +
         std::to_string(strip->getHeight()) + ") at " + At(x, y);
}

class DrawSession : public ViewSession {
 protected:
  std::vector<std::string> Draw() {
    RecordingGraphics g;
    g._beginDraw();
    View().draw(&g);
    g._endDraw();
    return Describe(g);
  }
  std::vector<std::string> DrawEx() {
    RecordingGraphics g;
    g._beginDraw();
    View().drawExLayer(&g);
    g._endDraw();
    return Describe(g);
  }
  // The cell-score text's x in the own bar for a text of n characters.
  int CellScoreX(int n) { return 236 + ((View().m_pImageSelfInfo->getWidth() - 230) - 15 * n) / 2; }
};

// Before the first hand: the background, the portrait at the top, the own
// info bar, the opponent's panel with its ready badge, the own panel with the
// cell score, and the 30 s ready countdown for the local player in the middle.
TEST_F(DrawSession, TheTableBeforeTheFirstHand) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  Dlg().SetGameTimer(0, kReadyTimer, 30);
  const CPlayerData* top = v.m_mapPlayer.at(0);
  const CPlayerData* me = v.m_mapPlayer.at(1);
  const CPoint c = v.m_ptClock;
  const std::vector<std::string> expected = {
      "image changjing.jpg (0, 0)",
      // the portrait of the top seat (the frame's own drawing)
      "image woman.png (533, 2)",
      "image selfInfo_bg.png " + At(0, 720 - v.m_pImageSelfInfo->getHeight() + 2),
      // view chair 0, the opponent
      "image other_info.png " + At(top->m_ptUserInfo.x, top->m_ptUserInfo.y),
      u8"text 宋体 16 #ffff00 \"800\" at " + At(top->m_ptUserInfo.x + 30, top->m_ptUserInfo.y + 32) + " align 0",
      u8"text 宋体 14 #50ffff \"对手\" at " + At(top->m_ptUserInfo.x + 30, top->m_ptUserInfo.y + 10) + " align 0",
      "image zhunbeihaole.png " + At(top->m_ptReady.x, top->m_ptReady.y),
      // view chair 1, the local player
      u8"text 宋体 16 #ffff00 \"1000\" at " + At(me->m_ptUserInfo.x, me->m_ptUserInfo.y - 2) + " align 0",
      u8"text 宋体 14 #50ffff \"玩家\" at " + At(me->m_ptUserInfo.x, me->m_ptUserInfo.y - 24) + " align 0",
      u8"text 黑体 15 #ffe400 \"100\" at " + At(CellScoreX(3), me->m_ptUserInfo.y - 2) + " align 0",
      Cell(v.m_pImageTime, "time.png", 10, 0, c.x + 26, c.y - 11),
      Cell(v.m_pImageTime, "time.png", 10, 3, c.x - 3, c.y - 11),
  };
  EXPECT_EQ(Draw(), expected);
}

TEST_F(DrawSession, TheCellScoreIsCentredInItsFieldByItsLength) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Case {
    LONG cellScore;
    const char* text;
  };
  const Case cases[] = {{1, "1"}, {10, "10"}, {1000, "1000"}, {50000, "50000"}, {-5, "-5"}};
  const int y = View().m_mapPlayer.at(1)->m_ptUserInfo.y - 2;
  for (const Case& c : cases) {
    View().m_GameStatusData.SetCellScore(c.cellScore);
    const std::string line = u8"text 黑体 15 #ffe400 \"" + std::string(c.text) + "\" at " +
                             At(CellScoreX(static_cast<int>(std::strlen(c.text))), y) + " align 0";
    EXPECT_EQ(Starting(Draw(), u8"text 黑体").at(0), line);
  }
  EXPECT_EQ(CellScoreX(2) - CellScoreX(4), 15) << "four characters sit 15 pixels further left than two";
}

// A name fills its whole record without a terminator: it is drawn up to the
// record's end and no further, shortened to its panel.
TEST_F(DrawSession, NamesAreDrawnOnlyUpToTheirRecordsLength) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tagUserData* opponent = Dlg().GetUserData(1);
  ASSERT_NE(opponent, nullptr);
  std::memset(opponent->szNickName, 'N', sizeof(opponent->szNickName));
  const std::vector<std::string> names = Starting(Draw(), u8"text 宋体 14");
  ASSERT_EQ(names.size(), 2u);
  std::string shown;
  ASSERT_TRUE(Utf8ToGbk(QuotedOf(names[0]), shown));
  ExpectShortened(shown, std::string(sizeof(opponent->szNickName), 'N'));
}

// Nicknames of the record's full 32 bytes of two-byte characters, as a room
// may send them, cut by the frame at 31 bytes (half a character at the end),
// or after a letter (the characters from the second byte on) stay inside
// their panels: the opponent's inside its panel's frame, the own one before
// the bar's cell-score field at x 232; each shortened where it stands,
// between whole characters, with an ellipsis.
TEST_F(DrawSession, TheLongestNicknamesStayInsideTheirPanels) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const std::string sixteen = "东南西北中发白春夏秋冬梅兰竹菊龙";  // 32 bytes of GBK
  const std::string names[] = {sixteen, sixteen.substr(0, 31), "a" + sixteen.substr(0, 30)};
  const CPoint top = v.m_mapPlayer.at(0)->m_ptUserInfo;
  const CPoint me = v.m_mapPlayer.at(1)->m_ptUserInfo;
  for (const std::string& name : names) {
    for (WORD chair = 0; chair < 2; ++chair) {
      tagUserData* user = Dlg().GetUserData(chair);
      ASSERT_NE(user, nullptr);
      std::memset(user->szNickName, 0, sizeof(user->szNickName));
      std::memcpy(user->szNickName, name.data(), name.size());
    }
    const std::vector<std::string> lines = Starting(Draw(), u8"text 宋体 14");
    ASSERT_EQ(lines.size(), 2u);
    std::string shown[2];
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(lines[i]);
      ASSERT_TRUE(Utf8ToGbk(QuotedOf(lines[i]), shown[i]));
      ExpectShortened(shown[i], name);
    }
    EXPECT_NE(lines[0].find("at " + At(top.x + 30, top.y + 10)), std::string::npos) << lines[0];
    EXPECT_LE(top.x + 30 + v.m_pFontName->getWidth(shown[0]), top.x + v.m_pImageOtherInfo->getWidth() - 8) << lines[0];
    EXPECT_NE(lines[1].find("at " + At(me.x, me.y - 24)), std::string::npos) << lines[1];
    EXPECT_LT(me.x + v.m_pFontName->getWidth(shown[1]), 232) << lines[1];
  }
}

// The top seat's portrait is the picture of its user's gender, whole at its
// place; act 4 lifts it for the first half second.
TEST_F(DrawSession, ThePortraitIsThePictureOfTheSeatsGenderAndHopsInItsAct) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::vector<std::string> woman = {"image woman.png (533, 2)"};
  EXPECT_EQ(Starting(Draw(), "image woman.png"), woman);
  View().PlayRoleHeadAct(0, 4);
  EXPECT_EQ(Starting(Draw(), "image woman.png"), std::vector<std::string>{"image woman.png (533, -4)"});
  Advance(1100);
  EXPECT_EQ(Starting(Draw(), "image woman.png"), woman);
  Dlg().GetUserData(1)->cbGender = 1;
  EXPECT_EQ(Starting(Draw(), "image man.png"), std::vector<std::string>{"image man.png (533, 2)"});
  EXPECT_EQ(Starting(Draw(), "fill (533"), std::vector<std::string>{});
}

TEST_F(DrawSession, ASeatWithoutAUserShowsNoPanelIconClockOrBadge) {
  ASSERT_NO_FATAL_FAILURE(Start(kSeatOneScenario, 1));
  CVarnGameClientView& v = View();
  v.m_GameStatusData.SetBankerUser(1);
  v.SetUserListen(0, true);
  Dlg().SetGameTimer(1, kReadyTimer, 30);
  const std::vector<std::string> lines = Draw();
  EXPECT_TRUE(Starting(lines, "image other_info.png").empty());
  EXPECT_TRUE(Starting(lines, "image zhuang.png").empty());
  EXPECT_TRUE(Starting(lines, "image listen.png").empty());
  EXPECT_TRUE(Starting(lines, "part time.png").empty());
  EXPECT_EQ(Starting(lines, u8"text 宋体 14").size(), 1u) << "only the local player's name";
}

// The ready countdown shows for a seat that is not the banker's, and both
// seats' digits sit at the same place.
TEST_F(DrawSession, ReadyDigitsForEverySeatButTheBankers) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const CPoint c = v.m_ptClock;
  Dlg().SetGameTimer(1, kReadyTimer, 25);
  Dlg().SetGameTimer(0, kReadyTimer + 10, 7);
  const std::vector<std::string> both = {
      Cell(v.m_pImageTime, "time.png", 10, 5, c.x + 26, c.y - 11),
      Cell(v.m_pImageTime, "time.png", 10, 2, c.x - 3, c.y - 11),
      Cell(v.m_pImageTime, "time.png", 10, 7, c.x + 26, c.y - 11),
      Cell(v.m_pImageTime, "time.png", 10, 0, c.x - 3, c.y - 11),
  };
  EXPECT_EQ(Starting(Draw(), "part time.png"), both);
  v.m_GameStatusData.SetBankerViewChair(0);
  EXPECT_EQ(Starting(Draw(), "part time.png"), std::vector<std::string>(both.begin() + 2, both.end()));
}

TEST_F(DrawSession, TheMarkerNeedsATileAndAViewChairWithAnArea) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  struct Case {
    WORD viewChair;
    BYTE tile;
    bool drawn;
  };
  const Case cases[] = {{0, 0x15, true}, {1, 0x37, true}, {1, 0, false}, {0xFFFF, 0x15, false}, {2, 0x15, false}};
  for (const Case& c : cases) {
    v.m_GameStatusData.SetShowCardViewChair(c.viewChair);
    v.m_GameStatusData.SetShowCardData(c.tile);
    const std::vector<std::string> lines = Draw();
    const std::vector<std::string> disc = Starting(lines, "image Disc.png");
    const std::vector<std::string> face = Starting(lines, "quad specialcardnum.png");
    SCOPED_TRACE("view chair " + std::to_string(c.viewChair) + " tile " + std::to_string(c.tile));
    if (!c.drawn) {
      EXPECT_TRUE(disc.empty());
      EXPECT_TRUE(face.empty());
      continue;
    }
    const CPoint p = v.m_mapPlayer.at(c.viewChair)->m_ptOutCard;
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ(disc[0], "image Disc.png " + At(p.x, p.y));
    ASSERT_EQ(face.size(), 1u);
    // The face is the one the large face sheet draws for the tile onto the marker's corners.
    float quad[8] = {float(p.x + 15), float(p.y + 20), float(p.x + 61), float(p.y + 20),
                     float(p.x + 61), float(p.y + 80), float(p.x + 15), float(p.y + 80)};
    RecordingGraphics sheet;
    sheet._beginDraw();
    GetAppGameImageRes()->m_CardNumImage.DrawCardQuad(&sheet, c.tile, quad);
    sheet._endDraw();
    EXPECT_EQ(face, Describe(sheet));
  }
}

struct BannerCase {
  const char* flag;
  std::function<void(CVarnGameClientView&)> set;
  const char* picture;
  int x, y;
};

TEST_F(DrawSession, EachBannerAtItsPlaceWhileItsFlagIsSet) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const BannerCase cases[] = {
      {"m_bShowHuanBao", [](CVarnGameClientView& v) { v.m_bShowHuanBao = true; }, "txt_huanbao.png", 606, 380},
      {"m_bShowQiangPeng", [](CVarnGameClientView& v) { v.m_bShowQiangPeng = true; }, "txt_qiangpeng.png", 606, 360},
      {"m_bShowQiangGang", [](CVarnGameClientView& v) { v.m_bShowQiangGang = true; }, "txt_qianggang.png", 606, 360},
      {"m_bShowQiangHu", [](CVarnGameClientView& v) { v.m_bShowQiangHu = true; }, "txt_qianghu.png", 606, 360},
      {"m_bShowHuangBao", [](CVarnGameClientView& v) { v.m_bShowHuangBao = true; }, "txt_huangbao.png", 606, 360},
      {"m_bShowFenZhang", [](CVarnGameClientView& v) { v.m_bShowFenZhang = true; }, "txt_fenzhang.png", 606, 360},
      // clang-format off
      {"m_bShowHuangZhuang", [](CVarnGameClientView& v) { v.m_bShowHuangZhuang = true; }, "txt_huangzhuang.png",
       606, 250},
      // clang-format on
  };
  for (const BannerCase& c : cases) {
    View().ResetGameView();
    c.set(View());
    const std::vector<std::string> banners = Starting(Draw(), "image txt_");
    ASSERT_EQ(banners.size(), 1u) << c.flag;
    EXPECT_EQ(banners[0], std::string("image ") + c.picture + " " + At(c.x, c.y)) << c.flag;
  }
  // The treasure banner waits while a triplet or kong animation plays.
  View().ResetGameView();
  View().m_bShowHuanBao = true;
  View().m_pAniPeng->Play();
  EXPECT_TRUE(Starting(Draw(), "image txt_").empty());
  View().m_pAniPeng->Stop();
  View().m_pAniGang->Play();
  EXPECT_TRUE(Starting(Draw(), "image txt_").empty());
  View().m_pAniGang->Stop();
  EXPECT_EQ(Starting(Draw(), "image txt_").size(), 1u);
}

// The fishing clock: the dial, then units and tens from 0 5 down to 0 1.
TEST_F(DrawSession, TheFishingClockShowsBothDigits) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const CPoint c = v.m_ptClock;
  for (int seconds = 5; seconds >= 1; --seconds) {
    v.m_bShowDiaoYu = true;
    v.m_nDiaoYuSeconds = seconds;
    const std::vector<std::string> lines = Draw();
    const std::vector<std::string> expected = {
        "image zhong.png " + At(c.x, c.y),
        Cell(v.m_pImageClockNumber, "clock_number.png", 10, seconds, c.x + 24, c.y + 6),
        Cell(v.m_pImageClockNumber, "clock_number.png", 10, 0, c.x + 11, c.y + 6),
    };
    const auto dial = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(dial, lines.end());
    EXPECT_EQ(std::vector<std::string>(dial, dial + 3), expected) << seconds << " s";
  }
}

// The turn clock: pointer, ring and digits, only once the deal is done;
// the pointer points up at the opponent and down at the local player.
TEST_F(DrawSession, TheTurnClockPointsAtTheSeatWhoseTimerRuns) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const CPoint c = v.m_ptClock;
  v.m_bTableInPlay = true;
  Dlg().SetGameTimer(1, kTurnTimer, 12);  // the opponent at view chair 0
  EXPECT_TRUE(Starting(Draw(), "ex spot.png").empty()) << "no turn clock during the deal";
  EXPECT_TRUE(Starting(Draw(), "part time.png").empty()) << "no ready digits while the table is in play";

  v.m_bDealFinish = true;
  std::vector<std::string> lines = Draw();
  const std::vector<std::string> up = {
      "ex spot.png at " + At(c.x + 27, c.y + 17) + " angle 0 scale 1 1",
      Cell(v.m_pImageClockNumber, "clock_number.png", 10, 2, c.x + 24, c.y + 6),
      Cell(v.m_pImageClockNumber, "clock_number.png", 10, 1, c.x + 11, c.y + 6),
  };
  const auto spot = std::find(lines.begin(), lines.end(), up[0]);
  ASSERT_NE(spot, lines.end());
  EXPECT_TRUE(v.m_pAniCrazy->IsPlaying());
  EXPECT_EQ(v.m_pAniCrazy->getX(), c.x - 3);
  EXPECT_EQ(v.m_pAniCrazy->getY(), c.y - 10);
  EXPECT_EQ(*(spot + 1), "image CrazyAnim.png src (0, 0) at (" + std::to_string(c.x - 3) + ", " +
                             std::to_string(c.y - 10) + ", " + std::to_string(v.m_pAniCrazy->getWidth()) + ", " +
                             std::to_string(v.m_pAniCrazy->getHeight()) + ")")
      << "the ring's first frame";
  EXPECT_EQ(*(spot + 2), up[1]);
  EXPECT_EQ(*(spot + 3), up[2]);

  Dlg().KillGameTimer(kTurnTimer);
  Dlg().SetGameTimer(0, kTurnTimer, 15);  // the local player at view chair 1
  lines = Draw();
  EXPECT_EQ(Starting(lines, "ex spot.png"),
            std::vector<std::string>{"ex spot.png at " + At(c.x + 24, c.y + 15) + " angle 3.14159 scale 1 1"});
}

TEST_F(DrawSession, BankerReadyHandAndTrusteeshipMarks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const CPlayerData* top = v.m_mapPlayer.at(0);
  const CPlayerData* me = v.m_mapPlayer.at(1);
  v.m_GameStatusData.SetBankerUser(1);  // the opponent's chair
  v.SetUserListen(1, true);
  v.SetUserTrustee(1, true);
  v.m_nPointAnimFrame = 2;
  const std::vector<std::string> lines = Draw();
  EXPECT_EQ(Starting(lines, "image zhuang.png"),
            std::vector<std::string>{"image zhuang.png " + At(top->m_ptUserStatus.x + 50, top->m_ptUserStatus.y)});
  EXPECT_EQ(Starting(lines, "image listen.png"),
            std::vector<std::string>{"image listen.png " + At(me->m_ptUserStatus.x, me->m_ptUserStatus.y)});
  const VarnHgeImage* badge = v.m_pImageTrustee;
  const VarnHgeImage* pointer = v.m_pImagePointAnim;
  const int h = pointer->getHeight() / 3;
  const CPoint t = me->m_ptTrustee;
  EXPECT_EQ(Starting(lines, "image tuanguanzhong.png"),
            std::vector<std::string>{"image tuanguanzhong.png " + At(t.x, t.y)});
  EXPECT_EQ(Starting(lines, "part pointAnim.png"),
            std::vector<std::string>{"part pointAnim.png src (0, " + std::to_string(2 * h) + ", " +
                                     std::to_string(pointer->getWidth()) + ", " + std::to_string(h) + ") at " +
                                     At(t.x + badge->getWidth() + 2, t.y + badge->getHeight() / 2 + 2)});
  // The opponent's trusteeship shows no badge: only the own panel has one.
  v.SetUserTrustee(1, false);
  v.SetUserTrustee(0, true);
  EXPECT_TRUE(Starting(Draw(), "image tuanguanzhong.png").empty());
}

TEST_F(DrawSession, DiceFacesOnceTheirAnimationHasEnded) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.m_GameStatusData.SetDice(4, 6);
  v.m_bShowDice = true;
  const int X = v.m_pAniDice->getX() + 8;
  const int Y = v.m_pAniDice->getY();
  EXPECT_EQ(Starting(Draw(), "part sezi"),
            (std::vector<std::string>{Cell(v.m_pImageDiceOne, "sezione.png", 6, 3, X + 7, Y + 215),
                                      Cell(v.m_pImageDiceTwo, "sezitwo.png", 6, 5, X + 90, Y + 220)}));
  v.m_pAniDice->Play();
  EXPECT_TRUE(Starting(Draw(), "part sezi").empty()) << "not while the dice roll";
  v.m_pAniDice->Stop();
  v.m_GameStatusData.SetDice(0, 0);
  EXPECT_TRUE(Starting(Draw(), "part sezi").empty()) << "dice not yet set draw nothing";
}

TEST_F(DrawSession, TheWaitClockCentredWithItsSeconds) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.m_bShowWaitClock = true;
  v.m_nWaitSeconds = 15;
  const VarnHgeImage* text = v.m_pImageWaitText;
  const int x = (1280 - text->getWidth()) / 2 + 8;
  const int y = (720 - text->getHeight()) / 2;
  const std::vector<std::string> lines = Draw();
  EXPECT_EQ(Starting(lines, "image txt_dengdai.png"), std::vector<std::string>{"image txt_dengdai.png " + At(x, y)});
  const std::vector<std::string> digits = Starting(lines, "image shuzi_dengdai.png");
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_NE(digits[0].find("at (" + std::to_string(640 + 8) + ", " + std::to_string(y + text->getHeight() + 15)),
            std::string::npos)
      << digits[0];
  v.m_nWaitSeconds = 0;
  EXPECT_TRUE(Starting(Draw(), "image shuzi_dengdai.png").empty());
}

// The treasure-tile row: backs left to right up to six, then the backs from
// the count down to 7 right to left; it never runs unless its flag is set.
TEST_F(DrawSession, TheRowOfTileBacks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const VarnHgeImage* strip = v.m_pImageBaoPaiBack;
  auto back = [&](int k) { return Cell(strip, "baopaiback.png", 14, k, 213 + 60 * k, 350); };
  v.m_nBaoPaiBackCount = 5;
  EXPECT_TRUE(Starting(Draw(), "part baopaiback.png").empty());
  EXPECT_EQ(v.m_nBaoPaiBackCount, 0) << "the count returns to 0 while the row is not running";

  v.m_bBaoPaiBackRunning = true;
  v.m_nBaoPaiBackCount = 3;
  EXPECT_EQ(Starting(Draw(), "part baopaiback.png"), (std::vector<std::string>{back(0), back(1), back(2)}));
  v.m_nBaoPaiBackCount = 9;
  EXPECT_EQ(Starting(Draw(), "part baopaiback.png"),
            (std::vector<std::string>{back(0), back(1), back(2), back(3), back(4), back(5), back(6), back(9), back(8),
                                      back(7)}));
}

// The single die rolls in the first frame drawn with ten backs, not at nine.
// Its face shows when its animation ends and the sequence ends a second
// later, telling the main window; an animation cut short never reports its
// end, and the sequence's own timers show the face at 1225 ms and end it at
// 3500 ms.
TEST_F(DrawSession, TheTreasureTileDieRollsAtTenBacksAndEndsOnItsTimers) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  auto roll = [&] {
    v.m_bBaoPaiBackRunning = true;
    v.m_nBaoPaiBackCount = 9;
    Draw();
    EXPECT_FALSE(v.m_bBaoPaiDiceRolled);
    v.m_nBaoPaiBackCount = 10;
    Draw();
    EXPECT_TRUE(v.m_bBaoPaiDiceRolled);
    EXPECT_TRUE(v.m_pAniBaoPaiDice->IsPlaying());
    Dlg().m_Messages.clear();
  };
  auto ended = [&] {
    return !v.m_bBaoPaiBackRunning && !v.m_bShowBaoPaiDice && !v.m_bBaoPaiDiceRolled && Dlg().m_Messages.size() == 1 &&
           Dlg().m_Messages[0].message == static_cast<UINT>(IDM_DICE_FINISH);
  };

  roll();
  int nFrames = 0;
  while (v.m_pAniBaoPaiDice->IsPlaying() && nFrames < 600) {
    EXPECT_FALSE(v.m_bShowBaoPaiDice);
    Frames(1);
    ++nFrames;
  }
  EXPECT_TRUE(v.m_bShowBaoPaiDice);
  // Frames of 1000/60 ms: 59 end before the second, 61 after it.
  Frames(59);
  EXPECT_TRUE(v.m_bBaoPaiBackRunning);
  EXPECT_TRUE(Dlg().m_Messages.empty());
  Frames(2);
  EXPECT_TRUE(ended());

  roll();
  v.m_pAniBaoPaiDice->Stop();
  // The 73rd frame ends before 1225 ms, the 74th after it.
  Frames(73);
  EXPECT_FALSE(v.m_bShowBaoPaiDice);
  Frames(1);
  EXPECT_TRUE(v.m_bShowBaoPaiDice);
  // The 209th ends before 3500 ms, the 211th after it.
  Frames(209 - 74);
  EXPECT_TRUE(v.m_bBaoPaiBackRunning);
  EXPECT_TRUE(Dlg().m_Messages.empty());
  Frames(2);
  EXPECT_TRUE(ended());
}

// The view's reset empties the score panel: shown again, it draws no row of
// the last hand.
TEST_F(DrawSession, TheViewsResetEmptiesTheScorePanel) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  tagScoreInfo score{};
  score.wProvideViewChair = 0xFFFF;
  score.lZongScore[1] = 12;
  v.m_ScoreControl.SetScoreInfo(score, tagWeaveInfo{}, 2);
  v.m_ScoreControl.ShowScoreControl(true);
  EXPECT_EQ(Starting(DrawEx(), "image ditu.png").size(), 2u);
  v.ResetGameView();
  ASSERT_TRUE(v.m_ScoreControl.IsVisible());
  EXPECT_TRUE(Starting(DrawEx(), "image ditu.png").empty());
  EXPECT_TRUE(Starting(DrawEx(), "part WinLossNum").empty());
}

// Every step of draw in its fixed order, from a table in play with every
// part shown.
TEST_F(DrawSession, TheStepsInTheirOrder) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.m_bTableInPlay = true;
  v.m_bDealFinish = true;
  const BYTE hand[4] = {0x01, 0x02, 0x03, 0x04};
  v.SetHandCardData(hand, 4, 0);
  v.SetUserOutCard(0, hand, 4);
  v.m_GameStatusData.SetShowCardViewChair(0);
  v.m_GameStatusData.SetShowCardData(0x15);
  v.m_bShowFenZhang = true;
  v.m_bShowDiaoYu = true;
  v.m_nDiaoYuSeconds = 3;
  v.m_GameStatusData.SetDice(2, 3);
  v.m_bShowDice = true;
  v.m_bShowWaitClock = true;
  v.m_bBaoPaiBackRunning = true;
  v.m_nBaoPaiBackCount = 2;
  v.m_pAniChi->Play();
  v.m_pBtTrustee->setVisible(true);
  Dlg().SetGameTimer(0, kTurnTimer, 9);

  const std::vector<std::string> lines = Draw();
  // A line of each step, in the order of the steps.
  const char* steps[] = {
      "image changjing.jpg",      // background
      "image woman.png (533, 2",  // portraits
      "part OutCardTop.png",      // the opponent's area (discards)
      "image selfInfo_bg.png",    // own info bar
      "image Disc.png",           // marker
      "part sendcard.png",        // own hand
      "image txt_fenzhang.png",   // banners
      "image zhong.png",          // fishing clock
      "image other_info.png",     // player panels
      "part sezione.png",         // dice
      "image txt_dengdai.png",    // wait clock
      "part baopaiback.png",      // treasure-tile row
      "image ani_chi.png",        // action animations
      "image tuoguan.png",        // the view's children (buttons)
  };
  size_t last = 0;
  for (const char* step : steps) {
    const auto it = std::find_if(lines.begin() + static_cast<long>(last), lines.end(),
                                 [&](const std::string& l) { return l.rfind(step, 0) == 0; });
    ASSERT_NE(it, lines.end()) << "no \"" << step << "\" after line " << last;
    last = static_cast<size_t>(it - lines.begin());
  }
}

TEST_F(DrawSession, WithTheTableNotInPlayNoTileAreaIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const BYTE tiles[4] = {0x01, 0x02, 0x03, 0x04};
  v.SetUserOutCard(0, tiles, 4);
  v.SetUserOutCard(1, tiles, 4);
  v.SetUserWallCard(0, 0, 0, 0, 0, 38);
  v.m_bTableInPlay = false;
  const std::vector<std::string> off = Draw();
  v.m_bTableInPlay = true;
  const std::vector<std::string> on = Draw();
  EXPECT_TRUE(Starting(off, "part OutCard").empty());
  EXPECT_FALSE(Starting(on, "part OutCard").empty());
  EXPECT_EQ(Starting(off, "image selfInfo_bg.png"), Starting(on, "image selfInfo_bg.png"));
  EXPECT_EQ(Starting(off, "text"), Starting(on, "text"));
}

// The extra layer: with the score panel shown, the table darkened by black at
// alpha 200 and the restart and exit buttons shown; with it hidden they hide.
TEST_F(DrawSession, TheExtraLayerDimsTheTableAndShowsTheTwoButtonsWithTheScorePanel) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  EXPECT_TRUE(DrawEx().empty());
  v.m_ScoreControl.ShowScoreControl(true);
  const std::vector<std::string> shown = DrawEx();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "fill (0, 0, 1280, 720) rgba(0, 0, 0, 200)") << "the dimming first, the panel over it";
  EXPECT_GT(shown.size(), 1u) << "the score panel draws over the dimmed table";
  EXPECT_TRUE(v.m_pBtReStart->isVisible());
  EXPECT_TRUE(v.m_pBtExit->isVisible());
  v.m_ScoreControl.ShowScoreControl(false);
  EXPECT_TRUE(DrawEx().empty());
  EXPECT_FALSE(v.m_pBtReStart->isVisible());
  EXPECT_FALSE(v.m_pBtExit->isVisible());
}

// In a match room the score panel leaves the two buttons as they were, drawn
// or not; once it hides, they hide.
TEST_F(DrawSession, InAMatchRoomTheScorePanelKeepsTheTwoButtonsAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  v.m_ClientMatch.InitMatch(35, "match");
  ASSERT_TRUE(v.m_ClientMatch.IsMatchMode());
  v.m_ScoreControl.ShowScoreControl(true);
  for (const bool bRestart : {true, false}) {
    v.m_pBtReStart->setVisible(bRestart);
    v.m_pBtExit->setVisible(!bRestart);
    DrawEx();
    Frames(2);
    EXPECT_EQ(v.m_pBtReStart->isVisible(), bRestart);
    EXPECT_EQ(v.m_pBtExit->isVisible(), !bRestart);
  }
  v.m_ScoreControl.ShowScoreControl(false);
  DrawEx();
  EXPECT_FALSE(v.m_pBtReStart->isVisible());
  EXPECT_FALSE(v.m_pBtExit->isVisible());
}

}  // namespace
