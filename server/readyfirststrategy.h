// The computer player's play, decided with the rules engine's analyses: it
// declares every win it is offered and every ready hand it can make, takes
// kongs, claims a discard when the claim makes its hand ready (or pairs an
// honour or a pair with no neighbours), and otherwise discards the tile that
// keeps its hand closest to ready. A ready hand discards its drawn tile.
#pragma once

#include <vector>

#include "server/computerstrategy.h"

class ReadyFirstStrategy : public ComputerStrategy {
 public:
  ComputerAnswer OnOwnTurn(const ComputerHand& hand, WORD wActionMask, bool bLastTiles) override;
  ComputerAnswer OnClaimOffer(const ComputerHand& hand, WORD wActionMask, BYTE cbCard) override;

 private:
  // The kong of the offer; no answer when the analyses find none.
  ComputerAnswer Kong(const ComputerHand& hand, WORD wActionMask);
  // The discard of the best tile (a ready hand keeps its wait).
  ComputerAnswer DiscardBest(const ComputerHand& hand);
  // The tile whose discard leaves the best hand, and that hand's value.
  BYTE BestDiscard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves, int& value);
  // Value of a hand waiting for one tile (13, 10, ...): ready hands first, by
  // their waits; other hands by how their tiles hang together.
  int HandValue(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves);
  // Number of tile kinds that complete the hand (only kinds near its tiles
  // can).
  int WaitCount(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves);

  CGameLogic m_GameLogic;
};
