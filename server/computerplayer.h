// The computer opponent: a client of the table at the level of the game
// records. It follows its own hand from the table's messages, as a client
// does, shows it to its strategy whenever the table asks something, and
// sends the strategy's answer as game messages, each after a short delay
// drawn from a range.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>

#include "protocol/cmd_game.h"
#include "rules/gamelogic.h"
#include "server/computerstrategy.h"

// One answer of the computer player.
struct ComputerMove {
  bool bReady = false;  // a ready report, not a game message
  WORD wSubCmdID = 0;   // the game message
  BYTE cbData[4] = {};
  BYTE cbDataSize = 0;
  uint64_t due = 0;  // table time at which it is sent
};

class ComputerPlayer {
 public:
  // `wChairID` the chair it plays; answers come `minDelayMs` to `maxDelayMs`
  // after what they answer; `strategy` chooses them (null: ReadyFirstStrategy).
  ComputerPlayer(WORD wChairID, uint32_t seed, uint64_t minDelayMs, uint64_t maxDelayMs,
                 std::unique_ptr<ComputerStrategy> strategy = nullptr);

  WORD GetChairID() const { return m_wChairID; }
  // A game message from the table; false (counted, logged) when its size is
  // not the record's or it makes no sense for this hand.
  bool OnGameMessage(WORD wSubCmdID, const void* pData, size_t wDataSize, uint64_t now);
  // The table's scene: the free table, or the hand in play to take over.
  bool OnScene(BYTE cbGameStatus, const void* pData, size_t wDataSize, uint64_t now);
  // The next answer due by `now`; false when none is.
  bool TakeMove(uint64_t now, ComputerMove& move);
  // When the next answer is due; UINT64_MAX when none waits.
  uint64_t NextDue() const { return m_moves.empty() ? UINT64_MAX : m_moves.front().due; }
  // Server messages it refused.
  long Refusals() const { return m_nRefusals; }

 private:
  bool Refuse(WORD wSubCmdID, const char* reason);
  // The message's or scene's record, or false with the refusal logged and
  // counted.
  template <typename Record>
  bool Read(const void* pData, size_t wDataSize, Record& record, WORD wSubCmdID, bool bScene = false);
  // The same for a message it does not look into.
  template <typename Record>
  bool CheckSize(const void* pData, size_t wDataSize, WORD wSubCmdID);
  void Schedule(uint64_t now, WORD wSubCmdID, const void* pData, BYTE cbSize, bool bReady = false);
  // The strategy's answer as the game messages that carry it.
  void Answer(uint64_t now, const ComputerAnswer& answer);
  void OnOperateResult(const CMD_S_OperateResult& result, uint64_t now);

  WORD m_wChairID;
  std::mt19937 m_random;
  uint64_t m_minDelayMs;
  uint64_t m_maxDelayMs;
  std::unique_ptr<ComputerStrategy> m_strategy;
  CGameLogic m_GameLogic;
  long m_nRefusals = 0;
  std::deque<ComputerMove> m_moves;

  bool m_bPlaying = false;
  ComputerHand m_hand;
};
