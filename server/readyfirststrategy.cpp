/*
 * Chooses a computer player's answers from a view of its hand: a win first, then a kong, then the
 * discard that leaves the best hand. Own turns and claim offers both rest on BestDiscard, which
 * tries each discard and rates what is left with HandValue. HandValue asks WaitCount whether one
 * more tile would win; if so the score starts at 1000, otherwise it adds up pairs, triplets and
 * neighbours. Trials work on copies, so the caller's hand stays unchanged.
 */
#include "server/readyfirststrategy.h"

#include <algorithm>
#include <cstring>

#include "server/tablerules.h"

namespace {

// A ready hand is worth more than any hand that is not.
constexpr int kReadyValue = 1000;

}  // namespace

ComputerAnswer ReadyFirstStrategy::OnOwnTurn(const ComputerHand& hand, WORD wActionMask, bool bLastTiles) {
  if ((wActionMask & ACT_CHI_HU) != 0) return ComputerAnswer::Operate(ACT_CHI_HU, 0);
  if (bLastTiles) return ComputerAnswer::Operate(ACT_NULL, 0);
  if (m_GameLogic.GetCardCount(hand.cbCardIndex) % 3 != 2) return ComputerAnswer{};  // nothing to discard
  // After a ready declaration no kong is considered. A kong that yields no tile falls through to
  // the discard below.
  if (!hand.bListen && (wActionMask & (ACT_GANG | SPECIAL_KONG_MASK)) != 0) {
    const ComputerAnswer kong = Kong(hand, wActionMask);
    if (kong.kind != ComputerAnswer::kNothing) return kong;
  }
  if ((wActionMask & ACT_LISTEN) != 0 && !hand.bListen) {
    int value = 0;
    const BYTE tile = BestDiscard(hand.cbCardIndex, hand.weaves, value);
    // Ready is declared only when the search itself finds a discard that leaves at least one wait.
    if (value >= kReadyValue) return ComputerAnswer::Discard(tile, true);
  }
  return DiscardBest(hand);
}

// Takes the first kong in the engine's result. For an ordinary kong the tile is the first non-zero
// byte of the entry; for a special kong a non-zero byte only marks a position, and the tile comes
// from that place in the family.
ComputerAnswer ReadyFirstStrategy::Kong(const ComputerHand& hand, WORD wActionMask) {
  tagGangCardResult kongs{};
  if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
    m_GameLogic.AnalyseGangCardWithSpecial(hand.cbCardIndex, hand.weaves, kongs);
  } else if ((wActionMask & ACT_GANG) != 0) {
    m_GameLogic.AnalyseGangCard(hand.cbCardIndex, hand.weaves, kongs);
  }
  if ((wActionMask & SPECIAL_KONG_MASK) != 0) m_GameLogic.AnalyseSpecialBuGang(hand.cbCardIndex, hand.weaves, kongs, 0);
  if (kongs.cbCardCount == 0) return ComputerAnswer{};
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
  return tile != 0 ? ComputerAnswer::Operate(kind, tile) : ComputerAnswer{};
}

ComputerAnswer ReadyFirstStrategy::OnClaimOffer(const ComputerHand& hand, WORD wActionMask, BYTE cbCard) {
  if ((wActionMask & ACT_CHI_HU) != 0) return ComputerAnswer::Operate(ACT_CHI_HU, 0);
  if (hand.bListen || !m_GameLogic.IsValidCard(cbCard)) return ComputerAnswer::Operate(ACT_NULL, 0);
  if ((wActionMask & ACT_GANG) != 0) return ComputerAnswer::Operate(ACT_GANG, cbCard);
  const BYTE index = m_GameLogic.SwitchToCardIndex(cbCard);
  const int before = HandValue(hand.cbCardIndex, hand.weaves);
  WORD best = ACT_NULL;
  // Passing is the baseline: a hand already waiting on two kinds scores 1002, so a claim made for
  // its waits must reach 1003.
  int bestValue = before;
  const WORD claims[] = {ACT_PENG, ACT_LEFT, ACT_CENTER, ACT_RIGHT};
  for (WORD claim : claims) {
    if ((wActionMask & claim) == 0) continue;
    BYTE tiles[4];
    const BYTE count = m_GameLogic.GetWeaveCard(claim, cbCard, tiles);
    BYTE after[34];
    std::memcpy(after, hand.cbCardIndex, sizeof after);
    bool held = true;
    for (BYTE i = 0; i < count; ++i) {
      if (i == 1) continue;  // the claimed tile
      BYTE& n = after[m_GameLogic.SwitchToCardIndex(tiles[i])];
      // Tiles are removed as they are checked, so a triplet needs two copies in the hand, not one
      // counted twice.
      held = held && n > 0;
      if (n > 0) --n;
    }
    if (!held) continue;
    std::vector<CWeaveCard> weaves = hand.weaves;
    CWeaveCard weave;
    weave.m_WeaveItem = tagWeaveItem{claim, cbCard, 1, 0, {}};
    weaves.push_back(weave);
    int value = 0;
    // Two tiles leave a hand of 13, and the 11 left call for a discard, so the claim is worth what
    // its best discard leaves.
    BestDiscard(after, weaves, value);
    // An honour pair, or a pair with no neighbours, is worth a triplet.
    bool lonePair = claim == ACT_PENG && hand.cbCardIndex[index] == 2;
    if (lonePair && index < 27) {
      for (int d = -2; d <= 2; ++d) {
        const int near = index + d;
        // The sign is tested first because -1 / 9 is 0 in C++ and would pass for the first suit.
        if (d != 0 && near >= 0 && near / 9 == index / 9 && hand.cbCardIndex[near] > 0) lonePair = false;
      }
    }
    if ((value >= kReadyValue && value > bestValue) || (lonePair && best == ACT_NULL)) {
      best = claim;
      bestValue = std::max(value, bestValue);
    }
  }
  return ComputerAnswer::Operate(best, best == ACT_NULL ? 0 : cbCard);
}

ComputerAnswer ReadyFirstStrategy::DiscardBest(const ComputerHand& hand) {
  BYTE tile = 0;
  // After the declaring discard, a listening hand throws back the tile it drew, which keeps its
  // waits.
  if (hand.bListen && !hand.bJustListened && hand.cbSendCard != 0) {
    tile = hand.cbSendCard;
  } else {
    int value = 0;
    tile = BestDiscard(hand.cbCardIndex, hand.weaves, value);
  }
  return tile != 0 ? ComputerAnswer::Discard(tile, false) : ComputerAnswer{};
}

BYTE ReadyFirstStrategy::BestDiscard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves, int& value) {
  BYTE hand[34];
  std::memcpy(hand, cbCardIndex, sizeof hand);
  BYTE best = 0;
  // Scores are never negative, so the first tile tried beats -1; an empty hand returns tile 0 with
  // -1.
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

// Without waits, one suit's tiles at index 3 twice and index 4 once score 4 + 1 + 3 for the pair,
// then 1 for the single: 9 in all. The rank limits keep index + 1 and index + 2 inside the suit.
int ReadyFirstStrategy::HandValue(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves) {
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

// Counts the kinds of tile that complete the hand, not the copies left. Sizes other than 13, 10, 7
// and so on give 0.
int ReadyFirstStrategy::WaitCount(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves) {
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
    // Only kinds held, or within two ranks of a held tile in the same suit, go to the costlier win
    // analysis.
    if (!near) continue;
    tagChiHuResult result;
    if (m_GameLogic.AnalyseChiHuCard(hand, weaves, m_GameLogic.SwitchToCardData(static_cast<BYTE>(index)), 0, result) !=
        0) {
      ++waits;
    }
  }
  return waits;
}
