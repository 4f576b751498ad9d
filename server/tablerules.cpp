/*
 * Works out scores, claims and the next banker from the arguments alone, keeping no state between
 * calls. ScoreHand sums KongScore over both chairs' melds, and ResolveClaims compares answers
 * through ClaimRank. Points only move between the two chairs, so each score array sums to zero.
 */
#include "server/tablerules.h"

bool TableRules::IsSpecialKong(WORD wKind) { return FindSpecialFamily(wKind) != nullptr; }

LONG TableRules::WinFan(const tagChiHuResult& result, bool bSelfDrawn, bool bDeclaredReady) {
  return result.lFanCount + (bSelfDrawn ? 1 : 0) + (bDeclaredReady ? 1 : 0);
}

LONG TableRules::KongScore(const tagWeaveItem& item) {
  if (item.wWeaveKind == ACT_GANG) return item.cbPublicCard != 0 ? 1 : 2;
  if (!IsSpecialKong(item.wWeaveKind)) return 0;
  int copies = 0;
  for (BYTE n : item.cbCardNum) copies += n;
  CGameLogic logic;
  BYTE family[4];
  // Each copy beyond the number GetWeaveCard returns adds 1: with 3 returned, five copies score 1
  // + 2 = 3.
  const int added = copies - logic.GetWeaveCard(item.wWeaveKind, 0, family);
  return 1 + (added > 0 ? added : 0);
}

TableHandScore TableRules::ScoreHand(WORD wWinner, LONG lFan, const std::vector<CWeaveCard> weaves[2]) {
  TableHandScore score;
  if (wWinner >= kChairs) return score;
  LONG kongs[kChairs] = {};
  for (WORD chair = 0; chair < kChairs; ++chair) {
    for (const CWeaveCard& weave : weaves[chair]) kongs[chair] += KongScore(weave.m_WeaveItem) * kCellScore;
  }
  for (WORD chair = 0; chair < kChairs; ++chair) {
    const WORD other = static_cast<WORD>((chair + 1) % kChairs);
    // With a fan of 3, the winner's kongs worth 1 and the loser's worth 2, the totals are 3 - 1 =
    // 2 and -2.
    score.lGameScore[chair] = (chair == wWinner ? 1 : -1) * lFan * kCellScore;
    score.lGangScore[chair] = kongs[chair] - kongs[other];
    score.lZongScore[chair] = score.lGameScore[chair] + score.lGangScore[chair];
  }
  return score;
}

int TableRules::ClaimRank(WORD wOperateCode) {
  CGameLogic logic;
  return logic.GetActionRank(static_cast<BYTE>(wOperateCode & 0xFF));
}

WORD TableRules::ResolveClaims(const WORD wOperateCode[], WORD wChairCount, WORD wDiscardUser) {
  WORD best = INVALID_CHAIR;
  int bestRank = 0;
  for (WORD step = 1; step <= wChairCount; ++step) {
    const WORD chair = static_cast<WORD>((wDiscardUser + step) % wChairCount);
    if (chair == wDiscardUser) continue;
    const int rank = ClaimRank(wOperateCode[chair]);
    // Strictly greater, so an equal rank later in turn cannot displace an earlier one, and rank 0
    // never wins.
    if (rank > bestRank) {
      best = chair;
      bestRank = rank;
    }
  }
  return best;
}

WORD TableRules::NextBanker(WORD wBanker, WORD wWinner) { return wWinner < kChairs ? wWinner : wBanker; }
