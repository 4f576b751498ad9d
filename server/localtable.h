// The local table: a game server for two chairs that deals, rules and scores
// hands with the rules engine. It speaks only the game records of
// protocol/cmd_game.h: its host hands it each chair's messages and ready
// reports with the time, and it answers through a TableOutput. Every client
// message is checked (size, phase, turn, the tile is held, the action was
// offered); a wrong one is refused with a logged reason and changes nothing.
// The table keeps its own turn clock and answers for a chair that does not.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "protocol/cmd_game.h"
#include "rules/gamelogic.h"
#include "server/tableoutput.h"
#include "server/tablerandom.h"
#include "server/tablerules.h"

// What happened at the table so far.
struct TableStats {
  long nHandsStarted = 0;
  long nHandsEnded = 0;
  long nWins[2] = {};      // hands won, by chair
  long nSelfDrawn = 0;     // of them self-drawn
  long nDrawnGames = 0;    // the wall ran out
  long nRefusals[2] = {};  // client messages refused, by chair
  long nTimeouts[2] = {};  // turns the table answered for, by chair
};

class LocalTable {
 public:
  // `fixedSeed` fixes every shuffle and die of the table's hands (tests,
  // pictures); without it they come from the system's random source.
  LocalTable(TableOutput& output, std::optional<uint32_t> fixedSeed);

  // A chair reports ready. A hand starts once both chairs are ready.
  void OnUserReady(WORD wChairID, uint64_t now);
  // One game message from a chair's client; empty when taken, else the
  // reason it was refused (already logged).
  std::string OnGameMessage(WORD wChairID, WORD wSubCmdID, const void* pData, size_t wDataSize, uint64_t now);
  // Answers for chairs whose time is up.
  void Tick(uint64_t now);
  // When Tick next has something to do; UINT64_MAX when nothing waits on time.
  uint64_t NextDue() const;

  // The scene of the table for one chair: its game status and record (the
  // free scene, or the hand in play as that chair may see it; a chair not at
  // the table sees no hand). Marks the chair's deal as seen, since a scene
  // replaces the deal animation.
  BYTE GetScene(WORD wChairID, std::vector<BYTE>& record);
  // Another player takes the chair: its ready report is forgotten.
  void OnChairReset(WORD wChairID);

  bool IsPlaying() const { return m_phase != Phase::kFree; }
  // US_ state of the chair for the room: sitting, ready or playing.
  BYTE GetUserStatus(WORD wChairID) const;
  // Running score of the chair since the table opened.
  LONG GetScore(WORD wChairID) const { return wChairID < kChairs ? m_chairs[wChairID].lScore : 0; }
  WORD GetBanker() const { return m_wBankerUser; }
  const TableStats& Stats() const { return m_stats; }
  // Tiles still in the wall.
  int GetLeftCardCount() const { return m_nTail - m_nHead; }

  // Tests: the next hand deals this wall instead of a shuffled one: the
  // banker's 13 tiles, the other chair's 13, the banker's 14th, then the
  // draws from the head; kong replacements come from the end.
  void SetNextWall(const std::vector<BYTE>& wall, WORD wDicePair);
  // Tests: the banker of the next hand.
  void SetBanker(WORD wBanker) { m_wBankerUser = wBanker < kChairs ? wBanker : 0; }

 private:
  static constexpr WORD kChairs = TableRules::kChairs;

  enum class Phase {
    kFree,      // between hands
    kDealing,   // dealt; the clients show the deal
    kTurn,      // m_wCurrentUser discards or declares
    kClaim,     // a discard waits for the other chair's answer
    kRobKong,   // a kong added to a triplet waits: the other chair may win on its tile
    kLastTile,  // the last-tiles phase: m_wCurrentUser may win on the tile just drawn
  };

  struct Chair {
    BYTE cbCardIndex[34] = {};
    std::vector<CWeaveCard> weaves;  // declared melds in order
    std::vector<BYTE> discards;      // discards that stayed on the table
    bool bListen = false;            // declared a ready hand
    bool bJustListened = false;      // declared, and not discarded since
    bool bTrustee = false;
    bool bReady = false;
    bool bDealSeen = false;  // the deal animation has ended (or a scene replaced it)
    BYTE cbSendCard = 0;     // tile drawn this turn, 0 after a claim
    BYTE cbLastCard = 0;     // last tile drawn in this hand
    WORD wOffer = 0;         // actions offered now
    BYTE cbOfferCard = 0;    // the tile they refer to, 0 for the own hand
    bool bAnswered = false;  // answered the claim offer
    WORD wAnswer = 0;        // the answer (code)
    LONG lScore = 0;         // running score
  };

  // A move that arrived while the deal was still shown; taken after it.
  struct HeldMove {
    WORD wChairID;
    WORD wSubCmdID;
    std::vector<BYTE> data;
  };

  std::string Refuse(WORD wChairID, const std::string& reason, const char* szPlayerText = nullptr);
  std::string Dispatch(WORD wChairID, WORD wSubCmdID, const BYTE* pData, size_t wDataSize, uint64_t now);
  std::string OnOutCard(WORD wChairID, BYTE cbCard, uint64_t now);
  std::string OnOperate(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now);
  std::string OnOwnTurnOperate(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now);
  // The moves of the own turn: each checks its offer and the tiles, then
  // carries the move out.
  std::string GiveUpOwnTurnOffer(WORD wChairID, uint64_t now);
  std::string DeclareSelfDrawnWin(WORD wChairID, WORD wCode, const std::string& notOffered);
  std::string DeclareKong(WORD wChairID, BYTE cbCard, const std::string& notOffered, uint64_t now);
  std::string DeclareSpecialKong(WORD wChairID, WORD wCode, BYTE cbCard, const std::string& notOffered, uint64_t now);
  std::string OnClaimAnswer(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now);
  std::string OnListen(WORD wChairID, uint64_t now);
  std::string OnTrustee(WORD wChairID, BYTE bTrustee);
  std::string OnDealFinish(WORD wChairID, uint64_t now);
  void SendLookTing(WORD wChairID);

  void StartHand(uint64_t now);
  void EndDeal(uint64_t now);
  void Draw(WORD wChairID, bool bTail, uint64_t now);
  void Discard(WORD wChairID, BYTE cbCard, uint64_t now);
  void ResolveClaim(uint64_t now);
  void LayConcealedKong(WORD wChairID, BYTE cbCard, uint64_t now);
  // When the other chair wins on the added tile, the kong waits for its answer.
  void AddKongToTriplet(WORD wChairID, BYTE cbCard, uint64_t now);
  void CarryOutKongOnTriplet(WORD wChairID, BYTE cbCard, uint64_t now);
  // The tile at `nPosition` of its family goes onto the chair's special kong `nWeave`.
  void AddToSpecialKong(WORD wChairID, int nWeave, int nPosition, BYTE cbCard, uint64_t now);
  void LaySpecialKong(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now);
  void CommitPendingDiscard();
  void EndHand(WORD wWinner, WORD wProvider, BYTE cbWinCard);
  void TimeOut(uint64_t now);

  // Offers on the own turn (a drawn tile held, or after the deal).
  WORD OwnTurnOffer(WORD wChairID);
  // Offers to a chair on another chair's discard.
  WORD ClaimOffer(WORD wChairID, BYTE cbCard);
  // The hand with a tile added wins.
  bool Wins(WORD wChairID, BYTE cbCard, tagChiHuResult& result);
  // Some tile completes the hand of 13 (or 10, 7, ...) tiles.
  bool IsReady(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves);
  // Index of the declared special kong of that kind, -1 for none.
  int FindSpecialKong(WORD wChairID, WORD wKind) const;
  // Tiles of a kind nobody can see from this chair: 4 less those in its
  // hand, on the table's discards and in the melds.
  BYTE UnseenCount(WORD wChairID, BYTE cbCard) const;
  void SendToBoth(WORD wSubCmdID, const void* pData, size_t wDataSize);
  // A face-down meld (a concealed kong) reaches the other chair without its
  // tile.
  void SendOperateResult(WORD wOperateUser, WORD wProvideUser, WORD wCode, BYTE cbCard, bool bFaceDown = false);
  void ClearOffers();
  void SetDue(uint64_t due) { m_due = due; }
  WORD Other(WORD wChairID) const { return static_cast<WORD>((wChairID + 1) % kChairs); }

  TableOutput& m_output;
  CGameLogic m_GameLogic;
  TableRandom m_random;
  TableStats m_stats;

  Phase m_phase = Phase::kFree;
  Chair m_chairs[kChairs];
  WORD m_wBankerUser = 0;
  WORD m_wCurrentUser = INVALID_CHAIR;  // whose turn it is (kTurn, kLastTile)
  WORD m_wDicePair = 0;
  WORD m_wStartMask = 0;  // the banker's offer with the deal
  BYTE m_cbRepertory[TableRules::kWallTiles] = {};
  int m_nHead = 0;                      // next tile drawn from the head
  int m_nTail = 0;                      // one past the next tile drawn from the tail
  WORD m_wOutCardUser = INVALID_CHAIR;  // the discard that waits for claims
  BYTE m_cbOutCardData = 0;
  WORD m_wKongUser = INVALID_CHAIR;  // the kong on a triplet that waits in kRobKong
  BYTE m_cbKongCard = 0;
  uint64_t m_due = UINT64_MAX;
  std::deque<HeldMove> m_heldMoves;
  std::vector<BYTE> m_nextWall;  // a test's wall for the next hand
  WORD m_wNextDice = 0;
};
