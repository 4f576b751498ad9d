// The game dialog on the in-process room link to a scripted room: the
// session fixtures that the controller's tests share, with the dialog that
// records its verdicts and the texts of the usual room steps.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "controller/gameclientdlg.h"
#include "platform/gameframe/bankview.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/uiloop.h"
#include "platform/scripted/scenario.h"
#include "platform/scripted/scriptedpeer.h"
#include "tests/support/assertcapture.h"

// The payload of the sync message: the test knows that the dialog has handled
// everything before it.
const char kSyncPayload[] = "SYNC";
const char kSyncLine[] = "game 113 hex:53594E43\n";

// What the dialog answered to one game message or scene; a refusal takes the
// assertion reports raised meanwhile ("gameclientdlg.cpp(123)"). An accepted
// message leaves them to the capture, where a stray one fails the test.
struct Verdict {
  WORD code;  // sub-command or game status
  WORD size;
  bool result;
  std::vector<std::string> reports;
};

// The dialog, recording its verdicts; sync messages are counted, not recorded.
class RecordingDlg : public CGameClientDlg {
 public:
  using CGameClientDlg::AnalyseOfferGang;
  using CGameClientDlg::CanOutCard;
  using CGameClientDlg::DistributeHeap;
  using CGameClientDlg::PlayActionSound;
  using CGameClientDlg::PlayCardSound;
  using CGameClientDlg::TakeHeapCard;
  std::vector<Verdict> commands;
  std::vector<Verdict> scenes;
  int syncs = 0;
  // Called with the count at each sync message, while the dialog handles it.
  std::function<void(int)> onSync;
  // The session's capture of assertion reports; none outside a session.
  AssertCapture* capture = nullptr;

  bool OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) override {
    const bool result = CGameClientDlg::OnGameCommand(wSubCmdID, pBuffer, wDataSize);
    if (wSubCmdID == SUB_S_IGNORED_113 && wDataSize == 4 && std::memcmp(pBuffer, kSyncPayload, 4) == 0) {
      ++syncs;
      if (onSync) onSync(syncs);
      return result;
    }
    commands.push_back({wSubCmdID, wDataSize, result, Refusals(result)});
    return result;
  }
  bool OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) override {
    const bool result = CGameClientDlg::OnGameScene(cbGameStatus, dwParam, pBuffer, wDataSize);
    scenes.push_back({cbGameStatus, wDataSize, result, Refusals(result)});
    return result;
  }

 private:
  std::vector<std::string> Refusals(bool result) {
    if (result || capture == nullptr) return {};
    return capture->TakeAsserts();
  }
};

// The controller's state of a hand and the table flags, as one comparable text.
inline std::string StateOf(CGameClientDlg& dlg) {
  std::ostringstream out;
  out << "timeouts " << dlg.m_wTimeOutCount << " justListened " << int(dlg.m_bJustListened) << " heads "
      << dlg.m_wHeapHead << "/" << dlg.m_wHeapTail << " startValid " << dlg.m_bGameStartValid << " firstEnter "
      << int(dlg.m_bFirstEnter) << " inPlay " << dlg.m_GameClientView.m_bTableInPlay << " bytes";
  auto dump = [&out](const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) out << ' ' << int(static_cast<const BYTE*>(p)[i]);
  };
  dump(dlg.m_cbHeapCardInfo, sizeof(dlg.m_cbHeapCardInfo));
  dump(dlg.m_cbCardIndex, sizeof(dlg.m_cbCardIndex));
  dump(&dlg.m_GameStart, sizeof(dlg.m_GameStart));
  return out.str();
}

// Seats the client at chair 0 of the room next to an opponent; with both
// chairs taken after the net init the dialog runs its start routine.
const char kSeatTwo[] =
    "me chair=0\n"
    "enter chair=0 id=1 name=\"me\" status=2\n"
    "enter chair=1 id=2 name=\"opponent\" status=2\n"
    "netinit\n";

const char kFreeScene[] = "scene 0 i32:100 u16:0 zero:2 u32:0 u8:0 u8:0 zero:2\n";

inline std::string GameLine(WORD sub, const std::string& values) {
  return "game " + std::to_string(sub) + " " + values + "\n";
}
inline std::string ZeroGameLine(WORD sub, int size) {
  return GameLine(sub, size == 0 ? std::string() : "zero:" + std::to_string(size));
}

// One session: a fresh dialog on the in-process link to a scripted room. The
// room first expects the client's hello (which the test sends, as the frame
// loop does), then plays the scenario, then a last sync message; after it the
// client closes the link, and any frame the client sent that the scenario did
// not expect fails the session.
class DialogSession : public ::testing::Test, public AssertCapture {
 protected:
  void SetUp() override { CBankView::GetInstance()->ShowBankButton(true); }
  void TearDown() override {
    m_dlg.reset();
    m_peer.reset();
    UiLoop::Main().Reset();
  }

  void Start(const std::string& scenario) {
    Scenario parsed;
    std::string error;
    const std::string text = "expect hello\n" + scenario + kSyncLine + "timeout 2000\nexpect closed\n";
    ASSERT_TRUE(ParseScenario(text, parsed, error)) << error;
    for (const std::string& line : Split(scenario)) m_syncsInScenario += line.rfind(kSyncLine, 0) == 0 ? 1 : 0;
    m_peer = std::make_unique<ScriptedPeer>(std::move(parsed));
    m_dlg = std::make_unique<RecordingDlg>();
    m_dlg->capture = this;
    // As the client's initialisation does: the two tile areas.
    m_dlg->m_GameClientView.CreatePlayers();
    m_dlg->AttachRoomLink(m_peer->StartInProcess());
    m_dlg->GetRoomLink().SendHello();
  }

  // Handles the room's frames until the dialog has seen `count` sync messages.
  void PumpUntilSync(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_dlg->syncs < count && std::chrono::steady_clock::now() < deadline) {
      m_dlg->PollRoomLink();
      UiLoop::Main().RunOnce();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(m_dlg->syncs, count) << "the room's messages did not all arrive";
  }

  // Runs the session to its end and checks the room's expectations.
  void Finish() {
    PumpUntilSync(m_syncsInScenario + 1);
    m_dlg->GetRoomLink().Close();
    ASSERT_TRUE(m_peer->Wait(10000));
    std::string failures;
    for (const std::string& failure : m_peer->Failures()) failures += failure + "\n";
    EXPECT_TRUE(m_peer->Passed()) << failures;
  }

  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
  }

  std::unique_ptr<ScriptedPeer> m_peer;
  std::unique_ptr<RecordingDlg> m_dlg;
  int m_syncsInScenario = 0;
};

// An ordinary room with both chairs taken and the first free scene handled.
class SeatedSession : public DialogSession {
 protected:
  void StartSeated(const std::string& rest) {
    Start(std::string(kSeatTwo) + "expect ready\n" + kFreeScene + "expect ready\n" + kSyncLine + rest);
  }

  // Plays `refused` between two syncs and checks that it changed none of the
  // dialog's state; `after` follows the second sync. The state is taken while
  // the dialog handles each sync, since one poll may also hand on what follows.
  void PlayChangingNothing(const std::string& refused, const std::string& after = "") {
    StartSeated(refused + kSyncLine + after);
    std::string before, atSecondSync;
    m_dlg->onSync = [&](int n) {
      if (n == 1) before = StateOf(*m_dlg);
      if (n == 2) atSecondSync = StateOf(*m_dlg);
    };
    PumpUntilSync(2);
    m_dlg->onSync = nullptr;
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(atSecondSync, before);
  }
};
