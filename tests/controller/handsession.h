// A hand on the scripted room: the room's messages of a hand as scenario
// lines, the client's clock as a manual clock, and readings of what the table
// shows (the own hand widget, the walls, the status record, the sounds).
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameframe/gameframesound.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/manualclock.h"
#include "platform/win/winsystem.h"
#include "tests/controller/dialogsession.h"

// Scenario lines of the room's game messages.
inline std::string Hex(const std::vector<BYTE>& bytes) {
  std::string text = "hex:";
  char two[3];
  for (BYTE b : bytes) {
    std::snprintf(two, sizeof two, "%02X", b);
    text += two;
  }
  return text;
}
inline std::string U(int bits, unsigned value) { return "u" + std::to_string(bits) + ":" + std::to_string(value); }

// 14 tile bytes (13 and a 14th for the banker).
inline std::string GameStartLine(WORD dice, WORD banker, WORD current, WORD mask, std::vector<BYTE> tiles) {
  tiles.resize(14, 0);
  return GameLine(SUB_S_GAME_START, U(16, dice) + " " + U(16, banker) + " " + U(16, current) + " " + U(16, mask) + " " +
                                        Hex(tiles) + " u16:0");
}
inline std::string SendCardLine(BYTE tile, WORD mask, WORD current, BYTE fenZhang = 0, BYTE tail = 0) {
  return GameLine(SUB_S_SEND_CARD,
                  U(8, tile) + " u8:0 " + U(16, mask) + " " + U(16, current) + " " + U(8, fenZhang) + " " + U(8, tail));
}
inline std::string OutCardLine(WORD chair, BYTE tile) {
  return GameLine(SUB_S_OUT_CARD, U(16, chair) + " " + U(8, tile) + " u8:0");
}
inline std::string RemoveCardLine(WORD chair, BYTE tile) {
  return GameLine(SUB_S_REMOVE_CARD, U(16, chair) + " " + U(8, tile) + " u8:0");
}
inline std::string OperateNotifyLine(WORD timerUser, WORD mask, BYTE tile) {
  return GameLine(SUB_S_OPERATE_NOTIFY, U(16, timerUser) + " " + U(16, mask) + " " + U(8, tile) + " zero:3");
}
inline std::string OperateResultLine(WORD user, WORD provider, WORD code, BYTE tile) {
  return GameLine(SUB_S_OPERATE_RESULT,
                  U(16, user) + " " + U(16, provider) + " " + U(16, code) + " " + U(8, tile) + " u8:0");
}
// A game end: the fields the dialog reads, by server chair; the extra score
// is 1 and -1, the treasure tile 0x29, the kong score 2 and -2, the total
// the hand score.
struct GameEnd {
  WORD provider;
  BYTE huCard;
  int chiHu[2];
  DWORD kind[2];
  int score[2];
  int count[2];
  std::vector<BYTE> hand[2];
  BYTE last[2];
};

inline std::string GameEndLine(const GameEnd& e) {
  std::string v = "i32:1 i32:-1 " + U(16, e.provider) + " " + U(8, e.huCard) + " u8:0";
  v += " i32:" + std::to_string(e.chiHu[0]) + " i32:" + std::to_string(e.chiHu[1]);
  v += " " + U(32, e.kind[0]) + " " + U(32, e.kind[1]);
  v += " i32:" + std::to_string(e.score[0]) + " i32:" + std::to_string(e.score[1]);
  v += " " + U(8, e.count[0]) + " " + U(8, e.count[1]);
  for (const std::vector<BYTE>& hand : e.hand) {
    std::vector<BYTE> fourteen = hand;
    fourteen.resize(14, 0);
    v += " " + Hex(fourteen);
  }
  v += " u8:0x29 u8:0 i32:2 i32:-2 i32:0 i32:0 i32:" + std::to_string(e.score[0]) +
       " i32:" + std::to_string(e.score[1]) + " " + U(8, e.last[0]) + " " + U(8, e.last[1]) + " zero:50";
  return GameLine(SUB_S_GAME_END, v);
}

// What the client sends for an operate: code, tile, padding.
inline std::string ExpectOperate(WORD code, BYTE tile) {
  return "expect game 3 " + U(16, code) + " " + U(8, tile) + " u8:0\n";
}

// The local player at chair 0 (view chair 1, a man), the opponent at chair 1
// (view chair 0, a woman), an ordinary room, the first free scene handled;
// the client's clock is a manual one that the test moves.
class HandSession : public DialogSession {
 protected:
  void SetUp() override {
    DialogSession::SetUp();
    UiLoop::Main().SetClock(&m_clock);
    SetPlatformLogHook([this](const std::string& line) { m_logs.push_back(line); });
    WinSetSleepHook([this](DWORD ms) {
      m_sleeps.push_back(ms);
      m_clock.Advance(ms);
    });
  }
  void TearDown() override {
    WinSetSleepHook(nullptr);
    DialogSession::TearDown();
    SetPlatformLogHook(nullptr);
  }

  // `me` is the room's line of the local user, after any attribute line; a
  // match room (server type 9 or 3) reports nobody ready.
  void StartHand(const std::string& rest, const std::string& me = "me chair=0\n") {
    const bool bMatch = me.find("server-type=9") != std::string::npos || me.find("server-type=3") != std::string::npos;
    const std::string ready = bMatch ? "" : "expect ready\n";
    Start(me +
          "enter chair=0 id=1 name=\"me\" status=2 gender=1\n"
          "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\n"
          "netinit\n" +
          ready + kFreeScene + ready + kSyncLine + rest);
    m_dlg->onSync = [this](int n) {
      if (n == 1) m_nSoundsBefore = Sounds().size();
      auto step = m_steps.find(n);
      if (step != m_steps.end()) step->second();
    };
    PumpUntilSync(1);
  }

  // Runs `step` while the dialog handles the n-th sync message (the first is
  // the seating's): the room's messages before it are handled, those after it
  // not yet. Steps are given before StartHand.
  void At(int n, std::function<void()> step) { m_steps[n] = std::move(step); }

  // Moves the client's clock on, with the timers due meanwhile.
  void RunFor(uint64_t ms) { UiLoop::Main().RunUntil(m_clock, m_clock.NowMs() + ms); }
  // The dice and the deal animation on the clock, up to the deal's end; the
  // sounds so far are taken.
  void DealToTheEnd() {
    RunFor(1000);
    m_dlg->SendMessage(IDM_DICE_FINISH);
    for (int i = 0; i < 10000 && m_dlg->GetGameStatus() != GS_PLAYING; ++i) RunFor(1);
    ASSERT_EQ(m_dlg->GetGameStatus(), GS_PLAYING);
    NewSounds();
  }

  const std::vector<std::string>& Sounds() { return m_dlg->GetSound().GetPlayedEffects(); }
  // The sounds played since the last call (or since the seating).
  std::vector<std::string> NewSounds() {
    const std::vector<std::string>& all = Sounds();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(m_nSoundsBefore), all.end());
    m_nSoundsBefore = all.size();
    return fresh;
  }

  // The own hand counts as tile bytes in index order, "01 01 12".
  std::string Counts() {
    std::string text;
    char two[4];
    for (int i = 0; i < 34; ++i) {
      for (int n = 0; n < m_dlg->m_cbCardIndex[i]; ++n) {
        std::snprintf(two, sizeof two, "%02X ", m_dlg->m_GameLogic.SwitchToCardData(static_cast<BYTE>(i)));
        text += two;
      }
    }
    if (!text.empty()) text.pop_back();
    return text;
  }

  // The own hand widget as the mouse finds it, left to right: "01 02 | 15"
  // with the drawn tile after the bar. Reading it lets the widget react to
  // the mouse.
  std::string HandTiles() {
    CSelfCard& hand = m_dlg->m_GameClientView.m_HandCardControl;
    hand.SetAnchorPos(0, 0, 0, 0);
    hand.SetEnabled(true);
    std::string text;
    char two[4];
    bool bRePaint = false;
    for (int slot = 0; slot < 13; ++slot) {
      const CPoint pt(10 + 61 * slot + 30, 50);
      if (hand.HitTest(pt) == CSelfCard::kNoItem) continue;
      hand.OnMouseMove(pt, bRePaint);
      std::snprintf(two, sizeof two, "%02X ", hand.GetHoverCard());
      text += two;
    }
    text += "|";
    if (hand.GetCurrentCard() != 0) {
      std::snprintf(two, sizeof two, " %02X", hand.GetCurrentCard());
      text += two;
    }
    hand.OnMouseMove(CPoint(-100, -100), bRePaint);
    return text;
  }

  // The dialog's own log lines.
  std::vector<std::string> DialogLogs() const {
    std::vector<std::string> lines;
    for (const std::string& line : m_logs) {
      if (line.rfind("gameclientdlg: ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  // The four counters of a view chair's wall.
  std::vector<int> Wall(int viewChair) {
    const BYTE* c = m_dlg->m_cbHeapCardInfo[viewChair];
    return {c[0], c[1], c[2], c[3]};
  }

  CGameStatusData& Status() { return m_dlg->m_GameClientView.m_GameStatusData; }

  std::map<int, std::function<void()>> m_steps;
  ManualClock m_clock;
  std::vector<DWORD> m_sleeps;
  std::vector<std::string> m_logs;  // the platform log's lines (refusals, a silent audio device)
  size_t m_nSoundsBefore = 0;
};

// A session whose dialog is the program's main window, as in the client, so
// that the table view reaches it.
class TableSession : public HandSession {
 protected:
  void StartTable(const std::string& rest, const std::string& me = "me chair=0\n") {
    m_app = std::make_unique<CWinApp>();
    StartHandWithApp(rest, me);
  }
  void TearDown() override {
    if (m_app) m_app->m_pMainWnd = nullptr;
    HandSession::TearDown();
    m_app.reset();
  }

  // The melds of a view chair in the order the table keeps them: "[slot]
  // kind centre open|closed by provider: tiles (copies)".
  std::vector<std::string> Melds(int viewChair) {
    std::vector<CWeaveCard> weaves;
    m_dlg->m_GameClientView.GetUserWeaves(viewChair, weaves);
    std::vector<std::string> melds;
    for (const CWeaveCard& weave : weaves) {
      const tagWeaveItem& item = weave.m_WeaveItem;
      BYTE tiles[4];
      weave.GetWeaveCardData(tiles);
      char text[104];
      std::snprintf(text, sizeof text, "[%u] %04X %02X %s by %u: %02X %02X %02X %02X (%u %u %u %u)",
                    weave.GetWeaveIndex(), item.wWeaveKind, item.cbCenterCard, item.cbPublicCard ? "open" : "closed",
                    item.wProvideUser, tiles[0], tiles[1], tiles[2], tiles[3], item.cbCardNum[0], item.cbCardNum[1],
                    item.cbCardNum[2], item.cbCardNum[3]);
      melds.push_back(text);
    }
    return melds;
  }

  std::unique_ptr<CWinApp> m_app;

 private:
  void StartHandWithApp(const std::string& rest, const std::string& me) {
    StartHand(rest, me);
    m_app->m_pMainWnd = m_dlg.get();
  }
};

inline std::string Tiles(const std::vector<BYTE>& tiles) {
  std::string text;
  char two[4];
  for (BYTE t : tiles) {
    std::snprintf(two, sizeof two, "%02X ", t);
    text += two;
  }
  if (!text.empty()) text.pop_back();
  return text;
}
