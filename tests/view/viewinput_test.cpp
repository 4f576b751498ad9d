// The table view's input as the player meets it (clicks and moves through the
// widget tree) and its timers as timelines on the frame's clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gameframe/gameframesound.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/scripted/scenario.h"
#include "platform/scripted/scriptedpeer.h"
#include "protocol/matchrecords.h"
#include "protocol/windowmessages.h"
#include "tests/support/frameinput.h"
#include "tests/support/recordinggraphics.h"
#include "tests/view/viewtestframe.h"
#include "view/varngameclientview.h"
#include "widgets/gameimageres.h"
#include "widgets/playerdata.h"

namespace {

// Holds the view by value, so the view lives exactly as long as its dialog. The constructor hands
// the frame its address, and the players are created later, in InitGameClient. What the view sends
// is collected in the base's m_Sent, which the tests read through TakeSent.
class TableDlg : public RecordingDlg {
 public:
  TableDlg() {
    SetVarnGameView(&m_View);
    m_pControlWnd = &m_View.m_ControlWnd;
  }
  bool InitGameClient() override {
    m_View.CreatePlayers();
    return true;
  }
  CVarnGameClientView m_View;
};

// Sorted, with two pairs, so tests can name a tile by its index: items 3 and 4 are both 0x05, item
// 12 is 0x31.
const BYTE kHand[13] = {0x01, 0x02, 0x03, 0x05, 0x05, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31};
// The same thirteen tiles with 0x37 added, the tile that DealtHand passes as the drawn one.
const BYTE kDealt[14] = {0x01, 0x02, 0x03, 0x05, 0x05, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31, 0x37};

// The own hand's corner is (184, 506); with 13 tiles item i stands in slot i.
int HandX(int item) { return 184 + 10 + 61 * item + 30; }
// 50 px below the hand's corner at 506, so the point lies on a tile whether its top edge is at 506
// (raised) or at 516.
constexpr int kHandY = 556;
// The drawn tile stands apart from the row: the thirteenth tile's centre is at 184 + 10 + 61 * 12
// + 30 = 956, this point at 1034.
constexpr int kDrawnX = 184 + 850;

// The centre of a button of the view.
int MidX(const VarnHgeButton* button) { return button->getX() + button->getWidth() / 2; }
int MidY(const VarnHgeButton* button) { return button->getY() + button->getHeight() / 2; }

class ViewInputTest : public ViewFrameTest {
 protected:
  // Plays without a room. A fixture that needs one overrides this and passes its own channel to
  // Start.
  void SetUp() override { Start(nullptr); }

  // The cast to TableDlg holds because the factory given to StartFrame makes nothing else. The
  // view is reset before the first 50 ms run, so a test begins from the reset state with some
  // frames already behind it.
  void Start(std::unique_ptr<RoomChannel> room) {
    StartFrame([] { return new TableDlg(); }, std::move(room));
    view = &static_cast<TableDlg*>(m_dlg)->m_View;
    view->ResetGameView();
    RunUntilMs(NowMs() + 50);
  }

  // The hand after the deal: 13 tiles and a drawn one, taking the mouse.
  void DealtHand() {
    // The tiles alone are not enough: until the hand is enabled, a click on it sends nothing.
    view->SetHandCardData(kHand, 13, 0x37);
    view->m_HandCardControl.SetEnabled(true);
  }
  // Empties the record as it reads it, so each expectation sees just the messages sent since the
  // previous call.
  std::vector<SentMessage> TakeSent() {
    std::vector<SentMessage> sent = m_dlg->m_Sent;
    m_dlg->m_Sent.clear();
    return sent;
  }
  // Counts over the whole record of played effects, which is not cleared here. A test that wants
  // its own plays takes the count first and compares the difference.
  size_t Played(const std::string& path) {
    size_t n = 0;
    for (const std::string& played : m_dlg->GetSound().GetPlayedEffects()) n += played == path ? 1 : 0;
    return n;
  }

  // Points into the dialog that Start creates, and is null before that.
  CVarnGameClientView* view = nullptr;
};

// The message carries the tile's value in both parameters, not its place in the hand: item 4
// answers 0x05, and the drawn tile answers 0x37 like the others.
TEST_F(ViewInputTest, ClickOnAHandTileSendsItsDiscard) {
  DealtHand();
  Click(HandX(0), kHandY);
  Click(HandX(4), kHandY);
  Click(kDrawnX, kHandY);
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{Msg(IDM_OUT_CARD, 0x01, 0x01), Msg(IDM_OUT_CARD, 0x05, 0x05),
                                                  Msg(IDM_OUT_CARD, 0x37, 0x37)}));
  // Off the tiles, and on a hand that takes no mouse: nothing.
  Click(HandX(0), 480);
  view->m_HandCardControl.SetEnabled(false);
  Click(HandX(0), kHandY);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ViewInputTest, HoverRaisesTheTilePlaysItsSoundAndShowsItsHint) {
  DealtHand();
  // Hints follow the pointer only while this button is visible; NoHintWhileTheListButtonIsHidden
  // holds the other side.
  view->m_pBtListenCheck->setVisible(true);
  tagLookTing hints[2] = {};
  hints[0].cbOutCardData = 0x05;
  hints[0].cbTingCount = 1;
  hints[0].cbTingCard[0] = 0x04;
  hints[1].cbOutCardData = 0x37;
  hints[1].cbTingCount = 2;
  hints[1].cbTingCard[0] = 0x21;
  hints[1].cbTingCard[1] = 0x24;
  view->m_vecLookTing.assign(hints, hints + 2);
  view->m_ListenCheck.SetShow(true);

  // Taken before the first move, since earlier plays stay in the record.
  const size_t sounds = Played("vask/Sounds/mopai.wav");
  Move(HandX(3), kHandY);
  EXPECT_EQ(view->m_HandCardControl.GetHoverCard(), 0x05);
  EXPECT_EQ(view->m_ListenCheck.GetListenData()->cbOutCardData, 0x05);
  EXPECT_EQ(view->m_ListenCheck.GetListenData()->cbTingCard[0], 0x04);
  Move(kDrawnX, kHandY);
  EXPECT_EQ(view->m_ListenCheck.GetListenData()->cbTingCount, 2);
  // Two tiles were entered, item 3 and the drawn one, and each played the sound once.
  EXPECT_EQ(Played("vask/Sounds/mopai.wav"), sounds + 2);
  EXPECT_TRUE(view->m_ListenCheck.IsShow());

  // The hovered tile stands 10 px above the others.
  RecordingGraphics g;
  // Draws the hand alone into a recorder, so the tile positions can be read from the calls without
  // the rest of the table.
  view->m_HandCardControl.Draw(&g);
  int raised = 0, lowered = 0;
  for (const DrawCall& call : g.Of(DrawCall::kImagePart)) {
    // Other images of the hand are skipped; with the faces alone, the fourteen tiles must split
    // into one at the top edge 506 and thirteen elsewhere.
    if (call.image != GetAppGameImageRes()->m_pImageSendCard) continue;
    (call.fy == 506 ? raised : lowered) += 1;
  }
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(lowered, 13);

  // Off the hand the panel keeps the last hint; a press on the table hides it.
  Move(HandX(3), 300);
  // 0x37 was the last tile hovered before the pointer left the hand.
  EXPECT_EQ(view->m_ListenCheck.GetListenData()->cbOutCardData, 0x37);
  Click(HandX(3), 300);
  EXPECT_FALSE(view->m_ListenCheck.IsShow());
  EXPECT_TRUE(TakeSent().empty());
}

// Of the hints for the hovered tile, the last one stays on the panel.
TEST_F(ViewInputTest, TheLastHintForTheHoveredTileWins) {
  DealtHand();
  view->m_pBtListenCheck->setVisible(true);
  tagLookTing hints[3] = {};
  for (tagLookTing& hint : hints) {
    hint.cbOutCardData = 0x05;
    hint.cbTingCount = 1;
  }
  // Two hints match the hovered 0x05 and the last in the list belongs to 0x11. The panel must
  // therefore show 0x06: 0x04 would mean that the first match won, 0x29 that the tile was not
  // compared.
  hints[0].cbTingCard[0] = 0x04;
  hints[1].cbTingCard[0] = 0x06;
  hints[2].cbOutCardData = 0x11;
  hints[2].cbTingCard[0] = 0x29;
  view->m_vecLookTing.assign(hints, hints + 3);
  Move(HandX(3), kHandY);
  ASSERT_EQ(view->m_HandCardControl.GetHoverCard(), 0x05);
  EXPECT_EQ(view->m_ListenCheck.GetListenData()->cbTingCard[0], 0x06);
}

// The hint panel's background stands at (750, 252) with two waiting tiles
// and widens to the left with more.
TEST_F(ViewInputTest, TheHintPanelStandsAt750By252) {
  tagLookTing hint{};
  hint.cbOutCardData = 0x05;
  hint.cbTingCard[0] = 0x04;
  hint.cbTingCard[1] = 0x07;
  view->m_ListenCheck.SetShow(true);
  // Loaded for its size, from which the expected corners are worked out. The check below keeps a
  // failed load from passing as an empty rectangle.
  const VarnHgeImage back("vask/Image/Listen/bg.png", false);
  ASSERT_GT(back.getWidth(), 0);
  // With two tiles the left edge is 750 - 0; with three it moves left by half the image's width,
  // while the right edge stays at 750 plus the full width.
  for (const BYTE cbCount : {2, 3}) {
    hint.cbTingCount = cbCount;
    view->m_ListenCheck.SetListenData(&hint);
    RecordingGraphics g;
    g._beginDraw();
    // The whole view is drawn, not the panel alone, so the comparison also proves that the
    // background comes exactly once in a frame.
    view->draw(&g);
    g._endDraw();
    std::vector<std::vector<float>> quads;
    for (const DrawCall& call : g.Of(DrawCall::kImageQuad)) {
      const VarnHgeImage* image = dynamic_cast<const VarnHgeImage*>(call.image);
      // The view draws from its own image object, so the background is recognised by path and not
      // by pointer. The four numbers kept are left, top, right and bottom.
      if (image != nullptr && image->GetPath() == "vask/Image/Listen/bg.png")
        quads.push_back({call.quad[0], call.quad[1], call.quad[2], call.quad[5]});
    }
    const float left = 750.f - (cbCount - 2) * (back.getWidth() / 2);
    const float right = 750.f + back.getWidth();
    EXPECT_EQ(quads, (std::vector<std::vector<float>>{{left, 252, right, 252.f + back.getHeight()}}))
        << static_cast<int>(cbCount) << " waiting tiles";
  }
}

// In a match room the ranking's page buttons on the top window page the
// overlay's ranking through the view.
TEST_F(ViewInputTest, InAMatchRoomThePageButtonsPageTheRanking) {
  view->m_ClientMatch.InitMatch(35, "match");
  ASSERT_TRUE(view->m_ClientMatch.IsMatchMode());
  // The message handler takes raw bytes, so the 25 records are packed back to back into one
  // buffer, ranked 1 to 25.
  std::vector<BYTE> rows(25 * sizeof(CMD_GR_Match_List), 0);
  for (int i = 0; i < 25; ++i) {
    CMD_GR_Match_List row{};
    row.nRank = i + 1;
    std::memcpy(rows.data() + i * sizeof row, &row, sizeof row);
  }
  // The list arrives in three parts, begin, rows and end, and the page count is checked after the
  // last.
  EXPECT_TRUE(view->m_ClientMatch.OnMatchMessage(SUB_GR_MATCH_LIST_BEGIN, nullptr, 0));
  EXPECT_TRUE(view->m_ClientMatch.OnMatchMessage(SUB_GR_MATCH_LIST, rows.data(), static_cast<WORD>(rows.size())));
  EXPECT_TRUE(view->m_ClientMatch.OnMatchMessage(SUB_GR_MATCH_LIST_END, nullptr, 0));
  ASSERT_EQ(view->m_ClientMatch.GetPageCount(), 3);
  RunUntilMs(NowMs() + 50);
  // The right button at (1073 + 135, 472), the left one at (1073 + 25, 472).
  Click(1073 + 135 + 8, 472 + 8);
  EXPECT_EQ(view->m_ClientMatch.GetCurPage(), 2);
  // From page 2 the first click leads to page 1, and the second wraps round to the last page, 3.
  Click(1073 + 25 + 8, 472 + 8);
  Click(1073 + 25 + 8, 472 + 8);
  EXPECT_EQ(view->m_ClientMatch.GetCurPage(), 3);
}

// The hint matches the hovered tile, so the hidden button is the one thing that keeps the panel's
// data at zero.
TEST_F(ViewInputTest, NoHintWhileTheListButtonIsHidden) {
  DealtHand();
  tagLookTing hint{};
  hint.cbOutCardData = 0x05;
  view->m_vecLookTing.assign(1, hint);
  Move(HandX(3), kHandY);
  EXPECT_EQ(view->m_ListenCheck.GetListenData()->cbOutCardData, 0);
}

// A hovered tile must not outlive the hand it was hovered in. After the cut to ten tiles item 12
// is gone, and bringing back the same thirteen must not revive it, although the same 0x31 lies
// under the pointer again.
TEST_F(ViewInputTest, APressWithoutAMoveSendsNoTileTheHandNoLongerHolds) {
  DealtHand();
  Move(HandX(12), kHandY);
  // A meld leaves ten tiles; the next deal brings thirteen back, with no move
  // in between.
  view->SetHandCardData(kHand, 10, 0);
  view->SetHandCardData(kHand, 13, 0);
  // Presses where the pointer already rests. A move first would hover the tile anew and hide what
  // is being tested.
  PressAndRelease(HandX(12), kHandY);
  EXPECT_TRUE(TakeSent().empty());
  // A hovered hand that stops taking the mouse offers nothing either.
  Move(HandX(2), kHandY);
  view->m_HandCardControl.SetEnabled(false);
  PressAndRelease(HandX(2), kHandY);
  EXPECT_TRUE(TakeSent().empty());
}

// The button lies on top of a tile of an enabled hand, so one press could reach the button, the
// tile and the table. Exactly one message must come out, and the panel, which a press on the table
// hides, must stay.
TEST_F(ViewInputTest, APressOnAButtonNeitherDiscardsNorHidesThePanel) {
  DealtHand();
  view->m_ListenCheck.SetShow(true);
  view->m_pBtStart->setVisible(true);
  view->m_pBtStart->setPosition(HandX(2) - 10, kHandY - 10);  // over the hand
  Click(HandX(2), kHandY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_START, 0, 0)});
  EXPECT_TRUE(view->m_ListenCheck.IsShow());
}

struct ButtonCase {
  const char* name;
  // A pointer to member, because the cases are built before any view exists; each test applies it
  // to its own view.
  VarnHgeButton* CVarnGameClientView::*button;
  SentMessage expected;
};

class ViewButtonTest : public ViewInputTest, public ::testing::WithParamInterface<ButtonCase> {};

// Shows that a visible, enabled button sends exactly one message, then breaks one of the two
// conditions at a time.
TEST_P(ViewButtonTest, EachButtonSendsItsMessage) {
  // The restart and exit buttons stand over the score panel, and only with it.
  view->m_ScoreControl.ShowScoreControl(true);
  VarnHgeButton* button = view->*GetParam().button;
  button->setVisible(true);
  button->setEnabled(true);
  Click(MidX(button), MidY(button));
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{GetParam().expected});
  // Hidden or disabled, it takes no click.
  button->setVisible(false);
  Click(MidX(button), MidY(button));
  // Made visible again so that the disabled state alone can stop the next click.
  button->setVisible(true);
  button->setEnabled(false);
  Click(MidX(button), MidY(button));
  EXPECT_TRUE(TakeSent().empty());
}

// A headless run draws no frame: the buttons come with the panel all the same.
TEST_F(ViewInputTest, RestartTakesAClickOverTheScorePanelInFramesThatAreNotDrawn) {
  view->m_ScoreControl.ShowScoreControl(true);
  RunUntilMs(NowMs() + 100);
  // Nothing here sets the buttons visible; they follow the panel as the frames run, and must go
  // again when it is hidden.
  ASSERT_TRUE(view->m_pBtReStart->isVisible());
  EXPECT_TRUE(view->m_pBtExit->isVisible());
  // Goes to the frame loop directly instead of through the fixture's Click.
  FrameMouseClick(m_app.GetFrameLoop(), MidX(view->m_pBtReStart), MidY(view->m_pBtReStart));
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_START, 0, 0)});
  view->m_ScoreControl.ShowScoreControl(false);
  RunUntilMs(NowMs() + 100);
  EXPECT_FALSE(view->m_pBtReStart->isVisible());
}

// Making the button visible by hand does not count while the score panel is hidden: the click must
// send nothing.
TEST_F(ViewInputTest, RestartAndExitGoWithTheScorePanel) {
  view->m_pBtReStart->setVisible(true);
  Click(MidX(view->m_pBtReStart), MidY(view->m_pBtReStart));
  EXPECT_TRUE(TakeSent().empty());
}

// Restart and Start share one message. Trustee and CancelTrustee, like the two fishing buttons,
// share theirs too and differ in the first parameter, so comparing the message id alone would not
// tell them apart. The closing lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ViewButtonTest,
    ::testing::Values(ButtonCase{"Restart", &CVarnGameClientView::m_pBtReStart, Msg(IDM_START, 0, 0)},
                      ButtonCase{"Exit", &CVarnGameClientView::m_pBtExit, Msg(WM_CLOSE, 0, 0)},
                      ButtonCase{"Trustee", &CVarnGameClientView::m_pBtTrustee, Msg(IDM_TRUSTEE, 1, 0)},
                      ButtonCase{"CancelTrustee", &CVarnGameClientView::m_pBtCancelTrustee, Msg(IDM_TRUSTEE, 0, 0)},
                      ButtonCase{"Start", &CVarnGameClientView::m_pBtStart, Msg(IDM_START, 0, 0)},
                      ButtonCase{"Fishing", &CVarnGameClientView::m_pBtDiaoYu, Msg(IDM_DIAOYU, 5, 0)},
                      ButtonCase{"NoFishing", &CVarnGameClientView::m_pBtDiaoYuCancel, Msg(IDM_DIAOYU, 0, 0)},
                      ButtonCase{"ListenList", &CVarnGameClientView::m_pBtListenCheck, Msg(IDM_QUERY_TING, 0, 0)}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// The same click has two meanings, chosen by the panel's state: shown, it is hidden and nothing is
// sent; hidden, the list is asked for.
TEST_F(ViewInputTest, TheListButtonHidesAShownPanelInsteadOfAsking) {
  VarnHgeButton* button = view->m_pBtListenCheck;
  button->setVisible(true);
  view->m_ListenCheck.SetShow(true);
  Click(MidX(button), MidY(button));
  EXPECT_FALSE(view->m_ListenCheck.IsShow());
  EXPECT_TRUE(TakeSent().empty());
  Click(MidX(button), MidY(button));
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_QUERY_TING, 0, 0)});
}

// The call shows the button, but no deal has ended yet, so it is still disabled and the click goes
// nowhere.
TEST_F(ViewInputTest, TrusteeButtonWaitsForTheEndOfTheDeal) {
  view->SetUserTrustee(view->GetMeViewChair(), false);
  Click(MidX(view->m_pBtTrustee), MidY(view->m_pBtTrustee));
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ViewInputTest, AnOfferSlidesInOverTheTableAndItsButtonsAnswer) {
  // Two actions are offered at once, and the button clicked below answers with both in one value.
  // The second parameter of the answer is 0, not the tile 0x23.
  view->ShowOperateControl(0x23, ACT_PENG | ACT_CHI_HU, nullptr);
  Frames(35);  // the dialog's slide timer steps it in, one step a frame
  // The window stands at (280, 418); its buttons from x 641, 57 px apart.
  Click(280 + 641 + 57 * 1 + 30, 418 + 55);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_PENG | ACT_CHI_HU, 0)});
  // A reset hides it: its buttons take nothing.
  view->ResetGameView();
  Click(280 + 641 + 57 * 2 + 30, 418 + 55);
  EXPECT_TRUE(TakeSent().empty());
}

// --- timelines on the frame's clock ---

struct BannerCase {
  const char* name;
  // A captureless lambda converts to this plain function pointer, so a case can carry its own
  // call.
  void (*show)(CVarnGameClientView& view);
  // The view's flag that is true while the banner stands.
  bool CVarnGameClientView::*flag;
  // How long the banner stands, in milliseconds of the frame's clock.
  uint64_t ms;
  UINT nTimer;  // its timer, killed when it fires
};

class ViewBannerTest : public ViewInputTest, public ::testing::WithParamInterface<BannerCase> {};

// Pins the end from both sides: a 3000 ms banner must still stand at 2983 and be gone at 3000,
// together with its timer.
TEST_P(ViewBannerTest, ShowsForItsTime) {
  const BannerCase& c = GetParam();
  const uint64_t start = NowMs();
  c.show(*view);
  RunUntilMs(start + c.ms - 17);
  EXPECT_TRUE(view->*c.flag) << "at " << NowMs() - start << " ms";
  EXPECT_TRUE(view->HasTimer(c.nTimer));
  RunUntilMs(start + c.ms);
  EXPECT_FALSE(view->*c.flag) << "at " << NowMs() - start << " ms";
  EXPECT_FALSE(view->HasTimer(c.nTimer)) << "the timer goes with the banner";
  // Runs past a second period, where a timer that kept repeating would have fired again. A banner
  // also tells the dialog nothing.
  RunUntilMs(start + 2 * c.ms + 100);
  EXPECT_FALSE(view->*c.flag);
  EXPECT_TRUE(TakeSent().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Banners, ViewBannerTest,
    ::testing::Values(
        BannerCase{"LastTiles", [](CVarnGameClientView& v) { v.ShowFenZhangTip(); }, &CVarnGameClientView::m_bShowFenZhang, 3000, IDT_FENZHANG_TIP},
        BannerCase{"HuangBao", [](CVarnGameClientView& v) { v.ShowHuangBaoTip(); }, &CVarnGameClientView::m_bShowHuangBao, 3000, IDT_HUANGBAO_TIP},
        BannerCase{"HuanBao", [](CVarnGameClientView& v) { v.ShowHuanBaoTip(); }, &CVarnGameClientView::m_bShowHuanBao, 3000, IDT_HUANBAO_TIP},
        BannerCase{"DrawnGame", [](CVarnGameClientView& v) { v.ShowHuangZhuangTip(); }, &CVarnGameClientView::m_bShowHuangZhuang,
                   2000, IDT_HUANGZHUANG_TIP}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });
// clang-format on

TEST_F(ViewInputTest, FishingClockHidesItsButtonsOnTheFifthTick) {
  // The count starts at 5 and loses one a second: 4 at 1000 ms, 1 at 4000 ms. The fifth tick
  // brings it to 0 and takes both buttons and the flag away.
  const uint64_t start = NowMs();
  view->ShowDiaoYuButtons();
  for (int second = 1; second <= 4; ++second) {
    RunUntilMs(start + 1000 * second);
    EXPECT_EQ(view->m_nDiaoYuSeconds, 5 - second);
  }
  RunUntilMs(start + 5000 - 17);
  EXPECT_TRUE(view->m_pBtDiaoYu->isVisible());
  EXPECT_TRUE(view->m_bShowDiaoYu);
  RunUntilMs(start + 5000);
  EXPECT_FALSE(view->m_pBtDiaoYu->isVisible());
  EXPECT_FALSE(view->m_pBtDiaoYuCancel->isVisible());
  EXPECT_FALSE(view->m_bShowDiaoYu);
  // Two more seconds must not push the count below zero.
  RunUntilMs(start + 7000);
  EXPECT_EQ(view->m_nDiaoYuSeconds, 0);
}

// From 3 the clock reads 1 after two seconds, and hides in the same tick that brings it to 0. The
// last check, two seconds later, shows that it does not count on into negative numbers.
TEST_F(ViewInputTest, WaitClockStopsAtZero) {
  const uint64_t start = NowMs();
  view->StartWaitClock(3);
  RunUntilMs(start + 2000);
  EXPECT_EQ(view->m_nWaitSeconds, 1);
  EXPECT_TRUE(view->m_bShowWaitClock);
  RunUntilMs(start + 3000);
  EXPECT_EQ(view->m_nWaitSeconds, 0);
  EXPECT_FALSE(view->m_bShowWaitClock);
  RunUntilMs(start + 5000);
  EXPECT_EQ(view->m_nWaitSeconds, 0);
}

TEST_F(ViewInputTest, DiceFacesShowForASecondAfterTheAnimationThenTheDialogHears) {
  // The moment the faces appear is found by stepping the clock a millisecond at a time. The 3000
  // ms limit ends the loop if they never do, and the assertion then reports it.
  view->PlayDiceAnimation();
  const uint64_t start = NowMs();
  while (!view->m_bShowDice && NowMs() < start + 3000) RunUntilMs(NowMs() + 1);
  ASSERT_TRUE(view->m_bShowDice);
  const uint64_t shown = NowMs();
  // Nine frames at eight a second last 1125 ms; the bound leaves a little room below that.
  EXPECT_GE(shown - start, 1100u);  // nine frames at eight a second
  EXPECT_TRUE(TakeSent().empty());
  RunUntilMs(shown + 1000 - 17);
  EXPECT_TRUE(view->m_bShowDice);
  EXPECT_TRUE(TakeSent().empty());
  RunUntilMs(shown + 1000);
  EXPECT_FALSE(view->m_bShowDice);
  // The faces go after a second, but the time of the message is not pinned; the long run would
  // also bring out a second one.
  RunUntilMs(shown + 3000);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_DICE_FINISH, 0, 0)});
}

TEST_F(ViewInputTest, TheSingleDieShowsForASecondThenTheDialogHears) {
  // The roll is set up by hand: the flag first, then the animation whose end shows the die.
  view->m_bBaoPaiDiceRolled = true;
  view->m_pAniBaoPaiDice->Play();
  const uint64_t start = NowMs();
  while (!view->m_bShowBaoPaiDice && NowMs() < start + 3000) RunUntilMs(NowMs() + 1);
  ASSERT_TRUE(view->m_bShowBaoPaiDice);
  const uint64_t shown = NowMs();
  RunUntilMs(shown + 1000 - 17);
  EXPECT_TRUE(view->m_bShowBaoPaiDice);
  EXPECT_TRUE(TakeSent().empty());
  RunUntilMs(shown + 1000);
  EXPECT_FALSE(view->m_bShowBaoPaiDice);
  // The flag raised at the start must fall with the die.
  EXPECT_FALSE(view->m_bBaoPaiDiceRolled);
  RunUntilMs(shown + 3000);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_DICE_FINISH, 0, 0)});
}

// What the deal has laid out: the own hand's tiles, and the opponent's
// backs and the own face-down row as they draw.
struct DealPicture {
  int hand;
  // Draw calls, not tiles, and the same holds for the row. They compare only with counts taken the
  // same way, which is why Expect draws its own pieces.
  int backs;
  int row;
  bool operator==(const DealPicture& o) const { return hand == o.hand && backs == o.backs && row == o.row; }
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison with it, where
// it would otherwise dump the bytes.
void PrintTo(const DealPicture& p, std::ostream* os) {
  *os << "{hand " << p.hand << ", backs drawn " << p.backs << ", row drawn " << p.row << "}";
}

// Compares image pointers, so it works for the shared pictures of GetAppGameImageRes, and counts
// draws of any kind.
int CountDraws(const RecordingGraphics& g, const VarnHgeImage* image) {
  int n = 0;
  for (const DrawCall& call : g.calls) n += call.image == image ? 1 : 0;
  return n;
}

// The cast is there to call Draw through a const reference.
int BackDraws(const CUpHandCard& backs) {
  RecordingGraphics g;
  const_cast<CUpHandCard&>(backs).Draw(&g);
  return CountDraws(g, GetAppGameImageRes()->m_pImageUpHandCard);
}

int RowDraws(const CTableCard& row) {
  RecordingGraphics g;
  const_cast<CTableCard&>(row).Draw(&g);
  return CountDraws(g, GetAppGameImageRes()->m_pImageAnGangQian);
}

// The picture of n hand tiles, b backs (with a drawn one apart) and a row of r.
DealPicture Expect(int n, int b, bool bDrawn, int r) {
  // Fresh player areas, placed like the opponent's and the own one, are filled and drawn with the
  // same counters as the real table. The expectation thus holds however many draws one tile takes.
  CPlayerData top;
  top.SetViewPosition(0, 0, 3);
  top.m_UpHandCard.SetHandCardCount(static_cast<WORD>(b), bDrawn);
  CPlayerData bottom;
  bottom.SetViewPosition(1, 1, 1);
  bottom.m_TableCard.SetCardData(kDealt, static_cast<WORD>(r), false);
  return DealPicture{n, BackDraws(top.m_UpHandCard), RowDraws(bottom.m_TableCard)};
}

// Drives the deal by its timer. StartDeal plays the dialog's part, RunToTick moves to a given
// step, and Picture reads the table back for comparison with Expect.
class DealTest : public ViewInputTest {
 protected:
  // The dialog's part of the deal: the tiles, the receiving chair, the banker.
  void StartDeal(int nBankerViewChair, int nStack = 18) {
    // All fourteen are copied even when the other player is banker; the own row then turns over
    // the first thirteen.
    std::copy(kDealt, kDealt + 14, view->m_cbHandCardData);
    view->m_GameStatusData.SetBankerViewChair(static_cast<WORD>(nBankerViewChair));
    // The deal starts with the banker, so this chair gets the first four tiles.
    view->m_GameStatusData.SetDealViewChair(static_cast<DWORD>(nBankerViewChair));
    // The first scene shows the trusteeship button, disabled until the deal ends.
    view->SetUserTrustee(view->GetMeViewChair(), false);
    m_start = NowMs();
    view->StartDealAnimation(0, nStack);
  }
  // Steps come every 300 ms from m_start: the first at 300 ms, the fifteenth at 4500 ms.
  void RunToTick(int tick) { RunUntilMs(m_start + 300 * static_cast<uint64_t>(tick)); }

  DealPicture Picture() {
    RecordingGraphics g;
    view->m_HandCardControl.Draw(&g);
    return DealPicture{CountDraws(g, GetAppGameImageRes()->m_pImageSendCard),
                       BackDraws(view->FindPlayer(0)->m_UpHandCard), RowDraws(view->FindPlayer(1)->m_TableCard)};
  }

  uint64_t m_start = 0;
};

// The odd steps up to the eleventh each bring four tiles, in turn to the own hand (1, 5, 9) and to
// the opponent (3, 7, 11), and the even ones between them change no tiles. Step 13 fills both to
// thirteen, step 14 turns the own fourteen face down, and step 15 clears that row.
TEST_F(DealTest, FifteenStepsOf300MsDealTheBankersHandAndTellTheDialog) {
  StartDeal(1);
  EXPECT_FALSE(view->m_pBtTrustee->isEnabled());
  const std::vector<DealPicture> expected = {
      Expect(4, 0, false, 0),   Expect(4, 0, false, 0),   Expect(4, 4, false, 0),   Expect(4, 4, false, 0),
      Expect(8, 4, false, 0),   Expect(8, 4, false, 0),   Expect(8, 8, false, 0),   Expect(8, 8, false, 0),
      Expect(12, 8, false, 0),  Expect(12, 8, false, 0),  Expect(12, 12, false, 0), Expect(12, 12, false, 0),
      Expect(13, 13, false, 0), Expect(0, 13, false, 14), Expect(0, 13, false, 0)};
  // Grab and advance alternate; the sixth advance only moves on to settle.
  const int steps[15] = {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 3, 4, 5, 5};
  for (int tick = 1; tick <= 15; ++tick) {
    RunToTick(tick);
    EXPECT_EQ(Picture(), expected[tick - 1]) << "after step " << tick;
    EXPECT_EQ(view->m_GameStatusData.GetDealStep(), steps[tick - 1]) << "after step " << tick;
    // The dialog must hear of the end on the fifteenth step and not before.
    if (tick < 15) {
      EXPECT_TRUE(m_dlg->m_Sent.empty()) << "after step " << tick;
    }
  }
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_DEAL_FINISH, 0, 0)});
  EXPECT_EQ(Played("vask/Sounds/OutCard.wav"), 7u);
  EXPECT_EQ(m_dlg->m_nRedrawHeaps, 1);
  EXPECT_TRUE(view->m_bDealFinish);
  EXPECT_TRUE(view->m_pBtTrustee->isEnabled());
  // Six grabs of four tiles make 24; the tiles that fill the hands up at the end are not in this
  // count.
  EXPECT_EQ(view->m_GameStatusData.GetDealCount(), 24);
  // The deal stops: no step after the fifteenth.
  RunToTick(20);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(view->m_GameStatusData.GetDealStep(), 5);
}

// With the opponent as banker the extra tile is on the other side: the own row turns over 13
// tiles, not 14, and the opponent's backs include a drawn one.
TEST_F(DealTest, TheOtherPlayerTurnsOverThirteenTiles) {
  StartDeal(0);
  RunToTick(13);
  EXPECT_EQ(Picture(), Expect(13, 13, true, 0));  // the banker's drawn tile stands apart
  RunToTick(14);
  EXPECT_EQ(Picture(), Expect(0, 13, true, 13));
}

// Where a wall's tiles stand as it draws them.
std::vector<std::pair<float, float>> WallPoints(CWallCard& wall) {
  // Keeps the positions of part and quad draws and leaves out calls of other kinds. Two walls are
  // taken as equal when these lists match in order.
  RecordingGraphics g;
  wall.Draw(&g);
  std::vector<std::pair<float, float>> points;
  for (const DrawCall& call : g.calls) {
    if (call.kind == DrawCall::kImagePart || call.kind == DrawCall::kImageQuad) points.emplace_back(call.fx, call.fy);
  }
  return points;
}

// A full wall of a view chair in deal mode with the stacks given raised and taken.
std::vector<std::pair<float, float>> DealWall(int nViewChair, std::vector<int> raised, std::vector<int> taken) {
  // A wall built apart from the view as the reference. Its 38 tiles stand in 19 stacks, numbered
  // from 1.
  CPlayerData area;
  area.SetViewPosition(nViewChair, 0, nViewChair == 0 ? 3 : 1);
  area.m_WallCard.SetCardData(0, 0, 0, 0, 38);
  area.m_WallCard.SetDealMode(true);
  for (int stack : taken) area.m_WallCard.SetStackTaken(stack);
  for (int stack : raised) area.m_WallCard.SetStackRaised(stack);
  return WallPoints(area.m_WallCard);
}

// The same wall out of deal mode.
std::vector<std::pair<float, float>> FullWall(int nViewChair) {
  // Differs from DealWall by never entering deal mode, so it shows the wall as its counters alone
  // give it.
  CPlayerData area;
  area.SetViewPosition(nViewChair, 0, nViewChair == 0 ? 3 : 1);
  area.m_WallCard.SetCardData(0, 0, 0, 0, 38);
  return WallPoints(area.m_WallCard);
}

TEST_F(DealTest, CursorsWrapToTheOtherWall) {
  // Both walls are full, 19 stacks each. The cursors start on 18 and 19; two further would be 20
  // and 21, which become stacks 1 and 2 of the other wall.
  view->SetUserWallCard(0, 0, 0, 0, 0, 38);
  view->SetUserWallCard(1, 0, 0, 0, 0, 38);
  StartDeal(1);
  // From stack 18 of the top wall: 18 and 19 stand raised.
  ASSERT_NE(DealWall(0, {18, 19}, {}), DealWall(0, {}, {}));
  // The check above shows that raising stacks changes the drawing at all; without it, this match
  // could not tell a raised stack from a lowered one.
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(0)), DealWall(0, {18, 19}, {}));
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(1)), DealWall(1, {}, {}));
  RunToTick(1);
  // The grab takes the two stacks while the cursors still stand on them, so they count as raised
  // and taken. The advance on the next step lowers them and raises the next pair.
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(0)), DealWall(0, {18, 19}, {18, 19}));
  RunToTick(2);
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(0)), DealWall(0, {}, {18, 19}));
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(1)), DealWall(1, {1, 2}, {}));
  EXPECT_EQ(view->m_GameStatusData.GetDealStack1(), 1);
  EXPECT_EQ(view->m_GameStatusData.GetDealWall1(), 1);
  EXPECT_EQ(view->m_GameStatusData.GetDealStack2(), 2);
  EXPECT_EQ(view->m_GameStatusData.GetDealWall2(), 1);
  // At the end the walls leave deal mode: the taken stacks draw again until
  // the dialog's counters say otherwise.
  RunToTick(15);
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(0)), FullWall(0));
  // Confirms that taken stacks draw differently, so the match with the full wall means that deal
  // mode has really ended.
  EXPECT_NE(FullWall(0), DealWall(0, {}, {18, 19}));
}

// Started on 17, the cursors hold 17 and 18. Two stacks on, the first reaches 19 and stays, while
// the second would be 20 and becomes stack 1 of the other wall, so for a while they stand on
// different walls.
TEST_F(DealTest, ACursorOnTheLastStackStaysOnItsWall) {
  view->SetUserWallCard(0, 0, 0, 0, 0, 38);
  view->SetUserWallCard(1, 0, 0, 0, 0, 38);
  StartDeal(1, 17);
  RunToTick(2);
  // Two stacks on: 19 is the top wall's last stack; only 20 runs over its end.
  EXPECT_EQ(view->m_GameStatusData.GetDealStack1(), 19);
  EXPECT_EQ(view->m_GameStatusData.GetDealWall1(), 0);
  EXPECT_EQ(view->m_GameStatusData.GetDealStack2(), 1);
  EXPECT_EQ(view->m_GameStatusData.GetDealWall2(), 1);
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(0)), DealWall(0, {19}, {17, 18}));
  EXPECT_EQ(WallPoints(*view->GetUserWallCard(1)), DealWall(1, {1}, {}));
}

// The reset comes in the middle, after step 6. Running on to step 20 passes the time when the
// finish message would have been due.
TEST_F(DealTest, AResetStopsTheDeal) {
  StartDeal(1);
  RunToTick(6);
  view->ResetGameView();
  RunToTick(20);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_FALSE(view->m_bDealFinish);
  EXPECT_FALSE(view->HasTimer(IDT_DEAL_CARD));
  // Gives the hand tiles again, so that the click has a target and only the disabled state can
  // stop it.
  view->SetHandCardData(kHand, 13, 0);
  Click(HandX(0), kHandY);
  EXPECT_TRUE(TakeSent().empty());  // the hand still takes no mouse
}

class SpectatorDealTest : public DealTest {
 protected:
  void SetUp() override {
    // Replaces the base set-up: a scripted peer provides the room, and its scenario seats the
    // player at chair 0 as a spectator.
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(ParseScenario("me chair=0 lookon=1\n", scenario, error)) << error;
    m_peer = std::make_unique<ScriptedPeer>(scenario);
    Start(m_peer->StartInProcess());
    // The spectator mode is not there as soon as the frame starts, so the clock runs until the
    // dialog reports it, for 5000 ms at most. The assertion then separates a failed set-up from a
    // failed test.
    const uint64_t guard = NowMs() + 5000;
    while (!m_dlg->IsLookonMode() && NowMs() < guard) RunUntilMs(NowMs() + 1);
    ASSERT_TRUE(m_dlg->IsLookonMode());
  }
  // Kept as a member so that the peer lasts through the test; Start receives just the channel.
  std::unique_ptr<ScriptedPeer> m_peer;
};

// The deal runs and reports its end as it does for a player. What differs is the end state: the
// trusteeship button stays disabled, and a click on the refilled hand sends nothing.
TEST_F(SpectatorDealTest, ASpectatorsHandAndTrusteeshipStayOff) {
  StartDeal(1);
  RunToTick(15);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_DEAL_FINISH, 0, 0)});
  EXPECT_TRUE(view->m_bDealFinish);
  EXPECT_FALSE(view->m_pBtTrustee->isEnabled());
  view->SetHandCardData(kHand, 13, 0);
  Click(HandX(0), kHandY);
  EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
