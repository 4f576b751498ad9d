/*
 * Pins down how a guichan container finds and draws its children by layer. Hit tests ask
 * getWidgetAt for a point, while drawing tests run the ordinary and top-layer passes separately
 * and read the children's counters and the clip pushes recorded by RecordingGraphics. The fixture
 * resets the class-wide scale after each test, so a scaled case does not affect the next one.
 */
#include <guichan/widgets/container.hpp>

#include "tests/support/recordinggraphics.h"
#include "tests/widgetlib/scale_guard.h"

namespace {

class Child : public gcn::Widget {
 public:
  // The layer defaults to 0, the ordinary one; any other value moves the child to the top-layer
  // pass.
  Child(int x, int y, int w, int h, int layer = 0) {
    setDimension(gcn::Rectangle(x, y, w, h));
    setLayer(layer);
  }
  // Counts calls instead of painting, so the recorded graphics calls come from the container
  // alone.
  void draw(gcn::Graphics*) override { ++draws; }
  void drawFrame(gcn::Graphics*) override { ++frames; }
  void SetHitTest(bool on) { mHitTestEnabled = on; }
  void SetClip(bool on) { mClipEnabled = on; }
  int draws = 0, frames = 0;
};

// A container that exposes its child drawing and can move its children area.
class Box : public gcn::Container {
 public:
  Box() { setDimension(gcn::Rectangle(0, 0, 100, 100)); }
  // Returns a rectangle independent of the box's own size, so a test can shrink or shift the area
  // without resizing the box.
  gcn::Rectangle getChildrenArea() override { return area; }
  using gcn::Container::drawChildren;
  using gcn::Container::drawTopLayerChildren;
  gcn::Rectangle area{0, 0, 100, 100};
};

using ContainerTest = ScaleGuard;

// The layer outranks the order of adding: both children cover (20, 20) and the one on layer 1 wins
// though it was added first. They end at 39, so (45, 45) finds nothing.
TEST_F(ContainerTest, TopLayerIsHitFirstThoughAddedEarlier) {
  Box box;
  Child top(10, 10, 30, 30, 1), plain(10, 10, 30, 30, 0);
  box.add(&top);
  box.add(&plain);
  EXPECT_EQ(box.getWidgetAt(20, 20), &top);
  EXPECT_EQ(box.getWidgetAt(45, 45), nullptr);
}

// The second child starts at 20, so (25, 25) lies in both and goes to the later one, while (12,
// 12) lies only in the first.
TEST_F(ContainerTest, LastAddedWinsWithinALayer) {
  Box box;
  Child first(10, 10, 30, 30), second(20, 20, 30, 30);
  box.add(&first);
  box.add(&second);
  EXPECT_EQ(box.getWidgetAt(25, 25), &second);
  EXPECT_EQ(box.getWidgetAt(12, 12), &first);
}

TEST_F(ContainerTest, ChildWithoutHitTestIsPassedBy) {
  Box box;
  Child behind(10, 10, 30, 30), front(10, 10, 30, 30, 1);
  box.add(&behind);
  box.add(&front);
  // The search goes on past a child that refuses hits, even one on the top layer, to the child
  // beneath.
  front.SetHitTest(false);
  EXPECT_EQ(box.getWidgetAt(20, 20), &behind);
  behind.SetHitTest(false);
  EXPECT_EQ(box.getWidgetAt(20, 20), nullptr);
}

TEST_F(ContainerTest, HiddenChildOrHiddenAncestorIsNeverReturned) {
  Box outer;
  Box inner;
  outer.add(&inner);
  Child child(10, 10, 30, 30);
  inner.add(&child);
  EXPECT_EQ(inner.getWidgetAt(20, 20), &child);

  child.setVisible(false);
  EXPECT_EQ(inner.getWidgetAt(20, 20), nullptr);

  child.setVisible(true);
  // The query goes to the inner box, which is itself still marked visible, so the null result
  // shows that hidden ancestors count too.
  outer.setVisible(false);
  EXPECT_EQ(inner.getWidgetAt(20, 20), nullptr);
}

TEST_F(ContainerTest, PointOutsideTheChildrenAreaFindsNothing) {
  Box box;
  box.area = gcn::Rectangle(0, 0, 50, 50);
  Child wide(10, 10, 80, 30);  // reaches beyond the area
  box.add(&wide);
  EXPECT_EQ(box.getWidgetAt(40, 20), &wide);
  // x = 60 is within the child, which spans 10 to 89, but beyond the area's width of 50.
  EXPECT_EQ(box.getWidgetAt(60, 20), nullptr);
}

TEST_F(ContainerTest, ChildrenAreaOffsetIsSubtractedBeforeTheChildTest) {
  Box box;
  box.area = gcn::Rectangle(5, 20, 95, 80);
  Child child(0, 0, 10, 10);
  box.add(&child);
  // The area's origin is taken off first: (5, 20) becomes (0, 0), the child's first pixel. x = 4
  // falls left of the area, and x = 15 becomes 10, one past the child's last column.
  EXPECT_EQ(box.getWidgetAt(5, 20), &child);
  EXPECT_EQ(box.getWidgetAt(4, 20), nullptr);
  EXPECT_EQ(box.getWidgetAt(15, 20), nullptr);
}

TEST_F(ContainerTest, ScaledHitTestScalesRectanglesNotTheOffset) {
  Box box;
  Child child(10, 10, 20, 20);
  box.add(&child);
  gcn::Widget::mScaleEnabled = true;
  gcn::Widget::mScaleX = gcn::Widget::mScaleY = 2.0f;
  // At factor 2 the child's span of 10 up to 30 becomes 20 up to 60, end excluded, so 59 hits and
  // 19 misses.
  EXPECT_EQ(box.getWidgetAt(59, 59), &child);
  EXPECT_EQ(box.getWidgetAt(19, 20), nullptr);
}

// The clip pushes of one pass, as (flag, rectangle) in order, the children
// area first.
std::vector<DrawCall> Pushes(const RecordingGraphics& g) { return g.Of(DrawCall::kPushClip); }

// The ordinary pass takes layer 0 alone, and the top pass takes every other layer, here 1 and -3.
// The counters run on over both passes, so plain still being 1 at the end proves it was not drawn
// twice.
TEST_F(ContainerTest, EachPassDrawsOnlyItsLayer) {
  Box box;
  Child plain(0, 0, 10, 10, 0), top(20, 0, 10, 10, 1), other(40, 0, 10, 10, -3);
  box.add(&plain);
  box.add(&top);
  box.add(&other);
  RecordingGraphics g;

  box.drawChildren(&g);
  EXPECT_EQ(plain.draws, 1);
  EXPECT_EQ(top.draws, 0);
  EXPECT_EQ(other.draws, 0);

  box.drawTopLayerChildren(&g);
  EXPECT_EQ(plain.draws, 1);
  EXPECT_EQ(top.draws, 1);
  EXPECT_EQ(other.draws, 1);
}

TEST_F(ContainerTest, TopLayerPassOfAnAllOrdinaryContainerDrawsNothing) {
  Box box;
  Child a(0, 0, 10, 10), b(20, 0, 10, 10);
  box.add(&a);
  box.add(&b);
  RecordingGraphics g;
  // The pass pushes the children area before looking for children to draw, so one push and one
  // matching pop remain even when no child qualifies.
  box.drawTopLayerChildren(&g);
  EXPECT_EQ(a.draws + b.draws, 0);
  ASSERT_EQ(Pushes(g).size(), 1u) << "only the children area";
  EXPECT_EQ(g.Of(DrawCall::kPopClip).size(), 1u);
}

TEST_F(ContainerTest, HiddenChildrenAreNotDrawn) {
  Box box;
  Child a(0, 0, 10, 10), b(0, 0, 10, 10, 1);
  a.setVisible(false);
  b.setVisible(false);
  box.add(&a);
  box.add(&b);
  RecordingGraphics g;
  box.drawChildren(&g);
  box.drawTopLayerChildren(&g);
  EXPECT_EQ(a.draws + b.draws, 0);
}

// Each drawn child with a frame gives three pushes in a fixed order: children area, frame, child.
// The layer decides which of the last two follows the child's own clip flag; the other is always
// clipped.
TEST_F(ContainerTest, ClipFlagsOfBothPasses) {
  struct Case {
    int layer;
    bool childClip;
    bool expectFrame, expectChild;
  } cases[] = {
      // ordinary layer: frame clipped, child with its own flag
      {0, true, true, true},
      {0, false, true, false},
      // top layer: frame with the child's flag, child clipped
      {1, true, true, true},
      {1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "layer " << c.layer << " clip " << c.childClip);
    Box box;
    Child child(10, 20, 30, 40, c.layer);
    child.setFrameSize(2);
    child.SetClip(c.childClip);
    box.add(&child);
    RecordingGraphics g;
    if (c.layer == 0) {
      box.drawChildren(&g);
    } else {
      box.drawTopLayerChildren(&g);
    }
    auto pushes = Pushes(g);
    // Must hold before the pushes are indexed below.
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_TRUE(pushes[0].clip);
    EXPECT_EQ(pushes[0].rect, box.area);
    // A frame of 2 on each side turns (10, 20, 30, 40) into 10 - 2, 20 - 2, 30 + 4 and 40 + 4.
    EXPECT_EQ(pushes[1].rect, gcn::Rectangle(8, 18, 34, 44)) << "the rectangle grown by the frame";
    EXPECT_EQ(pushes[1].clip, c.expectFrame);
    EXPECT_EQ(pushes[2].rect, gcn::Rectangle(10, 20, 30, 40));
    EXPECT_EQ(pushes[2].clip, c.expectChild);
    EXPECT_EQ(child.frames, 1);
    EXPECT_EQ(child.draws, 1);
    EXPECT_EQ(g.Of(DrawCall::kPopClip).size(), 3u);
  }
}

TEST_F(ContainerTest, NoFramePushWithoutAFrame) {
  Box box;
  Child child(10, 20, 30, 40);
  box.add(&child);
  RecordingGraphics g;
  box.drawChildren(&g);
  // With no frame size set, only the children area and the child itself are pushed.
  EXPECT_EQ(Pushes(g).size(), 2u);
  EXPECT_EQ(child.frames, 0);
}

TEST_F(ContainerTest, UnclippedChildKeepsItsOriginButNotTheNarrowerClip) {
  RecordingGraphics g;
  g.pushClipArea(gcn::Rectangle(0, 0, 200, 200));
  // Passing false moves the drawing origin to (50, 60) but leaves the visible region at the
  // parent's 200 by 200. The same push with true, further down, narrows the region to 10 by 10.
  g.pushClipArea(gcn::Rectangle(50, 60, 10, 10), false);
  const gcn::ClipRectangle& top = g.getCurrentClipArea();
  EXPECT_EQ(top.xOffset, 50);
  EXPECT_EQ(top.yOffset, 60);
  EXPECT_EQ(gcn::Rectangle(top), gcn::Rectangle(0, 0, 200, 200));
  // The reference above points at the current clip entry, so it is read before this pop removes
  // the entry.
  g.popClipArea();

  g.pushClipArea(gcn::Rectangle(50, 60, 10, 10), true);
  EXPECT_EQ(gcn::Rectangle(g.getCurrentClipArea()), gcn::Rectangle(50, 60, 10, 10));
}

}  // namespace
