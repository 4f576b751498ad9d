// Scenarios on the client's clock, through the client program's entry: the
// room's times and deadlines, a game timer's countdown checked to the
// millisecond, the player's clicks through the widget tree, sounds,
// snapshots and the trace; and the scenario lines refused before anything
// is sent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <guichan/graphics.hpp>
#include <guichan/mouseevent.hpp>
#include <sstream>

#include "platform/gameframe/handtilelookup.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/win/winsystem.h"
#include "tests/support/scenariorun.h"
#include "tests/support/testgame.h"

namespace {

// Game messages of the timeline game.
enum : WORD {
  SUB_START_COUNTDOWN = 200,  // room: start the 30 s game timer
  SUB_TICK = 201,             // client: u8 seconds left, each second of it
  SUB_HIDE_TOP = 202,         // room: hide button 11
  SUB_SLEEP = 203,            // room: the game sleeps a second, then answers
  SUB_WOKEN = 204,            // client: the answer after the sleep
  SUB_DISABLE_TOP = 205,      // room: disable button 11
  SUB_COMMAND = 210,          // client: u8 id of the clicked button
  SUB_TILE = 211,             // client: u8 tile pressed in the own hand
};
constexpr UINT kCountdownTimer = 7;
const char kHoverSound[] = "vask/Sounds/select.wav";

// The test game's view with an own hand of three tiles, the last one the
// drawn tile set apart: presses on a tile report it, the mouse moving onto
// a tile plays the hover sound.
class TimelineView : public TestGameView, public IHandTileLookup {
 public:
  explicit TimelineView(std::vector<std::string>& log) : TestGameView(log) {}

  void OnCommand(int nID) override {
    TestGameView::OnCommand(nID);
    const BYTE id = static_cast<BYTE>(nID);
    GetFrameDlg()->SendData(SUB_COMMAND, &id, 1, 100);
  }
  bool FindHandTile(BYTE cbCardData, gcn::Rectangle& rect) override {
    for (const Tile& tile : kHand) {
      if (tile.card != cbCardData) continue;
      rect = tile.rect;
      return true;
    }
    return false;
  }
  void mousePressed(gcn::MouseEvent& mouseEvent) override {
    if (const Tile* tile = TileAt(mouseEvent.getX(), mouseEvent.getY())) {
      GetFrameDlg()->SendData(SUB_TILE, &tile->card, 1, 100);
      mouseEvent.consume();
      return;
    }
    TestGameView::mousePressed(mouseEvent);
  }
  void mouseMoved(gcn::MouseEvent& mouseEvent) override {
    const Tile* tile = TileAt(mouseEvent.getX(), mouseEvent.getY());
    if (tile != nullptr && tile != m_pHovered) GetFrameDlg()->PlayHgeGameSound(kHoverSound, false, 100, false);
    m_pHovered = tile;
    TestGameView::mouseMoved(mouseEvent);
  }
  void draw(gcn::Graphics* graphics) override {
    TestGameView::draw(graphics);
    graphics->setColor(gcn::Color(240, 240, 220));
    for (const Tile& tile : kHand) graphics->fillRectangle(tile.rect);
  }

 private:
  struct Tile {
    BYTE card;
    gcn::Rectangle rect;
  };
  const Tile* TileAt(int x, int y) const {
    for (const Tile& tile : kHand) {
      if (tile.rect.isPointInRect(x, y)) return &tile;
    }
    return nullptr;
  }
  const Tile kHand[3] = {{0x11, gcn::Rectangle(300, 600, 40, 60)},
                         {0x12, gcn::Rectangle(340, 600, 40, 60)},
                         {0x35, gcn::Rectangle(400, 600, 40, 60)}};
  const Tile* m_pHovered = nullptr;
};

// The countdown on the game frame's own timer API: a tick to the room each
// second, and at 0 the window closes.
class TimelineDlg : public TestGameDlg {
 public:
  TimelineDlg() : m_TimelineView(m_log) { SetVarnGameView(&m_TimelineView); }

  bool OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) override {
    if (wSubCmdID == SUB_START_COUNTDOWN) {
      SetGameTimer(GetMeChairID(), kCountdownTimer, 30);
      return true;
    }
    if (wSubCmdID == SUB_HIDE_TOP || wSubCmdID == SUB_DISABLE_TOP) {
      if (wSubCmdID == SUB_HIDE_TOP) m_TimelineView.m_pBtTop->setVisible(false);
      if (wSubCmdID == SUB_DISABLE_TOP) m_TimelineView.m_pBtTop->setEnabled(false);
      return true;
    }
    if (wSubCmdID == SUB_SLEEP) {
      Sleep(1000);
      SendData(SUB_WOKEN, 100);
      return true;
    }
    return TestGameDlg::OnGameCommand(wSubCmdID, pBuffer, wDataSize);
  }
  bool OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) override {
    if (nTimerID != kCountdownTimer) return TestGameDlg::OnGameTimer(wChairID, nElapse, nTimerID);
    const BYTE left = static_cast<BYTE>(nElapse);
    SendData(SUB_TICK, &left, 1, 100);
    if (nElapse == 0) SendMessage(WM_CLOSE, 0, 0);
    return true;
  }

  TimelineView m_TimelineView;
};

class TimelineApp : public CGameFrameApp {
 public:
  CGameFrameDlg* CreateGameFrameDlg() override { return new TimelineDlg(); }
};

class TimelineTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteTestGamePictures(); }

  std::string Path(const std::string& name) const {
    return "gameframe_test/timeline" + std::to_string(getpid()) + "-" + name;
  }

  // Runs the client program headless against the scenario.
  ScenarioOutcome Play(const std::string& scenario, const std::vector<std::string>& more = {}) {
    TimelineApp app;
    const ScenarioOutcome run = PlayScenario(Path("scenario.txt"), scenario, more);
    EXPECT_EQ(TestGameDlg::s_nAlive, 0);
    return run;
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The room starts the countdown at 1 s; each tick comes exactly on its
// second and not a millisecond before, and at 0 the client closes at 31 s.
std::string CountdownScenario() {
  std::string text = "expect hello\nat 1000\ngame 200\n";
  for (int left = 29; left >= 0; --left) {
    const std::string at = std::to_string(1000 + 1000 * (30 - left));
    text += "expect nothing until " + at + "\nexpect game 201 u8:" + std::to_string(left) + " by " + at + "\n";
  }
  return text + "expect closed by 31000\n";
}

TEST_F(TimelineTest, TheCountdownTicksEachSecondAndClosesAtZeroToTheMillisecond) {
  const std::string trace = Path("trace.txt");
  const ScenarioOutcome run = Play(CountdownScenario(), {"--trace", trace, "--frames", "2400"});
  EXPECT_EQ(run.code, 0) << run.errors;
  const std::string lines = ReadFile(trace);
  EXPECT_NE(lines.find("\n1000 in main 100 sub 200, 0 bytes\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\n2000 timer game 7\n2000 out main 100 sub 201, 1 bytes 1D\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\n31000 timer game 7\n31000 out main 100 sub 201, 1 bytes 00\n"), std::string::npos);
}

// A tick a second late or early, and a close that did not come, fail with
// the lines that expected them.
TEST_F(TimelineTest, ATickOffItsSecondFailsItsLine) {
  const std::string first = "expect nothing until 2000\nexpect game 201 u8:29 by 2000\n";
  std::string late = CountdownScenario();
  late.replace(late.find(first), first.size(), "expect game 201 u8:29 by 1999\n");
  ScenarioOutcome run = Play(late, {"--frames", "2400"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("scenario line 4: expected main 100 sub 201, 1 bytes by 1999 ms, nothing came"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(
      run.errors.find("scenario line 5: expected nothing until 3000 ms, got main 100 sub 201, 1 bytes at 2000 ms"),
      std::string::npos)
      << run.errors;
  std::string early = CountdownScenario();
  early.replace(early.find(first), first.size(), "expect nothing until 2001\nexpect game 201 u8:29 by 2001\n");
  run = Play(early, {"--frames", "2400"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(
      run.errors.find("scenario line 4: expected nothing until 2001 ms, got main 100 sub 201, 1 bytes at 2000 ms"),
      std::string::npos)
      << run.errors;
}

// The frames run out at 2 s: the room sees the link go with the run, which
// is not the client closing it.
TEST_F(TimelineTest, ExpectClosedFailsWhenTheRunOnlyRanOutOfFrames) {
  const ScenarioOutcome run = Play("expect hello\nexpect closed within 60000\n", {"--frames", "120"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("scenario line 2: expected the client to close the link; its run ended at 2000 ms"),
            std::string::npos)
      << run.errors;
  // The same run with the room only waiting passes.
  EXPECT_EQ(Play("expect hello\nwait 60000\n", {"--frames", "120"}).code, 0);
}

// The answer to a message sent at 800 ms comes in the frame of 800 ms.
TEST_F(TimelineTest, MarksCountTimesFromTheirPoint) {
  const ScenarioOutcome run = Play(
      "expect hello\nat 500\nmark m\nat 300 from m\ngame 100 u8:1\nexpect nothing until 300 from m\n"
      "expect game 1 u8:2 by 300 from m\nwait 1000\nmark n\nexpect nothing until 100 from n\n",
      {"--frames", "300"});
  EXPECT_EQ(run.code, 0) << run.errors;
}

TEST_F(TimelineTest, ClicksReachButtonsThroughTheWidgetTree) {
  ScenarioOutcome run = Play("expect hello\nclick 11\nexpect game 210 u8:11 within 50\n", {"--frames", "30"});
  EXPECT_EQ(run.code, 0) << run.errors;
  // Button 12 lies under button 11 but for its lower-right part: the mouse
  // goes where it can reach it.
  run = Play("expect hello\nclick 12\nexpect game 210 u8:12 within 50\n", {"--frames", "30"});
  EXPECT_EQ(run.code, 0) << run.errors;
  run = Play("expect hello\ngame 202\nwait 50\nclick 11\nexpect nothing until 500\n", {"--frames", "60"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("scenario line 4: button 11 is not visible"), std::string::npos) << run.errors;
  run = Play("expect hello\ngame 205\nwait 50\nclick 11\nexpect nothing until 500\n", {"--frames", "60"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("scenario line 4: button 11 is not enabled"), std::string::npos) << run.errors;
}

// The game's Sleep moves the shared clock: the answer comes a second after
// the message, with no frame between.
TEST_F(TimelineTest, SleepMovesTheClientsClock) {
  const ScenarioOutcome run =
      Play("expect hello\nat 100\ngame 203\nexpect nothing until 1100\nexpect game 204 by 1100\n", {"--frames", "120"});
  EXPECT_EQ(run.code, 0) << run.errors;
}

TEST_F(TimelineTest, ClicksOnTilesOfTheOwnHandIncludingTheDrawnTile) {
  ScenarioOutcome run = Play(
      "expect hello\nclick tile 0x12\nexpect game 211 u8:0x12 within 50\nclick tile 0x35\n"
      "expect game 211 u8:0x35 within 50\n",
      {"--frames", "30"});
  EXPECT_EQ(run.code, 0) << run.errors;
  run = Play("expect hello\nclick tile 0x19\n", {"--frames", "30"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("scenario line 2: no tile of the own hand shows 0x19"), std::string::npos) << run.errors;
}

TEST_F(TimelineTest, HoverPlaysTheSoundTheRoomExpects) {
  const std::string trace = Path("hover-trace.txt");
  ScenarioOutcome run = Play(
      "expect hello\nhover tile 0x11\nexpect sound vask/Sounds/select.wav within 50\nmove 10 10\n"
      "hover tile 0x11\nexpect sound vask/Sounds/other.wav within 50\n",
      {"--frames", "30", "--trace", trace});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("scenario line 6: expected the sound vask/Sounds/other.wav, the client played "
                            "vask/Sounds/select.wav"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find("scenario line 3"), std::string::npos) << run.errors;
  EXPECT_NE(ReadFile(trace).find(" sound vask/Sounds/select.wav\n"), std::string::npos);
}

TEST_F(TimelineTest, PressAndReleaseArePlainMouseSteps) {
  const ScenarioOutcome run =
      Play("expect hello\nmove 620 315\npress 620 315\nrelease 620 315\nexpect game 210 u8:11 within 50\n",
           {"--frames", "30"});
  EXPECT_EQ(run.code, 0) << run.errors;
}

TEST_F(TimelineTest, SnapshotWritesTheFrameOfThatMoment) {
  const std::string shot = Path("snapshot.png");
  std::remove(shot.c_str());
  const ScenarioOutcome run = Play("expect hello\nat 200\nsnapshot " + shot + "\nwait 100\n", {"--frames", "30"});
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_TRUE(std::ifstream(shot).good());
}

// A snapshot into a folder that does not exist fails its line with the
// reason, though the picture is only written as the frame ends.
TEST_F(TimelineTest, ASnapshotThatCannotBeWrittenFailsItsLine) {
  const std::string shot = Path("no-such-folder/snapshot.png");
  const ScenarioOutcome run = Play("expect hello\nat 200\nsnapshot " + shot + "\nwait 100\n", {"--frames", "30"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("line 3: snapshot " + shot + " not written: "), std::string::npos) << run.errors;
}

// Both chairs seated, so that the player's chat lines go to the room.
const char kSeated[] =
    "expect hello\nme chair=0\nenter chair=0 id=1 name=\"Me\"\nenter chair=1 id=2 name=\"Her\" gender=2\n"
    "netinit\nexpect ready\n";

// The player clicks into the chat box and types as with an input method:
// Chinese and ASCII mixed, the caret moved, characters deleted on both sides
// of it; Return sends the line, and the room hears exactly its GBK.
TEST_F(TimelineTest, ThePlayerTypesChineseAndAsciiIntoTheChatBoxAndSendsIt) {
  const ScenarioOutcome run = Play(std::string(kSeated) +
                                       u8"click chat\n"
                                       u8"type \"你好\"\n"
                                       u8"type \"ab\"\n"
                                       u8"key left\nkey left\n"      // between 好 and a
                                       u8"key backspace\n"           // 你ab
                                       u8"type \"世界\"\n"           // 你世界ab
                                       u8"key home\nkey delete\n"    // 世界ab
                                       u8"key end\nkey backspace\n"  // 世界a
                                       u8"key left\nkey left\n"      // between 世 and 界
                                       u8"type \"x\"\n"              // 世x界a
                                       u8"key right\nkey right\ntype \" ok\"\n"
                                       u8"key return\n"
                                       u8"expect chat \"世x界a ok\" within 1000\n",
                                   {"--frames", "120"});
  EXPECT_EQ(run.code, 0) << run.errors;
}

// A line at the bound of 255 bytes: 127 two-byte characters and one letter.
// A character that would cross it is not typed, half of it neither.
TEST_F(TimelineTest, TheChatBoxFillsToItsBoundWithWholeCharacters) {
  std::string filler;
  for (int i = 0; i < 127; ++i) filler += u8"中";
  // clang-format off
  const ScenarioOutcome run = Play(std::string(kSeated) + "click chat\ntype \"" + filler + "\"\n" +
                                       u8"type \"文\"\ntype \"ab\"\ntype \"文\"\nkey return\n" +
                                       "expect chat \"" + filler + "a\" within 5000\n",
                                   {"--frames", "400"});
  // clang-format on
  EXPECT_EQ(run.code, 0) << run.errors;
}

// An emoji has no GBK form: it is left out, the rest goes, and the client
// says so once for the burst.
TEST_F(TimelineTest, CharactersThatGbkLacksAreLeftOutOfTheLine) {
  const ScenarioOutcome run = Play(std::string(kSeated) +
                                       u8"click chat\ntype \"好\U0001F600a\U0001F600\"\nkey return\n"
                                       u8"expect chat \"好a\" within 1000\n",
                                   {"--frames", "120"});
  EXPECT_EQ(run.code, 0) << run.errors;
  const size_t first = run.errors.find("typed character(s) left out");
  EXPECT_NE(first, std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("typed character(s) left out", first + 1), std::string::npos) << run.errors;
}

// Before the player clicks into the box, typing and Return reach no box and
// send nothing; once in it, only what is typed then goes.
TEST_F(TimelineTest, TypingWithoutTheChatBoxFocusedChangesNothing) {
  const ScenarioOutcome run = Play(std::string(kSeated) +
                                       u8"type \"你好\"\nkey backspace\nkey return\n"
                                       u8"expect nothing until 1000\n"
                                       u8"click chat\nkey return\ntype \"z\"\nkey return\n"
                                       u8"expect chat \"z\" within 1000\n",
                                   {"--frames", "150"});
  EXPECT_EQ(run.code, 0) << run.errors;
}

// Lines that cannot be played are refused with the file, the line and the
// reason, and the room sends nothing.
TEST_F(TimelineTest, BadLinesAreRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"expect hello\nclick 99\n", ": line 2: no button has the id 99"},
      {"expect hello\nat 500\nat 400\n", ": line 3: time 400 goes back before 500"},
      {"expect hello\nclick tile 0x38\n", ": line 2: \"0x38\" is not a tile"},
      {"expect hello\nat 10 from m\n", ": line 2: no mark \"m\" before this line"},
      {"expect hello\nexpect game 1 by\n", ": line 2: \"by\" needs milliseconds"},
      {"expect hello\nmove 1280 0\n", ": line 2: \"move\" needs X 0 to 1279"},
      {"expect hello\ntype \"\"\n", ": line 2: \"type\" needs one quoted text of UTF-8 with no control character"},
      {"expect hello\ntype \"a\tb\"\n", ": line 2: \"type\" needs one quoted text"},
      {"expect hello\ntype \"\xC3(\"\n", ": line 2: \"type\" needs one quoted text"},
      {"expect hello\ntype a b\n", ": line 2: \"type\" needs one quoted text"},
      {"expect hello\nkey tab\n", ": line 2: \"key\" needs one of backspace, delete, left, right, home, end, return"},
      {"expect hello\nkey\n", ": line 2: \"key\" needs one of"},
  };
  for (const Case& c : cases) {
    const ScenarioOutcome run = Play(c.text, {"--frames", "10"});
    EXPECT_EQ(run.code, 1) << c.text;
    EXPECT_NE(run.errors.find(Path("scenario.txt") + c.reason), std::string::npos) << c.text << run.errors;
  }
  // The ids are checked once the frame has its widgets: the trace is open by
  // then and shows that neither side sent anything.
  const std::string trace = Path("refused-trace.txt");
  const ScenarioOutcome run = Play("system \"first\"\nexpect hello\nclick 99\n", {"--frames", "10", "--trace", trace});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(std::ifstream(trace).good());
  EXPECT_EQ(ReadFile(trace), "");
}

}  // namespace
