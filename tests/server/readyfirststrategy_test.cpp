// The computer player's choices, one hand a row: what it is shown (its hand
// in the rules tests' notation, the table's offer) and what it answers.
#include "server/readyfirststrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "tests/rules/hand.h"
#include "tests/support/assertcapture.h"

namespace {

// Whether the chair has declared a ready hand.
constexpr bool kReady = true;
constexpr bool kNotReady = false;

// The hand as the computer player is shown it. On its own turn "+5p" is the
// tile just drawn, held with the rest; on a claim offer it is the discard
// offered, which the hand does not hold.
ComputerHand Shown(const std::string& text, bool bOwnTurn, bool bListen) {
  const hand::Hand h = hand::Parse(text);
  ComputerHand shown;
  std::copy(std::begin(h.cbCardIndex), std::end(h.cbCardIndex), shown.cbCardIndex);
  if (bOwnTurn && h.cbCurrentCard != 0) {
    ++shown.cbCardIndex[CGameLogic().SwitchToCardIndex(h.cbCurrentCard)];
    shown.cbSendCard = h.cbCurrentCard;
  }
  shown.weaves = h.vecWeave;
  shown.bListen = bListen;
  return shown;
}

// An answer as text: "win", "pass", a meld in the hand notation ("peng:5p",
// "gang:5m", "wind:1z"), "discard 7z", "ready, discard 7z", "nothing".
std::string Describe(const ComputerAnswer& answer) {
  switch (answer.kind) {
    case ComputerAnswer::kNothing:
      return "nothing";
    case ComputerAnswer::kDiscard:
      return std::string(answer.bListen ? "ready, " : "") + "discard " + hand::TileName(answer.cbCard);
    case ComputerAnswer::kOperate:
      break;
  }
  if (answer.wOperateCode == ACT_CHI_HU || answer.wOperateCode == ACT_NULL) {
    const std::string word = answer.wOperateCode == ACT_CHI_HU ? "win" : "pass";
    return answer.cbCard == 0 ? word : word + " " + hand::TileName(answer.cbCard);
  }
  return hand::MeldName(hand::Meld(answer.wOperateCode, answer.cbCard, 1));
}

class ReadyFirstStrategyTest : public ::testing::Test, protected AssertCapture {
 protected:
  ReadyFirstStrategy strategy;
};

TEST_F(ReadyFirstStrategyTest, OnItsOwnTurn) {
  struct Case {
    const char* hand;  // "+2z" is the tile just drawn
    WORD wOffer;
    bool bListen;
    bool bLastTiles;
    const char* answer;
  } cases[] = {
      // Every win it is offered is declared, in the last tiles too.
      {"123m 456m 789m 123s 5p +5p", ACT_CHI_HU, kNotReady, false, "win"},
      {"123m 456m 789m 123s 5p +5p", ACT_CHI_HU, kReady, true, "win"},
      // A last tile that wins nothing is given up: nobody discards there.
      {"123m 456m 789m 123s 5p +2z", ACT_NULL, kReady, true, "pass"},
      // A kong offered is taken, a special kong too (the winds' first tile names it).
      {"5555m 123p 456p 78s 1z +2z", ACT_GANG, kNotReady, false, "gang:5m"},
      {"1z 2z 3z 4z 456m 456s 23p 9s +8m", ACT_GANG | ACT_GANG_WITH_SPECIAL, kNotReady, false, "wind:1z"},
      // A ready hand keeps its wait: no kong, it discards the tile it drew.
      {"111m 456m 789m 123s 5p +1m", ACT_GANG, kReady, false, "discard 1m"},
      {"123m 456m 789m 123s 5p +2z", ACT_NULL, kReady, false, "discard 2z"},
      // Offered a ready hand, it declares it with the one discard that makes
      // it: without 7z the hand waits on 1s or 4s.
      {"123m 456m 789m 23s 55p +7z", ACT_LISTEN, kNotReady, false, "ready, discard 7z"},
      // Not offered, the same discard goes without a declaration.
      {"123m 456m 789m 23s 55p +7z", ACT_NULL, kNotReady, false, "discard 7z"},
      // Of the discards that leave a ready hand, the one with the most waits:
      // without 9p it waits on 2s or 5s, without 2s or 5s only on 9p.
      {"123m 456m 789m 2345s +9p", ACT_LISTEN, kNotReady, false, "ready, discard 9p"},
      // Far from ready, the tile that hangs least with the rest goes: the
      // sets, the pair, the neighbours (78s, 13p) stay; of the two loners (9m,
      // 5z) the honour goes first.
      {"123m 456m 9m 78s 13p 77z +5z", ACT_NULL, kNotReady, false, "discard 5z"},
      // A lone honour and a lone 9 are worth the same: the honour goes first.
      {"123m 456m 78s 55p 13p 9p +1z", ACT_NULL, kNotReady, false, "discard 1z"},
      // Neighbours are worth more than a lone middle tile: 5s goes, not a
      // tile of 46p or 89p.
      {"123m 456m 789m 46p 8p 5s +9p", ACT_NULL, kNotReady, false, "discard 5s"},
  };
  for (const Case& c : cases) {
    const ComputerHand shown = Shown(c.hand, true, c.bListen);
    EXPECT_EQ(Describe(strategy.OnOwnTurn(shown, c.wOffer, c.bLastTiles)), c.answer)
        << c.hand << " offered " << c.wOffer << (c.bListen ? ", ready" : "") << (c.bLastTiles ? ", last tiles" : "");
  }
}

TEST_F(ReadyFirstStrategyTest, OnADiscardOffered) {
  struct Case {
    const char* hand;  // "+5p" is the discard offered
    WORD wOffer;
    bool bListen;
    const char* answer;
  } cases[] = {
      // A win on a discard is declared; robbing a kong too, without the marker.
      {"123m 456m 789m 123s 5p +5p", ACT_CHI_HU | ACT_PENG, kReady, "win"},
      {"123m 456m 789m 23s 55p +4s", ACT_CHI_HU | ACT_QIANG, kNotReady, "win"},
      // A kong on a discard is taken before the triplet.
      {"555m 123p 456p 78s 1z 2z +5m", ACT_GANG | ACT_PENG, kNotReady, "gang:5m"},
      // A ready hand claims nothing but a win.
      {"111m 456m 789m 123s 5p +1m", ACT_GANG | ACT_PENG, kReady, "pass"},
      // The triplet makes the hand ready (without 7z it waits on 6p); the
      // pair has a neighbour (6p), so nothing else speaks for it.
      {"123m 456m 789m 55p 6p 7z +5p", ACT_PENG, kNotReady, "peng:5p"},
      // A triplet that leaves the hand far from ready, of a pair with a
      // neighbour (6p), is refused.
      {"147m 258s 55p 6p 1z 2z 3z 4z +5p", ACT_PENG, kNotReady, "pass"},
      // An honour pair is worth a triplet, and so is a pair with no tile of
      // its suit within two (9p is four away).
      {"147m 258s 369p 55z 1z 2z +5z", ACT_PENG, kNotReady, "peng:5z"},
      {"147m 258s 55p 9p 1z 2z 3z 4z +5p", ACT_PENG, kNotReady, "peng:5p"},
      // The sequence makes the hand ready: it waits on 1p or 9p, whichever stays.
      {"123m 456m 789m 46s 1p 9p +5s", ACT_CENTER, kNotReady, "center:5s"},
      // A sequence that leaves the hand far from ready is refused.
      {"147m 258s 46p 1z 2z 3z 4z 5z +5p", ACT_CENTER, kNotReady, "pass"},
  };
  for (const Case& c : cases) {
    const hand::Hand h = hand::Parse(c.hand);
    const ComputerHand shown = Shown(c.hand, false, c.bListen);
    EXPECT_EQ(Describe(strategy.OnClaimOffer(shown, c.wOffer, h.cbCurrentCard)), c.answer)
        << c.hand << " offered " << c.wOffer << (c.bListen ? ", ready" : "");
  }
}

}  // namespace
