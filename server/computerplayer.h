// The computer opponent: a client of the table at the level of the game
// records. It follows its own hand from the table's messages, as a client
// does, and answers with the rules engine's analyses: it declares every win
// and ready hand it is offered, takes kongs, claims a discard when the claim
// makes its hand ready (or pairs an honour or a lone pair), and otherwise
// discards the tile that keeps its hand closest to ready. Each answer comes
// after a short delay drawn from a range.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "protocol/cmd_game.h"
#include "rules/gamelogic.h"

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
  // after what they answer.
  ComputerPlayer(WORD wChairID, uint32_t seed, uint64_t minDelayMs, uint64_t maxDelayMs);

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
  void Schedule(uint64_t now, WORD wSubCmdID, const void* pData, BYTE cbSize, bool bReady = false);
  void Operate(uint64_t now, WORD wCode, BYTE cbCard);
  void OnOwnTurn(uint64_t now, WORD wActionMask, bool bLastTiles);
  void OnClaimOffer(uint64_t now, WORD wActionMask, BYTE cbCard);
  void OnOperateResult(const CMD_S_OperateResult& result, uint64_t now);
  // Discards the best tile (keeping a ready hand ready).
  void DiscardBest(uint64_t now);
  // The tile whose discard leaves the best hand, and that hand's value.
  BYTE BestDiscard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves, int& value);
  // Value of a hand waiting for one tile (13, 10, ...): ready hands first, by
  // their waits; other hands by how their tiles hang together.
  int HandValue(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves);
  // Number of tile kinds that complete the hand (only kinds near its tiles
  // can).
  int WaitCount(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves);

  WORD m_wChairID;
  std::mt19937 m_random;
  uint64_t m_minDelayMs;
  uint64_t m_maxDelayMs;
  CGameLogic m_GameLogic;
  long m_nRefusals = 0;
  std::deque<ComputerMove> m_moves;

  bool m_bPlaying = false;
  BYTE m_cbCardIndex[34] = {};
  std::vector<CWeaveCard> m_weaves;
  bool m_bListen = false;
  bool m_bJustListened = false;
  BYTE m_cbSendCard = 0;  // tile just drawn
};
