// The per-player tile area: seats, standing tiles, melds and their slots,
// special kongs, the triplet replaced by its kong, reset, and the drawing
// order of its widgets.
#include "widgets/playerdata.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"

namespace {

const BYTE kTriplet5[3] = {0x05, 0x05, 0x05};
const BYTE kKong5[4] = {0x05, 0x05, 0x05, 0x05};
const BYTE kRun[3] = {0x11, 0x12, 0x13};
const BYTE kOnes[3] = {0x01, 0x11, 0x21};

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestImageRes();
    top.SetViewPosition(0, 0, 3);
    bottom.SetViewPosition(1, 1, 1);
  }
  // Which widget kinds a draw of the area made, in order, one letter each
  // time the kind changes: H standing backs, R open row, M melds, W wall,
  // D discards.
  static std::string Order(CPlayerData& area) {
    const CGameImageRes& res = TestImageRes();
    RecordingGraphics g;
    area.Draw(&g);
    std::string out;
    for (const TileDraw& d : TileDraws(g)) {
      char kind = '?';
      if (d.image == res.m_pImageUpHandCard) kind = 'H';
      if (d.image == res.m_pImageUpSpecialCard || d.image == res.m_pImageMySpecialCard) kind = 'M';
      if (d.image == res.m_pImageMyBack || d.image == res.m_pImageUpBack) kind = 'W';
      if (d.image == res.m_pImageOutCardTop || d.image == res.m_pImageOutCardBottom) kind = 'D';
      if (d.kind == DrawCall::kImageQuad) continue;  // faces go with their bodies
      if (out.empty() || out.back() != kind) out.push_back(kind);
    }
    return out;
  }

  CPlayerData top;
  CPlayerData bottom;
};

TEST_F(PlayerDataTest, SeatPoints) {
  EXPECT_EQ(top.m_ptUserInfo, CPoint(425, 80));
  EXPECT_EQ(top.m_ptOutCard, CPoint(602, 218));
  EXPECT_EQ(top.m_ptTrustee, CPoint(500, 173));
  EXPECT_EQ(top.m_ptUserStatus, CPoint(720, 90));
  EXPECT_EQ(top.m_ptReady, CPoint(615, 165));
  EXPECT_EQ(top.m_ptAction, CPoint(530, 150));
  EXPECT_EQ(bottom.m_ptUserInfo, CPoint(50, 670));
  EXPECT_EQ(bottom.m_ptOutCard, CPoint(602, 362));
  EXPECT_EQ(bottom.m_ptTrustee, CPoint(530, 450));
  EXPECT_EQ(bottom.m_ptUserStatus, CPoint(600, 650));
  EXPECT_EQ(bottom.m_ptReady, CPoint(615, 450));
  EXPECT_EQ(bottom.m_ptAction, CPoint(530, 350));
  EXPECT_EQ(top.GetChairID(), 0);
  bottom.SetViewPosition(1, 5, 1);
  EXPECT_EQ(bottom.GetChairID(), 5);

  CPlayerData other;
  EXPECT_EQ(other.GetChairID(), -1);
  other.SetViewPosition(2, 3, 3);
  EXPECT_EQ(other.GetChairID(), 3);
  EXPECT_EQ(other.m_ptUserInfo, CPoint(0, 0));
}

// The widget anchors of each seat, seen through what the widgets draw.
TEST_F(PlayerDataTest, WidgetAnchorsPerSeat) {
  const CGameImageRes& res = TestImageRes();
  top.SetUserHandCard(true, false);
  top.AddOutCard(0x01);
  top.m_WallCard.SetCardData(0, 0, 0, 0, 38);
  const BYTE row[1] = {0x09};
  top.SetTableCardData(row, 1, false);
  RecordingGraphics g;
  top.Draw(&g);
  EXPECT_FLOAT_EQ(TileDrawsOf(g, res.m_pImageUpHandCard)[0].x, 415 - 50);  // the drawn tile
  EXPECT_FLOAT_EQ(TileDrawsOf(g, res.m_pImageUpHandCard)[1].x, 415);
  EXPECT_FLOAT_EQ(TileDrawsOf(g, res.m_pImageUpHandCard)[1].y, 145);
  EXPECT_FLOAT_EQ(TileDrawsOf(g, res.m_pImageUpSpecialCard)[0].x, 400);
  EXPECT_FLOAT_EQ(TileDrawsOf(g, res.m_pImageOutCardTop)[0].x, 607 + 234 + 9);
  EXPECT_FLOAT_EQ(TileDrawsOf(g, res.m_pImageUpBack)[0].x, 323 - 50);

  bottom.SetUserHandCard(true, false);
  bottom.AddOutCard(0x01);
  bottom.m_WallCard.SetCardData(0, 0, 0, 0, 38);
  bottom.SetTableCardData(row, 1, false);
  RecordingGraphics b;
  bottom.Draw(&b);
  EXPECT_TRUE(TileDrawsOf(b, res.m_pImageUpHandCard).empty());  // the own hand draws the bottom seat's tiles
  EXPECT_FLOAT_EQ(TileDrawsOf(b, res.m_pImageAnGangQian)[0].x, 600 - 30);
  EXPECT_FLOAT_EQ(TileDrawsOf(b, res.m_pImageOutCardBottom)[0].x, 485 - 210 + 9);
  EXPECT_FLOAT_EQ(TileDrawsOf(b, res.m_pImageMyBack)[0].x, 275 - 175);
}

TEST_F(PlayerDataTest, StandingTilesLessThreePerMeld) {
  const struct {
    int melds;
    bool current, empty;
    size_t backs;
  } cases[] = {{0, false, false, 13}, {2, false, false, 7}, {2, true, false, 8},
               {2, true, true, 1},    {4, false, false, 1}, {5, false, false, 0}};
  for (const auto& c : cases) {
    CPlayerData area;
    area.SetViewPosition(0, 0, 3);
    for (int i = 0; i < c.melds; ++i) area.AddWeaveItem(kRun, 3, MeldRecord(0x01, 0x11, 1), -1);
    area.SetUserHandCard(c.current, c.empty);
    RecordingGraphics g;
    area.m_UpHandCard.Draw(&g);
    EXPECT_EQ(TileDraws(g).size(), c.backs) << c.melds << " melds";
  }
}

TEST_F(PlayerDataTest, MeldSlotsAndAnchors) {
  const tagWeaveItem run = MeldRecord(0x01, 0x11, 1);
  for (int i = 0; i < 4; ++i) bottom.AddWeaveItem(kRun, 3, run, -1);
  for (int i = 0; i < 4; ++i) top.AddWeaveItem(kRun, 3, run, -1);
  const CPoint bottomAnchors[4] = {{125, 540}, {318, 540}, {518, 540}, {710, 540}};
  const CPoint topAnchors[4] = {{795, 150}, {685, 150}, {576, 150}, {466, 150}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bottom.GetWeaveCards()[i].GetWeaveIndex(), i);
    EXPECT_EQ(top.GetWeaveCards()[i].GetWeaveIndex(), i);
    // Slot 0 and 1 near melds start 10 to the right of the anchor; far melds at it.
    RecordingGraphics g;
    bottom.GetWeaveCards()[i].Draw(&g);
    EXPECT_FLOAT_EQ(TileDraws(g)[0].x, bottomAnchors[i].x + (i <= 1 ? 10 : 120)) << i;
    EXPECT_FLOAT_EQ(TileDraws(g)[0].y, bottomAnchors[i].y);
    RecordingGraphics f;
    top.GetWeaveCards()[i].Draw(&f);
    EXPECT_FLOAT_EQ(TileDraws(f)[0].x, topAnchors[i].x + (i <= 1 ? 66 : 0)) << i;
    EXPECT_FLOAT_EQ(TileDraws(f)[0].y, topAnchors[i].y);
  }
  // The next free slot of a bottom area holding two melds is slot 2 at (518, 540).
  CPlayerData area;
  area.SetViewPosition(1, 1, 1);
  area.AddWeaveItem(kRun, 3, run, -1);
  area.AddWeaveItem(kRun, 3, run, -1);
  area.AddWeaveItem(kRun, 3, run, -1);
  RecordingGraphics g;
  area.GetWeaveCards()[2].Draw(&g);
  EXPECT_FLOAT_EQ(TileDraws(g)[0].x, 518 + 120);  // slot 2 draws position 2 first
  // A slot outside 0 to 3 keeps the anchor at (0, 0) and draws nothing.
  area.AddWeaveItem(kRun, 3, run, 6);
  RecordingGraphics none;
  area.GetWeaveCards()[3].Draw(&none);
  EXPECT_TRUE(none.calls.empty());
}

TEST_F(PlayerDataTest, MeldRecordFaceAndTiles) {
  bottom.AddWeaveItem(kKong5, 4, MeldRecord(0x10, 0x05, 0, 1, 1, 1, 1), -1);
  const CWeaveCard& kong = bottom.GetWeaveCards()[0];
  EXPECT_EQ(kong.m_WeaveItem.wWeaveKind, 0x10);
  EXPECT_EQ(kong.GetCardData(0), 0);  // concealed: face down
  EXPECT_EQ(kong.GetCardData(3), 0x05);
  bottom.ShowAllWeaves();
  EXPECT_EQ(bottom.GetWeaveCards()[0].GetCardData(0), 0x05);

  // Seven tiles are refused by the meld, which is kept without tiles but with its record.
  const BYTE seven[7] = {1, 1, 1, 1, 1, 1, 1};
  bottom.AddWeaveItem(seven, 7, MeldRecord(0x80, 0x01, 1), -1);
  ASSERT_EQ(bottom.GetWeaveCards().size(), 2u);
  EXPECT_EQ(bottom.GetWeaveCards()[1].m_WeaveItem.wWeaveKind, 0x80);
  RecordingGraphics g;
  bottom.GetWeaveCards()[1].Draw(&g);
  EXPECT_TRUE(g.calls.empty());
}

// The opponent's concealed kong known only as four backs stays face down when
// the melds are turned up at the end of a hand; her other melds turn up.
TEST_F(PlayerDataTest, AKongWithoutItsTilesStaysFaceDown) {
  const CGameImageRes& res = TestImageRes();
  const BYTE unknown[4] = {0, 0, 0, 0};
  top.AddWeaveItem(kKong5, 4, MeldRecord(0x10, 0x05, 0), -1);
  top.AddWeaveItem(unknown, 4, MeldRecord(0x10, 0x00, 0), -1);
  top.ShowAllWeaves();
  EXPECT_EQ(top.GetWeaveCards()[0].GetCardData(0), 0x05);
  RecordingGraphics known, hidden;
  top.GetWeaveCards()[0].Draw(&known);
  top.GetWeaveCards()[1].Draw(&hidden);
  EXPECT_TRUE(TileDrawsOf(known, res.m_pImageAnGangHou).empty());
  EXPECT_EQ(TileDrawsOf(hidden, res.m_pImageAnGangHou).size(), 4u) << "four backs";
  EXPECT_TRUE(TileDrawsOf(hidden, res.m_pImageUpSpecialCard).empty());
}

// A triplet replaced by its kong keeps its slot on the screen.
TEST_F(PlayerDataTest, TripletReplacedByItsKongInItsSlot) {
  bottom.AddWeaveItem(kRun, 3, MeldRecord(0x01, 0x11, 1), -1);
  bottom.AddWeaveItem(kTriplet5, 3, MeldRecord(0x08, 0x05, 1), -1);
  bottom.AddWeaveItem(kRun, 3, MeldRecord(0x01, 0x11, 1), -1);
  EXPECT_EQ(bottom.RemovePengWeave(0x06), -1);
  EXPECT_EQ(bottom.RemovePengWeave(0x05), 1);
  EXPECT_EQ(bottom.GetWeaveCards().size(), 2u);
  EXPECT_EQ(bottom.RemovePengWeave(0x05), -1);
  bottom.AddWeaveItem(kKong5, 4, MeldRecord(0x10, 0x05, 1), 1);
  const CWeaveCard& kong = bottom.GetWeaveCards().back();
  EXPECT_EQ(kong.GetWeaveIndex(), 1);
  RecordingGraphics g;
  CWeaveCard copy = kong;
  copy.Draw(&g);
  EXPECT_FLOAT_EQ(TileDraws(g)[0].x, 318 + 10);
  EXPECT_FLOAT_EQ(TileDraws(g)[0].y, 540);
}

TEST_F(PlayerDataTest, SpecialKongCounts) {
  bottom.AddWeaveItem(kOnes, 3, MeldRecord(0x80, 0x01, 1), -1);
  const struct {
    WORD kind;
    BYTE index;
    bool result;
  } cases[] = {{0x80, 9, true},   {0x80, 9, true},   {0x80, 0, true},   {0x80, 1, false},
               {0x400, 0, false}, {0x100, 8, false}, {0x200, 27, false}};
  for (const auto& c : cases)
    EXPECT_EQ(bottom.AddSpecialWeaveCard(c.kind, c.index), c.result) << c.kind << " " << int(c.index);
  const tagWeaveItem& record = bottom.GetWeaveCards()[0].m_WeaveItem;
  EXPECT_EQ(record.cbCardNum[0], 2);
  EXPECT_EQ(record.cbCardNum[1], 3);
  EXPECT_EQ(record.cbCardNum[2], 1);
  // The meld writes the grown counts beside the 1 of characters and the 1 of bamboo.
  RecordingGraphics g;
  bottom.GetWeaveCards()[0].Draw(&g);
  const std::vector<DrawCall> texts = g.Of(DrawCall::kFontString);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "2");
  EXPECT_EQ(texts[0].x1, 125 + 10 + 50);
  EXPECT_EQ(texts[1].text, "3");
  EXPECT_EQ(texts[1].x1, 125 + 70 + 50);

  // The three 9s and the three dragons count their own tiles.
  const BYTE nines[3] = {0x09, 0x19, 0x29};
  const BYTE dragons[3] = {0x35, 0x36, 0x37};
  top.AddWeaveItem(nines, 3, MeldRecord(0x100, 0x09, 1), -1);
  top.AddWeaveItem(dragons, 3, MeldRecord(0x400, 0x35, 1), -1);
  EXPECT_TRUE(top.AddSpecialWeaveCard(0x100, 26));
  EXPECT_TRUE(top.AddSpecialWeaveCard(0x400, 32));
  EXPECT_FALSE(top.AddSpecialWeaveCard(0x400, 30));
  EXPECT_EQ(top.GetWeaveCards()[0].m_WeaveItem.cbCardNum[2], 2);
  EXPECT_EQ(top.GetWeaveCards()[1].m_WeaveItem.cbCardNum[1], 2);

  // The four winds count each of their four tiles, the north wind too.
  const BYTE winds[4] = {0x31, 0x32, 0x33, 0x34};
  top.AddWeaveItem(winds, 4, MeldRecord(0x200, 0x31, 1), -1);
  EXPECT_TRUE(top.AddSpecialWeaveCard(0x200, 30));
  EXPECT_TRUE(top.AddSpecialWeaveCard(0x200, 27));
  EXPECT_FALSE(top.AddSpecialWeaveCard(0x200, 31));
  EXPECT_EQ(top.GetWeaveCards().size(), 3u);
  EXPECT_EQ(top.GetWeaveCards()[2].m_WeaveItem.cbCardNum[3], 2);
  EXPECT_EQ(top.GetWeaveCards()[2].m_WeaveItem.cbCardNum[0], 2);
}

// The top area draws its melds under its wall and discards, the bottom area
// over them.
TEST_F(PlayerDataTest, DrawingOrderPerSeat) {
  for (CPlayerData* area : {&top, &bottom}) {
    area->SetUserHandCard(false, false);
    area->AddWeaveItem(kRun, 3, MeldRecord(0x01, 0x11, 1), -1);
    area->AddOutCard(0x01);
    area->m_WallCard.SetCardData(0, 0, 0, 0, 38);
  }
  EXPECT_EQ(Order(top), "HMWD");
  EXPECT_EQ(Order(bottom), "DWM");
}

TEST_F(PlayerDataTest, ResetKeepsTheSeatAndTheDealMarks) {
  bottom.m_bListen = true;
  bottom.m_bTrustee = true;
  bottom.m_dwUserValue = 7;
  bottom.SetSendCard(0x21);
  bottom.AddWeaveItem(kRun, 3, MeldRecord(0x01, 0x11, 1), -1);
  bottom.AddOutCard(0x01);
  const BYTE row[2] = {0x01, 0x02};
  bottom.SetTableCardData(row, 2, true);
  bottom.m_WallCard.SetCardData(0, 0, 0, 0, 38);
  bottom.m_WallCard.SetExtraStack(3);
  bottom.m_WallCard.SetGapStack(2);
  bottom.m_WallCard.SetDealMode(true);
  bottom.m_WallCard.SetStackTaken(1);

  bottom.ResetData();
  EXPECT_FALSE(bottom.IsListen());
  EXPECT_FALSE(bottom.IsTrustee());
  EXPECT_EQ(bottom.m_dwUserValue, 0u);
  EXPECT_EQ(bottom.GetSendCard(), 0);
  EXPECT_TRUE(bottom.GetWeaveCards().empty());
  EXPECT_EQ(bottom.m_WallCard.GetExtraStack(), 0);
  EXPECT_EQ(bottom.GetChairID(), 1);
  EXPECT_EQ(bottom.m_ptUserInfo, CPoint(50, 670));
  RecordingGraphics g;
  bottom.Draw(&g);
  EXPECT_TRUE(g.calls.empty());
  // The wall's deal mode and marks stay: a whole wall misses stack 1 while in deal mode.
  bottom.m_WallCard.SetCardData(0, 0, 0, 0, 38);
  RecordingGraphics wall;
  bottom.m_WallCard.Draw(&wall);
  EXPECT_EQ(TileDraws(wall).size(), 36u);
}

TEST_F(PlayerDataTest, SampleContent) {
  EXPECT_TRUE(bottom.FillTestData());
  ASSERT_EQ(bottom.GetWeaveCards().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bottom.GetWeaveCards()[i].GetWeaveIndex(), i);
    EXPECT_EQ(bottom.GetWeaveCards()[i].m_WeaveItem.wWeaveKind, 0);  // no record
  }
  RecordingGraphics g;
  bottom.GetWeaveCards()[0].Draw(&g);
  EXPECT_FLOAT_EQ(TileDraws(g)[0].y, 535);
  EXPECT_EQ(g.Of(DrawCall::kFontString).size(), 0u);  // counts come from the record, which is zero
}

}  // namespace
