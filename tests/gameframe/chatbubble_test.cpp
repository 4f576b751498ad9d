// The seats' chat bubbles on the client's clock: a scripted room's chat
// lines (and the player's own typed line) reach the bubble of the speaker's
// seat, show for 5 s, give way at once to a newer line of the same seat and
// leave the other seat's alone; a long line is wrapped and cut, bad bytes
// show safely, and a speaker away from the table, a blank line or a seat
// with no place show nothing. What the frame draws is read back through the
// recording drawing object.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/gameframe/varnhgefont.h"
#include "platform/mfc/uiloop.h"
#include "platform/scripted/scriptedpeer.h"
#include "platform/scripted/scriptedrun.h"
#include "tests/support/frameinput.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/testgame.h"

namespace {

// The places the table view gives: below the top seat's head, above the
// bottom hand (the test game's panel is 200 wide).
constexpr int kTopX = 533, kTopY = 90;
constexpr int kBottomX = (1280 - 200) / 2, kBottomY = 720 - 270;

// One bubble as drawn: the view chair by its place, its rows.
struct Drawn {
  int chair;
  std::vector<std::string> rows;
  bool operator==(const Drawn& o) const { return chair == o.chair && rows == o.rows; }
};
void PrintTo(const Drawn& d, std::ostream* os) {
  *os << "chair " << d.chair << " " << ::testing::PrintToString(d.rows);
}

class ChatBubbleTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteTestGamePictures(); }
  void TearDown() override {
    m_app.EndGameFrame();
    m_run.SetScriptedRoom(nullptr);
  }

  // The room seats "Me" at chair 0 and "Her" at chair 1, the player at chair
  // 0 (view chair 1, the bottom; "Her" at the top) unless `me` says other,
  // then plays the lines.
  void Start(const std::string& lines, const std::string& me = "me chair=0\n") {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(ParseScenario("expect hello\n" + me +
                                  "enter chair=0 id=1 name=\"Me\"\n"
                                  "enter chair=1 id=2 name=\"Her\"\nnetinit\n" +
                                  lines + "expect closed\n",
                              scenario, error))
        << error;
    m_peer = std::make_unique<ScriptedPeer>(scenario);
    // The room plays on the client's clock, as the program's entry has it.
    m_peer->SetClock(&m_app.GetFrameLoop().GetHandClock());
    m_peer->Hold();
    m_run.SetScriptedRoom(m_peer.get());
    GameFrameOptions options;
    options.headless = true;
    ASSERT_TRUE(m_app.StartGameFrame(options, m_peer->StartInProcess()));
    m_chat = m_app.GetGameFrameDlg()->GetChatWiew();
    ASSERT_NE(m_chat, nullptr);
    m_start = UiLoop::Main().NowMs();
  }
  void Place(bool top, bool bottom) {
    if (top) m_chat->SetChatContentPos(0, 0, kTopX, kTopY);
    if (bottom) m_chat->SetChatContentPos(1, 5, kBottomX, kBottomY);
  }
  uint64_t Now() const { return UiLoop::Main().NowMs() - m_start; }
  // Frames until the client's clock reaches ms after the start.
  void RunTo(uint64_t ms) {
    while (Now() < ms) ASSERT_TRUE(m_app.GetFrameLoop().RunFrame(false));
  }
  // Frames until the bubbles differ from `before`; false after 10 s of the wall clock.
  bool RunUntilChanged(const std::vector<Drawn>& before) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Bubbles() == before) {
      if (std::chrono::steady_clock::now() > guard || !m_app.GetFrameLoop().RunFrame(false)) return false;
      std::this_thread::yield();
    }
    return true;
  }
  // What the frame's bubble step draws now, with the font's widths.
  std::vector<Drawn> Bubbles() {
    RecordingGraphics g;
    g._beginDraw();
    g.pushClipArea(gcn::Rectangle(0, 0, 1280, 720));
    m_chat->DrawChatBubbles(&g);
    g.popClipArea();
    g._endDraw();
    std::vector<Drawn> drawn;
    m_widths.clear();
    for (const DrawCall& call : g.Of(DrawCall::kFontString)) {
      // The text starts 10 px in from the bubble's left edge.
      const int chair = call.x1 == kTopX + 10 ? 0 : call.x1 == kBottomX + 10 ? 1 : -1;
      if (drawn.empty() || drawn.back().chair != chair) drawn.push_back({chair, {}});
      drawn.back().rows.push_back(call.text);
      m_widths.push_back(call.font->getWidth(call.text));
    }
    // Every body piece comes from the seat's own picture.
    for (const DrawCall& call : g.calls) {
      if (call.kind == DrawCall::kImagePart || call.kind == DrawCall::kImageQuad) m_bodies.insert(call.image);
    }
    return drawn;
  }

  TestGameApp m_app;
  ScriptedRun m_run{m_app.GetFrameLoop()};
  std::unique_ptr<ScriptedPeer> m_peer;
  CChatWiew* m_chat = nullptr;
  uint64_t m_start = 0;
  std::vector<int> m_widths;  // of the rows of the last Bubbles()
  std::set<const gcn::Image*> m_bodies;
};

// The opponent speaks at 1 s and again at 2 s: the newer line takes the
// bubble at once and shows to 7 s; the player's typed line shows at the
// bottom meanwhile, on its own clock.
TEST_F(ChatBubbleTest, EachSeatShowsItsLatestLineForFiveSeconds) {
  ASSERT_NO_FATAL_FAILURE(
      Start(u8"at 1000\nchat chair=1 name=\"Her\" text=\"你好\"\n"
            u8"at 2000\nchat chair=1 name=\"Her\" text=\"快点吧\"\n"
            "expect chat \"gg\"\n"));
  Place(true, true);
  ASSERT_TRUE(RunUntilChanged({}));
  const uint64_t first = Now();
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"你好"}}}));
  ASSERT_TRUE(RunUntilChanged(Bubbles()));
  const uint64_t second = Now();
  EXPECT_NEAR(static_cast<double>(second - first), 1000.0, 17.0);
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"快点吧"}}}));
  // The player's line from the input box, at the bottom seat.
  FrameMouseClick(m_app.GetFrameLoop(), 1085, 575);
  FrameType(m_app.GetFrameLoop(), "gg", true);
  const uint64_t own = Now();
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"快点吧"}}, {1, {"gg"}}}));
  EXPECT_EQ(m_bodies.size(), 2u);
  // The first line's 5 s are over, the second's are not.
  RunTo(first + 5000);
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"快点吧"}}, {1, {"gg"}}}));
  RunTo(second + 4980);
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"快点吧"}}, {1, {"gg"}}}));
  RunTo(second + 5000);
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{1, {"gg"}}}));
  RunTo(own + 5000);
  EXPECT_EQ(Bubbles(), std::vector<Drawn>{});
}

// A line longer than three rows of 200 px: three rows, each within the
// width, the last cut with "…"; the rows are the line's start in order.
TEST_F(ChatBubbleTest, ALongLineIsWrappedToThreeRowsAndCut) {
  const std::string words = u8"今天手气不错，看我做个大牌给你看看，等着瞧吧，别走开哦，马上就来一把清一色";
  const std::string gbk = "今天手气不错，看我做个大牌给你看看，等着瞧吧，别走开哦，马上就来一把清一色";
  ASSERT_NO_FATAL_FAILURE(Start("chat chair=1 name=\"Her\" text=\"" + words + words + "\"\n"));
  Place(true, true);
  ASSERT_TRUE(RunUntilChanged({}));
  const std::vector<Drawn> drawn = Bubbles();
  ASSERT_EQ(drawn.size(), 1u);
  const std::vector<std::string>& rows = drawn[0].rows;
  ASSERT_EQ(rows.size(), 3u);
  for (int width : m_widths) EXPECT_LE(width, 200);
  EXPECT_GT(m_widths[0], 180) << "a row is filled before the next begins";
  const std::string cut = "…";
  ASSERT_GT(rows[2].size(), cut.size());
  EXPECT_EQ(rows[2].substr(rows[2].size() - cut.size()), cut);
  const std::string shown = rows[0] + rows[1] + rows[2].substr(0, rows[2].size() - cut.size());
  EXPECT_EQ((gbk + gbk).find(shown), 0u);
  // A short line is one row with no cut.
  m_chat->ShowChatBubble(0, "ok", 2);
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"ok"}}}));
  // Fourteen characters fill a row: the comma after them takes the
  // fourteenth down with it rather than begin the next row.
  const std::string comma = "一二三四五六七八九十甲乙丙丁，好";
  m_chat->ShowChatBubble(0, comma.data(), comma.size());
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"一二三四五六七八九十甲乙丙", "丁，好"}}}));
}

// Bad lines from the room: an escape sequence and bytes that are no GBK
// show made safe; a speaker at chair 7, a system line and a blank line
// change no bubble (the link refuses an empty one); a seat with no place
// shows nothing.
TEST_F(ChatBubbleTest, BadLinesShowSafelyOrNotAtAll) {
  ASSERT_NO_FATAL_FAILURE(
      Start("frame 1 9 u16:1 u16:0 text:32:\"Her\" hex:1B5B324A6869\n"
            "wait 100\n"
            "frame 1 9 u16:7 u16:0 text:32:\"Away\" hex:6E6F\n"
            "system \"welcome\"\n"
            "chat chair=1 name=\"Her\" text=\"   \"\n"
            "wait 100\n"
            "frame 1 9 u16:1 u16:0 text:32:\"Her\" hex:61FF628041C420C4\n"
            "wait 100\n"
            "chat chair=0 name=\"Me\" text=\"unseen\"\n"));
  Place(true, false);
  ASSERT_TRUE(RunUntilChanged({}));
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {" [2Jhi"}}}));
  ASSERT_TRUE(RunUntilChanged(Bubbles()));
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"a?b?A? "}}}));
  // The bottom seat's line came, but the seat has no place.
  RunTo(Now() + 500);
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"a?b?A? "}}}));
  m_chat->ShowChatBubble(7, "x", 1);
  m_chat->ShowChatBubble(-1, "x", 1);
  m_chat->ShowChatBubble(0, nullptr, 5);
  m_chat->ShowChatBubble(0, "", 0);
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"a?b?A? "}}}));
}

// The player watches chair 1: that chair's lines show at the bottom, chair
// 0's at the top, and the watcher's own line goes to the room and the panel
// but into no bubble, since the watcher has no seat.
TEST_F(ChatBubbleTest, AWatcherSeesTheSeatsFromItsChairAndSpeaksInNoBubble) {
  ASSERT_NO_FATAL_FAILURE(
      Start("chat chair=0 name=\"Me\" text=\"top\"\nchat chair=1 name=\"Her\" text=\"bottom\"\n"
            "expect chat \"hi\"\n",
            "me chair=1 lookon=1\n"));
  Place(true, true);
  ASSERT_TRUE(RunUntilChanged({}));
  // The two lines may come in one frame or in two.
  if (Bubbles().size() < 2) {
    ASSERT_TRUE(RunUntilChanged(Bubbles()));
  }
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"top"}}, {1, {"bottom"}}}));
  FrameMouseClick(m_app.GetFrameLoop(), 1085, 575);
  FrameType(m_app.GetFrameLoop(), "hi", true);
  EXPECT_EQ(m_chat->GetChatLines(), std::vector<std::string>{"hi"});
  EXPECT_EQ(Bubbles(), (std::vector<Drawn>{{0, {"top"}}, {1, {"bottom"}}}));
}

}  // namespace
