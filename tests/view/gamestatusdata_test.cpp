// The game status record: the pending discard and the marker are two pairs;
// recording a discard places the marker, clearing it does not; the cell score
// survives resets.
#include "view/gamestatusdata.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the getters must return after a step: first the pending discard's tile and view chair, then
// the marker's. Tile 0 and chair 0xFFFF stand for none.
struct Marker {
  BYTE cbOutCard;
  WORD wOutViewChair;
  BYTE cbShowCard;
  WORD wShowViewChair;
};

// One step on the record; its text is printed when a check fails, to tell which step went wrong.
struct MarkerCase {
  const char* step;
  std::function<void(CGameStatusData&)> apply;
  Marker after;
};

TEST(GameStatusDataTest, ThePendingDiscardPlacesTheMarkerAndClearingItLeavesTheMarker) {
  const MarkerCase cases[] = {
      {"a fresh record", [](CGameStatusData&) {}, {0, 0xFFFF, 0, 0xFFFF}},
      {"discard 0x15 at view chair 0",
       [](CGameStatusData& d) {
         d.SetOutCardViewChair(0);
         d.SetOutCardData(0x15);
       },
       {0x15, 0, 0x15, 0}},
      {"the pending discard cleared (tile 0, view chair 0xFFFF)",
       [](CGameStatusData& d) {
         // Only the pending pair empties; the marker stays on 0x15 at chair 0 from the step
         // before.
         d.SetOutCardViewChair(0xFFFF);
         d.SetOutCardData(0);
       },
       {0, 0xFFFF, 0x15, 0}},
      {"a discard of tile 0 at view chair 1 moves only the marker's chair",
       [](CGameStatusData& d) {
         // Tile 0 does not overwrite the marker's 0x15, while the valid chair 1 replaces its 0.
         d.SetOutCardViewChair(1);
         d.SetOutCardData(0);
       },
       {0, 1, 0x15, 1}},
      {"a discard 0x31 with view chair 0xFFFF changes only the marker's tile",
       [](CGameStatusData& d) {
         // The reverse case: 0x31 replaces the marker's tile, and 0xFFFF leaves its chair at the 1
         // set one step earlier.
         d.SetOutCardViewChair(0xFFFF);
         d.SetOutCardData(0x31);
       },
       {0x31, 0xFFFF, 0x31, 1}},
      {"the marker cleared by its own setters",
       [](CGameStatusData& d) {
         // These setters do not reach back: the pending pair keeps 0x31 and 0xFFFF.
         d.SetShowCardViewChair(0xFFFF);
         d.SetShowCardData(0);
       },
       {0x31, 0xFFFF, 0, 0xFFFF}},
  };
  // One record lives through all the steps, so each expectation builds on those before it; moving
  // or removing a case changes what the later ones must hold.
  CGameStatusData data;
  for (const MarkerCase& c : cases) {
    c.apply(data);
    EXPECT_EQ(data.GetOutCardData(), c.after.cbOutCard) << c.step;
    EXPECT_EQ(data.GetOutCardViewChair(), c.after.wOutViewChair) << c.step;
    EXPECT_EQ(data.GetShowCardData(), c.after.cbShowCard) << c.step;
    EXPECT_EQ(data.GetShowCardViewChair(), c.after.wShowViewChair) << c.step;
  }
}

TEST(GameStatusDataTest, ResetEmptiesEveryFieldButTheCellScore) {
  CGameStatusData data;
  EXPECT_EQ(data.GetCellScore(), 0);
  // The one value that must outlive the reset, set to differ from the 0 of a fresh record.
  data.SetCellScore(500);
  data.SetBankerUser(1);
  data.SetBankerViewChair(0);
  data.SetCurrentUser(0);
  data.SetCurrentViewChair(1);
  data.SetOutCardUser(1);
  data.SetOutCardViewChair(0);
  // With the chair set just above, this also places the marker, so the reset has a marker to
  // clear.
  data.SetOutCardData(0x22);
  data.SetLeftCardCount(109);
  data.SetDealViewChair(1);
  data.SetFenZhang(1);
  data.SetDice(3, 6);
  data.SetDealStack1(18);
  data.SetDealStack2(19);
  data.SetDealWall1(1);
  data.SetDealWall2(0);
  data.SetDealStep(5);
  data.SetDealCount(24);

  data.ResetData();

  EXPECT_EQ(data.GetCellScore(), 500);
  // Users and view chairs empty to 0xFFFF because 0 is a real chair.
  EXPECT_EQ(data.GetBankerUser(), 0xFFFF);
  EXPECT_EQ(data.GetBankerViewChair(), 0xFFFF);
  EXPECT_EQ(data.GetCurrentUser(), 0xFFFF);
  EXPECT_EQ(data.GetOutCardUser(), 0xFFFF);
  EXPECT_EQ(data.GetOutCardViewChair(), 0xFFFF);
  EXPECT_EQ(data.GetOutCardData(), 0);
  // Unlike clearing the pending discard, a reset takes the marker away too.
  EXPECT_EQ(data.GetShowCardData(), 0);
  EXPECT_EQ(data.GetShowCardViewChair(), 0xFFFF);
  EXPECT_EQ(data.GetLeftCardCount(), 0);
  // The exception among the chairs: this one goes back to 0, not to 0xFFFF.
  EXPECT_EQ(data.GetDealViewChair(), 0u);
  EXPECT_EQ(data.GetFenZhang(), 0);
  EXPECT_EQ(data.GetDice1(), 0);
  EXPECT_EQ(data.GetDice2(), 0);
  EXPECT_EQ(data.GetBaoPaiDice(), 0);
  EXPECT_EQ(data.GetDealStack1(), 0);
  EXPECT_EQ(data.GetDealStack2(), 0);
  EXPECT_EQ(data.GetDealWall1(), 0);
  EXPECT_EQ(data.GetDealWall2(), 0);
  EXPECT_EQ(data.GetDealStep(), 0);
  EXPECT_EQ(data.GetDealCount(), 0);
}

}  // namespace
