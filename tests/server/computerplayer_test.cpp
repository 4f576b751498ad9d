// The computer player between the table and its strategy: the hand it shows
// is the one the table's messages dealt and melded, and each answer leaves
// as the game messages that carry it, in order; the table's play scene is
// taken over only for a chair of the table.
#include "server/computerplayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/rules/hand.h"
#include "tests/server/tablefixture.h"
#include "tests/support/assertcapture.h"
#include "tests/support/logcapture.h"

namespace {

using hand::Tile;

// Answers what the test sets and writes down each hand it is shown, in the
// hand notation, with the question ("turn 0x0000: ...", "offer 0x0008 on
// 5p: ...").
class ScriptedStrategy : public ComputerStrategy {
 public:
  ComputerAnswer OnOwnTurn(const ComputerHand& hand, WORD wActionMask, bool bLastTiles) override {
    shown.push_back(Question("turn", wActionMask) + (bLastTiles ? " last" : "") + ": " + Text(hand));
    return answer;
  }
  ComputerAnswer OnClaimOffer(const ComputerHand& hand, WORD wActionMask, BYTE cbCard) override {
    shown.push_back(Question("offer", wActionMask) + " on " + hand::TileName(cbCard) + ": " + Text(hand));
    return answer;
  }

  ComputerAnswer answer;
  std::vector<std::string> shown;

 private:
  static std::string Question(const char* what, WORD wActionMask) {
    char text[32];
    std::snprintf(text, sizeof text, "%s 0x%04X", what, wActionMask);
    return text;
  }
  static std::string Text(const ComputerHand& hand) {
    return hand::Print(hand.cbCardIndex, hand.weaves) + (hand.bListen ? " ready" : "");
  }
};

class ComputerPlayerTest : public ::testing::Test, protected AssertCapture {
 protected:
  ComputerPlayerTest() {
    auto owned = std::make_unique<ScriptedStrategy>();
    strategy = owned.get();
    player = std::make_unique<ComputerPlayer>(1, 7, 0, 0, std::move(owned));
  }

  template <class Record>
  void Receive(WORD wSubCmdID, const Record& record) {
    ASSERT_TRUE(player->OnGameMessage(wSubCmdID, &record, sizeof record, now));
  }
  // The messages it sends by now, as "sub:bytes" ("3:08 00 25 00").
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    ComputerMove move;
    while (player->TakeMove(now, move)) {
      std::string text = move.bReady ? "ready" : std::to_string(move.wSubCmdID) + ":";
      for (BYTE i = 0; i < move.cbDataSize; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", move.cbData[i]);
        text += byte;
      }
      sent.push_back(text);
    }
    return sent;
  }
  ScriptedStrategy* strategy = nullptr;
  std::unique_ptr<ComputerPlayer> player;
  uint64_t now = 1000;
};

TEST_F(ComputerPlayerTest, ShowsTheHandAsDealtAndMeldedAndSendsEachAnswer) {
  // Chair 1 is dealt 13 tiles; the banker (chair 0) is to discard.
  CMD_S_GameStart start{};
  start.wBankerUser = 0;
  start.wCurrentUser = 0;
  const hand::Hand dealt = hand::Parse("123m 456m 789m 55p 6p 7z");
  std::copy(dealt.tiles.begin(), dealt.tiles.end(), start.cbCardData);
  Receive(SUB_S_GAME_START, start);
  EXPECT_TRUE(strategy->shown.empty()) << "not its turn";
  EXPECT_EQ(Sent(), std::vector<std::string>{std::to_string(SUB_C_DEAL_FINISH) + ":"});

  // The banker's 5p is offered as a triplet; the strategy takes it.
  strategy->answer = ComputerAnswer::Operate(ACT_PENG, Tile("5p"));
  CMD_S_OperateNotify notify{};
  notify.wTimerUser = 1;
  notify.wActionMask = ACT_PENG;
  notify.cbActionCard = Tile("5p");
  Receive(SUB_S_OPERATE_NOTIFY, notify);
  // The operate record: the code (2 bytes, little-endian), the tile, a pad.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::to_string(SUB_C_OPERATE_CARD) + ":08 00 25 00"});

  // The table carries the triplet out: two 5p leave the hand for the meld,
  // and the strategy is asked for the discard that follows.
  strategy->answer = ComputerAnswer::Discard(Tile("7z"), true);
  CMD_S_OperateResult result{};
  result.wOperateUser = 1;
  result.wProvideUser = 0;
  result.wOperateCode = ACT_PENG;
  result.cbOperateCard = Tile("5p");
  Receive(SUB_S_OPERATE_RESULT, result);
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{std::to_string(SUB_C_LISTEN_CARD) + ":", std::to_string(SUB_C_OUT_CARD) + ":37"}))
      << "a ready hand is declared before its discard";

  // The table confirms both; on its next draw it is shown as ready.
  strategy->answer = ComputerAnswer{};
  CMD_S_ListenCard listen{};
  listen.wListenUser = 1;
  Receive(SUB_S_LISTEN_CARD, listen);
  CMD_S_OutCard out{};
  out.wOutCardUser = 1;
  out.cbOutCardData = Tile("7z");
  Receive(SUB_S_OUT_CARD, out);
  CMD_S_SendCard send{};
  send.cbCardData = Tile("6p");
  send.wActionMask = ACT_CHI_HU;
  send.wCurrentUser = 1;
  Receive(SUB_S_SEND_CARD, send);
  EXPECT_TRUE(Sent().empty()) << "no answer, no message";

  EXPECT_EQ(strategy->shown, (std::vector<std::string>{
                                 "offer 0x0008 on 5p: 123456789m 556p 7z",
                                 "turn 0x0000: 123456789m 6p 7z peng:5p",
                                 "turn 0x0040: 123456789m 66p peng:5p ready",
                             }));
  EXPECT_EQ(player->Refusals(), 0);
}

struct TakeOverCase {
  const char* name;
  WORD wChairID;
  bool bTaken;
};

class TakeOverTest : public TableTest, public ::testing::WithParamInterface<TakeOverCase> {};

// The banker's turn, in the play scene the table gives chair 0.
TEST_P(TakeOverTest, APlaySceneIsTakenOnlyForAChairOfTheTable) {
  const TakeOverCase& c = GetParam();
  DealAndShow();
  std::vector<BYTE> record;
  ASSERT_EQ(table.GetScene(0, record), GS_PLAYING);
  LogCapture capture;
  ComputerPlayer player(c.wChairID, 1, 100, 300);
  EXPECT_EQ(player.OnScene(GS_PLAYING, record.data(), record.size(), now), c.bTaken);
  EXPECT_EQ(player.Refusals(), c.bTaken ? 0 : 1);
  EXPECT_EQ(player.NextDue() != UINT64_MAX, c.bTaken) << "a move is due only for a hand it took";
}

INSTANTIATE_TEST_SUITE_P(Chairs, TakeOverTest,
                         ::testing::Values(TakeOverCase{"TheBanker", 0, true}, TakeOverCase{"ChairTwo", 2, false},
                                           TakeOverCase{"NoChair", INVALID_CHAIR, false}),
                         [](const ::testing::TestParamInfo<TakeOverCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
