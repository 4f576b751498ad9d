// The local table's refusals while a discard is offered and while the deal
// is shown, one row a reason: each is logged, sends nothing, changes neither
// chair's scene, and the hand goes on as if it had never come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/platformlog.h"
#include "tests/server/tablefixture.h"
#include "tests/support/logcapture.h"

namespace {

using hand::Tile;

// The banker (chair 0) discards 5m from "5m 123p 456p 789p 78s 1z 2z"; chair
// 1 holds "55m 46m 123s 456s 9s 3z 4z" and is offered it as a triplet or as
// the middle of 4m 6m.
const char kClaimHead[] = "5m 123p 456p 789p 78s 1z  55m 46m 123s 456s 9s 3z 4z  2z";

enum class Phase {
  kClaim,  // chair 1 is offered the banker's 5m
  kDeal,   // the deal is shown: chair 0 has reported its end, chair 1 has not and has sent eight moves
};

struct PhaseRefusalCase {
  const char* name;
  Phase phase;
  WORD wChairID;
  WORD wSubCmdID;
  std::vector<BYTE> data;
  const char* reason;
};

class PhaseRefusalTest : public TableTest, public ::testing::WithParamInterface<PhaseRefusalCase> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    if (GetParam().phase == Phase::kClaim) {
      DealAndShow(BuildWall(kClaimHead));
      ASSERT_EQ(Discard(0, Tile("5m")), "");
      const CMD_S_OperateNotify offer = Last<CMD_S_OperateNotify>(1, SUB_S_OPERATE_NOTIFY);
      ASSERT_EQ(offer.wActionMask, ACT_PENG | ACT_CENTER);
      ASSERT_EQ(offer.cbActionCard, Tile("5m"));
    } else {
      Deal(BuildWall(kClaimHead));
      ASSERT_EQ(Send(0, SUB_C_DEAL_FINISH), "");
      // The table holds eight of a chair's moves until the deal has been shown.
      for (int i = 0; i < 8; ++i) ASSERT_EQ(Discard(1, Tile("9s")), "") << i;
    }
  }

  // Past the refusal: chair 1 gives the triplet up and draws, or reports the
  // end of its deal, its eight held discards are taken (and refused: it is
  // not its turn) and the banker's turn begins.
  void GoOn() {
    if (GetParam().phase == Phase::kClaim) {
      ASSERT_EQ(Operate(1, ACT_NULL), "");
      EXPECT_EQ(Last<CMD_S_SendCard>(1, SUB_S_SEND_CARD).wCurrentUser, 1);
    } else {
      const long refusals = table.Stats().nRefusals[1];
      ASSERT_EQ(Send(1, SUB_C_DEAL_FINISH), "");
      EXPECT_EQ(table.Stats().nRefusals[1], refusals + 8) << "eight moves were held, no more";
      EXPECT_EQ(Discard(0, Tile("2z")), "");
    }
  }
  // Both chairs' scenes, where asking for one changes nothing: during the
  // deal a scene stands in for its end, so there the rows go without.
  std::vector<std::vector<BYTE>> Scenes() {
    std::vector<std::vector<BYTE>> scenes(2);
    if (GetParam().phase == Phase::kDeal) return scenes;
    table.GetScene(0, scenes[0]);
    table.GetScene(1, scenes[1]);
    return scenes;
  }
};

TEST_P(PhaseRefusalTest, IsLoggedAndChangesNothing) {
  const PhaseRefusalCase& c = GetParam();
  const std::vector<std::vector<BYTE>> before = Scenes();
  const size_t sent = output.sent.size();
  const long refusals = table.Stats().nRefusals[c.wChairID];
  // Refusals are folded in the log; folding starts afresh here, so that the
  // refusals of the tests before this one in the process fold nothing.
  SetPlatformLogClock(nullptr);
  LogCapture capture;
  const std::string reason = Send(c.wChairID, c.wSubCmdID, c.data.data(), c.data.size());
  capture.Stop();
  EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("chair " + std::to_string(c.wChairID) + ": refused: " + reason), std::string::npos)
      << capture.Lines()[0];
  EXPECT_EQ(output.sent.size(), sent) << "nothing sent";
  EXPECT_EQ(table.Stats().nRefusals[c.wChairID], refusals + 1);
  EXPECT_EQ(Scenes(), before);
  GoOn();
}

const BYTE kPeng = ACT_PENG;
const BYTE kPengOrCenter = ACT_PENG | ACT_CENTER;
INSTANTIATE_TEST_SUITE_P(
    ClaimAndDeal, PhaseRefusalTest,
    ::testing::Values(PhaseRefusalCase{"ClaimOfAnotherTile",
                                       Phase::kClaim,
                                       1,
                                       SUB_C_OPERATE_CARD,
                                       {kPeng, 0, 0x06, 0},
                                       "operate on 0x06, the offer was on 0x05"},
                      // Both were offered; an answer takes one of them.
                      PhaseRefusalCase{"TwoClaimsInOne",
                                       Phase::kClaim,
                                       1,
                                       SUB_C_OPERATE_CARD,
                                       {kPengOrCenter, 0, 0x05, 0},
                                       "operate 0x000A names more than one claim"},
                      PhaseRefusalCase{
                          "DealFinishedTwice", Phase::kDeal, 0, SUB_C_DEAL_FINISH, {}, "deal finished twice"},
                      // The ninth of chair 1's moves; the banker's would still wait.
                      PhaseRefusalCase{"NinthMoveWhileTheDealIsShown",
                                       Phase::kDeal,
                                       1,
                                       SUB_C_OUT_CARD,
                                       {0x19},
                                       "too many moves while the deal is shown"}),
    [](const ::testing::TestParamInfo<PhaseRefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
