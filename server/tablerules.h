// The rules that the game protocol leaves to the table, in one place: how a
// hand is scored, how long the last-tiles phase lasts, which claim on a
// discard is carried out, who deals next, and the table's clocks.
// docs/local-table.md explains each choice.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/room/roomrecords.h"
#include "platform/win/wintypes.h"
#include "rules/gamelogic.h"

// Scores of one hand, indexed by server chair.
struct TableHandScore {
  LONG lGameScore[2] = {};  // the hand: the winner's fan times the cell score
  LONG lGangScore[2] = {};  // kongs: what each player's kongs earn, less what the other's cost
  LONG lZongScore[2] = {};  // total: hand and kongs
};

class TableRules {
 public:
  static constexpr WORD kChairs = TABLE_CHAIR_COUNT;
  static constexpr LONG kCellScore = 1;
  static constexpr int kWallTiles = 136;
  static constexpr int kHandTiles = 13;
  // The last-tiles phase: the last tile for each player, drawn in turn; a
  // drawn tile there can only win, nobody discards or claims. One tile each
  // keeps every hand within 14 tiles.
  static constexpr int kLastTiles = kChairs;

  // The table's own turn clock: the client's clock plus a grace, after which
  // the table answers for a chair that has not.
  static constexpr uint64_t kTurnMs = 12000;       // the client's clock for a turn or an offer
  static constexpr uint64_t kFirstTurnMs = 15000;  // the client's clock for the first turn
  static constexpr uint64_t kGraceMs = 4000;       // allowance for the link and the client's animations
  // A chair whose client never reports the end of its deal animation.
  static constexpr uint64_t kDealLimitMs = 20000;
  // A last tile that wins nothing stays this long in view before the next.
  static constexpr uint64_t kLastTilePauseMs = 2000;
  // The opponent learns that a tile was drawn, not which: this stands in.
  static constexpr BYTE kHiddenTile = 0x37;

  // Fan of a won hand: the engine's fan, one more for a self-drawn win and
  // one more for a hand declared ready before it won.
  static LONG WinFan(const tagChiHuResult& result, bool bSelfDrawn, bool bDeclaredReady);
  // One of the four special kongs (the 1s, the 9s, the winds, the dragons).
  static bool IsSpecialKong(WORD wKind);
  // Kong score of one meld, in cells: a concealed kong 2, an exposed kong 1,
  // a special kong 1 and 1 more for every tile added to it; other melds 0.
  static LONG KongScore(const tagWeaveItem& item);
  // The hand's scores. wWinner INVALID_CHAIR is a drawn game, which scores nothing
  // (not even the kongs). The loser pays the winner's fan.
  static TableHandScore ScoreHand(WORD wWinner, LONG lFan, const std::vector<CWeaveCard> weaves[2]);
  // Rank of a chosen answer to a discard (the rules engine's ranks): win 4,
  // kong 3, triplet 2, sequence 1, giving up 0.
  static int ClaimRank(WORD wOperateCode);
  // The claim that is carried out among the chairs' chosen answers (0 gives
  // up): the highest rank, and among equal ranks the first chair after the
  // discarder. INVALID_CHAIR when every chair gave up.
  static WORD ResolveClaims(const WORD wOperateCode[], WORD wChairCount, WORD wDiscardUser);
  // The winner deals the next hand; after a drawn game the banker deals again.
  static WORD NextBanker(WORD wBanker, WORD wWinner);
};
