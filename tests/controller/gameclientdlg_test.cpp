// The game dialog against a scripted room over the in-process room link: what
// it accepts and refuses, the assertion reports it raises, the state it keeps
// and the frames it sends back.
#include "controller/gameclientdlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gameframe/bankview.h"
#include "platform/gameframe/gameframesound.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/uiloop.h"
#include "platform/scripted/scenario.h"
#include "platform/scripted/scriptedpeer.h"
#include "platform/win/winwindow.h"
#include "tests/controller/dialogsession.h"

namespace {

// A valid record of every size-checked game message, as scenario values.
struct GameRecord {
  WORD sub;
  WORD size;
  const char* values;
};
const GameRecord kGameRecords[] = {
    {SUB_S_GAME_START, 24, "u16:0x0304 u16:0 u16:0 u16:0 hex:0102030405060708091112131415 u16:0"},
    {SUB_S_OUT_CARD, 4, "u16:1 u8:0x21 u8:0"},
    {SUB_S_SEND_CARD, 8, "u8:0x22 u8:0 u16:0 u16:1 u8:0 u8:0"},
    {SUB_S_LISTEN_CARD, 578, "u16:1 zero:576"},
    {SUB_S_OPERATE_NOTIFY, 8, "u16:1 u16:0 u8:0 zero:3"},
    {SUB_S_OPERATE_RESULT, 8, "u16:1 u16:0 u16:0x08 u8:0x21 u8:0"},
    {SUB_S_GAME_END, 144, "zero:8 u16:0xFFFF zero:134"},
    {SUB_S_TRUSTEE, 4, "u8:0 u8:0 u16:1"},
    {SUB_S_REMOVE_CARD, 4, "u16:1 u8:0x21 u8:0"},
    {SUB_S_BANKER_USER, 2, "u16:0"},
    {SUB_S_USER_VALUE, 4, "u16:1 u16:7"},
    {SUB_S_LOOK_TING, 60, "i32:0 zero:56"},
};

TEST_F(SeatedSession, SubCommandsOutsideTheGameRangeAreRefusedWithoutReport) {
  const WORD subs[] = {99, 116, 0, 1, 120, 654, 0xFFFF};
  std::string lines;
  for (WORD sub : subs) lines += ZeroGameLine(sub, 4);
  PlayChangingNothing(lines);
  ASSERT_EQ(m_dlg->commands.size(), std::size(subs));
  for (size_t i = 0; i < std::size(subs); ++i) {
    const Verdict& v = m_dlg->commands[i];
    EXPECT_EQ(v.code, subs[i]);
    EXPECT_FALSE(v.result) << "sub-command " << v.code;
    EXPECT_TRUE(v.reports.empty()) << "sub-command " << v.code;
  }
  Finish();
}

TEST_F(SeatedSession, IgnoredSubCommandsAcceptAnySizeAndChangeNothing) {
  const WORD subs[] = {SUB_S_IGNORED_108, SUB_S_IGNORED_112, SUB_S_IGNORED_113};
  const int sizes[] = {0, 1, 7, 8, 578, 4000};
  std::string lines;
  for (WORD sub : subs) {
    for (int size : sizes) lines += ZeroGameLine(sub, size);
  }
  PlayChangingNothing(lines);
  ASSERT_EQ(m_dlg->commands.size(), std::size(subs) * std::size(sizes));
  for (const Verdict& v : m_dlg->commands) {
    EXPECT_TRUE(v.result) << "sub-command " << v.code << ", " << v.size << " bytes";
    EXPECT_TRUE(v.reports.empty()) << "sub-command " << v.code << ", " << v.size << " bytes";
  }
  Finish();
}

TEST_F(SeatedSession, IgnoredSubCommand114TakesOnlyEightBytes) {
  struct Case {
    int size;
    bool accepted;
  } const cases[] = {{8, true}, {7, false}, {9, false}, {0, false}};
  std::string lines;
  for (const Case& c : cases) lines += ZeroGameLine(SUB_S_IGNORED_114, c.size);
  PlayChangingNothing(lines);
  ASSERT_EQ(m_dlg->commands.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Verdict& v = m_dlg->commands[i];
    EXPECT_EQ(v.result, cases[i].accepted) << v.size << " bytes";
    if (cases[i].accepted) {
      EXPECT_TRUE(v.reports.empty());
    } else {
      ASSERT_EQ(v.reports.size(), 1u) << v.size << " bytes";
      EXPECT_EQ(v.reports[0].rfind("gameclientdlg.cpp(", 0), 0u) << v.reports[0];
    }
  }
  Finish();
}

// Every record one byte short, one byte long and empty: refused with one
// report naming the dialog's source and nothing changed. Then every record of
// its exact size: accepted without a report.
TEST_F(SeatedSession, RecordsOfAWrongSizeAreRefusedWithAReportAndChangeNothing) {
  std::string wrong;
  std::vector<std::pair<WORD, int>> sent;
  for (const GameRecord& record : kGameRecords) {
    for (int size : {record.size - 1, record.size + 1, 0}) {
      wrong += ZeroGameLine(record.sub, size);
      sent.emplace_back(record.sub, size);
    }
  }
  std::string exact;
  for (const GameRecord& record : kGameRecords) exact += GameLine(record.sub, record.values);
  PlayChangingNothing(wrong, exact);

  // What follows the sync may have been handled in the same poll.
  ASSERT_GE(m_dlg->commands.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    const Verdict& v = m_dlg->commands[i];
    EXPECT_EQ(v.code, sent[i].first);
    EXPECT_EQ(v.size, sent[i].second);
    EXPECT_FALSE(v.result) << "sub-command " << v.code << ", " << v.size << " bytes";
    ASSERT_EQ(v.reports.size(), 1u) << "sub-command " << v.code << ", " << v.size << " bytes";
    EXPECT_EQ(v.reports[0].rfind("gameclientdlg.cpp(", 0), 0u) << v.reports[0];
  }
  Finish();
  ASSERT_EQ(m_dlg->commands.size(), sent.size() + std::size(kGameRecords));
  for (size_t i = 0; i < std::size(kGameRecords); ++i) {
    const Verdict& v = m_dlg->commands[sent.size() + i];
    EXPECT_EQ(v.code, kGameRecords[i].sub);
    EXPECT_EQ(v.size, kGameRecords[i].size) << "the test's record of sub-command " << v.code;
    EXPECT_TRUE(v.result) << "sub-command " << v.code;
    EXPECT_TRUE(v.reports.empty()) << "sub-command " << v.code;
  }
}

TEST_F(SeatedSession, ScenesAreCheckedByStatusAndSize) {
  struct Case {
    int status;
    int size;
    bool accepted;
  } const refused[] = {{GS_FREE, 17, false},     {GS_FREE, 15, false},     {GS_FREE, 0, false},
                       {GS_PLAYING, 271, false}, {GS_PLAYING, 273, false}, {GS_PLAYING, 16, false}},
          ignored[] = {{5, 0, true}, {5, 3, true}, {5, 272, true}, {1, 16, true}, {255, 9, true}};
  std::string lines;
  for (const Case& c : refused) lines += "scene " + std::to_string(c.status) + " zero:" + std::to_string(c.size) + "\n";
  for (const Case& c : ignored) {
    lines += "scene " + std::to_string(c.status) + (c.size ? " zero:" + std::to_string(c.size) : "") + "\n";
  }
  const char kPlayScene[] =
      "scene 101 i32:100 u16:0x0304 u16:0 u16:0xFFFF u8:0 u8:0 u16:0 u8:0 u8:0 u8:109 u8:0 u8:0 u8:0 u32:0 u32:0 "
      "u16:0xFFFF u8:0 u8:0 u8:0 zero:110 u8:13 hex:01020304050607080911121314 zero:1 u8:0 u8:0 u8:0 u8:0 zero:80 "
      "zero:2 u32:0 zero:24\n";
  PlayChangingNothing(lines, std::string(kFreeScene) + kPlayScene);

  const size_t first = 1;  // the session's own first free scene
  ASSERT_GE(m_dlg->scenes.size(), first + std::size(refused) + std::size(ignored));
  size_t i = first;
  for (const Case& c : refused) {
    const Verdict& v = m_dlg->scenes[i++];
    EXPECT_EQ(v.code, c.status);
    EXPECT_EQ(v.size, c.size);
    EXPECT_FALSE(v.result) << "status " << v.code << ", " << v.size << " bytes";
    EXPECT_TRUE(v.reports.empty()) << "status " << v.code << ", " << v.size << " bytes";
  }
  for (const Case& c : ignored) {
    const Verdict& v = m_dlg->scenes[i++];
    EXPECT_EQ(v.code, c.status);
    EXPECT_TRUE(v.result) << "status " << v.code << ", " << v.size << " bytes";
    EXPECT_TRUE(v.reports.empty());
  }
  Finish();
  ASSERT_EQ(m_dlg->scenes.size(), i + 2);
  for (int status : {GS_FREE, GS_PLAYING}) {
    const Verdict& v = m_dlg->scenes[i++];
    EXPECT_EQ(v.code, status);
    EXPECT_TRUE(v.result) << "status " << status;
    EXPECT_TRUE(v.reports.empty());
  }
}

// The first free scene readies the player once; a later one does not (the
// session fails on a ready report that the scenario does not expect).
TEST_F(DialogSession, OnlyTheFirstFreeSceneReadiesThePlayer) {
  Start(std::string(kSeatTwo) + "expect ready\n" + kFreeScene + "expect ready\n" + kFreeScene + kFreeScene);
  PumpUntilSync(1);
  EXPECT_EQ(m_dlg->m_bFirstEnter, 0);
  EXPECT_TRUE(m_dlg->m_GameClientView.m_bTableInPlay);
  for (const Verdict& v : m_dlg->scenes) EXPECT_TRUE(v.result);
  Finish();
}

// Entering a free table straight away, before both chairs are taken: the
// scene alone readies the player.
TEST_F(DialogSession, AFreeSceneBeforeTheOpponentSitsDownReadiesThePlayer) {
  Start(std::string("me chair=1\nenter chair=1 id=1 name=\"me\"\n") + kFreeScene + "expect ready\n" + kSyncLine +
        "enter chair=0 id=2 name=\"opponent\"\nnetinit\nexpect ready\n");
  PumpUntilSync(1);
  EXPECT_EQ(m_dlg->m_bFirstEnter, 0);
  Finish();
}

// Room type to match mode; a match room reports nobody ready, neither when both
// chairs are taken nor on the first free scene.
struct RoomCase {
  const char* attribute;  // the attribute line, empty for none
  int matchMode;
};

void PrintTo(const RoomCase& room, std::ostream* out) {
  *out << (*room.attribute ? room.attribute : "no attributes") << " -> match mode " << room.matchMode;
}

class RoomKindSession : public DialogSession, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomKindSession, MatchModeFollowsTheRoomTypeAndMatchRoomsSendNoReady) {
  const RoomCase& room = GetParam();
  const std::string ready = room.matchMode == 0 ? "expect ready\n" : "";
  Start(std::string(room.attribute) + kSeatTwo + ready + kFreeScene + ready + kSyncLine);
  PumpUntilSync(1);
  EXPECT_EQ(m_dlg->GetMatchMode(), room.matchMode);
  EXPECT_EQ(m_dlg->m_bFirstEnter, 0);
  EXPECT_TRUE(m_dlg->m_GameClientView.m_bTableInPlay);
  EXPECT_EQ(CBankView::GetInstance()->IsBankButtonShown(), room.matchMode == 0);
  // A match overlay of a kind other than 35 stays off.
  EXPECT_EQ(m_dlg->m_GameClientView.m_ClientMatch.IsMatchMode(), 0);
  Finish();
}

std::string RoomName(const ::testing::TestParamInfo<RoomCase>& info) {
  std::string name = info.param.attribute;
  if (name.empty()) return "NoAttributes";
  name = name.substr(name.find("server-type=") + 12);
  name = name.substr(0, name.find_first_of(" \n"));
  return "Type" + name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomKindSession,
                         ::testing::Values(RoomCase{"", 0}, RoomCase{"attribute server-type=0 cell=100\n", 0},
                                           RoomCase{"attribute server-type=9 match-kind=7 name=\"match\"\n", 2},
                                           RoomCase{"attribute server-type=3 match-kind=7 name=\"match\"\n", 4},
                                           RoomCase{"attribute server-type=1\n", 0},
                                           RoomCase{"attribute server-type=10\n", 0},
                                           RoomCase{"attribute server-type=0xFFFFFFFF\n", 0}),
                         RoomName);

// The start routine in a match room resets the client and puts the table in
// play, and sends nothing.
TEST_F(DialogSession, TheStartRoutineInAMatchRoomResetsAndSendsNothing) {
  Start(std::string("attribute server-type=9 match-kind=7\n") + kSeatTwo + kFreeScene + kSyncLine);
  PumpUntilSync(1);
  CGameClientDlg& dlg = *m_dlg;
  dlg.m_wTimeOutCount = 2;
  dlg.m_bJustListened = 0;
  dlg.m_cbHeapCardInfo[1][2] = 9;
  dlg.m_wHeapHead = 1;
  dlg.m_wHeapTail = 1;
  dlg.m_cbCardIndex[5] = 3;
  dlg.m_GameStart.wBankerUser = 1;
  dlg.m_bGameStartValid = 1;
  dlg.m_GameClientView.m_bTableInPlay = false;
  dlg.SetGameTimer(0, IDT_START_GAME, 30);
  dlg.OnMatchStart();
  CGameClientDlg fresh;
  fresh.m_bFirstEnter = 0;
  fresh.m_GameClientView.m_bTableInPlay = true;
  EXPECT_EQ(StateOf(dlg), StateOf(fresh));
  EXPECT_EQ(dlg.GetUserTimerByView(1), 0u) << "the ready countdown is stopped";
  Finish();
}

// The start routine through the window message and through the automatic-ready
// game timer at 0; the timer's other ticks do nothing.
TEST_F(SeatedSession, TheStartMessageAndTheAutoReadyTimerReadyThePlayer) {
  StartSeated("expect ready\n" + std::string(kSyncLine) + "expect ready\n" + kSyncLine);
  PumpUntilSync(1);
  EXPECT_EQ(m_dlg->SendMessage(IDM_START), 0);
  PumpUntilSync(2);
  EXPECT_TRUE(m_dlg->OnGameTimer(0, 3, IDT_AUTO_READY));
  EXPECT_TRUE(m_dlg->OnGameTimer(0, 0, IDT_AUTO_READY));
  Finish();
}

// A reset clears the hand state, keeps the first-enter flag and empties the
// table.
TEST(GameClientDlg, ConstructionAndResetLeaveAnEmptyHand) {
  CGameClientDlg dlg;
  EXPECT_EQ(dlg.m_bFirstEnter, 1);
  EXPECT_TRUE(dlg.IsValid());
  EXPECT_EQ(dlg.GetMatchMode(), 0) << "no room attributes: an ordinary room";
  const std::string fresh = StateOf(dlg);
  EXPECT_NE(fresh.find("timeouts 0 justListened 1 heads 0/0 startValid 0 firstEnter 1 inPlay 0"), std::string::npos)
      << fresh;

  dlg.m_wTimeOutCount = 3;
  dlg.m_bJustListened = 0;
  std::memset(dlg.m_cbHeapCardInfo, 7, sizeof(dlg.m_cbHeapCardInfo));
  dlg.m_wHeapHead = 1;
  dlg.m_wHeapTail = 1;
  std::memset(dlg.m_cbCardIndex, 2, sizeof(dlg.m_cbCardIndex));
  std::memset(&dlg.m_GameStart, 0xAB, sizeof(dlg.m_GameStart));
  dlg.m_bGameStartValid = 1;
  dlg.m_GameClientView.m_bTableInPlay = true;
  dlg.ResetGameClient();
  EXPECT_EQ(StateOf(dlg), fresh);
}

// A test in a fresh working folder of its own, which it leaves empty.
class GameClientDlgInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(m_previous, sizeof m_previous), nullptr);
    ASSERT_NE(mkdtemp(m_folder), nullptr);
    ASSERT_EQ(chdir(m_folder), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(m_previous), 0);
    EXPECT_EQ(rmdir(m_folder), 0) << "something was left in " << m_folder;
  }

  char m_folder[32] = "/tmp/gameclientdlg-XXXXXX";
  char m_previous[4096] = {};
};

// Game messages are logged through the log writer, which writes nothing while
// logging is off: no folder or file appears in the working folder.
TEST_F(GameClientDlgInFolder, GameMessagesWriteNoLogWhileLoggingIsOff) {
  CGameClientDlg dlg;
  const BYTE data[8] = {};
  dlg.OnGameCommand(SUB_S_IGNORED_112, data, sizeof data);
  dlg.OnGameCommand(99, data, sizeof data);
}

// Initialising the game client: the program's icon 128 as both window icons,
// the background music from the game's list at volume 50.
TEST_F(GameClientDlgInFolder, InitGameClientSetsTheIconAndTheBackgroundMusic) {
  mkdir("vask", 0755);
  mkdir("vask/config", 0755);
  std::ofstream("vask/config/backmusic.xml") << "<backmusic><music file=\"vask/Sounds/back1.mp3\"/></backmusic>\n";
  {
    CGameClientDlg dlg;
    EXPECT_TRUE(dlg.InitGameClient());
    const HICON icon = LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(dlg.GetIcon(TRUE), icon);
    EXPECT_EQ(dlg.GetIcon(FALSE), icon);
    EXPECT_EQ(dlg.GetSound().GetMusicList(), std::vector<std::string>{"vask/Sounds/back1.mp3"});
    EXPECT_EQ(dlg.GetSound().GetMusicVolume(), 50.0f);
  }
  std::remove("vask/config/backmusic.xml");
  rmdir("vask/config");
  rmdir("vask");
}

}  // namespace
