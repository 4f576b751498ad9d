// The frame's widgets on their own: buttons, animations, widget timers, the
// top window and the digit painter, drawn into the recording drawing object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <guichan/mouseevent.hpp>
#include <iterator>

#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/textfit.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/hge/hge.h"
#include "platform/mfc/uiloop.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/testgame.h"

namespace {

// Keeps command and timer ids in the order they arrive, so comparing a whole vector also catches a
// repeated or an extra call.
class CommandWindow : public VarnHgeWindow {
 public:
  std::vector<int> commands;
  std::vector<UINT> timers;
  void OnCommand(int nID) override { commands.push_back(nID); }
  void OnTimer(UINT nIDEvent) override { timers.push_back(nIDEvent); }
};

// Stores the address of an animation at each finish call; the tests compare addresses and counts,
// so a second finish of the same animation would show.
class RecordingSink final : public IAnimationSink {
 public:
  std::vector<VarnHgeAnimation*> finished;
  void OnAnimationEvent(DWORD, DWORD) override {}
  void OnAnimationFinish(VarnHgeAnimation* pAnimation) override { finished.push_back(pAnimation); }
};

class WidgetTest : public ::testing::Test {
 protected:
  // The pictures are written and headless mode is set before the engine starts. A failed start is
  // a fatal failure, since the widgets below load their pictures through the engine.
  static void SetUpTestSuite() {
    WriteTestGamePictures();
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_HEADLESS, true);
    ASSERT_TRUE(hge->System_Initiate());
  }
  static void TearDownTestSuite() { hgeCreate(HGE_VERSION)->System_Shutdown(); }

  // The main loop is shared between tests while m_clock belongs to the fixture, so the loop is
  // reset before it gets this clock and again before the fixture goes away.
  void SetUp() override {
    UiLoop::Main().Reset();
    UiLoop::Main().SetClock(&m_clock);
  }
  void TearDown() override { UiLoop::Main().Reset(); }

  // Presses and releases the left button at (x, y) of the button.
  static void Click(VarnHgeButton& button, int x, int y) {
    // The handlers are called directly, without guichan's own event dispatch, so nothing in front
    // of the button filters out a click on a disabled or hidden one: the button has to refuse it
    // itself.
    gcn::MouseEvent press(&button, false, false, false, false, gcn::MouseEvent::PRESSED, gcn::MouseEvent::LEFT, x, y,
                          1);
    button.mousePressed(press);
    gcn::MouseEvent release(&button, false, false, false, false, gcn::MouseEvent::RELEASED, gcn::MouseEvent::LEFT, x, y,
                            1);
    button.mouseReleased(release);
  }

  ManualClock m_clock;
};

TEST_F(WidgetTest, ButtonIsOneFrameOfItsStripAndClicksItsParent) {
  CommandWindow window;
  window.setSize(300, 200);
  VarnHgeButton* button = new VarnHgeButton(&window, 42, kTestButtonPicture, 10, 20, false);
  EXPECT_EQ(button->getParent(), &window);
  // The strip is 160 pixels wide and holds four frames, so the button takes a quarter of it: 40.
  EXPECT_EQ(button->getWidth(), 40);
  EXPECT_EQ(button->getHeight(), 30);
  EXPECT_EQ(button->getX(), 10);
  EXPECT_EQ(button->getY(), 20);

  Click(*button, 5, 5);
  EXPECT_EQ(window.commands, std::vector<int>{42});
  Click(*button, 50, 5);  // released outside: no click
  button->setEnabled(false);
  Click(*button, 5, 5);
  // Still the single 42 of the first click, so neither the outside click nor the one on the
  // disabled button got through.
  EXPECT_EQ(window.commands, std::vector<int>{42});
  button->setEnabled(true);
  button->setVisible(false);
  Click(*button, 5, 5);
  EXPECT_EQ(window.commands, std::vector<int>{42});
  // Deleting the button must also take it out of its parent, or the window would keep a dangling
  // child. (15, 25) lies inside its old area, which began at (10, 20).
  delete button;
  EXPECT_TRUE(window.getWidgetAt(15, 25) == nullptr);
}

TEST_F(WidgetTest, ButtonDrawsTheFrameOfItsState) {
  CommandWindow window;
  VarnHgeButton button(&window, 1, kTestButtonPicture, 0, 0, false);
  RecordingGraphics g;
  // Works out the frame from the source x of the picture drawn: x 80 is frame 2. Anything but
  // exactly one picture gives -1, so drawing nothing or drawing twice fails the comparison too.
  auto frameDrawn = [&]() {
    g.Clear();
    button.draw(&g);
    const std::vector<DrawCall> images = g.Of(DrawCall::kImage);
    return images.size() == 1 ? images[0].x1 / 40 : -1;
  };
  gcn::MouseEvent enter(&button, false, false, false, false, gcn::MouseEvent::ENTERED, gcn::MouseEvent::EMPTY, 1, 1, 0);
  struct Step {
    const char* name;
    std::function<void()> act;
    int expectedFrame;
  };
  // The steps run in order on one button and build on each other. The mouse leaves while frame 1
  // is forced, so clearing the force must show the normal frame and not the hover frame.
  // Reordering the steps changes what is expected.
  const Step steps[] = {
      {"at rest", [] {}, VarnHgeButton::kFrameNormal},
      {"under the mouse", [&] { button.mouseEntered(enter); }, VarnHgeButton::kFrameHover},
      {"frame 1 forced, then the mouse leaves",  // forced, whatever the mouse does
       [&] {
         button.SetDefaultBmpIndex(1, false);
         button.mouseExited(enter);
       },
       1},
      {"forcing cleared", [&] { button.ClearDefaultBmpIndex(); }, VarnHgeButton::kFrameNormal},
      {"disabled", [&] { button.setEnabled(false); }, VarnHgeButton::kFrameDisabled},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(frameDrawn(), step.expectedFrame) << "after: " << step.name;
  }
}

TEST_F(WidgetTest, MissingPictureGivesAnEmptyButtonThatDrawsNothing) {
  CommandWindow window;
  VarnHgeButton button(&window, 1, "gameframe_test/none.png", 0, 0, false);
  EXPECT_EQ(button.getWidth(), 0);
  RecordingGraphics g;
  button.draw(&g);
  EXPECT_TRUE(g.Of(DrawCall::kImage).empty());
}

TEST_F(WidgetTest, AnimationPlaysOnceThenCallsItsSinkEvenWhenHidden) {
  CommandWindow window;
  RecordingSink sink;
  // 4 frames of 20 x 20 in one row, 10 frames a second: 0.4 s.
  VarnHgeAnimation animation(&window, kTestAnimationPicture, 4, 4, 1, 100, 50, 10, false);
  animation.SetAniSink(&sink);
  // Hidden for the whole test: neither the running time nor a direct call of draw may depend on
  // visibility.
  animation.setVisible(false);
  EXPECT_EQ(animation.getWidth(), 20);
  EXPECT_EQ(animation.getHeight(), 20);
  RecordingGraphics g;
  animation.draw(&g);
  EXPECT_TRUE(g.calls.empty()) << "an idle animation draws nothing";

  animation.Play();
  struct Tick {
    float seconds;
    int frame;  // -1: finished
  };
  // At 10 frames a second a frame lasts 0.1 s. The running totals are 0.05, 0.15, 0.25, 0.35, 0.39
  // and 0.41 s: 0.25 falls in frame 2, 0.39 is still in frame 3, and 0.41 is past the end at 0.4.
  // The totals keep clear of the frame boundaries, where float rounding could tip the result.
  const Tick timeline[] = {{0.05f, 0}, {0.1f, 1}, {0.1f, 2}, {0.1f, 3}, {0.04f, 3}, {0.02f, -1}};
  float played = 0;
  for (size_t step = 0; step < std::size(timeline); ++step) {
    const Tick& tick = timeline[step];
    played += tick.seconds;
    SCOPED_TRACE(testing::Message() << "step " << step << ", " << std::lround(played * 1000) << " ms played, frame "
                                    << tick.frame << " expected");
    // A static call that is given the time alone, so a playing animation has to be found without
    // being passed in.
    VarnHgeAnimation::AdvanceAll(tick.seconds);
    EXPECT_EQ(animation.GetCurrentFrame(), tick.frame);
    if (tick.frame >= 0) {
      g.Clear();
      animation.draw(&g);
      ASSERT_EQ(g.Of(DrawCall::kImage).size(), 1u);
      EXPECT_EQ(g.Of(DrawCall::kImage)[0].x1, tick.frame * 20);
      EXPECT_EQ(g.Of(DrawCall::kImage)[0].rect, gcn::Rectangle(100, 50, 20, 20));
    }
  }
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(sink.finished, std::vector<VarnHgeAnimation*>{&animation});
  // More time after the end must not report the finish a second time.
  VarnHgeAnimation::AdvanceAll(1.0f);
  EXPECT_EQ(sink.finished.size(), 1u);

  animation.Play();
  animation.Stop();
  VarnHgeAnimation::AdvanceAll(1.0f);
  EXPECT_EQ(sink.finished.size(), 1u) << "a stopped animation does not call its sink";
}

TEST_F(WidgetTest, AnimationGridIsReadRowByRow) {
  CommandWindow window;
  // The same 80 x 20 strip read as 2 columns by 1 row: cells of 40 x 20.
  VarnHgeAnimation animation(&window, kTestAnimationPicture, 2, 2, 1, 0, 0, 10, false);
  EXPECT_EQ(animation.getWidth(), 40);
  animation.Play();
  // 0.15 s at 10 frames a second is frame 1, the second column, whose cell starts at x 40.
  VarnHgeAnimation::AdvanceAll(0.15f);
  RecordingGraphics g;
  animation.draw(&g);
  ASSERT_EQ(g.Of(DrawCall::kImage).size(), 1u);
  EXPECT_EQ(g.Of(DrawCall::kImage)[0].x1, 40);
}

TEST_F(WidgetTest, WidgetTimersRunOnTheUiLoopClock) {
  CommandWindow window;
  window.SetTimer(7, 300);
  window.SetTimer(8, 1000);
  // By 950 ms the 300 ms timer has fired at 300, 600 and 900, and the 1000 ms timer not yet.
  UiLoop::Main().RunUntil(m_clock, 950);
  EXPECT_EQ(window.timers, (std::vector<UINT>{7, 7, 7}));
  window.KillTimer(7);
  EXPECT_FALSE(window.HasTimer(7));
  // With timer 7 killed, the two new entries are timer 8 at 1000 and 2000 ms.
  UiLoop::Main().RunUntil(m_clock, 2000);
  EXPECT_EQ(window.timers, (std::vector<UINT>{7, 7, 7, 8, 8}));
}

TEST_F(WidgetTest, TopWindowClicksReachItsTarget) {
  CommandWindow view;
  GameFrameTopWindow top;
  top.SetCommandTarget(&view);
  // The button's parent is the top window, not the view, so 103 reaches the view through the
  // command target set above.
  VarnHgeButton button(&top, 103, kTestButtonPicture, 5, 5, false);
  Click(button, 1, 1);
  EXPECT_EQ(view.commands, std::vector<int>{103});
  EXPECT_FALSE(top.isHitTestEnabled());
}

TEST_F(WidgetTest, DrawNumImgDrawsEachDigitFromItsCell) {
  VarnHgeImage strip(kTestButtonPicture, false);  // 160 wide: cells of 16 for 10 digits
  RecordingGraphics g;
  // The minus sign of -305 is not drawn: three digits follow, left to right from x 30 in steps of
  // 16, so at 30, 46 and 62. Digit 5 comes from source x 80.
  CGlobalUnits::DrawNumImg(&g, 30, 40, -305, &strip, 10, true, false, 0, false, 1.0f, false, 10);
  const std::vector<DrawCall> images = g.Of(DrawCall::kImage);
  ASSERT_EQ(images.size(), 3u);
  const int digits[3] = {3, 0, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(images[i].x1, digits[i] * 16);
    EXPECT_EQ(images[i].rect, gcn::Rectangle(30 + 16 * i, 40, 16, 30));
  }
  g.Clear();
  CGlobalUnits::DrawNumImg(&g, 0, 0, 7, nullptr, 10, true, false, 0, false, 1.0f, false, 10);
  EXPECT_TRUE(g.calls.empty());
  EXPECT_STREQ(CGlobalUnits::GetGoodInfo(12)->pszGoodsName, "物品12");
  // Compares pointers: asking twice for the same goods must give the same record, not a fresh one.
  EXPECT_EQ(CGlobalUnits::GetGoodInfo(12), CGlobalUnits::GetGoodInfo(12));
  // Goods outside the catalogue have no record.
  EXPECT_NE(CGlobalUnits::GetGoodInfo(99), nullptr);
  EXPECT_EQ(CGlobalUnits::GetGoodInfo(0), nullptr);
  EXPECT_EQ(CGlobalUnits::GetGoodInfo(100), nullptr);
}

// A text that fits its field is kept whole; a longer one is cut between whole
// GBK characters, wherever they begin, to the longest start that leaves room
// for the ellipsis; a lead byte the text ends on is half a character and is
// never drawn.
TEST_F(WidgetTest, FitTextToWidthCutsBetweenWholeCharacters) {
  const VarnHgeFont font("宋体", 12, 0, 0, 0);
  const std::string ellipsis = "…";
  const std::string eight = "东南西北中发白龙";  // 96 px
  // Eight characters of 12 px. The widths and cuts below are worked out from this, so a different
  // font measure stops the test here.
  ASSERT_EQ(font.getWidth(eight), 96);
  EXPECT_EQ(FitTextToWidth(eight, font, 96), eight);
  EXPECT_EQ(FitTextToWidth(eight, font, 200), eight);
  // 95 px: six characters and the ellipsis (84 px); 84 px the same.
  EXPECT_EQ(FitTextToWidth(eight, font, 95), eight.substr(0, 12) + ellipsis);
  EXPECT_EQ(FitTextToWidth(eight, font, 84), eight.substr(0, 12) + ellipsis);
  // One pixel less than 84 loses a character: 83 less 12 for the ellipsis leaves 71 px, room for
  // five characters, which are 10 bytes.
  EXPECT_EQ(FitTextToWidth(eight, font, 83), eight.substr(0, 10) + ellipsis);
  // After a letter the characters begin at odd bytes: the cut keeps them whole.
  const std::string odd = "a" + eight;
  // Each width here is less than the full text, so a result is either empty or cut and ending in
  // the ellipsis.
  for (int width = 0; width < font.getWidth(odd); ++width) {
    const std::string fit = FitTextToWidth(odd, font, width);
    SCOPED_TRACE(width);
    EXPECT_LE(font.getWidth(fit), width);
    // An empty result must be skipped: the subtraction below would wrap round and substr would
    // throw.
    if (fit.empty()) continue;
    ASSERT_EQ(fit.substr(fit.size() - ellipsis.size()), ellipsis);
    const size_t kept = fit.size() - ellipsis.size();
    // The letter is one byte and the characters two, so a clean cut keeps 1, 3, 5 and so on, or
    // nothing before the ellipsis.
    EXPECT_EQ(kept == 0 || kept % 2 == 1, true) << "cut inside a character: " << kept << " bytes kept";
    EXPECT_EQ(odd.compare(0, kept, fit, 0, kept), 0);
  }
  // Narrower than the ellipsis: nothing; the ellipsis alone where only it fits.
  EXPECT_EQ(FitTextToWidth(eight, font, font.getWidth(ellipsis) - 1), "");
  EXPECT_EQ(FitTextToWidth(eight, font, font.getWidth(ellipsis)), ellipsis);
  // A lead byte at the end, whole or shortened.
  const std::string cut = eight.substr(0, 6) + "\xB0";
  // The text has ample room, yet the lone lead byte is dropped, and no ellipsis takes its place.
  EXPECT_EQ(FitTextToWidth(cut, font, 200), eight.substr(0, 6));
  // The half character must not count towards the width: without it the text is exactly 96 px and
  // stays whole.
  EXPECT_EQ(FitTextToWidth(eight + "\xB0", font, 96), eight);
  EXPECT_EQ(FitTextToWidth("", font, 10), "");
}

}  // namespace
