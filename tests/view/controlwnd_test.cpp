// The action window as the player meets it: offers slid in on the dialog's
// timer, clicks through the widget tree, the choosers, what reaches the main
// window, and pictures of each kind of offer.
#include "view/controlwnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mfc/cwinapp.h"
#include "protocol/windowmessages.h"
#include "rules/gamelogic.h"
#include "tests/support/logcapture.h"
#include "tests/support/scratch.h"
#include "tests/view/viewtestframe.h"

namespace {

// A game view that holds the action window where the table view puts it.
class ActionView : public CVarnGameFrameView {
 public:
  void InitResource() override {
    m_ControlWnd.CreateControl();
    m_ControlWnd.setPosition(280, 418);
    m_ControlWnd.setVisible(false);
    CVarnGameFrameView::InitResource();
  }
  CControlWnd m_ControlWnd;
};

class ActionDlg : public RecordingDlg {
 public:
  ActionDlg() {
    SetVarnGameView(&m_View);
    m_pControlWnd = &m_View.m_ControlWnd;
  }
  ActionView m_View;
};

struct GangOption {
  WORD wKind;
  BYTE cbCard[4];
};

// The kong options the dialog works out for an offer of a kong from the hand
// with special kongs: the rules engine on the hand's tiles and the kinds of
// the special kongs laid down.
tagGangCardResult HandOptions(const std::vector<BYTE>& hand, const std::vector<WORD>& meldKinds) {
  CGameLogic logic;
  BYTE cbCardIndex[34] = {};
  for (BYTE cbCard : hand) ++cbCardIndex[logic.SwitchToCardIndex(cbCard)];
  std::vector<CWeaveCard> melds(meldKinds.size());
  for (size_t i = 0; i < melds.size(); ++i) melds[i].m_WeaveItem = tagWeaveItem{meldKinds[i], 0x31, 1, 0, {1, 1, 1, 1}};
  tagGangCardResult result{};
  logic.AnalyseGangCardWithSpecial(cbCardIndex, melds, result);
  logic.AnalyseSpecialBuGang(cbCardIndex, melds, result, 0);
  return result;
}

tagGangCardResult Options(const std::vector<GangOption>& options) {
  tagGangCardResult result{};
  for (const GangOption& option : options) {
    std::memcpy(result.cbCardData[result.cbCardCount], option.cbCard, 4);
    result.wGangKind[result.cbCardCount] = option.wKind;
    ++result.cbCardCount;
  }
  return result;
}

// Screen points of the layout: the window's corner is (280, 418); the buttons
// stand 57 px apart from x 641 once in place, options of several tiles 207 px
// apart leftwards from x 414.
constexpr int kLeft = 280;
constexpr int kTop = 418;
constexpr int kButtonsY = kTop + 25 + 30;
constexpr int kOptionsY = kTop + 50;
int ButtonX(int slot) { return kLeft + 641 + 57 * slot + 30; }
int WideOptionX(int n) { return kLeft + 414 - 207 * n + 100; }
// Kong options that fill a row go on in rows above it, each a band of 94 px:
// the y of a point inside an option of that row, the lowest row 0.
int OptionRowY(int nRow) { return kOptionsY - 94 * nRow; }
// Frames until the slide-in has surely ended: 35 steps, at most one a frame
// after the first.
constexpr int kSlideFrames = 35;

class ControlWndTest : public ViewFrameTest {
 protected:
  void SetUp() override {
    StartFrame([] { return new ActionDlg(); });
    m_wnd = &static_cast<ActionDlg*>(m_dlg)->m_View.m_ControlWnd;
    Frames(1);
  }

  // What the table view does with an offer: the window gets it and the
  // dialog's slide timer starts.
  void Offer(BYTE cbCard, WORD wMask, const tagGangCardResult& options = tagGangCardResult{}) {
    m_wnd->SetControlInfo(cbCard, wMask, &options);
    AfxGetMainWnd()->SetTimer(kSlideControlTimer, 1, nullptr);
  }
  void OfferAndSlide(BYTE cbCard, WORD wMask, const tagGangCardResult& options = tagGangCardResult{}) {
    Offer(cbCard, wMask, options);
    Frames(kSlideFrames);
  }
  std::vector<SentMessage> TakeSent() {
    std::vector<SentMessage> sent = m_dlg->m_Sent;
    m_dlg->m_Sent.clear();
    return sent;
  }

  CControlWnd* m_wnd = nullptr;
};

TEST_F(ControlWndTest, TripletAndWinStandInOrderAndTakeNoClickDuringTheSlideIn) {
  Offer(0x23, ACT_PENG | ACT_CHI_HU);
  // Press and release on the triplet button while it is still moving. The
  // first frame takes two steps (the timer falls due once before the frame
  // and once in it), every later frame one: the 34th step, in frame 33, puts
  // it in place, the 35th, in frame 34, turns input on.
  Frames(31);
  Click(ButtonX(0), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
  Frames(1);
  Click(ButtonX(0), kButtonsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_PENG, 0x23)});
  // The win button sends the whole offer, with no tile; then give-up.
  Click(ButtonX(1), kButtonsY);
  Click(ButtonX(2), kButtonsY);
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, 0x48, 0), Msg(IDM_CARD_OPERATE, ACT_NULL, 0)}));
  // Nothing stands beyond the give-up button.
  Click(ButtonX(3), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
}

struct OneButtonCase {
  const char* name;
  WORD wMask;
  std::vector<GangOption> options;
  SentMessage expected;
};

class ControlWndButtonTest : public ControlWndTest, public ::testing::WithParamInterface<OneButtonCase> {};

TEST_P(ControlWndButtonTest, TheOfferedButtonSendsItsCode) {
  const OneButtonCase& c = GetParam();
  OfferAndSlide(0x15, c.wMask, Options(c.options));
  Click(ButtonX(0), kButtonsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{c.expected});
  // The give-up button follows every offer.
  Click(ButtonX(1), kButtonsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_NULL, 0)});
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ControlWndButtonTest,
    ::testing::Values(OneButtonCase{"Middle", ACT_CENTER, {}, Msg(IDM_CARD_OPERATE, ACT_CENTER, 0x15)},
                      OneButtonCase{"Lowest", ACT_LEFT, {}, Msg(IDM_CARD_OPERATE, ACT_LEFT, 0x15)},
                      OneButtonCase{"Triplet", ACT_PENG, {}, Msg(IDM_CARD_OPERATE, ACT_PENG, 0x15)},
                      OneButtonCase{"ReadyHand", ACT_LISTEN, {}, Msg(IDM_LISTEN_CARD, 0, 0)},
                      OneButtonCase{"Win", ACT_CHI_HU, {}, Msg(IDM_CARD_OPERATE, ACT_CHI_HU, 0)},
                      OneButtonCase{"WinKinds", ACT_LB | ACT_BZB, {}, Msg(IDM_CARD_OPERATE, 0x6000, 0)},
                      OneButtonCase{"RobbingWin", ACT_QIANG | ACT_CHI_HU, {}, Msg(IDM_CARD_OPERATE, 0x8040, 0)}),
    [](const ::testing::TestParamInfo<OneButtonCase>& info) { return info.param.name; });

struct KongCase {
  const char* name;
  WORD wMask;
  GangOption option;
  WORD wCode;
  BYTE cbCard;
};

class ControlWndKongTest : public ControlWndTest, public ::testing::WithParamInterface<KongCase> {};

// A single kong option is posted: it reaches the main window one turn of the
// loop after the click.
TEST_P(ControlWndKongTest, OneOptionIsPostedWithItsTile) {
  const KongCase& c = GetParam();
  OfferAndSlide(0, c.wMask, Options({c.option}));
  Click(ButtonX(0), kButtonsY);
  EXPECT_TRUE(m_dlg->m_Sent.empty());
  Frames(1);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, c.wCode, c.cbCard)});
}

INSTANTIATE_TEST_SUITE_P(
    Kongs, ControlWndKongTest,
    ::testing::Values(
        KongCase{"Concealed", ACT_GANG, {ACT_GANG, {0x27, 0x27, 0x27, 0x27}}, ACT_GANG, 0x27},
        KongCase{"AddedToTriplet", ACT_GANG, {ACT_GANG, {0x22, 0, 0, 0}}, ACT_GANG, 0x22},
        KongCase{"Ones", ACT_ONES_GANG, {ACT_ONES_GANG, {1, 1, 1, 0}}, ACT_ONES_GANG, 0x01},
        KongCase{"DragonAddOn", ACT_DRAGON_GANG, {ACT_DRAGON_GANG, {0, 1, 0, 0}}, ACT_DRAGON_GANG, 0x36},
        KongCase{"WindAddOn", ACT_WIND_GANG, {ACT_WIND_GANG, {0, 0, 0, 1}}, ACT_WIND_GANG, 0x34},
        KongCase{"NinesFromTheHand", ACT_GANG_WITH_SPECIAL, {ACT_NINES_GANG, {1, 1, 1, 0}}, ACT_NINES_GANG, 0x09}),
    [](const ::testing::TestParamInfo<KongCase>& info) { return info.param.name; });

TEST_F(ControlWndTest, KongButtonWithoutOptionsSendsNothing) {
  OfferAndSlide(0, ACT_GANG);
  Click(ButtonX(0), kButtonsY);
  Frames(2);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ControlWndTest, SequenceChooserOpensForSeveralAndSendsTheChosenOne) {
  OfferAndSlide(0x15, ACT_LEFT | ACT_CENTER | ACT_RIGHT);
  // Before the chooser opens the option area is empty: a press there sends nothing.
  Click(WideOptionX(0), kOptionsY);
  EXPECT_TRUE(TakeSent().empty());
  Click(ButtonX(0), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
  // Right to left: lowest, middle, highest.
  Click(WideOptionX(2), kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_RIGHT, 0x15)});
  Click(WideOptionX(0), kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_LEFT, 0x15)});
  // Above the backgrounds and between the options and the buttons: nothing.
  Click(WideOptionX(1), kTop + 5);
  Click(kLeft + 630, kOptionsY);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ControlWndTest, TwoSequencesNumberTheirOptionsFromTheRight) {
  OfferAndSlide(0x15, ACT_LEFT | ACT_RIGHT);
  Click(ButtonX(0), kButtonsY);
  Click(WideOptionX(2), kOptionsY);  // no third option
  EXPECT_TRUE(TakeSent().empty());
  Click(WideOptionX(1), kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_RIGHT, 0x15)});
}

TEST_F(ControlWndTest, TheSequenceOptionsMeetEdgeToEdge) {
  OfferAndSlide(0x15, ACT_LEFT | ACT_CENTER | ACT_RIGHT);
  Click(ButtonX(0), kButtonsY);
  // The right option's first and last columns, then either side of them.
  const int first = WideOptionX(0) - 100;
  const int last = first + 206;
  Click(first, kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_LEFT, 0x15)});
  Click(first - 1, kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_CENTER, 0x15)});
  Click(last, kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_LEFT, 0x15)});
  Click(last + 1, kOptionsY);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ControlWndTest, PressDuringTheSlideInSendsNoClaim) {
  Offer(0x15, ACT_LEFT | ACT_RIGHT);
  Frames(10);
  Click(WideOptionX(0), kOptionsY);
  Frames(kSlideFrames);
  Click(WideOptionX(1), kOptionsY);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ControlWndTest, KongChooserSendsTheChosenOptionWithItsTile) {
  // Four 0x05 on a wide background at x 414, then a dragon add-on on a narrow
  // one to its left (347 to 413), then the three 1s (140 to 346).
  OfferAndSlide(
      0, ACT_GANG | ACT_DRAGON_GANG,
      Options({{ACT_GANG, {0x05, 0x05, 0x05, 0x05}}, {ACT_DRAGON_GANG, {0, 1, 0, 0}}, {ACT_ONES_GANG, {1, 1, 1, 0}}}));
  Click(ButtonX(0), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
  Click(kLeft + 380, kOptionsY);
  Click(kLeft + 500, kOptionsY);
  Click(kLeft + 200, kOptionsY);
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_DRAGON_GANG, 0x36),
                                                  Msg(IDM_CARD_OPERATE, ACT_GANG, 0x05),
                                                  Msg(IDM_CARD_OPERATE, ACT_ONES_GANG, 0x01)}));
  // The left edge is inside an option, the right edge the next one's.
  Click(kLeft + 347, kOptionsY);
  Click(kLeft + 413, kOptionsY);
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_DRAGON_GANG, 0x36),
                                                  Msg(IDM_CARD_OPERATE, ACT_DRAGON_GANG, 0x36)}));
  Click(kLeft + 100, kOptionsY);  // left of every option
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ControlWndTest, FourKongsFromTheHandAreAllShownAndSent) {
  // 5 characters four times, the three 1s, the four winds and the three
  // dragons: the four kongs of several tiles fill a row of three and open a
  // second one above it.
  const tagGangCardResult options =
      HandOptions({0x05, 0x05, 0x05, 0x05, 0x01, 0x11, 0x21, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}, {});
  ASSERT_EQ(options.cbCardCount, 4);
  OfferAndSlide(0, ACT_GANG | ACT_GANG_WITH_SPECIAL, options);
  Click(ButtonX(0), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
  for (int n = 0; n < 3; ++n) Click(WideOptionX(n), OptionRowY(0));
  Click(WideOptionX(0), OptionRowY(1));
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{
                            Msg(IDM_CARD_OPERATE, ACT_GANG, 0x05), Msg(IDM_CARD_OPERATE, ACT_ONES_GANG, 0x01),
                            Msg(IDM_CARD_OPERATE, ACT_WIND_GANG, 0x31), Msg(IDM_CARD_OPERATE, ACT_DRAGON_GANG, 0x35)}));
  // The second row holds only the one option; the buttons stay in place.
  Click(WideOptionX(1), OptionRowY(1));
  EXPECT_TRUE(TakeSent().empty());
  Click(ButtonX(1), kButtonsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_NULL, 0)});
  // The sequence chooser, and the next offer, stand in one row again.
  OfferAndSlide(0x15, ACT_LEFT | ACT_CENTER);
  Click(ButtonX(0), kButtonsY);
  Click(WideOptionX(1), OptionRowY(0));
  Click(WideOptionX(0), OptionRowY(1));
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_CENTER, 0x15)});
}

TEST_F(ControlWndTest, SwitchingFromATwoRowKongChooserToTheSequencesKeepsOneRow) {
  const tagGangCardResult options =
      HandOptions({0x05, 0x05, 0x05, 0x05, 0x01, 0x11, 0x21, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}, {});
  OfferAndSlide(0x15, ACT_LEFT | ACT_CENTER | ACT_GANG | ACT_GANG_WITH_SPECIAL, options);
  Click(ButtonX(1), kButtonsY);  // kong, two rows
  Click(ButtonX(0), kButtonsY);  // sequence
  Click(WideOptionX(0), OptionRowY(1));
  EXPECT_TRUE(TakeSent().empty());
  Click(WideOptionX(0), OptionRowY(0));
  Click(ButtonX(1), kButtonsY);  // kong again
  Click(WideOptionX(0), OptionRowY(1));
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_LEFT, 0x15),
                                                  Msg(IDM_CARD_OPERATE, ACT_DRAGON_GANG, 0x35)}));
}

TEST_F(ControlWndTest, ElevenOptionsOfThreeWindKongsAreAllReachable) {
  // Three wind kongs laid down and the four winds in a hand of five: the
  // winds as a new kong, then each wind added to each kong, cut at eleven.
  const tagGangCardResult options =
      HandOptions({0x31, 0x32, 0x33, 0x34, 0x02}, {ACT_WIND_GANG, ACT_WIND_GANG, ACT_WIND_GANG});
  ASSERT_EQ(options.cbCardCount, 11);
  OfferAndSlide(0, ACT_GANG | ACT_GANG_WITH_SPECIAL | ACT_WIND_GANG, options);
  Click(ButtonX(0), kButtonsY);
  // The new kong on a wide background at x 414, six add-ons to its left down
  // to x 12, and the last four from x 536 leftwards in the row above.
  Click(WideOptionX(0), OptionRowY(0));
  for (int k = 1; k <= 6; ++k) Click(kLeft + 414 - 67 * k + 30, OptionRowY(0));
  for (int k = 0; k < 4; ++k) Click(kLeft + 536 - 67 * k + 30, OptionRowY(1));
  std::vector<SentMessage> expected{Msg(IDM_CARD_OPERATE, ACT_WIND_GANG, 0x31)};
  for (int i = 0; i < 10; ++i) expected.push_back(Msg(IDM_CARD_OPERATE, ACT_WIND_GANG, 0x31 + i % 4));
  EXPECT_EQ(TakeSent(), expected);
}

TEST_F(ControlWndTest, OpeningOneChooserClosesTheOther) {
  OfferAndSlide(0x15, ACT_LEFT | ACT_CENTER | ACT_GANG,
                Options({{ACT_GANG, {0x05, 0x05, 0x05, 0x05}}, {ACT_GANG, {0x22, 0, 0, 0}}}));
  Click(ButtonX(1), kButtonsY);  // kong
  Click(ButtonX(0), kButtonsY);  // sequence
  Click(WideOptionX(0), kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_LEFT, 0x15)});
  Click(ButtonX(1), kButtonsY);
  Click(WideOptionX(0), kOptionsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_GANG, 0x05)});
}

TEST_F(ControlWndTest, HiddenButtonsTakeNoClick) {
  OfferAndSlide(0x15, ACT_LEFT | ACT_PENG | ACT_LISTEN | ACT_CHI_HU);
  // A new offer hides the buttons it does not show: only the triplet and
  // give-up stand, where the sequence and triplet buttons stood.
  OfferAndSlide(0x16, ACT_PENG);
  Click(ButtonX(2), kButtonsY);
  Click(ButtonX(3), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
  Click(ButtonX(0), kButtonsY);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_PENG, 0x16)});
  // A hidden window takes nothing.
  m_wnd->setVisible(false);
  Click(ButtonX(0), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ControlWndTest, UnknownBitsAreLoggedAndShowNothing) {
  LogCapture capture;
  std::vector<std::string>& lines = capture.Lines();
  OfferAndSlide(0x15, 0x0800 | ACT_PENG);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("unknown bits 0x0800"), std::string::npos) << lines[0];
  Click(ButtonX(2), kButtonsY);
  EXPECT_TRUE(TakeSent().empty());
  Click(ButtonX(0), kButtonsY);
  Click(ButtonX(1), kButtonsY);
  EXPECT_EQ(TakeSent(),
            (std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_PENG, 0x15), Msg(IDM_CARD_OPERATE, ACT_NULL, 0)}));
  EXPECT_EQ(m_wnd->GetActionMask(), ACT_PENG);
}

TEST_F(ControlWndTest, OptionsThatLayDownNoTileAreNotShown) {
  LogCapture capture;
  std::vector<std::string>& lines = capture.Lines();
  // Not a tile, a kind of no kong, a mark beyond the dragons' three: only the
  // last option stays, so the kong button takes it at once.
  OfferAndSlide(0, ACT_GANG,
                Options({{ACT_GANG, {0x0A, 0x0A, 0x0A, 0x0A}},
                         {0, {0x22, 0, 0, 0}},
                         {ACT_DRAGON_GANG, {0, 0, 0, 1}},
                         {ACT_GANG, {0x37, 0, 0, 0}}}));
  EXPECT_EQ(lines.size(), 3u);
  Click(ButtonX(0), kButtonsY);
  Frames(1);
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_GANG, 0x37)});
}

TEST_F(ControlWndTest, MoreThanElevenOptionsKeepTheFirstEleven) {
  LogCapture capture;
  std::vector<std::string>& lines = capture.Lines();
  tagGangCardResult options{};
  for (int i = 0; i < 11; ++i) {
    options.wGangKind[i] = ACT_GANG;
    options.cbCardData[i][0] = static_cast<BYTE>(0x01 + i % 9);
  }
  options.cbCardCount = 200;
  OfferAndSlide(0, ACT_GANG, options);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("200 above 11"), std::string::npos) << lines[0];
  // Eleven one-tile options from x 536 leftwards, 67 px apart: nine in the
  // lowest row down to x 0, the fifth at 536 - 4 * 67 = 268; the tenth and
  // the eleventh at x 536 and 469 of the row above.
  Click(ButtonX(0), kButtonsY);
  Click(kLeft + 268 + 30, kOptionsY);
  Click(kLeft + 30, kOptionsY);
  Click(kLeft + 469 + 30, OptionRowY(1));
  EXPECT_EQ(TakeSent(),
            (std::vector<SentMessage>{Msg(IDM_CARD_OPERATE, ACT_GANG, 0x05), Msg(IDM_CARD_OPERATE, ACT_GANG, 0x09),
                                      Msg(IDM_CARD_OPERATE, ACT_GANG, 0x02)}));
}

// The window's pictures from a folder where the option background is
// missing: the window is then only the button row's width and 10 px high.
class MissingBackView : public ActionView {
 public:
  void InitResource() override {
    const std::string folder = ScratchDir() + "/no_back";
    const std::string images = folder + "/vask/Image";
    std::filesystem::create_directories(images);
    for (const char* name : {"bugang_bg.png", "select.png", "bugang_select.png", "bt_hu.png", "bt_ting.png",
                             "bt_qi.png", "eat.png", "peng.png", "gang.png"}) {
      std::filesystem::copy_file(std::string("vask/Image/") + name, images + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    ActionView::InitResource();
    std::filesystem::current_path(here);
  }
};

class MissingBackDlg : public RecordingDlg {
 public:
  MissingBackDlg() {
    SetVarnGameView(&m_View);
    m_pControlWnd = &m_View.m_ControlWnd;
  }
  MissingBackView m_View;
};

class ControlWndMissingBackTest : public ViewFrameTest {};

TEST_F(ControlWndMissingBackTest, AnOptionPictureOfNoWidthHoversNothing) {
  StartFrame([] { return new MissingBackDlg(); });
  CControlWnd& wnd = static_cast<MissingBackDlg*>(m_dlg)->m_View.m_ControlWnd;
  EXPECT_EQ(wnd.getWidth(), 6 * 60);
  EXPECT_EQ(wnd.getHeight(), 10);
  wnd.SetControlInfo(0x15, ACT_LEFT | ACT_RIGHT, nullptr);
  AfxGetMainWnd()->SetTimer(kSlideControlTimer, 1, nullptr);
  Frames(kSlideFrames);
  // Across the whole window, the left edge included.
  for (int x = 0; x < wnd.getWidth(); x += 30) Click(kLeft + x, kTop + 5);
  EXPECT_TRUE(m_dlg->m_Sent.empty());
}

// Pictures of the three kinds of offer, cut to the window.
TEST_F(ControlWndTest, GoldenSequenceChooser) {
  OfferAndSlide(0x15, ACT_LEFT | ACT_CENTER | ACT_RIGHT | ACT_PENG);
  Click(ButtonX(0), kButtonsY);
  Move(WideOptionX(1), kOptionsY);
  ExpectGolden("action_sequences.png", kLeft, kTop, 981, 94);
}

TEST_F(ControlWndTest, GoldenKongChooserWithSpecialKongs) {
  OfferAndSlide(0, ACT_GANG | ACT_GANG_WITH_SPECIAL | ACT_DRAGON_GANG,
                Options({{ACT_GANG, {0x22, 0, 0, 0}},
                         {ACT_DRAGON_GANG, {0, 0, 1, 0}},
                         {ACT_ONES_GANG, {1, 1, 1, 0}},
                         {ACT_WIND_GANG, {1, 1, 1, 1}}}));
  Click(ButtonX(0), kButtonsY);
  Move(kLeft + 300, kOptionsY);
  ExpectGolden("action_kongs.png", kLeft, kTop, 981, 94, VARN_VIEW_DOCS_DIR "/action-window.png");
}

// The four kongs of a hand: three in the lowest row, the fourth in the row
// above, hovered.
TEST_F(ControlWndTest, GoldenKongChooserInTwoRows) {
  OfferAndSlide(0, ACT_GANG | ACT_GANG_WITH_SPECIAL,
                HandOptions({0x05, 0x05, 0x05, 0x05, 0x01, 0x11, 0x21, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}, {}));
  Click(ButtonX(0), kButtonsY);
  Move(WideOptionX(0), OptionRowY(1));
  ExpectGolden("action_kongs_two_rows.png", kLeft, kTop - 94, 981, 188);
}

TEST_F(ControlWndTest, GoldenReadyHandAndWin) {
  OfferAndSlide(0x15, ACT_LISTEN | ACT_CHI_HU);
  Move(ButtonX(1), kButtonsY);
  ExpectGolden("action_listen_win.png", kLeft, kTop, 981, 94);
}

}  // namespace
