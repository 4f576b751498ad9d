#include "server/computerplayer.h"

#include <algorithm>
#include <cstring>

#include "platform/log/platformlog.h"
#include "server/tablerules.h"

namespace {

constexpr WORD kSequenceBits = ACT_LEFT | ACT_CENTER | ACT_RIGHT;
constexpr WORD kSpecialBits = ACT_ONES_GANG | ACT_NINES_GANG | ACT_WIND_GANG | ACT_DRAGON_GANG;
// A ready hand is worth more than any hand that is not.
constexpr int kReadyValue = 1000;

// Exact size of each message from the table; -1 for any size.
bool ServerMessageSize(WORD wSubCmdID, int& size) {
  switch (wSubCmdID) {
    case SUB_S_GAME_START: size = sizeof(CMD_S_GameStart); return true;
    case SUB_S_OUT_CARD: size = sizeof(CMD_S_OutCard); return true;
    case SUB_S_SEND_CARD: size = sizeof(CMD_S_SendCard); return true;
    case SUB_S_LISTEN_CARD: size = sizeof(CMD_S_ListenCard); return true;
    case SUB_S_OPERATE_NOTIFY: size = sizeof(CMD_S_OperateNotify); return true;
    case SUB_S_OPERATE_RESULT: size = sizeof(CMD_S_OperateResult); return true;
    case SUB_S_GAME_END: size = sizeof(CMD_S_GameEnd); return true;
    case SUB_S_TRUSTEE: size = sizeof(CMD_S_Trustee); return true;
    case SUB_S_REMOVE_CARD: size = sizeof(CMD_S_RemoveCard); return true;
    case SUB_S_BANKER_USER: size = sizeof(CMD_S_BankerUser); return true;
    case SUB_S_USER_VALUE: size = sizeof(CMD_S_UserValue); return true;
    case SUB_S_IGNORED_114: size = SIZE_S_IGNORED_114; return true;
    case SUB_S_LOOK_TING: size = sizeof(CMD_S_LookTing); return true;
    case SUB_S_IGNORED_108:
    case SUB_S_IGNORED_112:
    case SUB_S_IGNORED_113: size = -1; return true;
    default: return false;
  }
}

}  // namespace

ComputerPlayer::ComputerPlayer(WORD wChairID, uint32_t seed, uint64_t minDelayMs, uint64_t maxDelayMs)
    : m_wChairID(wChairID), m_random(seed), m_minDelayMs(minDelayMs), m_maxDelayMs(std::max(minDelayMs, maxDelayMs)) {}

bool ComputerPlayer::Refuse(WORD wSubCmdID, const char* reason) {
  ++m_nRefusals;
  PlatformLog("computer player (chair " + std::to_string(m_wChairID) + "): message " + std::to_string(wSubCmdID) +
              " refused: " + reason);
  return false;
}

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

void ComputerPlayer::Operate(uint64_t now, WORD wCode, BYTE cbCard) {
  CMD_C_OperateCard operate{};
  operate.wOperateCode = wCode;
  operate.cbOperateCard = cbCard;
  Schedule(now, SUB_C_OPERATE_CARD, &operate, sizeof operate);
}

bool ComputerPlayer::TakeMove(uint64_t now, ComputerMove& move) {
  if (m_moves.empty() || m_moves.front().due > now) return false;
  move = m_moves.front();
  m_moves.pop_front();
  return true;
}

bool ComputerPlayer::OnGameMessage(WORD wSubCmdID, const void* pData, size_t wDataSize, uint64_t now) {
  int expected = 0;
  if (!ServerMessageSize(wSubCmdID, expected)) return Refuse(wSubCmdID, "unknown message");
  if (expected >= 0 && wDataSize != static_cast<size_t>(expected)) return Refuse(wSubCmdID, "wrong size");
  switch (wSubCmdID) {
    case SUB_S_GAME_START: {
      CMD_S_GameStart start;
      std::memcpy(&start, pData, sizeof start);
      const bool banker = start.wBankerUser == m_wChairID;
      const BYTE count = banker ? 14 : 13;
      for (BYTE i = 0; i < count; ++i) {
        if (!m_GameLogic.IsValidCard(start.cbCardData[i])) return Refuse(wSubCmdID, "an invalid tile dealt");
      }
      m_moves.clear();
      m_bPlaying = true;
      m_weaves.clear();
      m_bListen = m_bJustListened = false;
      m_GameLogic.SwitchToCardIndex(start.cbCardData, count, m_cbCardIndex);
      m_cbSendCard = banker ? start.cbCardData[13] : 0;
      Schedule(now, SUB_C_DEAL_FINISH, nullptr, 0);
      if (start.wCurrentUser == m_wChairID) OnOwnTurn(now, start.wActionMask, false);
      return true;
    }
    case SUB_S_OUT_CARD: {
      CMD_S_OutCard out;
      std::memcpy(&out, pData, sizeof out);
      if (out.wOutCardUser != m_wChairID) return true;
      if (!m_GameLogic.IsValidCard(out.cbOutCardData) ||
          m_cbCardIndex[m_GameLogic.SwitchToCardIndex(out.cbOutCardData)] == 0) {
        return Refuse(wSubCmdID, "a discard of a tile this hand does not hold");
      }
      m_GameLogic.RemoveCard(m_cbCardIndex, out.cbOutCardData);
      m_cbSendCard = 0;
      m_bJustListened = false;
      return true;
    }
    case SUB_S_SEND_CARD: {
      CMD_S_SendCard send;
      std::memcpy(&send, pData, sizeof send);
      if (send.wCurrentUser != m_wChairID || !m_bPlaying) return true;
      if (send.cbCardData != 0) {
        if (!m_GameLogic.IsValidCard(send.cbCardData) || m_GameLogic.GetCardCount(m_cbCardIndex) >= 14) {
          return Refuse(wSubCmdID, "a draw this hand cannot hold");
        }
        ++m_cbCardIndex[m_GameLogic.SwitchToCardIndex(send.cbCardData)];
        m_cbSendCard = send.cbCardData;
      }
      OnOwnTurn(now, send.wActionMask, send.bFenZhang != 0);
      return true;
    }
    case SUB_S_LISTEN_CARD: {
      CMD_S_ListenCard listen;
      std::memcpy(&listen, pData, sizeof listen);
      if (listen.wListenUser == m_wChairID) m_bListen = m_bJustListened = true;
      return true;
    }
    case SUB_S_OPERATE_NOTIFY: {
      CMD_S_OperateNotify notify;
      std::memcpy(&notify, pData, sizeof notify);
      if (notify.wActionMask != 0 && m_bPlaying) OnClaimOffer(now, notify.wActionMask, notify.cbActionCard);
      return true;
    }
    case SUB_S_OPERATE_RESULT: {
      CMD_S_OperateResult result;
      std::memcpy(&result, pData, sizeof result);
      if (result.wOperateUser == m_wChairID) OnOperateResult(result, now);
      return true;
    }
    case SUB_S_GAME_END:
      m_moves.clear();
      m_bPlaying = false;
      Schedule(now + m_maxDelayMs, 0, nullptr, 0, true);
      return true;
    default:
      return true;
  }
}

bool ComputerPlayer::OnScene(BYTE cbGameStatus, const void* pData, size_t wDataSize, uint64_t now) {
  if (cbGameStatus == 0) {
    if (wDataSize != sizeof(CMD_S_StatusFree)) return Refuse(0, "a free scene of the wrong size");
    m_moves.clear();
    m_bPlaying = false;
    Schedule(now, 0, nullptr, 0, true);
    return true;
  }
  if (cbGameStatus != 101) return true;
  if (wDataSize != sizeof(CMD_S_StatusPlay)) return Refuse(0, "a play scene of the wrong size");
  CMD_S_StatusPlay play;
  std::memcpy(&play, pData, sizeof play);
  if (play.cbCardCount < 1 || play.cbCardCount > 14 || play.cbWeaveCount[m_wChairID] > 4) {
    return Refuse(0, "a play scene with counts out of range");
  }
  for (BYTE i = 0; i < play.cbCardCount; ++i) {
    if (!m_GameLogic.IsValidCard(play.cbCardData[i])) return Refuse(0, "a play scene with an invalid tile");
  }
  m_moves.clear();
  m_bPlaying = true;
  m_GameLogic.SwitchToCardIndex(play.cbCardData, play.cbCardCount, m_cbCardIndex);
  m_weaves.clear();
  for (BYTE k = 0; k < play.cbWeaveCount[m_wChairID]; ++k) {
    CWeaveCard weave;
    weave.m_WeaveItem = play.WeaveItemArray[m_wChairID][k];
    m_weaves.push_back(weave);
  }
  m_bListen = play.cbListenStatus[m_wChairID] != 0;
  m_bJustListened = false;
  m_cbSendCard = play.cbSendCardData;
  if (play.wActionMask != 0 && play.wCurrentUser == TableRules::kNoChair) {
    OnClaimOffer(now, play.wActionMask, play.cbActionCard);
  } else if (play.wCurrentUser == m_wChairID) {
    OnOwnTurn(now, play.wActionMask, play.cbLeftCardCount < TableRules::kLastTiles);
  }
  return true;
}

void ComputerPlayer::OnOwnTurn(uint64_t now, WORD wActionMask, bool bLastTiles) {
  if ((wActionMask & ACT_CHI_HU) != 0) {
    Operate(now, ACT_CHI_HU, 0);
    return;
  }
  if (bLastTiles) {
    Operate(now, ACT_NULL, 0);
    return;
  }
  if (m_GameLogic.GetCardCount(m_cbCardIndex) % 3 != 2) return;  // nothing to discard
  if (!m_bListen && (wActionMask & (ACT_GANG | kSpecialBits)) != 0) {
    tagGangCardResult kongs{};
    if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
      m_GameLogic.AnalyseGangCardWithSpecial(m_cbCardIndex, m_weaves, kongs);
    } else if ((wActionMask & ACT_GANG) != 0) {
      m_GameLogic.AnalyseGangCard(m_cbCardIndex, m_weaves, kongs);
    }
    if ((wActionMask & kSpecialBits) != 0) m_GameLogic.AnalyseSpecialBuGang(m_cbCardIndex, m_weaves, kongs, 0);
    if (kongs.cbCardCount > 0) {
      const WORD kind = kongs.wGangKind[0];
      BYTE tile = 0;
      if (kind == ACT_GANG) {
        for (BYTE b : kongs.cbCardData[0]) {
          if (tile == 0 && b != 0) tile = b;
        }
      } else if (TableRules::IsSpecialKong(kind)) {
        BYTE family[4];
        const int size = m_GameLogic.GetWeaveCard(kind, 0, family);
        for (int i = 0; i < size && tile == 0; ++i) {
          if (kongs.cbCardData[0][i] != 0) tile = family[i];
        }
      }
      if (tile != 0) {
        Operate(now, kind, tile);
        return;
      }
    }
  }
  if ((wActionMask & ACT_LISTEN) != 0 && !m_bListen) {
    int value = 0;
    const BYTE tile = BestDiscard(m_cbCardIndex, m_weaves, value);
    if (value >= kReadyValue) {
      Schedule(now, SUB_C_LISTEN_CARD, nullptr, 0);
      CMD_C_OutCard out{tile};
      Schedule(now, SUB_C_OUT_CARD, &out, sizeof out);
      return;
    }
  }
  DiscardBest(now);
}

void ComputerPlayer::OnClaimOffer(uint64_t now, WORD wActionMask, BYTE cbCard) {
  if ((wActionMask & ACT_CHI_HU) != 0) {
    Operate(now, ACT_CHI_HU, 0);
    return;
  }
  if (m_bListen || !m_GameLogic.IsValidCard(cbCard)) {
    Operate(now, ACT_NULL, 0);
    return;
  }
  if ((wActionMask & ACT_GANG) != 0) {
    Operate(now, ACT_GANG, cbCard);
    return;
  }
  const BYTE index = m_GameLogic.SwitchToCardIndex(cbCard);
  const int before = HandValue(m_cbCardIndex, m_weaves);
  WORD best = ACT_NULL;
  int bestValue = before;
  const WORD claims[] = {ACT_PENG, ACT_LEFT, ACT_CENTER, ACT_RIGHT};
  for (WORD claim : claims) {
    if ((wActionMask & claim) == 0) continue;
    BYTE tiles[4];
    const BYTE count = m_GameLogic.GetWeaveCard(claim, cbCard, tiles);
    BYTE hand[34];
    std::memcpy(hand, m_cbCardIndex, sizeof hand);
    bool held = true;
    for (BYTE i = 0; i < count; ++i) {
      if (i == 1) continue;  // the claimed tile
      BYTE& n = hand[m_GameLogic.SwitchToCardIndex(tiles[i])];
      held = held && n > 0;
      if (n > 0) --n;
    }
    if (!held) continue;
    std::vector<CWeaveCard> weaves = m_weaves;
    CWeaveCard weave;
    weave.m_WeaveItem = tagWeaveItem{claim, cbCard, 1, 0, {}};
    weaves.push_back(weave);
    int value = 0;
    BestDiscard(hand, weaves, value);
    // An honour pair, or a pair with no neighbours, is worth a triplet.
    bool lonePair = claim == ACT_PENG && m_cbCardIndex[index] == 2;
    if (lonePair && index < 27) {
      for (int d = -2; d <= 2; ++d) {
        const int near = index + d;
        if (d != 0 && near >= 0 && near / 9 == index / 9 && m_cbCardIndex[near] > 0) lonePair = false;
      }
    }
    if ((value >= kReadyValue && value > bestValue) || (lonePair && best == ACT_NULL)) {
      best = claim;
      bestValue = std::max(value, bestValue);
    }
  }
  Operate(now, best, best == ACT_NULL ? 0 : cbCard);
}

void ComputerPlayer::OnOperateResult(const CMD_S_OperateResult& result, uint64_t now) {
  const WORD code = result.wOperateCode;
  const BYTE tile = result.cbOperateCard;
  if (!m_GameLogic.IsValidCard(tile)) {
    Refuse(SUB_S_OPERATE_RESULT, "an operate result on an invalid tile");
    return;
  }
  const BYTE index = m_GameLogic.SwitchToCardIndex(tile);
  if (code == ACT_GANG) {
    m_cbCardIndex[index] = 0;
    auto triplet = std::find_if(m_weaves.begin(), m_weaves.end(), [tile](const CWeaveCard& weave) {
      return weave.m_WeaveItem.wWeaveKind == ACT_PENG && weave.m_WeaveItem.cbCenterCard == tile;
    });
    if (triplet != m_weaves.end()) {
      triplet->m_WeaveItem.wWeaveKind = ACT_GANG;
      triplet->m_WeaveItem.cbPublicCard = 1;
    } else {
      CWeaveCard weave;
      weave.m_WeaveItem = tagWeaveItem{ACT_GANG, tile, static_cast<BYTE>(result.wProvideUser != m_wChairID), result.wProvideUser, {}};
      m_weaves.push_back(weave);
    }
    return;  // the replacement draw follows
  }
  if (TableRules::IsSpecialKong(code)) {
    BYTE family[4];
    const int size = m_GameLogic.GetWeaveCard(code, 0, family);
    const int position = static_cast<int>(std::find(family, family + size, tile) - family);
    for (CWeaveCard& weave : m_weaves) {
      if (weave.m_WeaveItem.wWeaveKind == code && position < size && m_cbCardIndex[index] > 0) {
        --m_cbCardIndex[index];
        ++weave.m_WeaveItem.cbCardNum[position];
        return;  // an add-on: the replacement draw follows
      }
    }
    CWeaveCard weave;
    weave.m_WeaveItem = tagWeaveItem{code, tile, 1, result.wProvideUser, {}};
    for (int i = 0; i < size; ++i) {
      BYTE& n = m_cbCardIndex[m_GameLogic.SwitchToCardIndex(family[i])];
      if (n > 0) --n;
      weave.m_WeaveItem.cbCardNum[i] = 1;
    }
    m_weaves.push_back(weave);
    if (size == 3) DiscardBest(now);
    return;
  }
  if (code != ACT_PENG && (code & kSequenceBits) == 0) return;
  BYTE tiles[4];
  const BYTE count = m_GameLogic.GetWeaveCard(code, tile, tiles);
  for (BYTE i = 0; i < count; ++i) {
    if (i == 1) continue;
    BYTE& n = m_cbCardIndex[m_GameLogic.SwitchToCardIndex(tiles[i])];
    if (n > 0) --n;
  }
  CWeaveCard weave;
  weave.m_WeaveItem = tagWeaveItem{code, tile, 1, result.wProvideUser, {}};
  m_weaves.push_back(weave);
  m_cbSendCard = 0;
  DiscardBest(now);
}

void ComputerPlayer::DiscardBest(uint64_t now) {
  BYTE tile = 0;
  if (m_bListen && !m_bJustListened && m_cbSendCard != 0) {
    tile = m_cbSendCard;
  } else {
    int value = 0;
    tile = BestDiscard(m_cbCardIndex, m_weaves, value);
  }
  if (tile == 0) return;
  CMD_C_OutCard out{tile};
  Schedule(now, SUB_C_OUT_CARD, &out, sizeof out);
}

BYTE ComputerPlayer::BestDiscard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves, int& value) {
  BYTE hand[34];
  std::memcpy(hand, cbCardIndex, sizeof hand);
  BYTE best = 0;
  value = -1;
  // Honours first: among equal hands an honour goes before a suited tile.
  for (int index = 33; index >= 0; --index) {
    if (hand[index] == 0) continue;
    --hand[index];
    const int each = HandValue(hand, weaves);
    ++hand[index];
    if (each > value) {
      value = each;
      best = m_GameLogic.SwitchToCardData(static_cast<BYTE>(index));
    }
  }
  return best;
}

int ComputerPlayer::HandValue(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves) {
  const int waits = WaitCount(cbCardIndex, weaves);
  if (waits > 0) return kReadyValue + waits;
  int value = 0;
  for (int index = 0; index < 34; ++index) {
    const int n = cbCardIndex[index];
    if (n == 0) continue;
    if (n == 2) value += 4;
    if (n >= 3) value += 8;
    if (index >= 27) continue;
    const int rank = index % 9;
    if (rank >= 2 && rank <= 6) value += 1;
    if (rank <= 7 && cbCardIndex[index + 1] > 0) value += 3;
    if (rank <= 6 && cbCardIndex[index + 2] > 0) value += 2;
  }
  return value;
}

int ComputerPlayer::WaitCount(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves) {
  BYTE hand[34];
  std::memcpy(hand, cbCardIndex, sizeof hand);
  if ((m_GameLogic.GetCardCount(hand) + 1) % 3 != 2) return 0;
  int waits = 0;
  for (int index = 0; index < 34; ++index) {
    bool near = hand[index] > 0;
    if (!near && index < 27) {
      for (int d = -2; d <= 2 && !near; ++d) {
        const int other = index + d;
        near = other >= 0 && other < 27 && other / 9 == index / 9 && hand[other] > 0;
      }
    }
    if (!near) continue;
    tagChiHuResult result;
    if (m_GameLogic.AnalyseChiHuCard(hand, weaves, m_GameLogic.SwitchToCardData(static_cast<BYTE>(index)), 0, result) != 0) {
      ++waits;
    }
  }
  return waits;
}
