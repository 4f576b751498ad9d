// The treasure-tile guess panel on the frame's top window: its drawing for
// each bet and result as recorded calls, the chip cursor, collapsing, and a
// suit click reaching the main window.
#include "view/guessbaopai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/win/winwindow.h"
#include "protocol/windowmessages.h"
#include "tests/view/drawlist.h"
#include "tests/view/viewtestframe.h"

namespace {

// A game view that opens the guess panel when it makes its resources, at a
// place of the top window where nothing else lies.
class GuessView : public CVarnGameFrameView {
 public:
  void InitResource() override {
    CVarnGameFrameView::InitResource();
    m_Guess.InitResource();
    m_Guess.setPosition(kLeft, kTop);
  }
  static constexpr int kLeft = 100;
  static constexpr int kTop = 50;
  CGuessBaoPai m_Guess;
};

class GuessDlg : public RecordingDlg {
 public:
  GuessDlg() { SetVarnGameView(&m_View); }
  GuessView m_View;
};

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

class GuessBaoPaiTest : public ViewFrameTest {
 protected:
  void SetUp() override {
    StartFrame([] { return new GuessDlg(); });
    m_guess = &static_cast<GuessDlg*>(m_dlg)->m_View.m_Guess;
    Frames(1);
  }
  void TearDown() override {
    WinSetShowCursorHook(nullptr);
    ViewFrameTest::TearDown();
  }
  std::vector<std::string> Draw() {
    RecordingGraphics g;
    g._beginDraw();
    m_guess->draw(&g);
    g._endDraw();
    return Describe(g);
  }
  // The digit cell k of number.png at (x, y).
  std::string Digit(int k, int x, int y) {
    const int w = m_guess->m_pImageNumber->getWidth() / 12;
    return "part number.png src (" + std::to_string(k * w) + ", 0, " + std::to_string(w) + ", " +
           std::to_string(m_guess->m_pImageNumber->getHeight()) + ") at " + At(x, y);
  }
  // The lines of the body's texts and the result: the bets and digit cells.
  std::vector<std::string> BetsAndResult() {
    std::vector<std::string> lines;
    for (const std::string& line : Draw()) {
      if (line.rfind(u8"text 宋体 16", 0) == 0 || line.rfind("part number.png", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  std::string Bet(const char* amount, int y) {
    return std::string(u8"text 宋体 16 #e0d28f \"") + amount + "\" at " + At(75, y) + " align 0";
  }
  int ScreenX(int x) { return GuessView::kLeft + x; }
  int ScreenY(int y) { return GuessView::kTop + y; }

  CGuessBaoPai* m_guess = nullptr;
};

TEST_F(GuessBaoPaiTest, SitsInTheTopWindowWithTheSizeOfTitleAndBody) {
  EXPECT_EQ(m_guess->getParent(), CGlobalUnits::GetTopWindow());
  EXPECT_EQ(m_guess->getWidth(), m_guess->m_pImageTitle->getWidth());
  EXPECT_EQ(m_guess->getHeight(), m_guess->m_pImageTitle->getHeight() + m_guess->m_pImageBack->getHeight());
  EXPECT_TRUE(m_guess->m_bExpanded);
  EXPECT_EQ(m_guess->m_mapBet, (std::map<WORD, DWORD>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  for (VarnHgeButton* b : {m_guess->m_pBtTiao, m_guess->m_pBtWan, m_guess->m_pBtTong, m_guess->m_pBtZi})
    EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(m_guess->m_pBtCollapse->isVisible());
  EXPECT_FALSE(m_guess->m_pBtExpand->isVisible());
}

// A fresh panel: title, body, the per-click text with 1000 for a chip value
// of 0, the four bets in suit order, the result 0, then the buttons.
TEST_F(GuessBaoPaiTest, DrawsTitleBodyTextBetsAndZeroResult) {
  const int titleH = m_guess->m_pImageTitle->getHeight();
  const std::vector<std::string> lines = Draw();
  ASSERT_GE(lines.size(), 8u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 8);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "image title.png (0, 0)",
                      "image bg.png " + At(18, titleH),
                      u8"text 宋体 12 #d88954 \"宝牌竞猜点击一次相\n当于下注1000金币\" at (45, 40) align 0",
                      Bet("0", 240),  // characters
                      Bet("0", 109),  // bamboo
                      Bet("0", 174),  // dots
                      Bet("0", 305),  // honours
                      Digit(0, 115, 145),
                  }));
  // The buttons follow; no chip while the mouse is away.
  EXPECT_EQ(Starting(lines, "part chouma.png"), std::vector<std::string>{});
}

TEST_F(GuessBaoPaiTest, TheChipValueShowsAboveOneThousand) {
  m_guess->m_lChipValue = 5000;
  EXPECT_EQ(
      Starting(Draw(), u8"text 宋体 12"),
      std::vector<std::string>{u8"text 宋体 12 #d88954 \"宝牌竞猜点击一次相\n当于下注5000金币\" at (45, 40) align 0"});
  m_guess->m_lChipValue = 1000;
  EXPECT_EQ(
      Starting(Draw(), u8"text 宋体 12"),
      std::vector<std::string>{u8"text 宋体 12 #d88954 \"宝牌竞猜点击一次相\n当于下注1000金币\" at (45, 40) align 0"});
}

// Each suit winning, from the bets {0: 100, 1: 50, 2: 0, 3: 20}: only the
// winner's bet stays, times 9 for honours and 3 otherwise; the animation
// moves over the winner's button and the result's sign and digits show.
TEST_F(GuessBaoPaiTest, EachResultKeepsTheWinnersBetAndDrawsTheResult) {
  struct Case {
    int suit;
    int result;
    std::vector<std::string> bets;  // in suit order 0 to 3
    int aniY;
    std::vector<std::pair<int, int>> cells;  // digit cell, x at y 342
  };
  const std::vector<Case> cases = {
      {0, 300, {"300", "0", "0", "0"}, 204, {{10, 65}, {3, 73}, {0, 81}, {0, 89}}},
      {1, 150, {"0", "150", "0", "0"}, 73, {{10, 65}, {1, 73}, {5, 81}, {0, 89}}},
      {2, -250, {"0", "0", "0", "0"}, 138, {{11, 65}, {2, 73}, {5, 81}, {0, 89}}},
      {3, 1200, {"0", "0", "0", "180"}, 269, {{10, 65}, {1, 73}, {2, 81}, {0, 89}, {0, 97}}},
  };
  const int betY[4] = {240, 109, 174, 305};
  for (const Case& c : cases) {
    SCOPED_TRACE("suit " + std::to_string(c.suit));
    m_guess->ResetGuess();
    m_guess->AddBet(0, 100);
    m_guess->AddBet(1, 50);
    m_guess->AddBet(3, 20);
    EXPECT_EQ(m_guess->GetTotalBet(), 170u);
    m_guess->SetGuessResult(c.suit, c.result);
    std::vector<std::string> expected;
    for (int s = 0; s < 4; ++s) expected.push_back(Bet(c.bets[s].c_str(), betY[s]));
    for (const auto& cell : c.cells) expected.push_back(Digit(cell.first, cell.second, 342));
    EXPECT_EQ(BetsAndResult(), expected);
    EXPECT_EQ(m_guess->m_pAniWin->getX(), 46);
    EXPECT_EQ(m_guess->m_pAniWin->getY(), c.aniY);
  }
}

TEST_F(GuessBaoPaiTest, ASuitOutsideTheFourLeavesTheAnimationAndClearsEveryBet) {
  m_guess->AddBet(2, 40);
  m_guess->SetGuessResult(0, 0);
  m_guess->AddBet(2, 40);
  m_guess->SetGuessResult(7, -5);
  EXPECT_EQ(m_guess->m_pAniWin->getY(), 204);
  EXPECT_EQ(m_guess->GetTotalBet(), 0u);
  EXPECT_EQ(m_guess->m_lResult, -5);
  // A bet on a suit that is no suit is kept but not drawn.
  m_guess->AddBet(9, 70);
  EXPECT_EQ(m_guess->GetTotalBet(), 70u);
  EXPECT_EQ(Starting(Draw(), u8"text 宋体 16 #e0d28f \"70\""), std::vector<std::string>{});
}

TEST_F(GuessBaoPaiTest, TheWinAnimationPlaysAndDrawsLast) {
  m_guess->SetGuessResult(1, 150);
  m_guess->PlayWinAnimation();
  EXPECT_TRUE(m_guess->m_pAniWin->IsPlaying());
  const std::vector<std::string> lines = Draw();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "image guess_win.png src (0, 0) at (46, 73, 120, 80)");
}

// The chip follows the mouse over the suit buttons in place of the system
// cursor; off them, and when the mouse leaves, the cursor comes back. The
// cell follows the chip value.
TEST_F(GuessBaoPaiTest, TheChipStandsInForTheCursorOverTheSuitButtons) {
  std::vector<bool> cursor;
  WinSetShowCursorHook([&cursor](bool visible) { cursor.push_back(visible); });
  m_guess->m_lChipValue = 20000;
  const gcn::Rectangle tiao = m_guess->m_pBtTiao->getDimension();
  Move(ScreenX(tiao.x + 5), ScreenY(tiao.y + 5));
  EXPECT_TRUE(m_guess->m_bShowChip);
  Move(ScreenX(tiao.x + 8), ScreenY(tiao.y + 6));
  EXPECT_EQ(m_guess->m_ptChip, CPoint(tiao.x + 8, tiao.y + 6));
  const int w = m_guess->m_pImageChip->getWidth() / 5;
  EXPECT_EQ(Starting(Draw(), "part chouma.png"),
            std::vector<std::string>{"part chouma.png src (" + std::to_string(3 * w) + ", 0, " + std::to_string(w) +
                                     ", " + std::to_string(m_guess->m_pImageChip->getHeight()) + ") at " +
                                     At(tiao.x + 8, tiao.y + 6)});
  // Empty panel space, then back over a button and out of the panel.
  Move(ScreenX(10), ScreenY(200));
  EXPECT_FALSE(m_guess->m_bShowChip);
  Move(ScreenX(m_guess->m_pBtZi->getX() + 2), ScreenY(m_guess->m_pBtZi->getY() + 2));
  EXPECT_TRUE(m_guess->m_bShowChip);
  Move(ScreenX(m_guess->getWidth() + 40), ScreenY(200));
  EXPECT_FALSE(m_guess->m_bShowChip);
  EXPECT_EQ(cursor, (std::vector<bool>{false, true, false, true}));
}

// Collapsed: only the title and the expand button; the chip does not follow
// the mouse. Expanded again: the body and the suit buttons are back.
TEST_F(GuessBaoPaiTest, CollapseAndExpandThroughTheTitleButtons) {
  const gcn::Rectangle collapse = m_guess->m_pBtCollapse->getDimension();
  Click(ScreenX(collapse.x + 10), ScreenY(collapse.y + 10));
  EXPECT_FALSE(m_guess->m_bExpanded);
  EXPECT_FALSE(m_guess->m_pBtCollapse->isVisible());
  EXPECT_TRUE(m_guess->m_pBtExpand->isVisible());
  EXPECT_FALSE(m_guess->m_pBtWan->isVisible());
  const std::vector<std::string> lines = Draw();
  EXPECT_EQ(Starting(lines, "image bg.png"), std::vector<std::string>{});
  EXPECT_EQ(Starting(lines, "part number.png"), std::vector<std::string>{});
  EXPECT_EQ(lines.front(), "image title.png (0, 0)");
  Move(ScreenX(m_guess->m_pBtWan->getX() + 4), ScreenY(m_guess->m_pBtWan->getY() + 4));
  EXPECT_FALSE(m_guess->m_bShowChip);
  Click(ScreenX(collapse.x + 10), ScreenY(collapse.y + 10));
  EXPECT_TRUE(m_guess->m_bExpanded);
  EXPECT_TRUE(m_guess->m_pBtCollapse->isVisible());
  EXPECT_FALSE(m_guess->m_pBtExpand->isVisible());
  EXPECT_TRUE(m_guess->m_pBtWan->isVisible());
}

// Disabled after its reset, a suit button sends nothing; enabled, each one
// sends its suit to the main window, and the panel itself does not change.
TEST_F(GuessBaoPaiTest, ASuitClickSendsItsSuitToTheMainWindow) {
  auto clickOn = [this](VarnHgeButton* b) { Click(ScreenX(b->getX() + 10), ScreenY(b->getY() + 10)); };
  clickOn(m_guess->m_pBtWan);
  EXPECT_TRUE(m_dlg->m_Sent.empty());
  m_guess->EnableSuitButtons(true);
  clickOn(m_guess->m_pBtWan);
  clickOn(m_guess->m_pBtTiao);
  clickOn(m_guess->m_pBtTong);
  clickOn(m_guess->m_pBtZi);
  EXPECT_EQ(m_dlg->m_Sent, (std::vector<SentMessage>{Msg(IDM_GUESS_BAOPAI, 0, 0), Msg(IDM_GUESS_BAOPAI, 1, 0),
                                                     Msg(IDM_GUESS_BAOPAI, 2, 0), Msg(IDM_GUESS_BAOPAI, 3, 0)}));
  EXPECT_EQ(m_guess->GetTotalBet(), 0u);
  EXPECT_EQ(m_guess->m_lResult, 0);
}

}  // namespace
