// The client program, headless, through a hand against a scripted room on its
// own clock: the dice one second after the game start, the deal in its 300 ms
// steps to the deal-finished message, the player's click on a tile, the
// sounds; and golden pictures of the table after the deal, in the last tiles
// and with every kind of meld on both seats. VARN_UPDATE_GOLDEN=1 rewrites
// the goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/controller/clientrun.h"
#include "tests/controller/handsession.h"

namespace {

// The room's seating: me at chair 0, a man; the opponent at chair 1, a woman.
const char kSeating[] =
    "expect hello\n"
    "me chair=0\n"
    "enter chair=0 id=1 name=\"me\" status=2 gender=1\n"
    "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\n"
    "netinit\n"
    "expect ready\n"
    "scene 0 i32:100 u16:0 zero:2 u32:0 u8:0 u8:0 zero:2\n"
    "expect ready\n"
    "at 1000\n";

const std::vector<BYTE> kBankerHand = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                       0x08, 0x09, 0x11, 0x12, 0x13, 0x14, 0x15};

// The banker's hand from the game start at 1 s: the dice at 2 s, the dice
// faces' pause, the deal in 300 ms steps, the start sound and the deal-finished
// message at once; then a click on a tile discards it, and her discard
// follows in her voice.
TEST_F(ClientHand, TheDealOnTheClientsClockAndTheFirstDiscard) {
  const std::string scenario =
      std::string(kSeating) + GameStartLine(0x0304, 0, 0, 0, kBankerHand) + "expect game 8 by 15000\n" +
      Snapshot("after_deal.png") +
      // The fifth tile from the left, 5 of characters, under the mouse.
      "move 478 580\npress 478 580\nrelease 478 580\n" + "expect game 1 u8:0x05 within 2000\n" + OutCardLine(0, 0x05) +
      "expect sound vask/Sounds/give.mp3 within 1000\n" + "expect sound vask/Sounds/boy/W_5.mp3 within 1000\n" +
      SendCardLine(0x22, 0, 1) + OutCardLine(1, 0x31) + "expect sound vask/Sounds/give.mp3 within 1000\n" +
      "expect sound vask/Sounds/girl/F_1.mp3 within 1000\n";
  ASSERT_TRUE(Run("deal", scenario)) << m_log;

  const std::vector<long> start = TimesOf("in main 100 sub 100");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0], 1000);
  // The dice roll a second after the game start (the clock moves by frames of 1/60 s).
  const std::vector<long> dice = TimesOf("sound vask/Sounds/ShaiZi.mp3");
  ASSERT_EQ(dice.size(), 1u);
  EXPECT_GE(dice[0], start[0] + 1000);
  EXPECT_LE(dice[0], start[0] + 1000 + 17);
  // The deal's steps, 300 ms apart, end in the start sound and the message.
  const std::vector<long> steps = TimesOf("timer widget 111");
  ASSERT_GE(steps.size(), 5u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 300) << "step " << i;
  const std::vector<long> finish = TimesOf("out main 100 sub 8");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0], steps.back());
  const std::vector<std::string> sounds = SoundsFrom(steps.back());
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0], "vask/Sounds/GAME_START.mp3");
  ExpectGolden("after_deal.png");
}

// The game asks for the player's attention at the deal's end, on an offer and
// on the player's own draw, not on hers; headless nothing flashes and the
// trace shows each request. A spectator is never asked for.
TEST_F(ClientHand, TheWindowAsksForAttentionAtTheDealsEndAnOfferAndMyDraw) {
  const std::string hand = GameStartLine(0x0304, 0, 0, 0, kBankerHand) + "expect game 8 by 15000\n" +
                           OutCardLine(0, 0x15) + SendCardLine(0x31, 0, 1) + OutCardLine(1, 0x01) + "wait 500\n" +
                           OperateNotifyLine(0, ACT_PENG, 0x01) + "wait 500\n" + SendCardLine(0x22, 0, 0) +
                           "wait 500\n";
  ASSERT_TRUE(Run("attention", std::string(kSeating) + hand)) << m_log;
  const std::vector<long> dealt = TimesOf("out main 100 sub 8");
  const std::vector<long> offer = TimesOf("in main 100 sub 104");
  const std::vector<long> draws = TimesOf("in main 100 sub 102");
  ASSERT_EQ(dealt.size(), 1u);
  ASSERT_EQ(offer.size(), 1u);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(TimesOf("attention"), (std::vector<long>{dealt[0], offer[0], draws[1]}));
  EXPECT_TRUE(TimesOf("attention flash").empty());

  std::string watching = kSeating;
  watching.replace(watching.find("me chair=0"), 10, "me chair=0 lookon=1");
  ASSERT_TRUE(Run("attention_watching", watching + hand)) << m_log;
  EXPECT_TRUE(TimesOf("attention").empty());
}

// The last tiles: both walls drawn empty and the banner, then her discard.
// The scripted player points at tiles by what they show: a hand tile, then
// the drawn tile after the next draw; a tile the hand does not hold fails the
// scenario at its line.
TEST_F(ClientHand, ClicksFindTheTilesTheHandShows) {
  const std::string dealt =
      std::string(kSeating) + GameStartLine(0x0304, 0, 0, 0, kBankerHand) + "expect game 8 by 15000\n";
  const std::string scenario = dealt + "click tile 0x07\n" + "expect game 1 u8:0x07 within 2000\n" +
                               OutCardLine(0, 0x07) + SendCardLine(0x22, 0, 1) + OutCardLine(1, 0x31) +
                               SendCardLine(0x29, 0, 0) + "wait 200\nclick tile 0x29\n" +
                               "expect game 1 u8:0x29 within 2000\n";
  ASSERT_TRUE(Run("click_tiles", scenario)) << m_log;

  const int line = static_cast<int>(std::count(dealt.begin(), dealt.end(), '\n')) + 1;
  EXPECT_FALSE(Run("click_missing", dealt + "click tile 0x27\n"));
  EXPECT_NE(m_log.find("scenario line " + std::to_string(line) + ": no tile of the own hand shows 0x27"),
            std::string::npos)
      << m_log;
}

TEST_F(ClientHand, TheLastTiles) {
  const std::string scenario = std::string(kSeating) + GameStartLine(0x0304, 1, 1, 0, kBankerHand) +
                               "expect game 8 by 15000\nmark dealt\n" + OutCardLine(1, 0x27) +
                               SendCardLine(0x21, 0, 0, 1) + "at 500 from dealt\n" + Snapshot("last_tiles.png");
  ASSERT_TRUE(Run("last", scenario)) << m_log;
  ExpectGolden("last_tiles.png");
}

// A split wall late in a hand: dice 1 and 2 leave the whole deal in my wall,
// split after stack 3. Ten rounds of draws and discards and her eleventh
// draw, with my concealed kong and its replacement from the tail: the three
// stacks of the main part are gone and the draws went on at the right end of
// her wall; the replacement came off the extra part after the deal.
TEST_F(ClientHand, ASplitWallLateInAHand) {
  const std::vector<BYTE> mine = {0x01, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12};
  std::string play = std::string(kSeating) + GameStartLine(0x0102, 0, 0, 0, mine) + "expect game 8 by 15000\n" +
                     OperateResultLine(0, 0, ACT_GANG, 0x01) + SendCardLine(0x16, 0, 0, 0, 1) + OutCardLine(0, 0x16);
  const BYTE drawn[] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31};
  for (BYTE tile : drawn) {
    play += SendCardLine(0x37, 0, 1) + OutCardLine(1, 0x33) + SendCardLine(tile, 0, 0) + OutCardLine(0, tile);
  }
  play += SendCardLine(0x37, 0, 1) + "mark late\nat 1000 from late\n" + Snapshot("split_wall_late.png");
  ASSERT_TRUE(Run("split_wall", play)) << m_log;
  ExpectGolden("split_wall_late.png");
}

// Every kind of meld on both seats: on mine a sequence, a triplet, a kong on
// her discard and a concealed kong, on hers the four special kongs; then the
// other way round.
TEST_F(ClientHand, EveryMeldKindOnBothSeats) {
  const std::vector<BYTE> mine = {0x14, 0x15, 0x21, 0x21, 0x05, 0x05, 0x05, 0x26, 0x26, 0x26, 0x26, 0x09, 0x09};
  const std::string first =
      std::string(kSeating) + GameStartLine(0x0304, 1, 1, 0, mine) + "expect game 8 by 15000\n" + OutCardLine(1, 0x13) +
      OperateResultLine(0, 1, ACT_LEFT, 0x13) + OutCardLine(0, 0x09) + OutCardLine(1, 0x21) +
      OperateResultLine(0, 1, ACT_PENG, 0x21) + OutCardLine(0, 0x09) + OutCardLine(1, 0x05) +
      OperateResultLine(0, 1, ACT_GANG, 0x05) + SendCardLine(0x33, 0, 0, 0, 1) +
      OperateResultLine(0, 0, ACT_GANG, 0x26) + OperateResultLine(1, 1, ACT_ONES_GANG, 0x01) +
      OperateResultLine(1, 1, ACT_NINES_GANG, 0x09) + OperateResultLine(1, 1, ACT_WIND_GANG, 0x31) +
      OperateResultLine(1, 1, ACT_DRAGON_GANG, 0x35) + "mark melded\nat 3500 from melded\n" +
      Snapshot("melds_mine_plain.png");
  ASSERT_TRUE(Run("melds1", first)) << m_log;
  ExpectGolden("melds_mine_plain.png");

  const std::vector<BYTE> specials = {0x01, 0x11, 0x21, 0x09, 0x19, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37};
  const std::string second =
      std::string(kSeating) + GameStartLine(0x0304, 0, 0, 0, specials) + "expect game 8 by 15000\n" +
      OperateResultLine(0, 0, ACT_ONES_GANG, 0x01) + OperateResultLine(0, 0, ACT_NINES_GANG, 0x09) +
      OperateResultLine(0, 0, ACT_WIND_GANG, 0x31) + OperateResultLine(0, 0, ACT_DRAGON_GANG, 0x35) +
      OutCardLine(0, 0x13) + OperateResultLine(1, 0, ACT_CENTER, 0x13) + OutCardLine(1, 0x16) + OutCardLine(0, 0x22) +
      OperateResultLine(1, 0, ACT_PENG, 0x22) + OutCardLine(1, 0x17) + OutCardLine(0, 0x23) +
      OperateResultLine(1, 0, ACT_GANG, 0x23) + SendCardLine(0x18, 0, 1, 0, 1) +
      OperateResultLine(1, 1, ACT_GANG, 0x24) + "mark melded\nat 3500 from melded\n" +
      Snapshot("melds_mine_special.png");
  ASSERT_TRUE(Run("melds2", second)) << m_log;
  ExpectGolden("melds_mine_special.png");
}

// Operate results for me whose code lays no ordinary meld, or carries the
// robbing marker, on her discard, twice in a hand: the action's voice (none
// with the marker), my turn, on which a click discards; the second time the
// clock warns and answers at 0 with a discard.
struct ResultCodeCase {
  const char* name;
  WORD code;
  const char* voice;  // empty: none
  BYTE answer;        // what the clock discards the second time
};

void PrintTo(const ResultCodeCase& c, std::ostream* out) { *out << c.name; }

class ResultCodes : public ClientHand, public ::testing::WithParamInterface<ResultCodeCase> {};

TEST_P(ResultCodes, VoiceTurnAndClock) {
  const ResultCodeCase& c = GetParam();
  const std::vector<BYTE> mine = {0x21, 0x21, 0x22, 0x22, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
  const std::string voice = *c.voice ? std::string("expect sound vask/Sounds/boy/") + c.voice + " within 1000\n" : "";
  const std::string scenario =
      std::string(kSeating) + GameStartLine(0x0304, 1, 1, 0, mine) + "expect game 8 by 15000\nwait 100\n" +
      OutCardLine(1, 0x21) +
      "expect sound vask/Sounds/give.mp3 within 1000\nexpect sound vask/Sounds/girl/T_1.mp3 within 1000\n" +
      OperateResultLine(0, 1, c.code, 0x21) + voice + "wait 200\nclick tile 0x05\nexpect game 1 u8:0x05 within 2000\n" +
      OutCardLine(0, 0x05) + SendCardLine(0x31, 0, 1) + OutCardLine(1, 0x22) + "wait 200\n" +
      OperateResultLine(0, 1, c.code, 0x22) + "mark second\n" + voice +
      "expect sound vask/Sounds/GAME_WARN.mp3 by 9100 from second\nexpect nothing until 11900 from second\n" +
      "expect game 1 " + U(8, c.answer) + " by 12100 from second\n";
  ASSERT_TRUE(Run(c.name, scenario)) << m_log;
}

const ResultCodeCase kResultCodes[] = {
    {"RobbedTriplet", ACT_PENG | ACT_QIANG, "", 0x09},
    {"KongWithSpecialKongs", ACT_GANG_WITH_SPECIAL, "GANG.mp3", 0x01},
    {"Win", ACT_CHI_HU, "CHI_HU.mp3", 0x01},
    {"RobbingWin", ACT_CHI_HU | ACT_QIANG, "", 0x01},
    {"FurtherWin", ACT_LB, "CHI_HU.mp3", 0x01},
    {"AutomaticWin", ACT_BZB, "CHI_HU.mp3", 0x01},
};

INSTANTIATE_TEST_SUITE_P(OperateResults, ResultCodes, ::testing::ValuesIn(kResultCodes),
                         [](const ::testing::TestParamInfo<ResultCodeCase>& info) { return info.param.name; });

// Special kongs with tiles added to them on both seats: my copy counts on
// the ledge under my tiles; hers are written under her melds' tiles, where
// her wall, drawn after them, covers them.
TEST_F(ClientHand, SpecialKongCountsOnBothSeats) {
  const std::vector<BYTE> specials = {0x01, 0x11, 0x21, 0x01, 0x31, 0x32, 0x33, 0x34, 0x31, 0x31, 0x05, 0x06, 0x07};
  const std::string play =
      std::string(kSeating) + GameStartLine(0x0304, 0, 0, 0, specials) + "expect game 8 by 15000\n" +
      OperateResultLine(0, 0, ACT_ONES_GANG, 0x01) + OperateResultLine(0, 0, ACT_ONES_GANG, 0x01) +
      OperateResultLine(0, 0, ACT_WIND_GANG, 0x31) + OperateResultLine(0, 0, ACT_WIND_GANG, 0x31) +
      OperateResultLine(0, 0, ACT_WIND_GANG, 0x31) + OutCardLine(0, 0x07) +
      OperateResultLine(1, 1, ACT_NINES_GANG, 0x09) + OperateResultLine(1, 1, ACT_NINES_GANG, 0x19) +
      OperateResultLine(1, 1, ACT_DRAGON_GANG, 0x35) + OperateResultLine(1, 1, ACT_DRAGON_GANG, 0x36) +
      OperateResultLine(1, 1, ACT_DRAGON_GANG, 0x36) + "mark melded\nat 1000 from melded\n" +
      Snapshot("special_kong_counts.png");
  ASSERT_TRUE(Run("special_counts", play)) << m_log;
  ExpectGolden("special_kong_counts.png");
}

// The end of a hand, half a second on: the winner's animation over a win on
// her discard, and her hand laid open; in a drawn game her hand laid open
// with her last tile apart.
TEST_F(ClientHand, TheEndOfAHand) {
  const std::vector<BYTE> mine = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35};
  const std::vector<BYTE> hers = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x31, 0x31, 0x32, 0x33};
  std::vector<BYTE> myWin = mine;
  myWin.push_back(0x35);
  const std::string deal = std::string(kSeating) + GameStartLine(0x0304, 1, 1, 0, mine) + "expect game 8 by 15000\n";
  ASSERT_TRUE(Run("won", deal + OutCardLine(1, 0x35) + "mark end\n" +
                             GameEndLine({1, 0x35, {1, 0}, {0x80, 0}, {8, -8}, {14, 13}, {myWin, hers}, {0, 0}}) +
                             "at 500 from end\n" + Snapshot("end_won_on_discard.png")))
      << m_log;
  ExpectGolden("end_won_on_discard.png");
  ASSERT_TRUE(Run("drawn", deal + "mark end\n" +
                               GameEndLine({0xFFFF, 0, {0, 0}, {0, 0}, {0, 0}, {13, 13}, {mine, hers}, {0x35, 0x12}}) +
                               "at 500 from end\n" + Snapshot("end_drawn.png")))
      << m_log;
  ExpectGolden("end_drawn.png");
}

// Her concealed kong comes without its tile and shows four backs; she wins
// drawing her own tile: at the end her triplet turns up and the kong stays
// four backs, and the score panel shows the kong as four backs in its place
// before her triplet, then her hand.
TEST_F(ClientHand, HerConcealedKongWithoutItsTileAtTheEnd) {
  const std::vector<BYTE> mine = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x21, 0x22, 0x23, 0x24};
  const std::vector<BYTE> mineLeft = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x21, 0x22, 0x23, 0x24};
  const std::vector<BYTE> hers = {0x11, 0x12, 0x13, 0x31, 0x31, 0x35, 0x35, 0x35};
  const std::string scenario =
      std::string(kSeating) + GameStartLine(0x0304, 1, 1, 0, mine) + "expect game 8 by 15000\n" +
      OperateResultLine(1, 1, ACT_GANG, 0x00) + SendCardLine(0x29, 0, 1, 0, 1) + OutCardLine(1, 0x29) +
      SendCardLine(0x09, 0, 0) + OutCardLine(0, 0x09) + OperateResultLine(1, 0, ACT_PENG, 0x09) + OutCardLine(1, 0x27) +
      SendCardLine(0x25, 0, 0) + OutCardLine(0, 0x25) + SendCardLine(0x13, 0, 1) + "mark end\n" +
      GameEndLine({1, 0x13, {0, 1}, {0, 0x100}, {-8, 8}, {12, 8}, {mineLeft, hers}, {0, 0}}) + "at 500 from end\n" +
      Snapshot("end_hidden_kong.png") + "at 5500 from end\n" + Snapshot("score_hidden_kong.png") + "at 6000 from end\n";
  ASSERT_TRUE(Run("hidden_kong", scenario)) << m_log;
  ExpectGolden("end_hidden_kong.png");
  ExpectGolden("score_hidden_kong.png");
}

// The end of a hand as the player meets it: her discard wins for me; the
// score panel comes up 4 s after the end with the restart and exit buttons
// over it and the 30 s ready countdown under way; the restart button readies
// the player and the start routine takes the panel and the countdown away.
TEST_F(ClientHand, TheScorePanelFourSecondsAfterTheEndAndTheRestartButton) {
  const std::vector<BYTE> mine = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35};
  const std::vector<BYTE> hers = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x31, 0x31, 0x32, 0x33};
  std::vector<BYTE> myWin = mine;
  myWin.push_back(0x35);
  // A single wait, concealed (0x40080).
  const std::string end = std::string(kSeating) + GameStartLine(0x0304, 1, 1, 0, mine) + "expect game 8 by 15000\n" +
                          OutCardLine(1, 0x35) + "mark end\n" +
                          GameEndLine({1, 0x35, {1, 0}, {0x40080, 0}, {8, -8}, {14, 13}, {myWin, hers}, {0, 0}});
  ASSERT_TRUE(Run("restart", end + "at 3900 from end\n" + Snapshot("score_not_yet.png") + "at 5500 from end\n" +
                                 Snapshot("score_panel.png") + "at 6500 from end\nclick 101\n" +
                                 "expect ready within 1000\n" + "at 7000 from end\n" + Snapshot("score_gone.png")))
      << m_log;
  const std::vector<long> ends = TimesOf("in main 100 sub 106");
  ASSERT_EQ(ends.size(), 1u);
  // The score timer fires on the first frame at or after 4 s, and the ready countdown ticks once a second.
  const std::vector<long> shown = TimesOf("timer window 202");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GE(shown[0], ends[0] + 4000);
  EXPECT_LE(shown[0], ends[0] + 4000 + 17);
  const std::vector<long> ticks = TimesOf("timer game 200");
  ASSERT_FALSE(ticks.empty());
  EXPECT_GE(ticks[0], shown[0] + 1000 - 17);
  // The click readies the player; the countdown stops with it.
  const std::vector<long> ready = TimesOf("out main 1 sub 102");
  ASSERT_FALSE(ready.empty());
  EXPECT_GE(ready.back(), ends[0] + 6500);
  EXPECT_LT(ticks.back(), ready.back());
  ExpectGolden("score_not_yet.png");
  ExpectGolden("score_panel.png");
  ExpectGolden("score_gone.png");
}

// A hand in a match room, me at chair 0, up to its end (the mark "end"): the
// game start at 1 s, the deal, and her discard that wins for me with a single
// wait, concealed (0x40080).
std::string MatchRoomWin() {
  const std::vector<BYTE> mine = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35};
  const std::vector<BYTE> hers = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x31, 0x31, 0x32, 0x33};
  std::vector<BYTE> myWin = mine;
  myWin.push_back(0x35);
  return std::string(
             "expect hello\n"
             "attribute server-type=9 match-kind=35\n"
             "me chair=0\n"
             "enter chair=0 id=1 name=\"me\" status=2 gender=1\n"
             "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\n"
             "netinit\n"
             "scene 0 i32:100 u16:0 zero:2 u32:0 u8:0 u8:0 zero:2\n"
             "at 1000\n") +
         GameStartLine(0x0304, 1, 1, 0, mine) + "expect game 8 by 15000\n" + "mark end\n" +
         GameEndLine({1, 0x35, {1, 0}, {0x40080, 0}, {8, -8}, {14, 13}, {myWin, hers}, {0, 0}});
}

// In a match room the panel comes up the same, with neither the countdown
// nor the restart and exit buttons, and no ready countdown runs.
TEST_F(ClientHand, TheScorePanelInAMatchRoomRunsNoCountdown) {
  ASSERT_TRUE(
      Run("match", MatchRoomWin() + "at 5500 from end\n" + Snapshot("score_panel_match.png") + "at 9000 from end\n"))
      << m_log;
  EXPECT_EQ(TimesOf("timer window 202").size(), 1u);
  EXPECT_TRUE(TimesOf("timer game 200").empty());
  EXPECT_TRUE(TimesOf("out main 1 sub 102").empty());
  ExpectGolden("score_panel_match.png");
}

// A drawn game that ends the hand before its deal is done, half a second
// after the game start (the dice not yet rolled), three seconds after it (the
// dice faces showing) and five seconds after it (the tiles being dealt):
// nothing of that deal follows the end. No deal step, no dice, no start sound,
// no offer sliding in (the game start offers the banker a kong), no turn
// clock, nothing asked of the player and nothing sent to the room: no
// deal-finished report and no discard. The score panel still comes.
struct EarlyEndCase {
  const char* name;
  int msAfterStart;
  const char* cameBefore;  // the last step of the deal's road before the end
  const char* notYet;      // the step after it
};

const EarlyEndCase kEarlyEnds[] = {
    {"BeforeTheDice", 500, "in main 100 sub 100", "sound vask/Sounds/ShaiZi.mp3"},
    {"WhileTheDiceShow", 3000, "sound vask/Sounds/ShaiZi.mp3", "timer widget 102"},
    {"DuringTheDeal", 5000, "timer widget 111", "sound vask/Sounds/GAME_START.mp3"},
};

void PrintTo(const EarlyEndCase& c, std::ostream* os) { *os << c.name; }

class EarlyEnd : public ClientHand, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(EarlyEnd, LeavesNothingOfTheDeal) {
  const std::vector<BYTE> mine = {0x01, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12};
  const std::vector<BYTE> hers = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31, 0x32, 0x33, 0x34};
  const std::string scenario = std::string(kSeating) + "mark start\n" + GameStartLine(0x0304, 0, 0, ACT_GANG, mine) +
                               "at " + std::to_string(GetParam().msAfterStart) + " from start\n" + "mark end\n" +
                               GameEndLine({0xFFFF, 0, {0, 0}, {0, 0}, {0, 0}, {14, 13}, {mine, hers}, {0x12, 0x34}}) +
                               "expect nothing until 20000 from end\n";
  ASSERT_TRUE(Run("early_end", scenario)) << m_log;

  const std::vector<long> ends = TimesOf("in main 100 sub 106");
  ASSERT_EQ(ends.size(), 1u);
  const std::vector<long> came = TimesOf(GetParam().cameBefore);
  ASSERT_FALSE(came.empty());
  EXPECT_LT(came.front(), ends[0]) << GetParam().cameBefore;
  EXPECT_EQ(TimesOf(GetParam().notYet), std::vector<long>{}) << GetParam().notYet;
  ExpectNoDealFrom(ends[0]);
  EXPECT_EQ(TimesFrom("timer game 201", ends[0]), std::vector<long>{}) << "the turn clock";
  EXPECT_EQ(TimesFrom("attention", ends[0]), std::vector<long>{});
  const std::vector<long> shown = TimesFrom("timer window 202", ends[0]);
  ASSERT_EQ(shown.size(), 1u) << "the score panel";
  EXPECT_GE(shown[0], ends[0] + 4000);
}

INSTANTIATE_TEST_SUITE_P(BeforeTheDealEnds, EarlyEnd, ::testing::ValuesIn(kEarlyEnds),
                         [](const ::testing::TestParamInfo<EarlyEndCase>& info) {
                           return std::string(info.param.name);
                         });

// In a match room the room may send a round's result, an award or a rank
// right after the hand: the match overlay runs the start routine on each, and
// the last hand's score panel still comes up 4 s after the end, with that
// hand's records, as it does when nothing follows the hand. The award letter,
// which the rank's result leads to 6 wall-clock seconds later, lies under the
// panel and no next hand takes the panel away: it gives way to the letter 6 s
// after it showed or after the letter came, whichever is later. A round's
// result leaves it to the next game start.
struct RoundMessageCase {
  const char* name;
  WORD sub;
  std::string values;
  long msSent;  // after the end
  // The letter comes this long after the message, at the earliest and at
  // the latest; -1 for none.
  long msLetterFrom, msLetterTo;
  long msStillUp;      // after the end, the panel still shows
  long msReadable;     // after the end, the letter shows with nothing over it; 0 for no letter
  const char* letter;  // its golden
};

void PrintTo(const RoundMessageCase& c, std::ostream* os) { *os << c.name; }

const char kAward[] = "i32:2 i32:500 u32:0 u32:0 i32:0 i32:0 i32:0";
const RoundMessageCase kRoundMessages[] = {
    {"RoundOver", 681, "i32:3", 100, -1, -1, 12500, 0, ""},
    {"Award", 683, kAward, 100, 0, 0, 9500, 10500, "award_letter.png"},
    {"Rank", 687, "i32:5", 100, 5000, 6000, 10500, 12500, "rank_letter.png"},
};

// The last hand's panel in a match room, looked at against the panel that
// nothing followed (the run "panel_alone").
class MatchRoomPanel : public ClientHand {
 protected:
  bool RunPanelAlone() {
    return Run("panel_alone",
               MatchRoomWin() + "at 5500 from end\n" + Snapshot("panel_alone.png") + "at 6000 from end\n");
  }
  // The pixels of the parts {x, y, width, height} that differ between two
  // snapshots; -1 when one is missing.
  template <size_t N>
  static int PixelsDiffering(const std::string& first, const std::string& second, const int (&parts)[N][4]) {
    const Pixels a = ReadPicture(ScratchDir() + "/" + first);
    const Pixels b = ReadPicture(ScratchDir() + "/" + second);
    EXPECT_EQ(a.width, 1280) << first;
    EXPECT_EQ(b.width, 1280) << second;
    if (a.width != 1280 || b.width != 1280) return -1;
    int differing = 0;
    for (const auto& part : parts) {
      for (int y = part[1]; y < part[1] + part[3]; ++y) {
        for (int x = part[0]; x < part[0] + part[2]; ++x) differing += a.At(x, y) != b.At(x, y);
      }
    }
    return differing;
  }
  // The panel's upper row and its row of the winner's tiles, inside their
  // rounded frames, that differ from those of the panel alone.
  static int PanelPixelsDiffering(const std::string& shot) {
    const int kPanelParts[2][4] = {{530, 80, 226, 170}, {364, 290, 536, 68}};
    return PixelsDiffering("panel_alone.png", shot, kPanelParts);
  }
};

class MatchScorePanel : public MatchRoomPanel, public ::testing::WithParamInterface<RoundMessageCase> {};

TEST_P(MatchScorePanel, ShowsAfterARoundMessageRightAfterTheHand) {
  const RoundMessageCase& c = GetParam();
  const std::string hand = MatchRoomWin();
  ASSERT_TRUE(RunPanelAlone()) << m_log;
  const std::string message = "at " + std::to_string(c.msSent) + " from end\n" + GameLine(c.sub, c.values);
  const std::string shown = "at 5500 from end\n" + Snapshot("panel_after_round.png");
  std::string scenario = hand + (c.msSent < 5500 ? message + shown : shown + message) + "at " +
                         std::to_string(c.msStillUp) + " from end\n" + Snapshot("panel_still_up.png");
  if (c.msReadable != 0) scenario += "at " + std::to_string(c.msReadable) + " from end\n" + Snapshot(c.letter);
  scenario += "at " + std::to_string(std::max(c.msStillUp, c.msReadable) + 500) + " from end\n";
  ASSERT_TRUE(Run("panel_after_round", scenario)) << m_log;

  const std::vector<long> ends = TimesOf("in main 100 sub 106");
  ASSERT_EQ(ends.size(), 1u);
  const std::vector<long> shownAt = TimesOf("timer window 202");
  ASSERT_EQ(shownAt.size(), 1u) << "the score panel";
  EXPECT_GE(shownAt[0], ends[0] + 4000);
  EXPECT_EQ(PanelPixelsDiffering("panel_after_round.png"), 0);
  EXPECT_EQ(PanelPixelsDiffering("panel_still_up.png"), 0);

  // The panel gives way once, 6 s after it showed or after the letter came;
  // the letter can then be read, its close button clear of the panel.
  const std::vector<long> gone = TimesOf("timer window 207");
  if (c.msReadable == 0) {
    EXPECT_EQ(gone, std::vector<long>{}) << "a round's result leaves the panel to the next game start";
    return;
  }
  ExpectGolden(c.letter);
  const std::vector<long> sent = TimesOf("in main 100 sub " + std::to_string(c.sub));
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(gone.size(), 1u) << "the panel gives way to the letter";
  EXPECT_GE(gone[0], std::max(shownAt[0], sent[0] + c.msLetterFrom) + 6000);
  EXPECT_LE(gone[0], std::max(shownAt[0], sent[0] + c.msLetterTo) + 6000 + 17);
}

INSTANTIATE_TEST_SUITE_P(RightAfterTheHand, MatchScorePanel, ::testing::ValuesIn(kRoundMessages),
                         [](const ::testing::TestParamInfo<RoundMessageCase>& info) {
                           return std::string(info.param.name);
                         });

// A round's result right after the hand leaves the panel to come and stay;
// the next game start takes it away: the match info panel beside the table
// shows as it did before the panel came, with no shade over it.
TEST_F(MatchRoomPanel, TheNextGameStartTakesAShownPanelAway) {
  ASSERT_TRUE(RunPanelAlone()) << m_log;
  const std::vector<BYTE> mine = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14};
  ASSERT_TRUE(Run("panel_next_hand", MatchRoomWin() + "at 3500 from end\n" + Snapshot("panel_not_yet.png") +
                                         "at 3600 from end\n" + GameLine(681, "i32:3") + "at 9000 from end\n" +
                                         Snapshot("panel_on_round.png") + "at 10000 from end\n" +
                                         GameStartLine(0x0304, 1, 1, 0, mine) + "at 10500 from end\n" +
                                         Snapshot("panel_next_hand.png")))
      << m_log;
  EXPECT_EQ(PanelPixelsDiffering("panel_on_round.png"), 0);
  const int kInfoPanel[1][4] = {{1076, 2, 200, 245}};
  EXPECT_GT(PixelsDiffering("panel_not_yet.png", "panel_on_round.png", kInfoPanel), 0) << "the panel's shade";
  EXPECT_EQ(PixelsDiffering("panel_not_yet.png", "panel_next_hand.png", kInfoPanel), 0) << "a panel over the new hand";
}

// An award once the panel has shown takes it away at once, as any round
// message after it does: the panel has been seen, and the letter is read.
TEST_F(MatchRoomPanel, AnAwardAfterThePanelShowedTakesItAwayAtOnce) {
  ASSERT_TRUE(Run("award_after_panel", MatchRoomWin() + "at 5500 from end\n" + Snapshot("panel_before_award.png") +
                                           "at 8000 from end\n" + GameLine(683, kAward) + "at 8500 from end\n" +
                                           Snapshot("award_letter.png") + "at 9000 from end\n"))
      << m_log;
  ASSERT_EQ(TimesOf("timer window 202").size(), 1u) << "the score panel";
  EXPECT_EQ(TimesOf("timer window 207"), std::vector<long>{}) << "no panel left to give way";
  ExpectGolden("award_letter.png");
}

}  // namespace
