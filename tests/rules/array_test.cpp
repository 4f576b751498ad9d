// The growable array: growth steps, zeroed spare room, range checks.
#include "templates/array.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/mfc/afxexception.h"
#include "rules/gamelogic.h"
#include "tests/support/assertcapture.h"

namespace {

// With a 4-byte int the members take 10 bytes and the struct 12, so an Item has padding that
// byte-wise checks also see.
struct Item {
  int a;
  BYTE b[6];
};

// Exposes the block and capacity for the checks.
class ProbeArray : public CArrayTemplate<Item, Item&> {
 public:
  const Item* Block() const { return m_pData; }
  INT Capacity() const { return m_nMaxCount; }
  // Walks the bytes from the first unused slot to the end of the block. With no block both counts
  // are 0 and the loop never runs.
  bool SpareIsZero() const {
    const BYTE* p = reinterpret_cast<const BYTE*>(m_pData + m_nElementCount);
    for (size_t i = 0; i < sizeof(Item) * (m_nMaxCount - m_nElementCount); ++i) {
      if (p[i] != 0) return false;
    }
    return true;
  }
};

Item MakeItem(int a) {
  Item item;
  // Clears the padding too, so that a memcmp of two items is meaningful.
  std::memset(&item, 0, sizeof(item));
  item.a = a;
  std::memset(item.b, a & 0xFF, sizeof(item.b));
  return item;
}

class ArrayTest : public ::testing::Test, protected AssertCapture {};

TEST_F(ArrayTest, NewArrayIsEmpty) {
  ProbeArray array;
  EXPECT_EQ(array.GetCount(), 0);
  EXPECT_EQ(array.Capacity(), 0);
  EXPECT_EQ(array.Block(), nullptr);
}

TEST_F(ArrayTest, GrowthSteps) {
  ProbeArray array;
  Item first = MakeItem(7);
  EXPECT_EQ(array.Add(first), 0);
  EXPECT_EQ(array.Capacity(), 5);  // 1 needed + 4
  EXPECT_EQ(array.ElementAt(0).a, 7);
  EXPECT_TRUE(array.SpareIsZero());

  // A full array grows to the needed count plus a step of at least 4: the sixth item finds 5 slots
  // full and gets 6 + 4 = 10.
  const INT expected[] = {5, 5, 5, 5, 5, 10, 10, 10, 10, 10};
  ProbeArray grow;
  for (int i = 0; i < 10; ++i) {
    Item item = MakeItem(i);
    grow.Add(item);
    EXPECT_EQ(grow.Capacity(), expected[i]) << i;
  }
  for (int i = 10; i < 40; ++i) {
    Item item = MakeItem(i);
    grow.Add(item);
    // Capacity still climbs by fives: indexes 10 to 14 give 15, and 15 gives 20. At 40 items the
    // step becomes 40 / 8 = 5.
    EXPECT_EQ(grow.Capacity(), (i / 5 + 1) * 5) << i;
  }
  Item item = MakeItem(40);
  EXPECT_EQ(grow.Add(item), 40);
  EXPECT_EQ(grow.Capacity(), 46);  // 41 + 40 / 8
  for (int i = 0; i < 41; ++i) EXPECT_EQ(grow[i].a, i);
  EXPECT_TRUE(grow.SpareIsZero());
}

TEST_F(ArrayTest, StepIsCappedAt1024) {
  ProbeArray array;
  array.SetSize(8192);
  EXPECT_EQ(array.Capacity(), 8192 + 4);  // grown from an empty array: step 4
  // 8197 is the first size past the capacity of 8196; the old count sets the step, 8192 / 8 =
  // 1024.
  array.SetSize(8197);
  EXPECT_EQ(array.Capacity(), 8197 + 1024);
}

TEST_F(ArrayTest, RemoveAllKeepsTheBlock) {
  ProbeArray array;
  for (int i = 0; i < 3; ++i) {
    Item item = MakeItem(i + 1);
    array.Add(item);
  }
  const Item* block = array.Block();
  array.RemoveAll();
  EXPECT_EQ(array.GetCount(), 0);
  // The count is 0, so this covers the whole block, the three old items included.
  EXPECT_TRUE(array.SpareIsZero());

  Item item = MakeItem(9);
  EXPECT_EQ(array.Add(item), 0);
  // The same address shows that the block was reused, not allocated again.
  EXPECT_EQ(array.Block(), block);
  EXPECT_EQ(array.Capacity(), 5);
  EXPECT_EQ(0, std::memcmp(&array.ElementAt(0), &item, sizeof(Item)));
  EXPECT_TRUE(array.SpareIsZero());
}

TEST_F(ArrayTest, ElementAccessIsRangeChecked) {
  ProbeArray array;
  for (int i = 0; i < 3; ++i) {
    Item item = MakeItem(i);
    array.Add(item);
  }
  EXPECT_EQ(array.ElementAt(2).a, 2);
  EXPECT_EQ(array[1].a, 1);
  // Index 3 equals the count but lies inside the capacity of 5, so the check must go by the count.
  for (INT bad : {-1, 3, 100}) {
    // The exception is thrown as a pointer, in the MFC manner, so the expected type is a pointer
    // too.
    EXPECT_THROW(array.ElementAt(bad), CInvalidArgException*) << bad;
    EXPECT_TRUE(TookAssertsFrom("array.h")) << bad;
    EXPECT_THROW(array[bad], CInvalidArgException*) << bad;
    EXPECT_TRUE(TookAssertsFrom("array.h")) << bad;
  }
  EXPECT_EQ(array.GetCount(), 3);

  ProbeArray empty;
  EXPECT_THROW(empty.ElementAt(0), CInvalidArgException*);
  EXPECT_TRUE(TookAssertsFrom("array.h"));
}

TEST_F(ArrayTest, NegativeSizeOrIndexThrowsAndChangesNothing) {
  ProbeArray array;
  Item item = MakeItem(5);
  array.Add(item);
  EXPECT_THROW(array.SetSize(-1), CInvalidArgException*);
  EXPECT_TRUE(TookAssertsFrom("array.h"));
  EXPECT_THROW(array.SetAtGrow(-1, item), CInvalidArgException*);
  EXPECT_TRUE(TookAssertsFrom("array.h"));
  // Both refusals must come before any change: still one item, in the 1 + 4 slots of the first
  // growth.
  EXPECT_EQ(array.GetCount(), 1);
  EXPECT_EQ(array.Capacity(), 5);
  EXPECT_EQ(array[0].a, 5);
}

TEST_F(ArrayTest, ShrinkingZeroesWhatItDrops) {
  ProbeArray array;
  for (int i = 0; i < 8; ++i) {
    Item item = MakeItem(i + 1);
    array.Add(item);
  }
  array.SetSize(3);
  EXPECT_EQ(array.GetCount(), 3);
  // Shrinking keeps the block: the eight items had grown it to 6 + 4 = 10.
  EXPECT_EQ(array.Capacity(), 10);
  EXPECT_TRUE(array.SpareIsZero());
  EXPECT_EQ(array[2].a, 3);
  // Growing again shows the dropped elements as zero.
  array.SetSize(5);
  // Slots 3 and 4 held 4 and 5 before the shrink, and the block was not replaced, so a zero here
  // proves they were cleared.
  EXPECT_EQ(array[3].a, 0);
  EXPECT_EQ(array[4].b[0], 0);
}

TEST_F(ArrayTest, StoringBeyondTheCountGrowsWithZeros) {
  ProbeArray array;
  Item item = MakeItem(3);
  // Index 6 in an empty array makes the count 7; the six slots before it were never stored and
  // must read as zero.
  array.SetAtGrow(6, item);
  EXPECT_EQ(array.GetCount(), 7);
  EXPECT_GE(array.Capacity(), 7);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(array[i].a, 0);
  EXPECT_EQ(array[6].a, 3);
  EXPECT_TRUE(array.SpareIsZero());
}

// Uses the rules' own element type, to show that a byte member and an entry of a WORD array both
// survive being stored.
TEST_F(ArrayTest, HoldsDecompositions) {
  CAnalyseItemArray items;
  tagAnalyseItem item;
  std::memset(&item, 0, sizeof(item));
  item.cbPairCard = 0x25;
  item.wWeaveKind[3] = ACT_PENG;
  EXPECT_EQ(items.Add(item), 0);
  EXPECT_EQ(items.ElementAt(0).cbPairCard, 0x25);
  EXPECT_EQ(items.ElementAt(0).wWeaveKind[3], ACT_PENG);
}

}  // namespace
