/*
 * Plays one chair at the table from server messages alone. Each message or scene is read into a
 * record, m_hand is brought in line with it, and where a decision is due the strategy picks an
 * answer. Answers wait in m_moves with a random delay until the caller collects them through
 * TakeMove; the caller also supplies the time, as no clock is read here. The hand follows what the
 * server reports and does not change when a move is queued, so messages must arrive in server
 * order, beginning with a game start or a play scene, which fill the hand and set m_bPlaying.
 */
#include "server/computerplayer.h"

#include <algorithm>
#include <cstring>

#include "platform/log/platformlog.h"
#include "protocol/recordreader.h"
#include "server/readyfirststrategy.h"
#include "server/tablerules.h"

namespace {

// A claimed sequence carries one of these bits, which tells where the claimed tile sits in it.
constexpr WORD kSequenceBits = ACT_LEFT | ACT_CENTER | ACT_RIGHT;

}  // namespace

// The upper delay is raised to the lower one if the caller passes them reversed, because
// uniform_int_distribution requires min <= max. A null strategy is replaced, so the later calls
// through m_strategy need no check.
ComputerPlayer::ComputerPlayer(WORD wChairID, uint32_t seed, uint64_t minDelayMs, uint64_t maxDelayMs,
                               std::unique_ptr<ComputerStrategy> strategy)
    : m_wChairID(wChairID),
      m_random(seed),
      m_minDelayMs(minDelayMs),
      m_maxDelayMs(std::max(minDelayMs, maxDelayMs)),
      m_strategy(strategy != nullptr ? std::move(strategy) : std::make_unique<ReadyFirstStrategy>()) {}

// Fills the record from the raw bytes, or counts a refusal and returns false. With bScene set,
// wSubCmdID carries the game status instead of a message number, and the log text says so.
template <typename Record>
bool ComputerPlayer::Read(const void* pData, size_t wDataSize, Record& record, WORD wSubCmdID, bool bScene) {
  const std::string whose =
      "computer player (chair " + std::to_string(m_wChairID) + (bScene ? "): scene" : "): message");
  if (ReadRecord(pData, wDataSize, record, whose.c_str(), wSubCmdID)) return true;
  ++m_nRefusals;
  return false;
}

// For messages that do not affect this player's decisions: the record is read and dropped, so a
// malformed one still counts as a refusal.
template <typename Record>
bool ComputerPlayer::CheckSize(const void* pData, size_t wDataSize, WORD wSubCmdID) {
  Record record;
  return Read(pData, wDataSize, record, wSubCmdID);
}

// Returns false so that a handler can log, count and leave in one statement.
bool ComputerPlayer::Refuse(WORD wSubCmdID, const char* reason) {
  ++m_nRefusals;
  PlatformLog("computer player (chair " + std::to_string(m_wChairID) + "): message " + std::to_string(wSubCmdID) +
              " refused: " + reason);
  return false;
}

// Queues one move for now plus a random delay within the two limits. pData may be null when cbSize
// is 0, since nothing is copied then. Due times never decrease along the queue: with a move due at
// 2400 already waiting, a new one drawn for 1700 is moved to 2400.
void ComputerPlayer::Schedule(uint64_t now, WORD wSubCmdID, const void* pData, BYTE cbSize, bool bReady) {
  std::uniform_int_distribution<uint64_t> delay(m_minDelayMs, m_maxDelayMs);
  ComputerMove move;
  move.bReady = bReady;
  move.wSubCmdID = wSubCmdID;
  if (cbSize > 0) std::memcpy(move.cbData, pData, std::min<size_t>(cbSize, sizeof move.cbData));
  move.cbDataSize = cbSize;
  move.due = now + delay(m_random);
  // Answers leave in the order they were decided.
  if (!m_moves.empty() && move.due < m_moves.back().due) move.due = m_moves.back().due;
  m_moves.push_back(move);
}

// Turns the strategy's decision into client commands. Nothing is sent and m_hand is left alone;
// the hand changes once the server reports the result.
void ComputerPlayer::Answer(uint64_t now, const ComputerAnswer& answer) {
  switch (answer.kind) {
    case ComputerAnswer::kOperate: {
      CMD_C_OperateCard operate{};
      operate.wOperateCode = answer.wOperateCode;
      operate.cbOperateCard = answer.cbCard;
      Schedule(now, SUB_C_OPERATE_CARD, &operate, sizeof operate);
      return;
    }
    case ComputerAnswer::kDiscard: {
      // The ready-hand declaration is queued ahead of its discard, and Schedule keeps that order,
      // so the server sees the declaration first.
      if (answer.bListen) Schedule(now, SUB_C_LISTEN_CARD, nullptr, 0);
      CMD_C_OutCard out{answer.cbCard};
      Schedule(now, SUB_C_OUT_CARD, &out, sizeof out);
      return;
    }
    case ComputerAnswer::kNothing:
      return;
  }
}

// Hands out at most one move per call. Checking the front is enough because it has the earliest
// due time.
bool ComputerPlayer::TakeMove(uint64_t now, ComputerMove& move) {
  if (m_moves.empty() || m_moves.front().due > now) return false;
  move = m_moves.front();
  m_moves.pop_front();
  return true;
}

bool ComputerPlayer::OnGameMessage(WORD wSubCmdID, const void* pData, size_t wDataSize, uint64_t now) {
  switch (wSubCmdID) {
    case SUB_S_GAME_START: {
      CMD_S_GameStart start;
      if (!Read(pData, wDataSize, start, wSubCmdID)) return false;
      const bool banker = start.wBankerUser == m_wChairID;
      // The banker is dealt 14 tiles and so starts with a discard; the others get 13.
      const BYTE count = banker ? 14 : 13;
      // All tiles are checked before any state changes, so a refused deal leaves the previous hand
      // and queue as they were.
      for (BYTE i = 0; i < count; ++i) {
        if (!m_GameLogic.IsValidCard(start.cbCardData[i])) return Refuse(wSubCmdID, "an invalid tile dealt");
      }
      m_moves.clear();
      m_bPlaying = true;
      m_hand.weaves.clear();
      m_hand.bListen = m_hand.bJustListened = false;
      m_GameLogic.SwitchToCardIndex(start.cbCardData, count, m_hand.cbCardIndex);
      // The banker's fourteenth tile is treated as the one just drawn; 0 means no drawn tile.
      m_hand.cbSendCard = banker ? start.cbCardData[13] : 0;
      // Queued before the opening answer, so the banker's first move cannot overtake it.
      Schedule(now, SUB_C_DEAL_FINISH, nullptr, 0);
      if (start.wCurrentUser == m_wChairID) Answer(now, m_strategy->OnOwnTurn(m_hand, start.wActionMask, false));
      return true;
    }
    case SUB_S_OUT_CARD: {
      CMD_S_OutCard out;
      if (!Read(pData, wDataSize, out, wSubCmdID)) return false;
      if (out.wOutCardUser != m_wChairID) return true;
      // The validity test must come first, because the tile's index is used to read the count
      // array.
      if (!m_GameLogic.IsValidCard(out.cbOutCardData) ||
          m_hand.cbCardIndex[m_GameLogic.SwitchToCardIndex(out.cbOutCardData)] == 0) {
        return Refuse(wSubCmdID, "a discard of a tile this hand does not hold");
      }
      m_GameLogic.RemoveCard(m_hand.cbCardIndex, out.cbOutCardData);
      m_hand.cbSendCard = 0;
      m_hand.bJustListened = false;
      return true;
    }
    case SUB_S_SEND_CARD: {
      CMD_S_SendCard send;
      if (!Read(pData, wDataSize, send, wSubCmdID)) return false;
      if (send.wCurrentUser != m_wChairID || !m_bPlaying) return true;
      // A zero tile adds nothing to the hand, yet the turn is still put to the strategy. A real
      // draw needs a hand of at most 13, which it brings to 14 at most.
      if (send.cbCardData != 0) {
        if (!m_GameLogic.IsValidCard(send.cbCardData) || m_GameLogic.GetCardCount(m_hand.cbCardIndex) >= 14) {
          return Refuse(wSubCmdID, "a draw this hand cannot hold");
        }
        ++m_hand.cbCardIndex[m_GameLogic.SwitchToCardIndex(send.cbCardData)];
        m_hand.cbSendCard = send.cbCardData;
      }
      Answer(now, m_strategy->OnOwnTurn(m_hand, send.wActionMask, send.bFenZhang != 0));
      return true;
    }
    case SUB_S_LISTEN_CARD: {
      CMD_S_ListenCard listen;
      if (!Read(pData, wDataSize, listen, wSubCmdID)) return false;
      // bListen lasts for the rest of the game, while bJustListened is cleared by this chair's
      // next discard.
      if (listen.wListenUser == m_wChairID) m_hand.bListen = m_hand.bJustListened = true;
      return true;
    }
    case SUB_S_OPERATE_NOTIFY: {
      CMD_S_OperateNotify notify;
      if (!Read(pData, wDataSize, notify, wSubCmdID)) return false;
      if (notify.wActionMask != 0 && m_bPlaying) {
        Answer(now, m_strategy->OnClaimOffer(m_hand, notify.wActionMask, notify.cbActionCard));
      }
      return true;
    }
    case SUB_S_OPERATE_RESULT: {
      CMD_S_OperateResult result;
      if (!Read(pData, wDataSize, result, wSubCmdID)) return false;
      if (result.wOperateUser == m_wChairID) OnOperateResult(result, now);
      return true;
    }
    case SUB_S_GAME_END: {
      CMD_S_GameEnd end;
      if (!Read(pData, wDataSize, end, wSubCmdID)) return false;
      // Moves decided for the finished game are dropped before the ready move is queued. That move
      // waits the longest delay plus a random one: with limits of 500 and 1500 it falls due 2000
      // to 3000 ms after the end.
      m_moves.clear();
      m_bPlaying = false;
      Schedule(now + m_maxDelayMs, 0, nullptr, 0, true);
      return true;
    }
    // Read for their size alone.
    case SUB_S_TRUSTEE:
      return CheckSize<CMD_S_Trustee>(pData, wDataSize, wSubCmdID);
    case SUB_S_REMOVE_CARD:
      return CheckSize<CMD_S_RemoveCard>(pData, wDataSize, wSubCmdID);
    case SUB_S_BANKER_USER:
      return CheckSize<CMD_S_BankerUser>(pData, wDataSize, wSubCmdID);
    case SUB_S_USER_VALUE:
      return CheckSize<CMD_S_UserValue>(pData, wDataSize, wSubCmdID);
    case SUB_S_IGNORED_114:
      return CheckSize<BYTE[SIZE_S_IGNORED_114]>(pData, wDataSize, wSubCmdID);
    case SUB_S_LOOK_TING:
      return CheckSize<CMD_S_LookTing>(pData, wDataSize, wSubCmdID);
    case SUB_S_IGNORED_108:
    case SUB_S_IGNORED_112:
    case SUB_S_IGNORED_113:
      return true;
    default:
      return Refuse(wSubCmdID, "unknown message");
  }
}

// Rebuilds the player from a snapshot. A free table leads to a ready move, a game in progress
// restores hand and melds and resumes any pending decision, and any other status is accepted
// without effect.
bool ComputerPlayer::OnScene(BYTE cbGameStatus, const void* pData, size_t wDataSize, uint64_t now) {
  if (cbGameStatus == GS_FREE) {
    CMD_S_StatusFree free;
    if (!Read(pData, wDataSize, free, cbGameStatus, true)) return false;
    m_moves.clear();
    m_bPlaying = false;
    Schedule(now, 0, nullptr, 0, true);
    return true;
  }
  if (cbGameStatus != GS_PLAYING) return true;
  CMD_S_StatusPlay play;
  if (!Read(pData, wDataSize, play, cbGameStatus, true)) return false;
  // The chair indexes the per-chair arrays below, so it is checked before the first of those
  // reads.
  if (!IsTableChair(m_wChairID)) return Refuse(0, "a play scene with no place for this chair");
  if (play.cbCardCount < 1 || play.cbCardCount > 14 || play.cbWeaveCount[m_wChairID] > 4) {
    return Refuse(0, "a play scene with counts out of range");
  }
  for (BYTE i = 0; i < play.cbCardCount; ++i) {
    if (!m_GameLogic.IsValidCard(play.cbCardData[i])) return Refuse(0, "a play scene with an invalid tile");
  }
  m_moves.clear();
  m_bPlaying = true;
  m_GameLogic.SwitchToCardIndex(play.cbCardData, play.cbCardCount, m_hand.cbCardIndex);
  m_hand.weaves.clear();
  for (BYTE k = 0; k < play.cbWeaveCount[m_wChairID]; ++k) {
    CWeaveCard weave;
    weave.m_WeaveItem = play.WeaveItemArray[m_wChairID][k];
    m_hand.weaves.push_back(weave);
  }
  m_hand.bListen = play.cbListenStatus[m_wChairID] != 0;
  m_hand.bJustListened = false;
  m_hand.cbSendCard = play.cbSendCardData;
  // With no current player, a nonzero mask is a claim offer on another's tile. Otherwise the
  // strategy is asked only if the turn is this chair's, with the last-tiles flag worked out from
  // the tiles left in the wall.
  if (play.wActionMask != 0 && play.wCurrentUser == INVALID_CHAIR) {
    Answer(now, m_strategy->OnClaimOffer(m_hand, play.wActionMask, play.cbActionCard));
  } else if (play.wCurrentUser == m_wChairID) {
    Answer(now, m_strategy->OnOwnTurn(m_hand, play.wActionMask, play.cbLeftCardCount < TableRules::kLastTiles));
  }
  return true;
}

// Applies a meld the server granted to this chair: tiles leave the hand, the meld is added or
// extended, and the strategy is asked for a discard unless a replacement draw comes first. Codes
// that form no meld leave the hand untouched.
void ComputerPlayer::OnOperateResult(const CMD_S_OperateResult& result, uint64_t now) {
  const WORD code = result.wOperateCode;
  const BYTE tile = result.cbOperateCard;
  if (!m_GameLogic.IsValidCard(tile)) {
    Refuse(SUB_S_OPERATE_RESULT, "an operate result on an invalid tile");
    return;
  }
  const BYTE index = m_GameLogic.SwitchToCardIndex(tile);
  if (code == ACT_GANG) {
    // Clearing the count covers every form of kong: four tiles when concealed, three when the
    // fourth was claimed, one when added to a declared triplet.
    m_hand.cbCardIndex[index] = 0;
    auto triplet = std::find_if(m_hand.weaves.begin(), m_hand.weaves.end(), [tile](const CWeaveCard& weave) {
      return weave.m_WeaveItem.wWeaveKind == ACT_PENG && weave.m_WeaveItem.cbCenterCard == tile;
    });
    // An add-on upgrades the existing triplet in place, so the number of melds stays the same;
    // otherwise a new meld is stored, public only if another chair provided the tile.
    if (triplet != m_hand.weaves.end()) {
      triplet->m_WeaveItem.wWeaveKind = ACT_GANG;
      triplet->m_WeaveItem.cbPublicCard = 1;
    } else {
      CWeaveCard weave;
      weave.m_WeaveItem =
          tagWeaveItem{ACT_GANG, tile, static_cast<BYTE>(result.wProvideUser != m_wChairID), result.wProvideUser, {}};
      m_hand.weaves.push_back(weave);
    }
    return;  // the replacement draw follows
  }
  if (TableRules::IsSpecialKong(code)) {
    BYTE family[4];
    const int size = m_GameLogic.GetWeaveCard(code, 0, family);
    // The tile's place in the family selects the counter to raise; a result equal to size means
    // the tile is not of this family.
    const int position = static_cast<int>(std::find(family, family + size, tile) - family);
    for (CWeaveCard& weave : m_hand.weaves) {
      if (weave.m_WeaveItem.wWeaveKind == code && position < size && m_hand.cbCardIndex[index] > 0) {
        --m_hand.cbCardIndex[index];
        ++weave.m_WeaveItem.cbCardNum[position];
        return;  // an add-on: the replacement draw follows
      }
    }
    CWeaveCard weave;
    weave.m_WeaveItem = tagWeaveItem{code, tile, 1, result.wProvideUser, {}};
    for (int i = 0; i < size; ++i) {
      BYTE& n = m_hand.cbCardIndex[m_GameLogic.SwitchToCardIndex(family[i])];
      if (n > 0) --n;
      weave.m_WeaveItem.cbCardNum[i] = 1;
    }
    m_hand.weaves.push_back(weave);
    // A three-tile kong uses as many tiles as a triplet, so 14 tiles become 11 and a discard is
    // due at once. The four winds leave 10, so a draw must come first.
    if (size == 3) Answer(now, m_strategy->OnOwnTurn(m_hand, 0, false));  // the discard after the meld
    return;
  }
  if (code != ACT_PENG && (code & kSequenceBits) == 0) return;
  BYTE tiles[4];
  const BYTE count = m_GameLogic.GetWeaveCard(code, tile, tiles);
  for (BYTE i = 0; i < count; ++i) {
    // One of the three tiles is the claimed discard, which was never in this hand, so only two are
    // taken out. This relies on GetWeaveCard putting the claimed tile at position 1.
    if (i == 1) continue;
    BYTE& n = m_hand.cbCardIndex[m_GameLogic.SwitchToCardIndex(tiles[i])];
    if (n > 0) --n;
  }
  CWeaveCard weave;
  weave.m_WeaveItem = tagWeaveItem{code, tile, 1, result.wProvideUser, {}};
  m_hand.weaves.push_back(weave);
  // The turn came from a claim, so there is no drawn tile for the strategy to consider.
  m_hand.cbSendCard = 0;
  Answer(now, m_strategy->OnOwnTurn(m_hand, 0, false));  // the discard after the meld
}
