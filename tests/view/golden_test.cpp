// Whole frames of the table, drawn by the frame loop on the software renderer
// from the generated assets, against golden pictures (a small tolerance for
// the font rasteriser). VARN_UPDATE_GOLDEN=1 rewrites them and their copies
// in docs/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/screen.h"
#include "tests/view/tableinplay.h"
#include "tests/view/viewsession.h"

namespace {

constexpr UINT kReadyTimer = 200;

int Channel(DWORD argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

class TableGoldenTest : public ViewSession {
 protected:
  void ExpectGolden(const std::string& name, const std::string& docsName) {
    const std::string shot = ScratchDir() + "/" + name;
    ASSERT_TRUE(Loop().Screenshot(shot));
    const Pixels actual = ReadPicture(shot);
    ASSERT_EQ(actual.width, 1280);
    ASSERT_EQ(actual.height, 720);
    const std::string golden = std::string(VARN_VIEW_GOLDEN_DIR) + "/" + name;
    if (std::getenv("VARN_UPDATE_GOLDEN") != nullptr) {
      for (const std::string& path : {golden, std::string(VARN_VIEW_DOCS_DIR) + "/" + docsName}) {
        WritePicture(path, actual.width, actual.height, [&](int x, int y) { return actual.At(x, y); });
      }
      GTEST_SKIP() << "golden picture rewritten: " << golden;
    }
    const Pixels expected = ReadPicture(golden);
    ASSERT_EQ(expected.width, actual.width) << "golden picture " << golden;
    ASSERT_EQ(expected.height, actual.height);
    // A pixel differs when a channel is more than 16 off; at most 1 in 500 may.
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y) {
      for (int x = 0; x < actual.width; ++x) {
        const DWORD a = actual.At(x, y), e = expected.At(x, y);
        bool off = false;
        for (int shift : {0, 8, 16, 24}) off = off || std::abs(Channel(a, shift) - Channel(e, shift)) > 16;
        if (off && differing++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_LE(differing, actual.width * actual.height / 500)
        << "first difference at (" << firstX << ", " << firstY << "); the frame is in " << shot
        << " (after a change of the generated art, VARN_UPDATE_GOLDEN=1 rewrites the goldens)";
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
