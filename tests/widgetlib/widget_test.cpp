/*
 * Fixes the behaviour and memory layout of the guichan widget base. The first group of tests
 * covers offsets, virtual dispatch, the class-wide scale and hit testing through small widgets
 * that expose protected state. The second group reads virtual table slots and member addresses, so
 * adding, removing or reordering a virtual operation or a member in the base can fail here though
 * behaviour is unchanged. The behaviour tests use the fixture that restores the scale, because
 * setScale changes it for every widget.
 */
#include <cstdint>
#include <cstring>
#include <guichan/widgets/container.hpp>
#include <vector>

#include "tests/widgetlib/scale_guard.h"

namespace {

// A plain widget that lets the tests see its protected members.
class Probe : public gcn::Widget {
 public:
  void draw(gcn::Graphics*) override {}
  bool PositionSet() const { return mPositionSet; }
};

// A container whose children area starts at a chosen offset.
class OffsetContainer : public gcn::Container {
 public:
  OffsetContainer(int ax, int ay) : mAreaX(ax), mAreaY(ay) {}
  // Only the origin is chosen; the size follows the container's current width and height.
  gcn::Rectangle getChildrenArea() override { return gcn::Rectangle(mAreaX, mAreaY, getWidth(), getHeight()); }

 private:
  int mAreaX, mAreaY;
};

// Overrides the three operations that became virtual.
class Overrider : public Probe {
 public:
  int sizeCalls = 0, positionCalls = 0;
  // Mutable because getDimension is const and still has to count its calls.
  mutable int dimensionCalls = 0;
  void setSize(int w, int h) override {
    ++sizeCalls;
    // The qualified call runs the base version directly; an unqualified one would call this
    // override again without end.
    Widget::setSize(w, h);
  }
  void setPosition(int x, int y) override {
    ++positionCalls;
    Widget::setPosition(x, y);
  }
  const gcn::Rectangle& getDimension() const override {
    ++dimensionCalls;
    return Widget::getDimension();
  }
};

using WidgetTest = ScaleGuard;

TEST_F(WidgetTest, NewWidgetHasDefaultFlags) {
  Probe w;
  EXPECT_EQ(w.getLayer(), 0);
  EXPECT_TRUE(w.isHitTestEnabled());
  EXPECT_TRUE(w.isClipEnabled());
  EXPECT_FALSE(w.PositionSet());
}

TEST_F(WidgetTest, OffsetsAreAddedWhenAPositionIsSet) {
  Probe w;
  w.setOffset(5, 7);
  EXPECT_EQ(w.getX(), 0) << "setOffset alone does not move the widget";
  EXPECT_EQ(w.getY(), 0);
  EXPECT_FALSE(w.PositionSet());

  w.setPosition(10, 10);
  // The offset is added to the value given: 10 + 5 = 15 across and 10 + 7 = 17 down.
  EXPECT_EQ(w.getX(), 15);
  EXPECT_EQ(w.getY(), 17);
  EXPECT_TRUE(w.PositionSet());

  // Reading and setting again moves by the offset once more.
  w.setX(w.getX());
  // Here 15 + 5 = 20. setX must leave y alone: y is still 17, so the setY below gives 17 + 7 = 24,
  // whereas a vertical offset added here as well would make it 31.
  EXPECT_EQ(w.getX(), 20);
  w.setY(w.getY());
  EXPECT_EQ(w.getY(), 24);

  // Sizes take no offset.
  w.setWidth(30);
  w.setHeight(40);
  EXPECT_EQ(w.getWidth(), 30);
  EXPECT_EQ(w.getHeight(), 40);
}

TEST_F(WidgetTest, SetXAndSetYMarkThePositionSet) {
  Probe a, b;
  a.setX(1);
  b.setY(1);
  EXPECT_TRUE(a.PositionSet());
  EXPECT_TRUE(b.PositionSet());
}

TEST_F(WidgetTest, PositionSizeAndDimensionDispatchVirtually) {
  Overrider o;
  // The calls go through a base reference, so the counters rise only if the operations are
  // virtual. Counts of exactly one also show that the base versions of setSize and setPosition do
  // not call getDimension virtually.
  gcn::Widget& w = o;
  w.setSize(3, 4);
  w.setPosition(1, 2);
  w.getDimension();
  EXPECT_EQ(o.sizeCalls, 1);
  EXPECT_EQ(o.positionCalls, 1);
  EXPECT_EQ(o.dimensionCalls, 1);
}

TEST_F(WidgetTest, OnlyTheHorizontalFactorTurnsTheScaleOn) {
  Probe w;
  w.setPosition(10, 20);
  // The horizontal factor stays 1, so the switch stays off and the vertical factor of 2 has no
  // effect on y.
  w.setScale(1.0f, 2.0f);
  EXPECT_FALSE(gcn::Widget::mScaleEnabled);
  int x, y;
  w.getAbsolutePosition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20) << "no vertical scaling while the switch is off";
}

TEST_F(WidgetTest, TheScaleSwitchNeverTurnsOff) {
  Probe w;
  w.setPosition(10, 20);
  w.setScale(2.0f, 2.0f);
  // Going back to factor 1 leaves the switch on, but positions come out unscaled all the same,
  // since they are multiplied by 1.
  w.setScale(1.0f, 1.0f);
  EXPECT_TRUE(gcn::Widget::mScaleEnabled);
  int x, y;
  w.getAbsolutePosition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

TEST_F(WidgetTest, NaNCountsAsNotOne) {
  Probe w;
  // NaN compares unequal to every number, 1 included, so it turns the scale on like any other
  // factor.
  w.setScale(std::numeric_limits<float>::quiet_NaN(), 1.0f);
  EXPECT_TRUE(gcn::Widget::mScaleEnabled);
}

TEST_F(WidgetTest, ScaledAbsolutePositions) {
  struct Case {
    float scale;
    int x, y;
    int expectX, expectY;
  } cases[] = {
      {2.0f, 10, 20, 20, 40},
      {1.5f, 3, 3, 4, 4},      // 4.5 truncated
      {1.5f, -3, -3, -4, -4},  // -4.5 truncated toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Probe w;
    w.setPosition(c.x, c.y);
    // The scale is shared by all widgets, so each case overwrites the factors left by the one
    // before it.
    w.setScale(c.scale, c.scale);
    int x, y;
    w.getAbsolutePosition(x, y);
    EXPECT_EQ(x, c.expectX);
    EXPECT_EQ(y, c.expectY);
  }
}

TEST_F(WidgetTest, ChildAddsItsScaledPositionAndTheUnscaledChildrenArea) {
  OffsetContainer parent(4, 24);
  parent.setSize(100, 100);
  parent.setPosition(10, 20);
  Probe child;
  child.setPosition(10, 20);
  parent.add(&child);

  int x, y;
  child.getAbsolutePosition(x, y);
  EXPECT_EQ(x, 10 + 10 + 4);
  EXPECT_EQ(y, 20 + 20 + 24);

  // Called on the child, yet the parent's position doubles too, because the factors are
  // class-wide. The area offset is added as it is: 20 + 20 + 4 = 44 across, where scaling it would
  // give 48.
  child.setScale(2.0f, 2.0f);
  child.getAbsolutePosition(x, y);
  EXPECT_EQ(x, 20 + 20 + 4);
  EXPECT_EQ(y, 40 + 40 + 24);
}

// The start edge is inside and the end edge outside: unscaled, the rectangle runs from 10 up to
// 30, so 29 hits and 30 misses. At factor 2 it runs from 20 up to 60, so 59 hits, 60 misses, and
// (10, 10) no longer counts.
TEST_F(WidgetTest, RectangleHitTest) {
  const gcn::Rectangle r(10, 10, 20, 20);
  struct Case {
    bool scaled;
    int x, y;
    bool inside;
  } cases[] = {
      {false, 10, 10, true},  {false, 29, 29, true}, {false, 9, 10, false}, {false, 30, 29, false},
      {false, 29, 30, false}, {true, 20, 20, true},  {true, 59, 59, true},  {true, 19, 20, false},
      {true, 60, 59, false},  {true, 10, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.scaled ? "scaled " : "plain ") << c.x << "," << c.y);
    gcn::Widget::mScaleEnabled = c.scaled;
    // The plain cases set the factors back to 1 as well, so the result does not depend on the
    // order of the table.
    gcn::Widget::mScaleX = gcn::Widget::mScaleY = c.scaled ? 2.0f : 1.0f;
    EXPECT_EQ(r.isPointInRect(c.x, c.y), c.inside);
  }
}

// The slot of a virtual operation in its class's table, read from a pointer to it: on this ABI a
// pointer to a virtual operation holds 1 + the slot's byte offset; -1 for anything else.
template <typename Pmf>
long Slot(Pmf pmf) {
  struct {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } rep;
  // If member pointers had another size, the copy below would read the wrong bytes, so the build
  // stops instead.
  static_assert(sizeof(pmf) == sizeof(rep), "a member pointer of two words");
  std::memcpy(&rep, &pmf, sizeof rep);
  // The low bit marks a virtual operation. With 8-byte pointers, a stored 17 means byte offset 16
  // and so slot 2.
  return (rep.ptr & 1) != 0 ? static_cast<long>((rep.ptr - 1) / sizeof(void*)) : -1;
}

// A class derived from the widget base that adds a virtual operation of its own.
class Appender : public Probe {
 public:
  // Probe adds no virtual operation of its own, so this one takes the first slot after the base's
  // last.
  virtual void Appended() {}
};

// Reaches the container's protected operations.
class ContainerSlots : public gcn::BasicContainer {
 public:
  // A protected member's address may be taken only through the derived class's name, hence
  // ContainerSlots and not BasicContainer.
  static long DrawChildren() { return Slot(&ContainerSlots::drawChildren); }
  static long DrawTopLayerChildren() { return Slot(&ContainerSlots::drawTopLayerChildren); }
  static long LogicChildren() { return Slot(&ContainerSlots::logicChildren); }
};

// The game-frame library's widgets share this table of virtual operations, slot for slot.
TEST(WidgetLayoutTest, VirtualOperationsSitInTheirSlots) {
#if !defined(__x86_64__) && !defined(__i386__)
  // Returns from the test at run time, before the slots are compared; the table below is still
  // compiled.
  GTEST_SKIP() << "member pointers read for the x86 ABI only";
#endif
  struct Case {
    const char* what;
    long before, after;
  } cases[] = {
      {"setSize directly after getParent", Slot(&gcn::Widget::getParent), Slot(&gcn::Widget::setSize)},
      {"setPosition after setSize", Slot(&gcn::Widget::setSize), Slot(&gcn::Widget::setPosition)},
      {"getDimension after setPosition", Slot(&gcn::Widget::setPosition), Slot(&gcn::Widget::getDimension)},
      {"guichan's next one after getDimension", Slot(&gcn::Widget::getDimension), Slot(&gcn::Widget::isFocused)},
      {"setScale directly after showPart", Slot(&gcn::Widget::showPart), Slot(&gcn::Widget::setScale)},
      {"a derived class's own after setScale", Slot(&gcn::Widget::setScale), Slot(&Appender::Appended)},
      {"drawTopLayerChildren after drawChildren", ContainerSlots::DrawChildren(),
       ContainerSlots::DrawTopLayerChildren()},
      {"logicChildren after drawTopLayerChildren", ContainerSlots::DrawTopLayerChildren(),
       ContainerSlots::LogicChildren()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this check, a first operation that is not virtual (-1) followed by one in slot 0
    // would pass as neighbours.
    ASSERT_GE(c.before, 0);
    EXPECT_EQ(c.after, c.before + 1);
  }
}

// Exposes where the members lie.
class LayoutProbe : public Probe {
 public:
  // guichan's last own member, then the six added ones in their order.
  std::vector<const char*> Members() const {
    // The list must follow the expected declaration order, since the test compares each address
    // with the one before it.
    return {At(mCurrentFont), At(mPositionSet), At(mHitTestEnabled), At(mLayer),
            At(mClipEnabled), At(mOffsetX),     At(mOffsetY)};
  }

 private:
  template <typename T>
  static const char* At(const T& member) {
    // Takes the member by reference, so the address is that of the member inside the object and
    // not of a copy.
    return reinterpret_cast<const char*>(&member);
  }
};

TEST(WidgetLayoutTest, TheSixMembersFollowGuichansOwnInOrder) {
  LayoutProbe w;
  std::vector<const char*> at = w.Members();
  for (size_t i = 1; i < at.size(); ++i) {
    SCOPED_TRACE(i);
    // Only the order is required, so padding between the bool and int members does not matter.
    EXPECT_LT(at[i - 1], at[i]);
  }
  // Converting to the base first gives the start of the widget part, which the size of gcn::Widget
  // is measured from.
  const char* base = reinterpret_cast<const char*>(static_cast<const gcn::Widget*>(&w));
  // The end of the last member, not only its start, has to lie within the base.
  EXPECT_LE(at.back() + sizeof(int), base + sizeof(gcn::Widget)) << "all within the widget base";
}

}  // namespace
