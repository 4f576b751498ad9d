// The client program at a table where both players speak: each line shows in
// a bubble at the speaker's seat, where the table view placed it, below the
// opponent's head and above the player's hand (a golden picture, also the
// picture in docs/), and 5 s later both seats look as before anyone spoke.
#include "tests/controller/clientrun.h"
#include "tests/support/golden.h"

namespace {

const char kSeats[] =
    "expect hello\n"
    u8"attribute cell=100 name=\"练习房\"\n"
    "me chair=0\n"
    u8"enter chair=0 id=1 name=\"玩家\" gender=1 status=2 score=1000\n"
    u8"enter chair=1 id=2 name=\"对手\" gender=2 status=2 score=800\n"
    "netinit\n";

// Where the bubbles lie on the screen: the opponent's at (533, 90), the
// player's at ((1280 - 212) / 2, 720 - 270), each at most some 230 x 80.
const int kAreas[2][4] = {{533, 90, 230, 70}, {534, 450, 230, 80}};

using TableChatTest = ClientHand;

TEST_F(TableChatTest, BothSeatsSpeakInBubblesThatGoAfterFiveSeconds) {
  const std::string scenario = std::string(kSeats) + "at 500\n" + Snapshot("chat_before.png") +
                               "at 1000\n"
                               u8"chat chair=1 name=\"对手\" text=\"你好，来一局吧！\"\n"
                               u8"chat chair=0 name=\"玩家\" text=\"好啊，这把我要赢回来。今天手气不错，"
                               u8"看我做个大牌给你看看，等着瞧吧，别走开哦，马上就来一把清一色\"\n"
                               "at 1500\n" +
                               Snapshot("chat_bubbles.png") + "at 6000\n" + Snapshot("chat_after.png");
  ASSERT_TRUE(Run("tablechat", scenario)) << m_log;
  const Pixels both = ReadPicture(ScratchDir() + "/chat_bubbles.png");
  ASSERT_EQ(both.width, 1280) << m_log;
  EXPECT_GOLDEN(both, std::string(VARN_CONTROLLER_GOLDEN_DIR) + "/chat_bubbles.png",
                std::string(VARN_CONTROLLER_DOCS_DIR) + "/table-chat-bubbles.png");
  const Pixels before = ReadPicture(ScratchDir() + "/chat_before.png");
  const Pixels after = ReadPicture(ScratchDir() + "/chat_after.png");
  ASSERT_EQ(before.width, 1280);
  ASSERT_EQ(after.width, 1280);
  for (const auto& area : kAreas) {
    int shown = 0, left = 0;
    for (int y = area[1]; y < area[1] + area[3]; ++y) {
      for (int x = area[0]; x < area[0] + area[2]; ++x) {
        shown += both.At(x, y) != before.At(x, y);
        left += after.At(x, y) != before.At(x, y);
      }
    }
    EXPECT_GT(shown, 1000) << "a bubble at (" << area[0] << ", " << area[1] << ")";
    EXPECT_EQ(left, 0) << "the bubble at (" << area[0] << ", " << area[1] << ") is gone after 5 s";
  }
}

}  // namespace
