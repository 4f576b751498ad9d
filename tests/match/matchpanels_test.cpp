// The overlay's panels as the player sees them: the recorded draws of each
// panel, the hover tips under the mouse, the award letter's prizes and text,
// a page of the ranking list, the rising notices in their strip, and golden
// pictures of each panel over the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "protocol/cmd_game.h"
#include "tests/match/matchfixture.h"
#include "tests/support/golden.h"
#include "tests/support/shortenedtext.h"

namespace {

using Lines = std::vector<std::string>;

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The draws of the panels (everything before the info panel's background).
Lines StatePanel(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) {
    if (line.rfind("image matchInfoBg.png", 0) == 0) break;
    out.push_back(line);
  }
  return out;
}

// The draws of the info panel, from its background up to the ranking list.
Lines InfoPanel(const Lines& lines) {
  Lines out;
  bool in = false;
  for (const std::string& line : lines) {
    if (line.rfind("image matchInfoBg.png", 0) == 0) in = true;
    if (line.rfind("image match_list.png", 0) == 0) break;
    if (in) out.push_back(line);
  }
  return out;
}

// The draws of the ranking list, from its background on.
Lines RankList(const Lines& lines) {
  Lines out;
  bool in = false;
  for (const std::string& line : lines) {
    if (line.rfind("image match_list.png", 0) == 0) in = true;
    if (in) out.push_back(line);
  }
  return out;
}

const Lines kInfoPanelFrame = {
    "image matchInfoBg.png 0,0 207x252 @1073,0",
    // The title is the picture's first row.
    "image match_name.png 0,0 96x22 @1105,35",
};
const Lines kHoverIcons = {
    "image tips_icon.png 0,28 80x28 @1093,60",
    "image tips_icon.png 0,0 80x28 @1193,60",
};

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Sixteen two-byte characters: 32 bytes of GBK.
const std::string kSixteen = "东南西北中发白春夏秋冬梅兰竹菊龙";

// The parts of a recorded text line "text SIZE 'TEXT' @x,y ALIGN".
std::string TextOf(const std::string& line) {
  const size_t first = line.find('\'') + 1;
  return line.substr(first, line.rfind("' @") - first);
}
int XOf(const std::string& line) { return std::stoi(line.substr(line.rfind('@') + 1)); }

// A picture's draw "image FILE sx,sy wxh @x,y": its left edge and its width.
struct Placed {
  int x;
  int w;
};
Placed PlacedOf(const std::string& line) {
  const size_t size = line.find(' ', line.find(' ', 6) + 1) + 1;
  return Placed{std::stoi(line.substr(line.rfind('@') + 1)), std::stoi(line.substr(size))};
}

TEST_F(MatchTest, TheWaitingPanelShowsTheLastTenSeconds) {
  Frame();
  EXPECT_EQ(StatePanel(Drawn()), Lines{});
  Seconds(4);
  EXPECT_EQ(m_Match.GetCountdown(), 11);
  EXPECT_EQ(StatePanel(Drawn()), Lines{});
  Seconds(1);
  EXPECT_EQ(StatePanel(Drawn()),
            (Lines{"image match_Waitting.png 0,0 240x44 @520,330", "image number_white.png 6,0 6x16 @636,342",
                   "image number_white.png 0,0 6x16 @642,342"}));
  Seconds(9);
  EXPECT_EQ(StatePanel(Drawn()),
            (Lines{"image match_Waitting.png 0,0 240x44 @520,330", "image number_white.png 6,0 6x16 @636,342"}));
  Seconds(1);
  EXPECT_EQ(StatePanel(Drawn()), Lines{});
}

TEST_F(MatchTest, TheWaitingPanelNeedsItsFlag) {
  Seconds(5);
  m_Match.SetShowWaiting(0);
  Frame();
  EXPECT_EQ(StatePanel(Drawn()), Lines{});
}

// A round that starts and ends within the waiting countdown: back in the
// waiting state, the panel shows no more, as the round cleared its flag.
TEST_F(MatchTest, LeavingTheWaitingStateClearsItsFlag) {
  Seconds(2);
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  EXPECT_FALSE(m_Match.IsShowWaiting());
  EXPECT_FALSE(Send(SUB_S_GAME_START, Bytes().zero(24)));
  ASSERT_EQ(m_Match.GetMatchState(), MATCH_STATE_WAITING);
  Seconds(6);
  EXPECT_EQ(m_Match.GetCountdown(), 9);
  EXPECT_EQ(StatePanel(Drawn()), Lines{});
}

TEST_F(MatchTest, BeforeAnyRecordTheInfoPanelShowsOnlyItsFrame) {
  Frame();
  EXPECT_EQ(InfoPanel(Drawn()), Join({kInfoPanelFrame, kHoverIcons}));
  EXPECT_EQ(RankList(Drawn()), Lines{"image match_list.png 0,0 199x250 @1081,252"});
  // Playing with no record yet: the final layout's labels with zero counters.
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  Frame();
  const Lines info = InfoPanel(Drawn());
  EXPECT_TRUE(Has(info, "image txt_tip.png 150,0 150x20 @1108,82"));
  EXPECT_TRUE(Has(info, "image number_red.png 0,0 12x16 @1138,110"));
  EXPECT_TRUE(Has(info, "image txt_tip.png 450,0 150x20 @1083,134"));
}

TEST_F(MatchTest, ThePreliminaryInfoPanel) {
  EXPECT_TRUE(Send(SUB_S_MATCH_OUT_SCORE, Value(-200)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 7, 3, 9, 12, 64, 1, "初赛进行中", "第二行")));
  Frame();
  EXPECT_EQ(InfoPanel(Drawn()),
            Join({kInfoPanelFrame,
                  {"image MatchNameR.png 44,0 44x22 @1203,35"},
                  kHoverIcons,
                  {"image txt_tip.png 300,0 150x20 @1108,100", "text 16 '-200' @1211,98 c",
                   "image txt_tip.png 450,0 150x20 @1083,136", "image xiegang.png 0,0 28x36 @1210,131",
                   "image number_yellow1.png 6,0 6x16 @1191,141", "image number_yellow1.png 12,0 6x16 @1197,141",
                   "image number_white.png 36,0 6x16 @1242,141", "image number_white.png 24,0 6x16 @1248,141",
                   "text 13 '初赛进行中' @1083,166 l", "text 13 '第二行' @1083,182 l"}}));
}

TEST_F(MatchTest, TheFinalInfoPanel) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(3, 4, 2, 8, 5, 16, 2)));
  Frame();
  EXPECT_EQ(InfoPanel(Drawn()),
            Join({kInfoPanelFrame,
                  {"image MatchNameR.png 132,0 44x22 @1203,35"},
                  kHoverIcons,
                  {"image txt_tip.png 150,0 150x20 @1108,82", "image number_white1.png 48,0 12x16 @1143,88",
                   "image number_white1.png 96,0 12x16 @1203,88", "image txt_tip.png 0,0 150x20 @1108,104",
                   "image number_red.png 36,0 12x16 @1138,110", "image number_yellow.png 24,0 12x16 @1209,110",
                   "image txt_tip.png 450,0 150x20 @1083,134", "image xiegang.png 0,0 28x36 @1210,129",
                   "image number_yellow1.png 30,0 6x16 @1191,139", "image number_white.png 6,0 6x16 @1242,139",
                   "image number_white.png 36,0 6x16 @1248,139", "text 13 '' @1083,159 l", "text 13 '' @1083,175 l"}}));
}

TEST_F(MatchTest, InfoTextsStopAtTheirFieldsEnd) {
  // 64 and 32 bytes with no zero: drawn up to the field's end, a two-byte
  // character cut by it left out, and shortened to the panel.
  const std::string line1(64, 'a');
  const std::string line2 = std::string(31, 'b') + "\xB0";
  Bytes record = Bytes().i32(1).i32(0).i32(0).i32(0).i32(1).i32(2).i32(2).zero(8);
  record.text(64, line1, false).text(32, line2, false);
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, record));
  EXPECT_EQ(m_Logs.size(), 2u);
  Frame();
  const Lines texts = Starting(InfoPanel(Drawn()), "text 13");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(texts[0].rfind("' @")), "' @1083,159 l");
  EXPECT_EQ(texts[1].substr(texts[1].rfind("' @")), "' @1083,175 l");
  ExpectShortened(TextOf(texts[0]), line1);
  ExpectShortened(TextOf(texts[1]), std::string(31, 'b'));
}

// The longest lines the record holds, 32 and 16 two-byte characters (one
// line of them starting with a letter, so that its characters begin at odd
// bytes), end inside the info panel, 10 px from its right edge as they start
// 10 px from its left: shortened between whole characters.
TEST_F(MatchTest, TheLongestInfoLinesEndInsideThePanel) {
  const VarnHgeFont font("宋体", 13, 0, 0, 0);
  const std::string line1 = kSixteen + kSixteen;
  const std::string line2 = "a" + kSixteen.substr(0, 30) + "\xB0";
  const std::string lines[2][2] = {{line1, line2}, {"a" + line1.substr(0, 62) + "b", kSixteen}};
  for (const auto& pair : lines) {
    Bytes record = Bytes().i32(1).i32(0).i32(0).i32(0).i32(65535).i32(65535).i32(2).zero(8);
    record.text(64, pair[0], false).text(32, pair[1], false);
    EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, record));
    Frame();
    const Lines texts = Starting(InfoPanel(Drawn()), "text 13");
    ASSERT_EQ(texts.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(texts[i]);
      EXPECT_EQ(XOf(texts[i]), 1083);
      EXPECT_LE(1083 + font.getWidth(TextOf(texts[i])), 1280 - 10);
      ExpectShortened(TextOf(texts[i]), pair[i]);
    }
  }
}

// The rank row holds five digits on each side of the slash: the rank's end
// before the slash's ink, the count's begin after it and end inside the
// panel's frame.
TEST_F(MatchTest, TheRankRowHoldsFiveDigitsEachSideOfTheSlash) {
  const Pixels slash = ReadPicture("vask/Image/match/xiegang.png");
  int inkLeft = slash.width, inkRight = -1;
  for (int y = 0; y < slash.height; ++y)
    for (int x = 0; x < slash.width; ++x)
      if ((slash.At(x, y) >> 24) > 40) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  ASSERT_LE(inkLeft, inkRight);
  for (int phase : {1, 2}) {
    EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 65535, 65535, phase)));
    Frame();
    const Lines info = InfoPanel(Drawn());
    const Lines rank = Starting(info, "image number_yellow1.png");
    const Lines count = Starting(info, "image number_white.png");
    const Lines bar = Starting(info, "image xiegang.png");
    ASSERT_EQ(rank.size(), 5u);
    ASSERT_EQ(count.size(), 5u);
    ASSERT_EQ(bar.size(), 1u);
    const int nSlashLeft = PlacedOf(bar[0]).x + inkLeft;
    const int nSlashRight = PlacedOf(bar[0]).x + inkRight;
    EXPECT_EQ(PlacedOf(rank[0]).x, 1073 + 118);
    EXPECT_LT(PlacedOf(rank[4]).x + PlacedOf(rank[4]).w, nSlashLeft);
    EXPECT_EQ(PlacedOf(count[0]).x, 1073 + 169);
    EXPECT_GT(PlacedOf(count[0]).x, nSlashRight);
    EXPECT_LE(PlacedOf(count[4]).x + PlacedOf(count[4]).w, 1280 - 4);
  }
}

TEST_F(MatchTest, TheHoverTipsFollowTheMouse) {
  struct Case {
    int x, y;
    const char* tip;  // null: none
  };
  const Case cases[] = {
      {1094, 61, "jiangli_35.png"}, {1172, 87, "jiangli_35.png"}, {1093, 70, nullptr},
      {1173, 70, nullptr},          {1100, 60, nullptr},          {1100, 88, nullptr},
      {1194, 61, "saizhi_35.png"},  {1272, 87, "saizhi_35.png"},  {1193, 70, nullptr},
      {1180, 70, nullptr},          {600, 300, nullptr},
  };
  for (const Case& c : cases) {
    MouseAt(c.x, c.y);
    Frame();
    const Lines tips = Starting(Drawn(), "image " + std::string(c.tip ? c.tip : "x"));
    const Lines anyTip = Join({Starting(Drawn(), "image jiangli_35.png"), Starting(Drawn(), "image saizhi_35.png")});
    if (c.tip == nullptr) {
      EXPECT_EQ(anyTip, Lines{}) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(anyTip, Lines{"image " + std::string(c.tip) + " 0,0 240x180 @833,0"}) << c.x << "," << c.y;
    }
  }
}

//////////////////////////////////////////////////////////////////////////////
// Round results

class MatchResultTest : public MatchTest {
 protected:
  Lines Result() {
    Frame();
    return StatePanel(Drawn());
  }
};

TEST_F(MatchResultTest, PreliminaryRoundOverAboveAndBelowTheElimination) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 0, 0, 12, 64, 1)));
  EXPECT_TRUE(Send(SUB_S_MATCH_OUT_SCORE, Value(500)));
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(10, 800, 300)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_ROUND_OVER, Value(4)));
  const Lines above = {"image round_bg.jpg 0,0 1280x720 @0,0",
                       "text 30 '测试赛' @580,210 c",
                       "text 18 '[初赛 本轮结束]' @580,253 c",
                       "text 18 '全场排名：' @510,293 l",
                       "text 18 '12 / 64' @610,293 l",
                       "text 18 '当前积分:' @510,324 l",
                       "text 18 '800' @610,324 l",
                       "text 18 '晋级人数:' @510,355 l",
                       "text 18 '32' @610,355 l",
                       "text 18 '截止人数:' @510,386 l",
                       "text 18 '48' @610,386 l",
                       "text 18 '您已率先完成本轮，请稍候，待其他桌结束后进行总排名确定晋级者！' @580,469 c"};
  EXPECT_EQ(Result(), above);
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(10, 499, 300)));
  Lines below = above;
  below[6] = "text 18 '499' @610,324 l";
  below[11] = "text 18 '您的积分已低于 500 分，已被淘汰，请再接再厉！' @580,469 c";
  EXPECT_EQ(Result(), below);
}

TEST_F(MatchResultTest, AScoreOfExactlyTheEliminationScoreIsNotEliminated) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 0, 0, 12, 64, 1)));
  EXPECT_TRUE(Send(SUB_S_MATCH_OUT_SCORE, Value(500)));
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(10, 500, 300)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_ROUND_OVER, Value(4)));
  EXPECT_EQ(Result().back(), "text 18 '您已率先完成本轮，请稍候，待其他桌结束后进行总排名确定晋级者！' @580,469 c");
}

TEST_F(MatchResultTest, PreliminaryPromotionAndElimination) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 0, 0, 40, 64, 1)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_PROMOTE, Value(2)));
  EXPECT_EQ(Result().back(), "text 18 '初赛结束，恭喜您已成功晋级复赛，比赛马上开始！' @580,469 c");
  EXPECT_TRUE(Send(SUB_GR_MATCH_RANK, Value(40)));
  EXPECT_EQ(Result().back(), "text 18 '初赛结束，积分排名前32名晋级，您当前排名 40 名，已被淘汰！' @580,469 c");
}

TEST_F(MatchResultTest, FinalRoundsShowTheRuleAndTheTablesLeft) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(4, 0, 0, 0, 3, 7, 2)));
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(10, 1500, 300)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_WAIT_TABLES, Value(2)));
  const Lines final = {"image round_bg.jpg 0,0 1280x720 @0,0",
                       "text 30 '测试赛' @580,210 c",
                       "text 18 '[决赛第 4 轮 结束]' @580,253 c",
                       "text 18 '全场排名：' @490,293 l",
                       "text 18 '3 / 7' @590,293 l",
                       "text 18 '当前积分:' @490,324 l",
                       "text 18 '1500' @590,324 l",
                       "text 18 '晋级规则：' @490,355 l",
                       "text 18 '本轮末位淘汰 3 人' @590,355 l",
                       "text 18 '晋级人数:' @490,386 l",
                       "text 18 '3' @590,386 l",
                       "text 18 '还有 2 桌未完成比赛' @490,417 l",
                       "text 18 '     2' @490,417 l",
                       "text 18 '您已率先完成本轮，请稍候，待其他桌结束后进行总排名确定晋级者！' @560,469 c"};
  EXPECT_EQ(Result(), final);
  // Every result type shows the same message in the final.
  EXPECT_TRUE(Send(SUB_GR_MATCH_PROMOTE, Value(2)));
  EXPECT_EQ(Result(), final);
  EXPECT_TRUE(Send(SUB_GR_MATCH_RANK, Value(6)));
  EXPECT_EQ(Result(), final);
}

TEST_F(MatchResultTest, BeforeAnyPhaseOnlyTheBackgroundAndName) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_ROUND_OVER, Value(1)));
  EXPECT_EQ(Result(), (Lines{"image round_bg.jpg 0,0 1280x720 @0,0", "text 30 '测试赛' @580,210 c"}));
}

//////////////////////////////////////////////////////////////////////////////
// The award letter

class MatchAwardTest : public MatchTest {
 protected:
  Lines Letter(const Bytes& award) {
    EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, award));
    EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_AWARD);
    Frame();
    return StatePanel(Drawn());
  }
  // The prize rows: icon frame and text, top to bottom.
  static Lines Prizes(const Lines& letter) {
    Lines out;
    for (const std::string& line : letter) {
      if (line.rfind("image awards_icon.png", 0) == 0 ||
          (line.rfind("text 14", 0) == 0 && line.find("@495,") != std::string::npos))
        out.push_back(line);
    }
    return out;
  }
  static std::string Description(const Lines& letter) { return letter.back(); }
};

TEST_F(MatchAwardTest, TheChampionsLetter) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(5, 0, 0, 0, 1, 32, 2)));
  const Lines letter = Letter(AwardRecord(1, 8000, 31, 45, 2, 1, 50));
  EXPECT_EQ(letter[0], "image awards_win.jpg 0,0 1280x720 @0,0");
  EXPECT_EQ(letter[1], "text 16 '亲爱的： ' @425,255 l");
  EXPECT_EQ(Prizes(letter), (Lines{"image awards_icon.png 0,0 24x24 @465,365", "text 14 '8000 金币' @495,368 l",
                                   "image awards_icon.png 24,0 24x24 @465,390", "text 14 '50 钻石' @495,393 l",
                                   "image awards_icon.png 48,0 24x24 @465,415", "text 14 '物品31' @495,418 l",
                                   "image awards_icon.png 72,0 24x24 @465,440", "text 14 '物品45' @495,443 l"}));
  std::string text = Description(letter);
  EXPECT_EQ(text.rfind("text 14 '   ", 0), 0u);
  EXPECT_NE(text.find("@425,285 l"), std::string::npos);
  EXPECT_NE(text.find('\n'), std::string::npos);
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  EXPECT_NE(text.find("恭喜您在[测试赛]中获得冠军（1/32）！"), std::string::npos) << text;
}

TEST_F(MatchAwardTest, ARankWithGoldIsCongratulated) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(5, 0, 0, 0, 5, 32, 2)));
  const Lines letter = Letter(AwardRecord(5, 300, 0, 0, 0, 0, 0));
  EXPECT_EQ(Prizes(letter), (Lines{"image awards_icon.png 0,0 24x24 @465,365", "text 14 '300 金币' @495,368 l"}));
  std::string text = Description(letter);
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  EXPECT_NE(text.find("恭喜您在[测试赛]中获得第5名（5/32）！加油！"), std::string::npos) << text;
}

TEST_F(MatchAwardTest, GoodsAloneGetTheConsolation) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(5, 0, 0, 0, 20, 32, 2)));
  const Lines letter = Letter(AwardRecord(20, 0, 31, 0, 1, 0, 0));
  EXPECT_EQ(Prizes(letter), Lines{});
  std::string text = Description(letter);
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  EXPECT_NE(text.find("    您在[测试赛]中获得第20名（20/32）！不要气馁！胜败乃兵家常事！"), std::string::npos) << text;
}

TEST_F(MatchAwardTest, AGoodsWithoutCountOrRecordShowsNoRow) {
  // Slot 0 has count 0; slot 1 names goods 150, which the frame does not know.
  const Lines noCount = Letter(AwardRecord(3, 100, 31, 150, 0, 2, 0));
  EXPECT_EQ(Prizes(noCount), (Lines{"image awards_icon.png 0,0 24x24 @465,365", "text 14 '100 金币' @495,368 l"}));
  // With its count the known goods shows after the diamonds.
  EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, AwardRecord(3, 0, 150, 12, 1, 1, 7)));
  Frame();
  EXPECT_EQ(Prizes(StatePanel(Drawn())),
            (Lines{"image awards_icon.png 24,0 24x24 @465,365", "text 14 '7 钻石' @495,368 l",
                   "image awards_icon.png 72,0 24x24 @465,390", "text 14 '物品12' @495,393 l"}));
}

// Each goods slot shows by its own count: either slot may be the one of
// count 0.
TEST_F(MatchAwardTest, EachGoodsSlotGoesByItsOwnCount) {
  EXPECT_EQ(Prizes(Letter(AwardRecord(3, 100, 31, 12, 1, 0, 0))),
            (Lines{"image awards_icon.png 0,0 24x24 @465,365", "text 14 '100 金币' @495,368 l",
                   "image awards_icon.png 48,0 24x24 @465,390", "text 14 '物品31' @495,393 l"}));
  EXPECT_EQ(Prizes(Letter(AwardRecord(3, 100, 31, 12, 0, 1, 0))),
            (Lines{"image awards_icon.png 0,0 24x24 @465,365", "text 14 '100 金币' @495,368 l",
                   "image awards_icon.png 72,0 24x24 @465,390", "text 14 '物品12' @495,393 l"}));
}

//////////////////////////////////////////////////////////////////////////////
// The ranking list

class MatchRankDrawTest : public MatchTest {
 protected:
  void Ranking(const Bytes& rows) {
    EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
    EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, rows));
    EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  }
};

TEST_F(MatchRankDrawTest, ThePageTextAndRowsOfAPage) {
  Ranking(ListRows(1, 11));
  Frame();
  const Lines first = RankList(Drawn());
  ASSERT_EQ(first.size(), 2u + 10 * 3);
  EXPECT_EQ(first[1], "text 12 '1 / 2' @1171,479 c");
  EXPECT_EQ(first[2], "text 12 '1' @1106,272 c");
  EXPECT_EQ(first[3], "text 12 'P1' @1166,272 c");
  EXPECT_EQ(first[4], "text 12 '999' @1256,272 r");
  EXPECT_EQ(first[29], "text 12 '10' @1106,452 c");
  m_Match.OnCommand(IDC_MATCH_PAGE_RIGHT);
  Frame();
  EXPECT_EQ(RankList(Drawn()),
            (Lines{"image match_list.png 0,0 199x250 @1081,252", "text 12 '2 / 2' @1171,479 c",
                   "text 12 '11' @1106,272 c", "text 12 'P11' @1166,272 c", "text 12 '989' @1256,272 r"}));
}

TEST_F(MatchRankDrawTest, AWideNameBesideAHugeScoreMovesLeft) {
  const std::string wide = "一二三四五六七八";  // 8 characters of 12 pixels: 96 wide
  // clang-format off
  Ranking(Bytes()
              .i32(1).i32(-1000001).text(32, wide)
              .i32(2).i32(1000000).text(32, wide)
              .i32(3).i32(5000000).text(32, "短")
              .i32(4).i32(0).text(32, std::string(32, 'Z'), false));
  // clang-format on
  Frame();
  const Lines names = Starting(RankList(Drawn()), "text 12 '");
  ASSERT_EQ(names.size(), 1 + 4u * 3);  // the page text first
  // Too wide for the room between rank and score, each name is shortened
  // where it stands.
  EXPECT_EQ(names[2].substr(names[2].rfind("' @")), "' @1156,272 c");
  ExpectShortened(TextOf(names[2]), wide);
  EXPECT_EQ(names[5].substr(names[5].rfind("' @")), "' @1166,292 c");
  ExpectShortened(TextOf(names[5]), wide);
  EXPECT_TRUE(Has(names, "text 12 '短' @1166,312 c"));
  // A name without its zero stops at its field's end.
  EXPECT_EQ(names[11].substr(names[11].rfind("' @")), "' @1166,332 c");
  ExpectShortened(TextOf(names[11]), std::string(32, 'Z'));
}

// Names of the field's full 32 bytes of two-byte characters (or a letter and
// characters from the second byte on, the last one cut by the field's end)
// beside the widest ranks and scores: each name keeps its place and stays
// clear of the rank on its left and of the score on its right, so inside the
// list's frame.
TEST_F(MatchRankDrawTest, TheLongestNamesStayBetweenTheRankAndTheScore) {
  const VarnHgeFont font("宋体", 12, 0, 0, 0);
  const std::string odd = "a" + kSixteen.substr(0, 30) + "\xB0";
  struct Row {
    int rank;
    int score;
    std::string name;
  };
  const Row rows[] = {{65535, INT_MIN, kSixteen}, {65534, INT_MAX, kSixteen}, {65533, 0, kSixteen},
                      {10000, 1000001, kSixteen}, {9999, -1000000, odd},      {1, -7, odd}};
  Bytes bytes;
  for (const Row& row : rows) bytes.i32(row.rank).i32(row.score).text(32, row.name, false);
  Ranking(bytes);
  Frame();
  const Lines texts = Starting(RankList(Drawn()), "text 12 '");
  ASSERT_EQ(texts.size(), 1 + 3 * std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string& rank = texts[1 + 3 * i];
    const std::string& name = texts[2 + 3 * i];
    const std::string& score = texts[3 + 3 * i];
    SCOPED_TRACE(name);
    const int nRankRight = XOf(rank) + (font.getWidth(TextOf(rank)) + 1) / 2;
    const int nNameWidth = font.getWidth(TextOf(name));
    const int nNameLeft = XOf(name) - (nNameWidth + 1) / 2;
    const int nNameRight = XOf(name) + (nNameWidth + 1) / 2;
    const int nScoreLeft = XOf(score) - font.getWidth(TextOf(score));
    EXPECT_EQ(XOf(rank), 1081 + 25);
    EXPECT_EQ(XOf(score), 1081 + 175);
    EXPECT_LT(nRankRight, nNameLeft);
    EXPECT_LT(nNameRight, nScoreLeft);
    ExpectShortened(TextOf(name), rows[i].name);
  }
}

//////////////////////////////////////////////////////////////////////////////
// Notices

TEST_F(MatchTest, ANoticeRisesThroughItsStripAndIsDropped) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  // The first frame starts it, the next moves it.
  Frame();
  EXPECT_EQ(Starting(Drawn(), "image rool_notice.png"), Lines{});
  EXPECT_EQ(m_Match.GetNoticeList().front().cbState, 1);
  Frame();
  EXPECT_EQ(Starting(Drawn(), "image rool_notice.png"), Lines{"image rool_notice.png 0,0 300x24 @500,409"});
  // A second one queued now waits 30 frames.
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 1, 0, 1, 8, 1)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  EXPECT_EQ(m_Match.GetNoticeList().back().nDelay, 30);
  // From 409 the first reaches 230 (above 255 - 24) after 179 more frames.
  for (int i = 0; i < 178; ++i) Frame();
  EXPECT_EQ(m_Match.GetNoticeList().size(), 2u);
  EXPECT_EQ(Starting(Drawn(), "image rool_notice.png").front(), "image rool_notice.png 0,0 300x24 @500,231");
  Frame();
  EXPECT_EQ(m_Match.GetNoticeList().size(), 1u);
  EXPECT_EQ(Starting(Drawn(), "image rool_notice.png").front(), "image rool_notice.png 0,0 300x24 @500,230");
}

TEST_F(MatchTest, ANoticeIsNeverDrawnOutsideItsStrip) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  for (int i = 0; i < 20; ++i) {  // its top at 391: half in the strip
    m_Match.Update();
    m_Match.Draw(&mG);
  }
  mHge->Gfx_SetClipping(0, 0, 0, 0);
  const Pixels shot = Shot();
  int left, top, right, bottom;
  // Only the notice's part inside the strip, 500..799 by 255..399, changes the
  // area around the strip; the clipping is reset after it (the info panel
  // and the list are drawn all the same).
  Pixels strip = shot;
  for (int y = 0; y < strip.height; ++y)
    for (int x = 0; x < strip.width; ++x)
      if (x < 480 || x > 820 || y < 235 || y > 440) strip.argb[static_cast<size_t>(y) * strip.width + x] = kBlack;
  strip.Ink(kBlack, &left, &top, &right, &bottom);
  EXPECT_GE(left, 500);
  EXPECT_LE(right, 799);
  EXPECT_GE(top, 391);
  EXPECT_LE(bottom, 399);
  EXPECT_NE(shot.At(1100, 10), kBlack);
}

// What the table draws after the overlay in the same frame (its buttons, the
// score panel) is not clipped to the notice strip: the clipping ends with the
// notices.
TEST_F(MatchTest, WhatFollowsTheNoticesIsNotClippedToTheirStrip) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  for (int i = 0; i < 20; ++i) m_Match.Draw(&mG);
  mG.setColor(gcn::Color(255, 0, 0, 255));
  mG.fillRectangle(gcn::Rectangle(900, 600, 40, 40));
  const Pixels shot = Shot();
  EXPECT_EQ(shot.At(920, 620), kRed);
}

// Notices queued one after another each wait 30 frames after the one before
// it starts: the delay builds on what is left of the last one's.
TEST_F(MatchTest, ANewNoticesDelayBuildsOnTheLastOnes) {
  auto queue = [this] {
    EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 1, 0, 1, 8, 1)));
    EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  };
  queue();
  queue();
  queue();
  std::vector<int> delays;
  for (const tagNotice& notice : m_Match.GetNoticeList()) delays.push_back(notice.nDelay);
  EXPECT_EQ(delays, (std::vector<int>{0, 30, 60}));
  // Ten frames on, the last has 50 left: the next waits 80.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(m_Match.GetNoticeList().back().nDelay, 50);
  queue();
  EXPECT_EQ(m_Match.GetNoticeList().back().nDelay, 80);
}

//////////////////////////////////////////////////////////////////////////////
// Golden pictures of each panel over the table

class MatchGoldenTest : public MatchTest {
 protected:
  // Draws the table and the overlay over it and compares the frame.
  void ExpectPanel(const std::string& name, const std::string& docsCopy = "") {
    VarnHgeImage table("vask/Image/changjing.jpg", false);
    ASSERT_TRUE(table.IsLoaded());
    mG.drawImage(&table, 0, 0);
    m_Match.Draw(&mG);
    // The overlay's buttons, on the frame's top window.
    CGlobalUnits::GetTopWindow()->draw(&mG);
    EXPECT_GOLDEN(Shot(), std::string(VARN_MATCH_GOLDEN_DIR) + "/" + name, docsCopy);
  }
};

TEST_F(MatchGoldenTest, Waiting) {
  Seconds(7);
  ExpectPanel("waiting.png");
}

TEST_F(MatchGoldenTest, Information) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(3, 4, 2, 8, 5, 16, 2, "决赛第3轮进行中", "本轮末位淘汰")));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  MouseAt(1130, 70);
  ExpectPanel("information.png");
}

TEST_F(MatchGoldenTest, RoundResult) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(4, 4, 2, 8, 3, 7, 2, "决赛第4轮", "等待其他桌")));
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(10, 1500, 300)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_WAIT_TABLES, Value(2)));
  ExpectPanel("round_result.png");
}

TEST_F(MatchGoldenTest, RankingPage2) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 7, 3, 9, 12, 64, 1, "初赛进行中", "前32名晋级")));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  Bytes rows;
  const char* const names[] = {"东风", "南风", "西风", "北风", "红中", "发财", "白板", "一万",
                               "九条", "五筒", "三索", "七万", "八筒", "二条", "四万"};
  for (int i = 0; i < 15; ++i) rows.i32(i + 1).i32(3000 - 170 * i).text(32, names[i]);
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, rows));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  m_Match.OnCommand(IDC_MATCH_PAGE_RIGHT);
  ExpectPanel("ranking_page2.png");
}

// The longest texts and numbers of each field: the rank row at 65535 /
// 65535, the info lines of 32 and 16 two-byte characters, and a ranking page
// of names of 16 characters beside the widest ranks and scores.
TEST_F(MatchGoldenTest, TheLongestTextsOfEachField) {
  Bytes info = Bytes().i32(9).i32(12).i32(4).i32(16).i32(65535).i32(65535).i32(2).zero(8);
  info.text(64, kSixteen + kSixteen, false).text(32, kSixteen, false);
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, info));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  const int scores[] = {INT_MAX, INT_MIN, 1000001, -1000001, 999999, -999999, 30000, 0, -5, 7};
  Bytes rows;
  for (int i = 0; i < 10; ++i) rows.i32(65535 - i).i32(scores[i]).text(32, kSixteen, false);
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, rows));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  ExpectPanel("longest_texts.png");
}

TEST_F(MatchGoldenTest, AwardLetter) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(5, 0, 0, 0, 1, 32, 2)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, AwardRecord(1, 8000, 31, 0, 1, 0, 50)));
  ExpectPanel("award_letter.png", VARN_MATCH_DOCS_PICTURE);
}

}  // namespace
