// Whole frames of the table, drawn by the frame loop on the software renderer
// from the generated assets, against golden pictures. VARN_UPDATE_GOLDEN=1
// rewrites them and their copies in docs/.
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/screen.h"
#include "tests/view/tableinplay.h"
#include "tests/view/viewsession.h"

namespace {

constexpr UINT kReadyTimer = 200;

class TableGoldenTest : public ViewSession {
 protected:
  void ExpectGolden(const std::string& name, const std::string& docsName = "") {
    const std::string shot = ScratchDir() + "/" + name;
    ASSERT_TRUE(m_Run.Screenshot(shot));
    const Pixels actual = ReadPicture(shot);
    ASSERT_EQ(actual.width, 1280);
    ASSERT_EQ(actual.height, 720);
    EXPECT_GOLDEN(actual, std::string(VARN_VIEW_GOLDEN_DIR) + "/" + name,
                  docsName.empty() ? std::string() : std::string(VARN_VIEW_DOCS_DIR) + "/" + docsName);
  }
};

// Before the first hand: both panels, both players ready, the local
// player's 30 s ready countdown in the middle.
TEST_F(TableGoldenTest, BeforeTheFirstHand) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Dlg().GetUserData(0)->cbUserStatus = US_READY;
  Dlg().SetGameTimer(0, kReadyTimer, 30);
  ExpectGolden("table_before_hand.png", "table-before-hand.png");
}

// Both nicknames the longest the record holds, 16 two-byte characters in
// its 32 bytes: each ends inside its panel.
TEST_F(TableGoldenTest, TheLongestNicknames) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const char sixteen[] = "东南西北中发白春夏秋冬梅兰竹菊龙";
  ASSERT_EQ(std::strlen(sixteen), sizeof(tagUserData::szNickName)) << "the record's whole field";
  for (WORD chair = 0; chair < 2; ++chair)
    std::memcpy(Dlg().GetUserData(chair)->szNickName, sixteen, sizeof(sixteen) - 1);
  ExpectGolden("table_longest_names.png");
}

// A hand in play, built through the services the game dialog calls: both
// tile areas with walls, melds and discards, the own hand, the opponent's
// discard under the marker, the turn pointer and clock at the local player,
// the banker icon and the last-tiles banner.
TEST_F(TableGoldenTest, InPlay) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  Dlg().GetUserData(0)->cbUserStatus = US_PLAYING;
  Dlg().GetUserData(1)->cbUserStatus = US_PLAYING;
  FillTableInPlay(Dlg(), v);
  ExpectGolden("table_in_play.png", "table-in-play.png");
}

// The end of a hand: the table dimmed, the score panel over it and the
// restart and exit buttons above both.
TEST_F(TableGoldenTest, TheScoreLayer) {
  ASSERT_NO_FATAL_FAILURE(Start());
  View().m_bTableInPlay = true;
  View().m_ScoreControl.ShowScoreControl(true);
  ExpectGolden("table_score_layer.png", "table-score-layer.png");
}

}  // namespace
