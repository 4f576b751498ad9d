// The test game on the frame, end to end: start-up through the application,
// a scripted room over each transport, game timers on the frame clock,
// clicks on layered buttons, a screenshot against its golden picture, and the
// end on WM_CLOSE.
#include <SDL.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/gameframe/chatcontentview.h"
#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/varnhgeedit.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/uiloop.h"
#include "platform/room/tcproomchannel.h"
#include "platform/scripted/scriptedpeer.h"
#include "platform/scripted/scriptedrun.h"
#include "program/roomchoice.h"
#include "protocol/cmd_game.h"
#include "tests/room/hostileroom.h"
#include "tests/support/frameinput.h"
#include "tests/support/golden.h"
#include "tests/support/logcapture.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/testgame.h"

namespace {

const char kSession[] =
    "expect hello\n"
    "attribute cell=100 name=\"Test Hall\"\n"
    "me chair=0\n"
    "enter chair=0 id=1 name=\"Me\" status=2 score=1000\n"
    "enter chair=1 id=2 name=\"Her\" gender=2 status=2 score=800\n"
    "netinit\n"
    "expect ready\n"
    "scene 0 u8:7 u8:8\n"
    "game 100 u8:5\n"
    "expect game 1 u8:6\n"
    "game 101\n"
    "expect game 2\n"
    "expect closed\n";

bool Contains(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

std::vector<std::string> From(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

class GameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteTestGamePictures(); }

  void TearDown() override {
    m_app.EndGameFrame();
    SetPlatformLogHook(nullptr);
  }

  // Starts the test game against the scenario, in-process or over TCP.
  void Start(const std::string& scenarioText, bool tcp) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(ParseScenario(scenarioText, scenario, error)) << error;
    m_peer = std::make_unique<ScriptedPeer>(scenario);
    std::unique_ptr<RoomChannel> room;
    if (tcp) {
      ASSERT_TRUE(m_peer->StartTcp(0, error)) << error;
      room = ConnectTcpRoom("127.0.0.1:" + std::to_string(m_peer->Port()), error);
      ASSERT_NE(room, nullptr) << error;
    } else {
      room = m_peer->StartInProcess();
    }
    GameFrameOptions options;
    options.headless = true;
    ASSERT_TRUE(m_app.StartGameFrame(options, std::move(room)));
    m_dlg = static_cast<TestGameDlg*>(m_app.GetGameFrameDlg());
  }

  // Runs frames until done() holds (the room's thread sends at its own
  // pace); false when the window closes first, and a guard on the wall clock
  // ends a test that hangs.
  template <class Done>
  bool RunUntil(Done done) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > guard || !m_app.GetFrameLoop().RunFrame(false)) return false;
      std::this_thread::yield();
    }
    return true;
  }
  bool RunUntilLogged(const std::string& line) {
    return RunUntil([&] { return Contains(m_dlg->m_log, line); });
  }
  bool RunUntilSystemLine() {
    return RunUntil([&] { return !m_dlg->GetSystemStrings().empty(); });
  }
  bool RunUntilLinkLost() {
    return RunUntil([&] { return m_dlg->IsRoomLinkLost(); });
  }

  // A left click at (x, y) in screen pixels: press in one frame, release in the next.
  void Click(int x, int y) { FrameMouseClick(m_app.GetFrameLoop(), x, y); }

  TestGameApp m_app;
  ScriptedRun m_run{m_app.GetFrameLoop()};  // its screenshot
  TestGameDlg* m_dlg = nullptr;
  std::unique_ptr<ScriptedPeer> m_peer;
};

class GameFrameSessionTest : public GameFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameFrameSessionTest, PlaysTheScriptedRoomTicksTimersTakesClicksAndCloses) {
  Start(kSession, GetParam());
  ASSERT_NE(m_dlg, nullptr);
  EXPECT_EQ(m_app.m_nCreated, 1);
  // The scene starts game timer 201 for 3 seconds in the frame it arrives.
  ASSERT_TRUE(RunUntilLogged("scene 0 0 size 2 status 0"));
  GameFrameLoop& loop = m_app.GetFrameLoop();
  EXPECT_EQ(m_dlg->m_GameView.GetUserTimer(1), 3u);
  EXPECT_EQ(m_dlg->m_GameView.GetUserTimer(0), 0u);
  loop.RunFrames(59);
  EXPECT_TRUE(From(m_dlg->m_log, "timer").empty());
  loop.RunFrames(1);
  EXPECT_EQ(From(m_dlg->m_log, "timer"), (std::vector<std::string>{"timer 0 2 201 shown 2"}));
  loop.RunFrames(120);
  loop.RunFrames(180);  // nothing after 0
  EXPECT_EQ(From(m_dlg->m_log, "timer"),
            (std::vector<std::string>{"timer 0 2 201 shown 2", "timer 0 1 201 shown 1", "timer 0 0 201 shown 0"}));
  EXPECT_EQ(m_dlg->m_GameView.GetUserTimer(1), 0u);

  ASSERT_TRUE(RunUntilLogged("game 101 size 0"));
  std::vector<std::string> hooks;
  for (const std::string& line : m_dlg->m_log) {
    if (line.rfind("timer", 0) != 0) hooks.push_back(line);
  }
  const std::vector<std::string> expected = {"InitGameClient main window set",
                                             "chat created",
                                             "chat InitResource in 1280x720",
                                             "quick chat created",
                                             "view InitResource 1280x720",
                                             "enter 0 Me view 1",
                                             "enter 1 Her view 0",
                                             "net init Test Hall",
                                             "two chairs 100",
                                             "scene 0 0 size 2 status 0",
                                             "game 100 size 1",
                                             "game 101 size 0"};
  EXPECT_EQ(hooks, expected);
  EXPECT_EQ(m_dlg->GetGameStatus(), GS_FREE);
  EXPECT_STREQ(m_dlg->m_GameView.GetUserInfo(0)->szNickName, "Her");
  EXPECT_EQ(m_dlg->m_GameView.GetGender(0), 2);

  // (615, 315) lies on both buttons: the top-layer one, added first, wins.
  Click(615, 315);
  Click(645, 335);
  EXPECT_EQ(From(m_dlg->m_log, "command"), (std::vector<std::string>{"command 11", "command 12"}));
  // Pressing the view leaves it below the chat panel.
  Click(100, 100);
  EXPECT_EQ(loop.GetRoot().getWidgetAt(1100, 600), m_dlg->GetChatWiew());
  // The quick-chat view covers the screen but takes the mouse only on its button.
  CQuickChatWiew* quick = m_dlg->GetChatWiew()->GetQuickChatWiew();
  ASSERT_NE(quick, nullptr);
  Click(960, 640);
  EXPECT_TRUE(quick->IsPhraseListOpen());
  EXPECT_EQ(m_dlg->GetChatWiew()->getX(), 1080);
  EXPECT_EQ(m_dlg->GetChatWiew()->getY(), 570);

  EXPECT_GT(m_dlg->m_GameView.m_nLogicCalls, 300);
  // Game messages travel under main command 100 only; the room sees nothing else.
  EXPECT_FALSE(m_dlg->SendData(1, 1));
  m_dlg->PostMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(loop.RunFrame(false));
  EXPECT_EQ(TestGameDlg::s_nAlive, 1);
  m_app.EndGameFrame();
  EXPECT_EQ(TestGameDlg::s_nAlive, 0);
  EXPECT_EQ(m_app.GetGameFrameDlg(), nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  ASSERT_TRUE(m_peer->Wait(5000));
  EXPECT_TRUE(m_peer->Passed()) << ::testing::PrintToString(m_peer->Failures());
}

// Chat both ways with the room. The test game's panel lies at (1080, 570),
// its input box at its corner, its send button at (155, 115) of it; the
// quick-talk button at (953, 630) opens the phrases above it.
TEST_F(GameFrameTest, ChatLinesTravelBothWaysAndBadOnesAreShownSafely) {
  const std::string b300(300, 'b');
  Start(std::string("expect hello\nme chair=0\nenter chair=0 id=1 name=\"Me\"\n"
                    "enter chair=1 id=2 name=\"Her\" gender=2\nnetinit\nexpect ready\n") +
            // Typed with Enter, then with the send button; the blank line between goes nowhere.
            "expect chat \"hi there\"\nexpect chat \"Again\"\n" +
            // The second phrase of the quick-chat list.
            u8"expect chat \"快点吧，等得花儿都谢了！\"\n" +
            u8"chat chair=1 name=\"Her\" text=\"你好\"\n"
            // A name that fills its field with no zero, a text longer than a
            // line, bytes that are no GBK, a zero inside, a line feed, no name.
            // clang-format off
            "frame 1 9 u16:1 u16:0 hex:" + std::string(64, '4') + " hex:6869\n" +
            "chat chair=1 name=\"Her\" text=\"" + b300 + "\"\n" +
            // clang-format on
            "frame 1 9 u16:1 u16:0 text:32:\"Her\" hex:61FF628041C420C4\n"
            "frame 1 9 u16:1 u16:0 text:32:\"Her\" hex:6869006A6B\n"
            "frame 1 9 u16:1 u16:0 text:32:\"Her\" hex:610A62\n"
            "frame 1 9 u16:1 u16:0 zero:32 hex:6F6B\n"
            "expect closed\n",
        false);
  ASSERT_TRUE(RunUntilLogged("two chairs 0"));
  GameFrameLoop& loop = m_app.GetFrameLoop();
  CChatWiew* chat = m_dlg->GetChatWiew();
  ChatContentView* content = chat->m_pChatContent;
  Click(1085, 575);
  FrameType(loop, "hi there", true);
  EXPECT_EQ(chat->m_pEditChat->getText(), "");
  FrameType(loop, "   ", true);
  Click(1080 + 155 + 5, 570 + 115 + 5);
  EXPECT_EQ(chat->m_pEditChat->getText(), "   ");
  chat->m_pEditChat->setText("");
  FrameType(loop, "Again", false);
  Click(1080 + 155 + 5, 570 + 115 + 5);
  EXPECT_EQ(chat->m_pEditChat->getText(), "");
  Click(960, 640);
  CQuickChatWiew* quick = chat->GetQuickChatWiew();
  ASSERT_TRUE(quick->IsPhraseListOpen());
  const gcn::Rectangle list = quick->GetPhraseListArea();
  EXPECT_EQ(list.y + list.height + 2, 630);
  Click(list.x + 20, list.y + CQuickChatWiew::PHRASE_ROW_HEIGHT + 5);
  EXPECT_FALSE(quick->IsPhraseListOpen());

  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (content->GetLineCount() < 10 && std::chrono::steady_clock::now() < guard) {
    ASSERT_TRUE(loop.RunFrame(false));
    std::this_thread::yield();
  }
  std::vector<std::string> lines;
  for (size_t i = 0; i < content->GetLineCount(); ++i) lines.push_back(content->GetLine(i));
  const std::vector<std::string> expected = {
      "Me：hi there",
      "Me：Again",
      "Me：快点吧，等得花儿都谢了！",
      "Her：你好",
      std::string(31, 'D') + "：hi",
      "Her：" + std::string(255, 'b'),
      "Her：a?b?A? ",
      "Her：hi",
      "Her：a b",
      "Her：ok",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(chat->GetChatLines(), (std::vector<std::string>{"hi there", "Again", "快点吧，等得花儿都谢了！"}));
  // The pointer leaves the panel, as the other sessions leave it.
  FrameMouseMove(loop, 100, 100);
  m_dlg->PostMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(loop.RunFrame(false));
  m_app.EndGameFrame();
  ASSERT_TRUE(m_peer->Wait(5000));
  EXPECT_TRUE(m_peer->Passed()) << ::testing::PrintToString(m_peer->Failures());
}

// Where the room forbids chat, nothing typed is sent and the line stays in
// the box.
TEST_F(GameFrameTest, NoChatLineLeavesWhereChatIsForbidden) {
  Start("expect hello\nme chair=0\nenter chair=0 id=1 name=\"Me\"\nexpect closed\n", false);
  ASSERT_TRUE(RunUntilLogged("enter 0 Me view 1"));
  CChatWiew* chat = m_dlg->GetChatWiew();
  chat->m_bAllowChat = false;
  Click(1085, 575);
  FrameType(m_app.GetFrameLoop(), "hello", true);
  Click(1080 + 155 + 5, 570 + 115 + 5);
  EXPECT_EQ(chat->m_pEditChat->getText(), "hello");
  EXPECT_EQ(chat->m_pChatContent->GetLineCount(), 0u);
  FrameMouseMove(m_app.GetFrameLoop(), 100, 100);
  m_dlg->PostMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(m_app.GetFrameLoop().RunFrame(false));
  m_app.EndGameFrame();
  ASSERT_TRUE(m_peer->Wait(5000));
  EXPECT_TRUE(m_peer->Passed()) << ::testing::PrintToString(m_peer->Failures());
  for (const RoomFrame& frame : m_peer->Received()) EXPECT_NE(frame.wSubCmdID, ROOM_SUB_CHAT_SEND);
}

INSTANTIATE_TEST_SUITE_P(Transports, GameFrameSessionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tcp" : "InProcess"; });

// Each broken frame after a good game message: the good one reaches the
// dialog, nothing else does, the refusal is logged and the player sees that
// the link is gone.
TEST_F(GameFrameTest, BrokenFramesNeverReachTheDialog) {
  struct Case {
    const char* name;
    const char* lines;
    const char* logged;
  };
  const Case cases[] = {
      {"longer than the limit", "raw u16:16385 u16:100 u16:100 zero:32\n", "exceeds the limit"},
      {"truncated", "raw u16:20 u16:100 u16:101 u8:1\nclose\n", "stream ended inside a frame"},
      {"unknown kind", "frame 1 55\n", "unknown frame kind 55"},
      {"unknown main command", "frame 3 1 u8:1\n", "unknown main command 3"},
      {"seat that does not exist", "enter chair=2 name=\"X\"\n", "chair 2 is not 0 or 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    std::vector<std::string>& logged = capture.Lines();
    Start(std::string("game 100 u8:1\n") + c.lines + "game 100 u8:2\nexpect closed\n", false);
    ASSERT_TRUE(RunUntilSystemLine());
    m_app.GetFrameLoop().RunFrames(5);
    EXPECT_EQ(From(m_dlg->m_log, "game"), (std::vector<std::string>{"game 100 size 1"}));
    EXPECT_EQ(From(m_dlg->m_log, "enter"), std::vector<std::string>{});
    EXPECT_EQ(m_dlg->GetSystemStrings(), (std::vector<std::string>{"与房间的连接已断开。"}));
    ChatContentView* content = m_dlg->GetChatWiew()->m_pChatContent;
    ASSERT_EQ(content->GetLineCount(), 1u);
    EXPECT_EQ(content->GetLine(0), "与房间的连接已断开。");
    EXPECT_FALSE(m_dlg->GetRoomLink().IsOpen());
    EXPECT_FALSE(m_dlg->SendData(1, 100));
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
      return line.find(c.logged) != std::string::npos;
    })) << ::testing::PrintToString(logged);
    m_app.EndGameFrame();
    m_peer.reset();
  }
}

// The notice across the table says the room's words when the room's last
// frame before it ended the link was a system line, and only then: a line
// the room said earlier is no reason for its end, nor is it when the client
// ended the link over a frame it refused.
TEST_F(GameFrameTest, TheNoticeSaysTheRoomsLastWordsBeforeItEndedTheLink) {
  const std::string lost = "与房间的连接已断开。";
  const std::string full = "这张桌子已经坐满了。";
  const std::string fullLine = u8"system \"这张桌子已经坐满了。\"\n";
  struct Case {
    const char* name;
    std::string lines;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"turned away", fullLine, {lost, full}},
      {"a frame after the line", fullLine + "game 100 u8:1\n", {lost}},
      {"a frame the client refuses", fullLine + "frame 1 55\n", {lost}},
      {"nothing said", "game 100 u8:1\n", {lost}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    Start(c.lines + "close\n", false);
    ASSERT_TRUE(RunUntilLinkLost());
    RecordingGraphics g;
    CGlobalUnits::GetTopWindow()->draw(&g);
    std::vector<std::string> said;
    for (const DrawCall& call : g.Of(DrawCall::kFontString)) said.push_back(call.text);
    EXPECT_EQ(said, c.said);
    m_app.EndGameFrame();
    m_peer.reset();
  }
}

// A room's long reason is wrapped to the band's width, none of it lost.
TEST_F(GameFrameTest, TheRoomsLongReasonIsWrappedOnTheNotice) {
  std::string words;
  for (int i = 0; i < 12; ++i) words += u8"这张桌子已经坐满了，";
  LogCapture capture;
  Start("system \"" + words + "\"\n", false);
  ASSERT_TRUE(RunUntilLinkLost());
  RecordingGraphics g;
  CGlobalUnits::GetTopWindow()->draw(&g);
  const std::vector<DrawCall> texts = g.Of(DrawCall::kFontString);
  ASSERT_GE(texts.size(), 3u) << "the line and at least two rows";
  std::string rows;
  for (size_t i = 1; i < texts.size(); ++i) {
    rows += texts[i].text;
    EXPECT_LE(texts[i].font->getWidth(texts[i].text), 1280 - 80) << i;
  }
  std::string gbk;
  for (int i = 0; i < 12; ++i) gbk += "这张桌子已经坐满了，";
  EXPECT_EQ(rows, gbk);
}

// A room that sends escape sequences and forged log lines as system lines:
// the chat shows them as they came, the log quotes each on one line,
// escaped, in UTF-8 and cut short.
TEST_F(GameFrameTest, SystemLinesFromTheRoomAreLoggedEscapedOnOneLine) {
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  // clang-format off
  Start("frame 1 8 u8:0x1b u8:0x5b u8:0x32 u8:0x4a u8:0x0a u8:0x72 u8:0x6f u8:0x6f u8:0x6d\n"
        + std::string(u8"system \"你好\"\n") +
        "system \"" + std::string(300, 'x') + "\"\n"
        "game 109\nexpect closed\n",
        false);
  // clang-format on
  ASSERT_TRUE(RunUntilLogged("game 109 size 0"));
  // The room may have hung up already: its line comes after these three.
  ASSERT_GE(m_dlg->GetSystemStrings().size(), 3u);
  EXPECT_EQ(m_dlg->GetSystemStrings()[0], "\x1b[2J\nroom");
  std::vector<std::string> quoted = From(logged, "system line: ");
  quoted.resize(std::min<size_t>(quoted.size(), 3));
  EXPECT_EQ(quoted, (std::vector<std::string>{"system line: \\x1b[2J\\nroom", std::string("system line: ") + u8"你好",
                                              "system line: " + std::string(kLogTextMax, 'x') + "... (300 bytes)"}));
  for (const std::string& line : logged) EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
}

// A room that floods the client with frames it can only refuse one by one
// (user leaves for an empty chair): the log gets one line of the kind per
// second of the client's clock, the frames go on being handled.
TEST_F(GameFrameTest, AFloodOfRefusedFramesIsFoldedInTheLog) {
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  std::string lines = "me chair=0\n";
  for (int i = 0; i < 3000; ++i) lines += "leave chair=1 name=\"X\"\n";
  Start(lines + "game 109\nexpect closed\n", false);
  SetPlatformLogClock([this] { return m_app.GetFrameLoop().GetHandClock().NowMs(); });
  const uint64_t began = m_app.GetFrameLoop().GetHandClock().NowMs();
  ASSERT_TRUE(RunUntilLogged("game 109 size 0"));
  const uint64_t seconds = (m_app.GetFrameLoop().GetHandClock().NowMs() - began) / 1000 + 1;
  const std::vector<std::string> leaves = From(logged, "room link: user leave for");
  EXPECT_GE(leaves.size(), 1u);
  EXPECT_LE(leaves.size(), 2 * seconds) << ::testing::PrintToString(leaves);
  SetPlatformLogClock(nullptr);
}

// A room over TCP that takes the connection and never reads: the game goes
// on sending, every frame is drawn, and when the room has left too much
// untaken the link closes with the system line.
TEST_F(GameFrameTest, ARoomThatNeverReadsNeverHoldsTheFrames) {
  SetPlatformLogHook([](const std::string&) {});
  HostileRoom room;
  std::string error;
  std::unique_ptr<RoomChannel> channel = room.ConnectNeverReading(error);
  ASSERT_NE(channel, nullptr) << error;
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(m_app.StartGameFrame(options, std::move(channel)));
  m_dlg = static_cast<TestGameDlg*>(m_app.GetGameFrameDlg());
  const std::vector<BYTE> payload(kRoomFrameMaxPayload, 1);
  int frames = 0;
  while (m_dlg->GetSystemStrings().empty() && frames < 2000) {
    m_dlg->SendData(101, payload.data(), static_cast<WORD>(payload.size()), ROOM_MAIN_GAME);
    ASSERT_TRUE(m_app.GetFrameLoop().RunFrame(false));
    ++frames;
  }
  EXPECT_LT(frames, 2000);
  EXPECT_EQ(m_dlg->GetSystemStrings(), (std::vector<std::string>{"与房间的连接已断开。"}));
  EXPECT_FALSE(m_dlg->GetRoomLink().IsOpen());
  EXPECT_TRUE(m_app.GetFrameLoop().RunFrame(false));
}

// A room whose host name does not resolve: the window opens and goes on
// drawing, and the player sees that the link is gone, as for a room that
// cannot be reached.
TEST_F(GameFrameTest, ARoomHostThatDoesNotResolveShowsTheLinkLost) {
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  std::string error;
  std::unique_ptr<RoomChannel> channel =
      ConnectTcpRoom("no-such-room.invalid:4000", error, nullptr,
                     [](const char*, const char*, const addrinfo*, addrinfo**) { return EAI_NONAME; });
  ASSERT_NE(channel, nullptr) << error;
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(m_app.StartGameFrame(options, std::move(channel)));
  m_dlg = static_cast<TestGameDlg*>(m_app.GetGameFrameDlg());
  ASSERT_TRUE(RunUntilSystemLine());
  EXPECT_EQ(m_dlg->GetSystemStrings(), (std::vector<std::string>{"与房间的连接已断开。"}));
  EXPECT_FALSE(m_dlg->GetRoomLink().IsOpen());
  EXPECT_TRUE(m_app.GetFrameLoop().RunFrame(false));
  EXPECT_TRUE(
      Contains(logged, std::string("room link lost: room host \"no-such-room.invalid\": ") + gai_strerror(EAI_NONAME)))
      << ::testing::PrintToString(logged);
}

TEST_F(GameFrameTest, UsersLeaveAndTheChairsPairAgain) {
  Start(
      "attribute cell=7\nme chair=1\nnetinit\nenter chair=0 name=\"A\"\nenter chair=1 name=\"B\"\n"
      "enter chair=1 name=\"W\" lookon=1\nleave chair=0 name=\"A\"\nenter chair=0 name=\"C\"\n"
      "status chair=0 status=3 score=55\ngame 109\nexpect closed\n",
      false);
  ASSERT_TRUE(RunUntilLogged("game 109 size 0"));
  EXPECT_EQ(m_dlg->m_log, (std::vector<std::string>{
                              "InitGameClient main window set", "chat created", "chat InitResource in 1280x720",
                              "quick chat created", "view InitResource 1280x720", "net init ", "enter 0 A view 0",
                              "enter 1 B view 1", "two chairs 7", "enter 1 W watching view 1", "leave 0 A still seated",
                              "enter 0 C view 0", "two chairs 7", "game 109 size 0"}));
  EXPECT_EQ(m_dlg->GetMeChairID(), 1);
  ASSERT_NE(m_dlg->GetUserData(0), nullptr);
  EXPECT_EQ(m_dlg->GetUserData(0)->cbUserStatus, US_READY);
  EXPECT_EQ(m_dlg->GetUserData(0)->lScore, 55);
  EXPECT_EQ(m_dlg->GetUserData(2), nullptr);
  EXPECT_EQ(m_dlg->SwitchViewChairID(INVALID_CHAIR), INVALID_CHAIR);
}

// Game timers without a room: one countdown per id, replaced by a new start
// with the same id, stopped by a kill, shown at the seat of its chair.
TEST_F(GameFrameTest, GameTimersReplaceStopAndShowAtTheirSeat) {
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(m_app.StartGameFrame(options, nullptr));
  m_dlg = static_cast<TestGameDlg*>(m_app.GetGameFrameDlg());
  GameFrameLoop& loop = m_app.GetFrameLoop();
  CVarnGameFrameView& view = m_dlg->m_GameView;
  ASSERT_TRUE(m_dlg->SetGameTimer(1, 201, 5));  // the opponent's clock: the top seat
  ASSERT_TRUE(m_dlg->SetGameTimer(0, 200, 30));
  EXPECT_EQ(view.GetUserTimer(0), 5u);
  EXPECT_EQ(view.GetUserTimer(1), 30u);
  loop.RunFrames(60);
  EXPECT_EQ(view.GetUserTimer(0), 4u);
  ASSERT_TRUE(m_dlg->SetGameTimer(1, 201, 2));
  EXPECT_EQ(view.GetUserTimer(0), 2u);
  loop.RunFrames(60);
  EXPECT_TRUE(m_dlg->KillGameTimer(200));
  EXPECT_FALSE(m_dlg->KillGameTimer(200));
  loop.RunFrames(120);
  // Timers due together tick in the order they were (re)started.
  EXPECT_EQ(From(m_dlg->m_log, "timer"),
            (std::vector<std::string>{"timer 1 4 201 shown 30", "timer 0 29 200 shown 29", "timer 0 28 200 shown 28",
                                      "timer 1 1 201 shown 28", "timer 1 0 201 shown 0"}));
  EXPECT_EQ(view.GetUserTimer(0), 0u);
  EXPECT_EQ(view.GetUserTimer(1), 0u);
  EXPECT_FALSE(m_dlg->SendData(1, 100)) << "no room to send to";
}

// A widget that writes its name where the frame draws it.
class StepWidget : public gcn::Widget {
 public:
  StepWidget(std::vector<std::string>& steps, const char* name) : m_steps(steps), m_name(name) { setSize(10, 10); }
  void draw(gcn::Graphics* /*graphics*/) override { m_steps.push_back(m_name); }

 private:
  std::vector<std::string>& m_steps;
  std::string m_name;
};

// A frame runs the view's logic; a drawn one then draws the view with its
// children, its extra layer, its top-layer children and last the top window.
TEST_F(GameFrameTest, AFrameRunsTheLogicThenDrawsTheViewItsLayersAndTheTopWindow) {
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(m_app.StartGameFrame(options, nullptr));
  m_dlg = static_cast<TestGameDlg*>(m_app.GetGameFrameDlg());
  std::vector<std::string> steps;
  StepWidget child(steps, "child"), topLayer(steps, "top layer"), overlay(steps, "top window");
  topLayer.setLayer(1);
  m_dlg->m_GameView.add(&topLayer);
  m_dlg->m_GameView.add(&child);
  CGlobalUnits::GetTopWindow()->add(&overlay);
  m_dlg->m_GameView.m_pFrameSteps = &steps;
  m_app.GetFrameLoop().RunFrame(false);
  EXPECT_EQ(steps, std::vector<std::string>{"logic"});
  steps.clear();
  m_app.GetFrameLoop().RunFrame(true);
  EXPECT_EQ(steps, (std::vector<std::string>{"logic", "draw", "child", "drawExLayer", "top layer", "top window"}));
  m_dlg->m_GameView.m_pFrameSteps = nullptr;
}

// Closing the window is a WM_CLOSE to the main window, which ends the program.
TEST_F(GameFrameTest, ClosingTheWindowEndsTheProgram) {
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(m_app.StartGameFrame(options, nullptr));
  GameFrameLoop& loop = m_app.GetFrameLoop();
  EXPECT_EQ(loop.RunFrames(10), 10);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(loop.RunFrame(false));   // the close is posted
  EXPECT_FALSE(loop.RunFrame(false));  // and handled: the main window is gone
  EXPECT_FALSE(loop.RunFrame(false));
  m_app.EndGameFrame();
  EXPECT_EQ(TestGameDlg::s_nAlive, 0);
}

// The frame's drawing order: the table, its children, the extra layer (the
// dimmed panel), then the top-layer button over it; the portrait of the seat
// at the top.
TEST_F(GameFrameTest, ScreenshotMatchesItsGolden) {
  Start(kSession, false);
  ASSERT_TRUE(RunUntilLogged("game 101 size 0"));
  m_app.GetFrameLoop().RunFrames(200);
  const std::string shot = "gameframe_test/screenshot.png";
  std::remove(shot.c_str());
  ASSERT_TRUE(m_run.Screenshot(shot));
  EXPECT_GOLDEN(ReadPicture(shot), std::string(VARN_TEST_SOURCE_DIR) + "/golden/testgame.png", "");
}

// The client program's entry with a scripted room, in-process and over TCP,
// writing a screenshot; the room's expectations decide the exit code.
TEST(GameFrameProgramTest, RunsAScenarioFromTheCommandLine) {
  WriteTestGamePictures();
  const std::string base = "gameframe_test/program" + std::to_string(getpid());
  const std::string session = base + "-session.txt";
  const std::string wrong = base + "-wrong.txt";
  const std::string shot = base + ".png";
  // The run ends with its frames, so the room's scenario ends before the
  // player would close the window.
  const std::string toItsEnd = std::string(kSession).substr(0, std::string(kSession).find("expect closed"));
  std::ofstream(session) << toItsEnd;
  std::ofstream(wrong) << "expect hello\nexpect game 77\n";
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "120", "--scenario", session, "--screenshot", shot}, 0},
      {{"--headless", "--frames", "120", "--scenario", session, "--room", "127.0.0.1:0"}, 0},
      {{"--headless", "--frames", "30", "--scenario", wrong}, 1},
      // The window opens before the name is looked up, whatever the answer;
      // a room that is not there fails the run.
      {{"--headless", "--frames", "30", "--room", "no-such-room.invalid:4000"}, 1},
      {{"--headless", "--scenario", "gameframe_test/none.txt"}, 1},
      {{"--bogus"}, 1},
      {{"--headless", "--frames", "3", "--screenshot", "gameframe_test/no-such-folder/shot.png"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::remove(shot.c_str());
    TestGameApp app;
    std::vector<std::string> args = {"client"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    EXPECT_EQ(RunGameFrame(static_cast<int>(argv.size()), argv.data()), c.code);
    EXPECT_EQ(TestGameDlg::s_nAlive, 0);
    if (c.args.size() > 5 && c.args[5] == "--screenshot") {
      EXPECT_TRUE(std::ifstream(shot).good());
    }
  }
}

TEST(ClientProgramOptionsTest, CommandLine) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {{"client", "--room", "127.0.0.1:5000", "--headless", "--frames", "30", "--screenshot", "a.png",
        "--screenshot-frame", "10"},
       true,
       ""},
      {{"client"}, true, ""},
      {{"client", "--room", "nowhere"}, false, "expected HOST:PORT"},
      {{"client", "--room", "127.0.0.1:0"}, false, "expected HOST:PORT"},
      {{"client", "--room", "127.0.0.1:0", "--scenario", "s.txt"}, true, ""},
      {{"client", "--frames", "0"}, false, "a count of frames from 1"},
      {{"client", "--frames"}, false, "needs a value"},
      // A trailing option takes nothing that follows it for its value.
      {{"client", "--frames", "10", "--screenshot", "--headless"}, false, "--screenshot needs a value"},
      {{"client", "--screenshot", "--scenario", "s.txt"}, false, "--screenshot needs a value"},
      {{"client", "--fast"}, false, "unknown option --fast"},
      {{"client", "--screenshot", "a.png"}, false, "needs --frames"},
      {{"client", "--frames", "5", "--screenshot-frame", "6"}, false, "after the last frame"},
      {{"client", "--headless", "--click-whenever", "104", "--click-whenever", "101", "--speed", "20"}, true, ""},
      {{"client", "--click-whenever", "x"}, false, "expected a button id"},
      {{"client", "--click-whenever", "70000"}, false, "expected a button id"},
      {{"client", "--headless", "--speed", "1001"}, false, "a speed from 1 to 1000"},
      {{"client", "--speed", "20"}, false, "--speed needs --headless"},
  };
  for (const Case& c : cases) {
    ClientProgramOptions options;
    std::string error;
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(ParseClientProgramOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok)
        << c.args.size();
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (c.ok && c.args.size() == 10) {
      EXPECT_EQ(options.roomAddress, "127.0.0.1:5000");
      EXPECT_TRUE(options.frame.headless);
      EXPECT_EQ(options.run.frames, 30);
      EXPECT_EQ(options.run.screenshotFile, "a.png");
      EXPECT_EQ(options.run.screenshotFrame, 10);
    }
    if (c.ok && c.args.size() == 8) {
      EXPECT_EQ(options.run.clickWhenever, (std::vector<int>{104, 101}));
      EXPECT_EQ(options.frame.speed, 20);
    }
  }
}

}  // namespace
