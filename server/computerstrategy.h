// How the computer player decides: what it is shown when the table asks it
// something (its own hand as it followed it from the table's messages, and
// the table's offer) and what it answers. The computer player keeps the hand
// and turns each answer into the game messages; a strategy only chooses.
#pragma once

#include <vector>

#include "protocol/cmd_game.h"
#include "rules/gamelogic.h"

// What the computer player is shown: its own hand.
struct ComputerHand {
  BYTE cbCardIndex[34] = {};       // concealed tiles by kind (the tile just drawn among them)
  std::vector<CWeaveCard> weaves;  // its declared melds
  bool bListen = false;            // it has declared a ready hand
  bool bJustListened = false;      // ... and has not yet made the discard that went with it
  BYTE cbSendCard = 0;             // the tile just drawn; 0 for none
};

// What it answers.
struct ComputerAnswer {
  enum Kind : BYTE {
    kNothing,  // no answer (there is nothing to discard)
    kOperate,  // a win, a kong or a claim; ACT_NULL gives the offer up
    kDiscard,  // a discard, after a ready hand's declaration when bListen
  };
  Kind kind = kNothing;
  WORD wOperateCode = ACT_NULL;  // kOperate: the ACT_* it names
  BYTE cbCard = 0;               // kOperate: the tile it names (0 for none); kDiscard: the tile discarded
  bool bListen = false;          // kDiscard: declares a ready hand first

  static ComputerAnswer Operate(WORD wCode, BYTE cbCard) { return {kOperate, wCode, cbCard, false}; }
  static ComputerAnswer Discard(BYTE cbCard, bool bListen) { return {kDiscard, ACT_NULL, cbCard, bListen}; }
};

class ComputerStrategy {
 public:
  virtual ~ComputerStrategy() = default;
  // Its own turn: it has drawn (or claimed, with `wActionMask` 0) and holds
  // 14 tiles counting its melds as three. `wActionMask` is the table's offer
  // (ACT_* bits); in the last tiles (`bLastTiles`) it may only win or give up.
  virtual ComputerAnswer OnOwnTurn(const ComputerHand& hand, WORD wActionMask, bool bLastTiles) = 0;
  // The other chair's discard `cbCard`, offered with `wActionMask` (ACT_*
  // bits; the robbing marker with a win on a tile added to a kong).
  virtual ComputerAnswer OnClaimOffer(const ComputerHand& hand, WORD wActionMask, BYTE cbCard) = 0;
};
