// Whole tile areas drawn by the software renderer from the generated assets,
// compared pixel for pixel with golden pictures. VARN_UPDATE_GOLDEN=1
// rewrites them, and with them the picture of the table in docs/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "tests/support/assetimageres.h"
#include "tests/support/golden.h"
#include "tests/support/screen.h"
#include "tests/widgets/tilepictures.h"
#include "widgets/gameimageres.h"
#include "widgets/playerdata.h"
#include "widgets/selfcard.h"

namespace {

// Discards 0 to n - 1 walking through the tile kinds.
void Discard(CPlayerData& area, int n, int first) {
  for (int i = 0; i < n; ++i) {
    const int index = (first + i * 5) % 34;
    area.AddOutCard(static_cast<BYTE>(((index / 9) << 4) + index % 9 + 1));
  }
}

// The opponent at the end of a hand: three melds turned face up, the rest of
// the hand laid open with the winning tile apart, discards, a wall eaten from
// both ends.
void FillTop(CPlayerData& top, bool bHandLaidOpen) {
  top.SetViewPosition(0, 0, 3);
  const BYTE pung[3] = {0x23, 0x23, 0x23};
  const BYTE kong[4] = {0x31, 0x31, 0x31, 0x31};
  const BYTE ones[3] = {0x01, 0x11, 0x21};
  top.AddWeaveItem(pung, 3, MeldRecord(0x08, 0x23, 1), -1);
  top.AddWeaveItem(kong, 4, MeldRecord(0x10, 0x31, 0), -1);
  top.AddWeaveItem(ones, 3, MeldRecord(0x80, 0x01, 1, 1, 2, 1), -1);
  Discard(top, 16, 3);
  top.m_WallCard.SetCardData(5, 12, 0, 0, 38);
  if (bHandLaidOpen) {
    const BYTE rest[5] = {0x15, 0x16, 0x17, 0x29, 0x29};
    top.SetUserHandCard(false, true);
    top.SetTableCardData(rest, 5, true);
    top.ShowAllWeaves();
  } else {
    top.SetUserHandCard(true, false);
  }
}

// The local player in play: melds of every look, discards and a wall split
// after the deal.
void FillBottom(CPlayerData& bottom, int nMelds) {
  bottom.SetViewPosition(1, 1, 1);
  const BYTE run[3] = {0x12, 0x13, 0x14};
  const BYTE kong[4] = {0x27, 0x27, 0x27, 0x27};
  const BYTE dragons[3] = {0x35, 0x36, 0x37};
  const BYTE nines[4] = {0x09, 0x09, 0x09, 0x09};
  bottom.AddWeaveItem(run, 3, MeldRecord(0x01, 0x12, 1), -1);
  bottom.AddWeaveItem(kong, 4, MeldRecord(0x10, 0x27, 0), -1);
  if (nMelds > 2) bottom.AddWeaveItem(dragons, 3, MeldRecord(0x400, 0x35, 1, 1, 1, 3), -1);
  if (nMelds > 3) bottom.AddWeaveItem(nines, 4, MeldRecord(0x10, 0x09, 1), -1);
  Discard(bottom, 22, 0);
  bottom.m_WallCard.SetExtraStack(3);
  bottom.m_WallCard.SetCardData(0, 2, 27, 0, 38);
}

class TileAreaGoldenTest : public ScreenTest {
 protected:
  TileAreaGoldenTest() : ScreenTest(1280, 720) {}

  void SetUp() override {
    ScreenTest::SetUp();
    SetAppGameImageRes(&AssetImageRes());
    mHge->Gfx_Clear(0xFF000000);
    graphics._beginDraw();
  }

  // Ends the frame and compares it with the golden picture of that name.
  void ExpectGolden(const std::string& name, const char* docsCopy = nullptr) {
    graphics._endDraw();
    const std::string shot = "widgets_" + name;
    mHge->Gfx_EndScene();
    ASSERT_TRUE(mHge->System_Snapshot(shot.c_str()));
    mHge->Gfx_BeginScene();
    Pixels actual = ReadPicture(shot);
    ASSERT_EQ(actual.width, 1280);
    EXPECT_GOLDEN(actual, std::string(VARN_WIDGETS_GOLDEN_DIR) + "/" + name,
                  docsCopy != nullptr ? std::string(docsCopy) : std::string());
  }

  VarnHgeGraphics graphics;
};

TEST_F(TileAreaGoldenTest, TopSeatAtTheEndOfAHand) {
  CPlayerData top;
  FillTop(top, true);
  top.Draw(&graphics);
  ExpectGolden("area_top.png");
}

TEST_F(TileAreaGoldenTest, BottomSeatInPlay) {
  CPlayerData bottom;
  FillBottom(bottom, 4);
  bottom.Draw(&graphics);
  ExpectGolden("area_bottom.png");
}

// Four-winds kongs with a North added, on both seats and in the slots of
// both layouts of the near row: the count stands beside the North on top.
TEST_F(TileAreaGoldenTest, AddedNorthCountsOfBothSeats) {
  CPlayerData top;
  top.SetViewPosition(0, 0, 3);
  CPlayerData bottom;
  bottom.SetViewPosition(1, 1, 1);
  const BYTE pung[3] = {0x23, 0x23, 0x23};
  const BYTE winds[4] = {0x31, 0x32, 0x33, 0x34};
  const BYTE run[3] = {0x12, 0x13, 0x14};
  top.AddWeaveItem(pung, 3, MeldRecord(0x08, 0x23, 1), -1);
  top.AddWeaveItem(winds, 4, MeldRecord(0x200, 0x31, 1, 1, 1, 1, 2), -1);
  bottom.AddWeaveItem(run, 3, MeldRecord(0x01, 0x12, 1), -1);
  bottom.AddWeaveItem(winds, 4, MeldRecord(0x200, 0x31, 1, 1, 1, 1, 2), -1);
  bottom.AddWeaveItem(pung, 3, MeldRecord(0x08, 0x23, 1), -1);
  bottom.AddWeaveItem(winds, 4, MeldRecord(0x200, 0x31, 1, 1, 1, 1, 3), -1);
  top.Draw(&graphics);
  bottom.Draw(&graphics);
  ExpectGolden("area_wind_kongs.png");
}

// Both areas and the own hand on the table, as the view draws them.
TEST_F(TileAreaGoldenTest, BothSeatsOnTheTable) {
  VarnHgeImage background("vask/Image/changjing.jpg", false);
  graphics.drawImage(&background, 0, 0);
  CPlayerData top;
  CPlayerData bottom;
  FillTop(top, false);
  FillBottom(bottom, 2);
  top.Draw(&graphics);
  bottom.Draw(&graphics);

  CSelfCard hand;
  hand.SetAnchorPos(615, 595, 1, 2);
  const BYTE tiles[7] = {0x02, 0x03, 0x04, 0x18, 0x18, 0x26, 0x34};
  hand.SetCardData(tiles, 7, 0x26);
  hand.MarkCard(0x34);
  hand.SetEnabled(true);
  hand.SetShowFace(true);
  bool repaint = false;
  hand.OnMouseMove(CPoint(184 + 10 + 61 * 9, 506 + 50), repaint);  // over the fourth tile
  hand.Draw(&graphics);
  ExpectGolden("table.png", VARN_WIDGETS_DOCS_PICTURE);
}

}  // namespace
