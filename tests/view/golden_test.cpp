// Whole frames of the table, drawn by the frame loop on the software renderer
// from the generated assets, against golden pictures (a small tolerance for
// the font rasteriser). VARN_UPDATE_GOLDEN=1 rewrites them and their copies
// in docs/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/screen.h"
#include "tests/view/viewsession.h"

namespace {

constexpr UINT kReadyTimer = 200;
constexpr UINT kTurnTimer = 201;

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
  v.m_bTableInPlay = true;
  v.m_bDealFinish = true;
  v.m_GameStatusData.SetBankerUser(1);
  v.m_GameStatusData.SetBankerViewChair(0);

  tagWeaveItem pung{};
  pung.wWeaveKind = 0x08;
  pung.cbCenterCard = 0x23;
  pung.cbPublicCard = 1;
  pung.wProvideUser = 0;
  for (BYTE& n : pung.cbCardNum) n = 1;
  const BYTE pungTiles[3] = {0x23, 0x23, 0x23};
  v.AddUserWeave(0, pung, pungTiles, 3, -1);
  tagWeaveItem run = pung;
  run.wWeaveKind = 0x01;
  run.cbCenterCard = 0x15;
  const BYTE runTiles[3] = {0x15, 0x16, 0x17};
  v.AddUserWeave(1, run, runTiles, 3, -1);

  const BYTE topDiscards[7] = {0x31, 0x09, 0x22, 0x37, 0x14, 0x01, 0x28};
  const BYTE myDiscards[6] = {0x35, 0x19, 0x02, 0x33, 0x26, 0x11};
  v.SetUserOutCard(0, topDiscards, 7);
  v.SetUserOutCard(1, myDiscards, 6);
  v.SetUserWallCard(0, 6, 4, 0, 0, 38);
  v.SetUserWallCard(1, 0, 9, 0, 0, 38);
  v.SetUserHandCard(0, false, false);
  const BYTE hand[10] = {0x02, 0x03, 0x04, 0x12, 0x12, 0x18, 0x24, 0x25, 0x29, 0x34};
  v.SetHandCardData(hand, 10, 0x26);

  // The opponent's discard waiting to be settled, and the own turn.
  v.m_GameStatusData.SetOutCardUser(1);
  v.m_GameStatusData.SetOutCardViewChair(0);
  v.m_GameStatusData.SetOutCardData(0x18);
  v.ShowFenZhangTip();
  Dlg().SetGameTimer(0, kTurnTimer, 12);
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
