/*
 * Runs mahjong hands for two chairs: it deals, checks each client message against the hand it
 * keeps, and sends both chairs what they may see. Two ready reports lead to StartHand; the deal is
 * shown until EndDeal opens the first turn; then Discard leads either to a claim offer settled by
 * ResolveClaim or straight to the other chair's Draw, until EndHand frees the table. A discard
 * stays pending in m_wOutCardUser and m_cbOutCardData until Draw commits it to a row or a claim
 * takes it. One deadline, m_due, covers whatever the table waits for, and Tick acts when it
 * passes. The caller supplies the time, and a message is answered with an empty string when
 * accepted or the reason when refused.
 */
#include "server/localtable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/log/platformlog.h"
#include "platform/room/roomrecords.h"
#include "protocol/recordreader.h"

namespace {

// Pads with zeros to `digits` places after the prefix: Hex(5, 2) gives "0x05".
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

void Log(const std::string& line) { PlatformLog("local table: " + line); }

// Moves of one chair that wait while the deal is shown; more of that chair's
// are refused, so that one chair's messages never cost the other a move.
constexpr long kMaxHeldMoves = 8;
// Most discards a chair's row holds in a scene.
constexpr size_t kMaxDiscards = 55;

constexpr WORD kSequenceBits = ACT_LEFT | ACT_CENTER | ACT_RIGHT;

// value & (value - 1) clears the lowest set bit, so a single bit leaves zero: 4 & 3 is 0, but 6 &
// 5 is 4. Zero has no bit and is excluded first.
bool IsOneBit(WORD value) { return value != 0 && (value & (value - 1)) == 0; }

}  // namespace

LocalTable::LocalTable(TableOutput& output, std::optional<uint32_t> fixedSeed) : m_output(output), m_random(fixedSeed) {
  Log(m_random.Describe());
}

// Hands the reason back so that a caller can refuse and return in one statement. The chair indexes
// the statistics, so it must be below kChairs before this is called. A null `szPlayerText` refuses
// without telling the player.
std::string LocalTable::Refuse(WORD wChairID, const std::string& reason, const char* szPlayerText) {
  ++m_stats.nRefusals[wChairID];
  // A client can make the table refuse at will: folded.
  const std::string chair = "chair " + std::to_string(wChairID);
  PlatformLogFolded("local table: " + chair + " refused", "local table: " + chair + ": refused: " + reason);
  if (szPlayerText != nullptr) m_output.SendSystemMessage(wChairID, szPlayerText);
  return reason;
}

void LocalTable::SendToBoth(WORD wSubCmdID, const void* pData, size_t wDataSize) {
  for (WORD chair = 0; chair < kChairs; ++chair) m_output.SendGame(chair, wSubCmdID, pData, wDataSize);
}

// A hand in play outranks the ready flag, which stays set from the ready report until EndHand
// clears it.
BYTE LocalTable::GetUserStatus(WORD wChairID) const {
  if (wChairID >= kChairs) return US_NULL;
  if (IsPlaying()) return US_PLAYING;
  return m_chairs[wChairID].bReady ? US_READY : US_SIT;
}

// Kept until the next StartHand, which uses the wall and its dice once, and only if the wall has
// exactly kWallTiles tiles.
void LocalTable::SetNextWall(const std::vector<BYTE>& wall, WORD wDicePair) {
  m_nextWall = wall;
  m_wNextDice = wDicePair;
}

// A ready report is withdrawn only between hands. During a hand the chair stays in play, and its
// turns run on the table's clock like any other.
void LocalTable::OnChairReset(WORD wChairID) {
  if (wChairID >= kChairs) return;
  m_chairs[wChairID].bTrustee = false;
  if (!IsPlaying() && m_chairs[wChairID].bReady) {
    m_chairs[wChairID].bReady = false;
    m_output.OnUserStatusChanged(wChairID);
  }
}

//////////////////////////////////////////////////////////////////////////////
// Client messages

void LocalTable::OnUserReady(WORD wChairID, uint64_t now) {
  if (wChairID >= kChairs) return;
  if (IsPlaying()) {
    Log("chair " + std::to_string(wChairID) + ": ready report during a hand, nothing to do");
    return;
  }
  // A repeated report changes nothing, so it sends no second status change and cannot start a hand
  // twice.
  if (m_chairs[wChairID].bReady) return;
  // Set before the callback, so that GetUserStatus already answers US_READY when the output asks.
  m_chairs[wChairID].bReady = true;
  m_output.OnUserStatusChanged(wChairID);
  if (m_chairs[0].bReady && m_chairs[1].bReady) StartHand(now);
}

std::string LocalTable::OnGameMessage(WORD wChairID, WORD wSubCmdID, const void* pData, size_t wDataSize,
                                      uint64_t now) {
  // Checked ahead of everything else and without Refuse, which would index the per-chair
  // statistics with this number.
  if (wChairID >= kChairs) {
    Log("message " + std::to_string(wSubCmdID) + " from chair " + std::to_string(wChairID) + ": no such chair");
    return "no such chair";
  }
  // A negative size marks a message number the protocol does not know. Otherwise the length must
  // match exactly, and a null pointer passes only for a message with no data.
  const int expected = ClientMessageSize(wSubCmdID);
  if (expected < 0) return Refuse(wChairID, "unknown message " + std::to_string(wSubCmdID));
  if (wDataSize != static_cast<size_t>(expected) || (wDataSize > 0 && pData == nullptr)) {
    return Refuse(wChairID, "message " + std::to_string(wSubCmdID) + " of " + std::to_string(wDataSize) +
                                " bytes, expected " + std::to_string(expected));
  }
  const BYTE* bytes = static_cast<const BYTE*>(pData);
  const bool move = wSubCmdID == SUB_C_OUT_CARD || wSubCmdID == SUB_C_OPERATE_CARD || wSubCmdID == SUB_C_LISTEN_CARD;
  // Moves sent while the deal is still shown are queued and played by EndDeal. Each chair is
  // counted by itself: with 8 of its moves waiting, the ninth is refused, whatever the other chair
  // has queued.
  if (move && m_phase == Phase::kDealing) {
    const long held = std::count_if(m_heldMoves.begin(), m_heldMoves.end(),
                                    [wChairID](const HeldMove& each) { return each.wChairID == wChairID; });
    if (held >= kMaxHeldMoves) return Refuse(wChairID, "too many moves while the deal is shown");
    // The bytes are copied because the move outlives this call. An empty return here means only
    // that the move waits; if it is refused later, the player learns of it through Refuse, not
    // through this result.
    m_heldMoves.push_back({wChairID, wSubCmdID, std::vector<BYTE>(bytes, bytes + wDataSize)});
    return std::string();
  }
  return Dispatch(wChairID, wSubCmdID, bytes, wDataSize, now);
}

// Reached directly from OnGameMessage and, for moves held during the deal, from EndDeal. Each
// handler judges the move by the phase at this moment, not by the phase in which it arrived.
std::string LocalTable::Dispatch(WORD wChairID, WORD wSubCmdID, const BYTE* pData, size_t wDataSize, uint64_t now) {
  // The sizes were checked before the move could wait.
  const std::string whose = "local table: chair " + std::to_string(wChairID) + ": message";
  switch (wSubCmdID) {
    case SUB_C_OUT_CARD: {
      CMD_C_OutCard out;
      if (!ReadRecord(pData, wDataSize, out, whose.c_str(), wSubCmdID)) return "a discard of the wrong size";
      return OnOutCard(wChairID, out.cbCardData, now);
    }
    case SUB_C_LISTEN_CARD:
      return OnListen(wChairID, now);
    case SUB_C_OPERATE_CARD: {
      CMD_C_OperateCard operate;
      if (!ReadRecord(pData, wDataSize, operate, whose.c_str(), wSubCmdID)) return "an operate of the wrong size";
      return OnOperate(wChairID, operate.wOperateCode, operate.cbOperateCard, now);
    }
    case SUB_C_TRUSTEE: {
      CMD_C_Trustee trustee;
      if (!ReadRecord(pData, wDataSize, trustee, whose.c_str(), wSubCmdID)) return "a trusteeship of the wrong size";
      return OnTrustee(wChairID, trustee.bTrustee);
    }
    case SUB_C_DEAL_FINISH:
      return OnDealFinish(wChairID, now);
    case SUB_C_QUERY_TING:
      SendLookTing(wChairID);
      return std::string();
    case SUB_C_DIAOYU:
      return Refuse(wChairID, "no fishing choice is offered at this table");
    case SUB_C_GUESS_BAOPAI:
      return Refuse(wChairID, "there is no treasure tile to guess at this table");
    default:
      return Refuse(wChairID, "unknown message " + std::to_string(wSubCmdID));
  }
}

// Checks run from phase to turn to tile to ready hand, so the player hears the first rule broken.
// Nothing changes until all have passed and Discard takes over.
std::string LocalTable::OnOutCard(WORD wChairID, BYTE cbCard, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  if (m_phase == Phase::kLastTile && wChairID == m_wCurrentUser) {
    return Refuse(wChairID, "no discards in the last-tiles phase", "最后几张牌不能打出。");
  }
  if (m_phase != Phase::kTurn || wChairID != m_wCurrentUser) {
    return Refuse(wChairID, "discard out of turn", "现在不是您出牌的时候。");
  }
  // The validity test must stand first: the tile comes from the client and is turned into an array
  // index right after it.
  if (!m_GameLogic.IsValidCard(cbCard) || chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCard)] == 0) {
    return Refuse(wChairID, "discard of " + Hex(cbCard, 2) + ", which the hand does not hold", "这张牌不在您的手中。");
  }
  if (chair.bListen) {
    // The discard that goes with the declaration may be another tile than the one drawn; from then
    // on only the drawn tile may go.
    if (!chair.bJustListened && cbCard != chair.cbSendCard) {
      return Refuse(wChairID, "a ready hand discards only the tile just drawn", "听牌后只能打出刚摸到的牌。");
    }
    // Tried on a copy, so a refused discard leaves the hand untouched. What remains must still
    // wait for at least one tile.
    BYTE cbCardIndex[34];
    std::memcpy(cbCardIndex, chair.cbCardIndex, sizeof cbCardIndex);
    --cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCard)];
    if (!IsReady(cbCardIndex, chair.weaves)) {
      return Refuse(wChairID, "the discard of " + Hex(cbCard, 2) + " breaks the ready hand", "这张牌会破坏您的听牌。");
    }
  }
  Discard(wChairID, cbCard, now);
  return std::string();
}

// The same message means two things: an action on one's own turn, or an answer to an offer on the
// other chair's tile. The phase tells them apart. An offer already answered cannot be answered
// again, so a late change of mind is refused.
std::string LocalTable::OnOperate(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now) {
  if ((m_phase == Phase::kTurn || m_phase == Phase::kLastTile) && wChairID == m_wCurrentUser) {
    return OnOwnTurnOperate(wChairID, wCode, cbCard, now);
  }
  const Chair& chair = m_chairs[wChairID];
  if ((m_phase == Phase::kClaim || m_phase == Phase::kRobKong) && chair.wOffer != 0 && !chair.bAnswered) {
    return OnClaimAnswer(wChairID, wCode, cbCard, now);
  }
  return Refuse(wChairID, "operate " + Hex(wCode, 4) + " with nothing offered", "现在不能进行这个操作。");
}

// Giving up is taken first, then a win, which is tested as a bit because the code may name more
// with it. In the last-tiles phase nothing beyond these two is accepted, so the kong branches come
// after that check.
std::string LocalTable::OnOwnTurnOperate(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now) {
  if (wCode == ACT_NULL) return GiveUpOwnTurnOffer(wChairID, now);
  // Built once here and passed down, so that each helper refuses an action outside the offer in
  // the same words.
  const std::string notOffered =
      "operate " + Hex(wCode, 4) + " was not offered (offered " + Hex(m_chairs[wChairID].wOffer, 4) + ")";
  if ((wCode & ACT_CHI_HU) != 0) return DeclareSelfDrawnWin(wChairID, wCode, notOffered);
  if (m_phase == Phase::kLastTile) return Refuse(wChairID, notOffered, "现在不能进行这个操作。");
  if (wCode == ACT_GANG) return DeclareKong(wChairID, cbCard, notOffered, now);
  if (TableRules::IsSpecialKong(wCode)) return DeclareSpecialKong(wChairID, wCode, cbCard, notOffered, now);
  return Refuse(wChairID, notOffered, "现在不能进行这个操作。");
}

std::string LocalTable::GiveUpOwnTurnOffer(WORD wChairID, uint64_t now) {
  if (m_phase != Phase::kLastTile) {
    // The clock is not restarted, so the player still has to discard within the time already
    // running. A declaration of a ready hand goes with the dismissed offer, since OnListen needs
    // its bit.
    m_chairs[wChairID].wOffer = 0;  // the offer is dismissed; the turn goes on
    return std::string();
  }
  // There is no discard in the last tiles: passing hands the draw to the other chair, or ends the
  // hand as drawn once the wall is empty.
  ClearOffers();
  if (GetLeftCardCount() == 0) {
    EndHand(INVALID_CHAIR, INVALID_CHAIR, 0);
  } else {
    Draw(Other(wChairID), false, now);
  }
  return std::string();
}

std::string LocalTable::DeclareSelfDrawnWin(WORD wChairID, WORD wCode, const std::string& notOffered) {
  const Chair& chair = m_chairs[wChairID];
  // The win must be offered, and no bit may be named beyond the offer: a code naming a win and a
  // kong is refused when only the win was offered.
  if ((chair.wOffer & ACT_CHI_HU) == 0 || (wCode & ~chair.wOffer) != 0) {
    return Refuse(wChairID, notOffered, "现在不能胡牌。");
  }
  // Naming the winner as provider too is what marks the win as self-drawn in EndHand. The drawn
  // tile is not 0 here, because OwnTurnOffer offers a win only with one.
  EndHand(wChairID, wChairID, chair.cbSendCard);
  return std::string();
}

// Handles both plain kongs under ACT_GANG: four equal tiles in the hand, or a tile added to a
// triplet already declared. The first is laid at once; the second may still be robbed.
std::string LocalTable::DeclareKong(WORD wChairID, BYTE cbCard, const std::string& notOffered, uint64_t now) {
  const Chair& chair = m_chairs[wChairID];
  if ((chair.wOffer & ACT_GANG) == 0) return Refuse(wChairID, notOffered, "现在不能杠牌。");
  // The offer bit does not say which tile it was for, and OwnTurnOffer sets it for special kongs
  // too, so the named tile is checked against the hand again. Index 0 is a filler for an invalid
  // tile and is not read, as each use tests validTile first.
  const bool validTile = m_GameLogic.IsValidCard(cbCard);
  const BYTE index = validTile ? m_GameLogic.SwitchToCardIndex(cbCard) : 0;
  if (validTile && chair.cbCardIndex[index] == 4) {
    LayConcealedKong(wChairID, cbCard, now);
    return std::string();
  }
  const bool onTriplet = validTile && chair.cbCardIndex[index] > 0 &&
                         std::any_of(chair.weaves.begin(), chair.weaves.end(), [cbCard](const CWeaveCard& weave) {
                           return weave.m_WeaveItem.wWeaveKind == ACT_PENG && weave.m_WeaveItem.cbCenterCard == cbCard;
                         });
  if (!onTriplet) return Refuse(wChairID, "no kong of " + Hex(cbCard, 2) + " in this hand", "您不能杠这张牌。");
  AddKongToTriplet(wChairID, cbCard, now);
  return std::string();
}

// The meld is stored as not public, and the result is sent face down, so the other chair learns
// that a kong was laid but not of which tile. Four tiles leave and the meld counts as three, so a
// tile from the tail makes up the difference: 14 - 4 + 1 = 11 in the hand.
void LocalTable::LayConcealedKong(WORD wChairID, BYTE cbCard, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCard)] = 0;
  CWeaveCard weave;
  weave.m_WeaveItem = tagWeaveItem{ACT_GANG, cbCard, 0, wChairID, {}};
  chair.weaves.push_back(weave);
  ClearOffers();
  SendOperateResult(wChairID, wChairID, ACT_GANG, cbCard, true);
  Draw(wChairID, true, now);
}

// The added tile stays in the hand while the other chair may win on it. Either
// CarryOutKongOnTriplet moves it into the meld, or ResolveClaim takes it out for the robber.
void LocalTable::AddKongToTriplet(WORD wChairID, BYTE cbCard, uint64_t now) {
  ClearOffers();
  const WORD other = Other(wChairID);
  tagChiHuResult result;
  if (!Wins(other, cbCard, result)) {
    CarryOutKongOnTriplet(wChairID, cbCard, now);
    return;
  }
  // The other chair may rob the kong: win on the tile being added.
  m_phase = Phase::kRobKong;
  m_wKongUser = wChairID;
  m_cbKongCard = cbCard;
  // With no current user, neither chair can discard or act as on its own turn while the offer is
  // open.
  m_wCurrentUser = INVALID_CHAIR;
  m_chairs[other].wOffer = ACT_CHI_HU | ACT_QIANG;
  m_chairs[other].cbOfferCard = cbCard;
  // Both chairs learn who is being waited for and on which tile. The mask is filled in only after
  // the first send, so the kong's owner is not shown the offer.
  CMD_S_OperateNotify notify{};
  notify.wTimerUser = other;
  notify.cbActionCard = cbCard;
  m_output.SendGame(wChairID, SUB_S_OPERATE_NOTIFY, &notify, sizeof notify);
  notify.wActionMask = m_chairs[other].wOffer;
  m_output.SendGame(other, SUB_S_OPERATE_NOTIFY, &notify, sizeof notify);
  SetDue(now + TableRules::kTurnMs + TableRules::kGraceMs);
}

// Serves two cases: adding one tile to a special kong already laid, which needs that kind's own
// bit in the offer, and laying a whole family anew, which needs ACT_GANG_WITH_SPECIAL. When the
// first does not apply, the second is still tried.
std::string LocalTable::DeclareSpecialKong(WORD wChairID, WORD wCode, BYTE cbCard, const std::string& notOffered,
                                           uint64_t now) {
  const Chair& chair = m_chairs[wChairID];
  BYTE family[4];
  const int familySize = m_GameLogic.GetWeaveCard(wCode, 0, family);  // the family, in its order
  // The tile's place in the family later indexes cbCardNum. An invalid tile, or one outside the
  // family, yields familySize and is refused.
  const int position = m_GameLogic.IsValidCard(cbCard)
                           ? static_cast<int>(std::find(family, family + familySize, cbCard) - family)
                           : familySize;
  if (position >= familySize) {
    return Refuse(wChairID, "tile " + Hex(cbCard, 2) + " is not of special kong " + Hex(wCode, 4), "您不能杠这张牌。");
  }
  const int existing = FindSpecialKong(wChairID, wCode);
  if (existing >= 0 && (chair.wOffer & wCode) != 0 && chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCard)] > 0) {
    AddToSpecialKong(wChairID, existing, position, cbCard, now);
    return std::string();
  }
  // One copy of each tile of the family must be in the hand. The bits of the offer alone do not
  // prove this for the kind the client names.
  bool holdsFamily = true;
  for (int i = 0; i < familySize; ++i) {
    holdsFamily = holdsFamily && chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(family[i])] > 0;
  }
  if ((chair.wOffer & ACT_GANG_WITH_SPECIAL) == 0 || !holdsFamily || chair.weaves.size() >= 4) {
    return Refuse(wChairID, notOffered, "您不能杠这张牌。");
  }
  LaySpecialKong(wChairID, wCode, cbCard, now);
  return std::string();
}

// cbCardNum counts the copies laid of each tile in the family: adding the second tile to 1, 1, 1
// gives 1, 2, 1. The number of melds stays the same and the hand is one tile short, so a tail draw
// follows.
void LocalTable::AddToSpecialKong(WORD wChairID, int nWeave, int nPosition, BYTE cbCard, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  tagWeaveItem& item = chair.weaves[nWeave].m_WeaveItem;
  --chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCard)];
  ++item.cbCardNum[nPosition];
  ClearOffers();
  SendOperateResult(wChairID, wChairID, item.wWeaveKind, cbCard);
  Draw(wChairID, true, now);
}

// Takes one copy of each tile in the family and lays them face up. DeclareSpecialKong has checked
// that the hand holds them; without that the counts would wrap below zero.
void LocalTable::LaySpecialKong(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  BYTE family[4];
  const int familySize = m_GameLogic.GetWeaveCard(wCode, 0, family);
  CWeaveCard weave;
  weave.m_WeaveItem = tagWeaveItem{wCode, cbCard, 1, wChairID, {}};
  for (int i = 0; i < familySize; ++i) {
    --chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(family[i])];
    weave.m_WeaveItem.cbCardNum[i] = 1;
  }
  chair.weaves.push_back(weave);
  ClearOffers();
  SendOperateResult(wChairID, wChairID, wCode, cbCard);
  // A meld counts as three tiles. From 14, laying four leaves 10, and the draw makes the 11 needed
  // for a discard; laying three leaves 11 already, so the same turn goes on without a draw.
  if (familySize == 4) {
    Draw(wChairID, true, now);  // four tiles laid down, like a kong
  } else {
    chair.cbSendCard = 0;  // three tiles, like a triplet: the player discards
    SetDue(now + TableRules::kTurnMs + TableRules::kGraceMs);
  }
}

// Records the answer and settles the claim once no offer is left open. A tile of 0 names none and
// is accepted; any other must be the tile offered.
std::string LocalTable::OnClaimAnswer(WORD wChairID, WORD wCode, BYTE cbCard, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  if (cbCard != 0 && cbCard != chair.cbOfferCard) {
    return Refuse(wChairID, "operate on " + Hex(cbCard, 2) + ", the offer was on " + Hex(chair.cbOfferCard, 2),
                  "现在不能进行这个操作。");
  }
  if (wCode != ACT_NULL) {
    if ((wCode & ~chair.wOffer) != 0) {
      return Refuse(wChairID, "operate " + Hex(wCode, 4) + " was not offered (offered " + Hex(chair.wOffer, 4) + ")",
                    "现在不能进行这个操作。");
    }
    // The robbing marker is not a claim of its own, so it is set aside before counting: alone it
    // leaves 0 and is refused. A win may carry other offered bits, because ResolveClaim looks at
    // the win first; without a win exactly one claim must be named.
    const WORD action = wCode & static_cast<WORD>(~ACT_QIANG);
    if ((action & ACT_CHI_HU) == 0 && !IsOneBit(action)) {
      return Refuse(wChairID, "operate " + Hex(wCode, 4) + " names more than one claim");
    }
  }
  chair.bAnswered = true;
  chair.wAnswer = wCode;
  // Chairs without an offer are not waited for.
  for (const Chair& each : m_chairs) {
    if (each.wOffer != 0 && !each.bAnswered) return std::string();
  }
  ResolveClaim(now);
  return std::string();
}

// Declaring does not discard. It opens the one discard for which bJustListened lifts the
// drawn-tile rule, and OnOutCard then checks that the hand still waits. The rest of the offer
// lapses, and the clock starts anew for that discard.
std::string LocalTable::OnListen(WORD wChairID, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  if (m_phase != Phase::kTurn || wChairID != m_wCurrentUser || (chair.wOffer & ACT_LISTEN) == 0 || chair.bListen) {
    return Refuse(wChairID, "ready hand declared without the offer", "现在不能听牌。");
  }
  chair.bListen = true;
  chair.bJustListened = true;
  chair.wOffer = 0;
  CMD_S_ListenCard listen{};
  listen.wListenUser = wChairID;
  SendToBoth(SUB_S_LISTEN_CARD, &listen, sizeof listen);
  SetDue(now + TableRules::kTurnMs + TableRules::kGraceMs);
  return std::string();
}

// The flag is kept for the scenes and echoed to both chairs, the sender included. Values other
// than 0 and 1 are refused rather than passed on.
std::string LocalTable::OnTrustee(WORD wChairID, BYTE bTrustee) {
  if (bTrustee > 1) return Refuse(wChairID, "trusteeship flag " + std::to_string(bTrustee));
  m_chairs[wChairID].bTrustee = bTrustee != 0;
  CMD_S_Trustee trustee{};
  trustee.bTrustee = bTrustee;
  trustee.wChairID = wChairID;
  SendToBoth(SUB_S_TRUSTEE, &trustee, sizeof trustee);
  return std::string();
}

// The second chair's report ends the deal at once. A chair that was sent a scene counts as having
// reported, since GetScene sets the same flag.
std::string LocalTable::OnDealFinish(WORD wChairID, uint64_t now) {
  if (m_phase != Phase::kDealing) return Refuse(wChairID, "deal finished with no deal being shown");
  if (m_chairs[wChairID].bDealSeen) return Refuse(wChairID, "deal finished twice");
  m_chairs[wChairID].bDealSeen = true;
  if (m_chairs[0].bDealSeen && m_chairs[1].bDealSeen) EndDeal(now);
  return std::string();
}

// Lists which tiles would complete the hand. With a tile to discard, it tries each kind held as
// the discard and gives one entry for each that leaves a waiting hand; otherwise it gives a single
// entry with discard 0. The record takes 5 entries of 4 tiles, and what goes beyond is dropped.
// With no hand in play the answer goes out empty.
void LocalTable::SendLookTing(WORD wChairID) {
  CMD_S_LookTing answer{};
  if (IsPlaying()) {
    const Chair& chair = m_chairs[wChairID];
    BYTE cbCardIndex[34];
    std::memcpy(cbCardIndex, chair.cbCardIndex, sizeof cbCardIndex);
    const int count = m_GameLogic.GetCardCount(cbCardIndex);
    // Melds take tiles in threes, so a hand that has to discard counts 3n + 2: 14 % 3 and 11 % 3
    // are both 2, while a hand of 13 gives 1.
    const bool holdsDraw = count % 3 == 2;
    for (BYTE out = 0; out < 34 && answer.nCount < 5; ++out) {
      if (holdsDraw && cbCardIndex[out] == 0) continue;
      if (!holdsDraw && out > 0) break;
      // Taken out for the trial and put back after the waits are listed, so each candidate starts
      // from the full hand.
      if (holdsDraw) --cbCardIndex[out];
      tagLookTing entry{};
      entry.cbOutCardData = holdsDraw ? m_GameLogic.SwitchToCardData(out) : 0;
      for (BYTE wait = 0; wait < 34; ++wait) {
        const BYTE tile = m_GameLogic.SwitchToCardData(wait);
        tagChiHuResult result;
        if (m_GameLogic.AnalyseChiHuCard(cbCardIndex, chair.weaves, tile, 0, result) == 0) continue;
        if (entry.cbTingCount < 4) {
          entry.cbTingCard[entry.cbTingCount] = tile;
          entry.cbLeftCount[entry.cbTingCount] = UnseenCount(wChairID, tile);
          // The tile just put down is not in view on the table yet.
          if (holdsDraw && wait == out && entry.cbLeftCount[entry.cbTingCount] > 0) {
            --entry.cbLeftCount[entry.cbTingCount];
          }
          ++entry.cbTingCount;
        }
      }
      if (holdsDraw) ++cbCardIndex[out];
      if (entry.cbTingCount > 0) answer.LookTing[answer.nCount++] = entry;
    }
  }
  m_output.SendGame(wChairID, SUB_S_LOOK_TING, &answer, sizeof answer);
}

//////////////////////////////////////////////////////////////////////////////
// The hand

void LocalTable::StartHand(uint64_t now) {
  ++m_stats.nHandsStarted;
  // A wall set by SetNextWall serves one hand and is then cleared. Otherwise four copies of each
  // of 34 kinds, 136 tiles, are shuffled.
  if (m_nextWall.size() == TableRules::kWallTiles) {
    std::copy(m_nextWall.begin(), m_nextWall.end(), m_cbRepertory);
    m_wDicePair = m_wNextDice;
    m_nextWall.clear();
  } else {
    int n = 0;
    for (int copy = 0; copy < 4; ++copy) {
      for (BYTE index = 0; index < 34; ++index) m_cbRepertory[n++] = m_GameLogic.SwitchToCardData(index);
    }
    // The wall and then the dice draw on the same generator, so changing the order or number of
    // these draws changes what follows from a given seed.
    std::shuffle(m_cbRepertory, m_cbRepertory + TableRules::kWallTiles, m_random);
    std::uniform_int_distribution<int> die(1, 6);
    const int die1 = die(m_random);
    const int die2 = die(m_random);
    // The first die goes in the high byte: 3 and 5 give 0x0305.
    m_wDicePair = static_cast<WORD>((die1 << 8) | die2);
  }
  // The tiles left are those from m_nHead up to, but not including, m_nTail. Ordinary draws move
  // the head forward, and draws after a kong move the tail back.
  m_nHead = 0;
  m_nTail = TableRules::kWallTiles;
  m_wOutCardUser = INVALID_CHAIR;
  m_cbOutCardData = 0;
  m_wKongUser = INVALID_CHAIR;
  m_heldMoves.clear();
  // Everything belonging to one hand is reset here. The running score and the trusteeship flag are
  // left alone.
  for (Chair& chair : m_chairs) {
    std::memset(chair.cbCardIndex, 0, sizeof chair.cbCardIndex);
    chair.weaves.clear();
    chair.discards.clear();
    chair.bListen = chair.bJustListened = false;
    chair.bDealSeen = false;
    chair.cbSendCard = chair.cbLastCard = 0;
    chair.wOffer = 0;
    chair.cbOfferCard = 0;
    chair.bAnswered = false;
    chair.wAnswer = 0;
  }
  const WORD banker = m_wBankerUser;
  const WORD order[2] = {banker, Other(banker)};
  // The banker takes its 13 tiles first, then the other chair, then the banker its 14th: 27 tiles
  // from the head. A wall given in advance must be laid out in this order.
  for (WORD deal : order) {
    for (int i = 0; i < TableRules::kHandTiles; ++i) {
      ++m_chairs[deal].cbCardIndex[m_GameLogic.SwitchToCardIndex(m_cbRepertory[m_nHead++])];
    }
  }
  const BYTE fourteenth = m_cbRepertory[m_nHead++];
  Chair& bankerChair = m_chairs[banker];
  ++bankerChair.cbCardIndex[m_GameLogic.SwitchToCardIndex(fourteenth)];
  bankerChair.cbSendCard = bankerChair.cbLastCard = fourteenth;
  // From here on IsPlaying holds and client moves are queued. The banker's offer is worked out
  // already, because the start record carries it, but a move made on it waits for EndDeal.
  m_phase = Phase::kDealing;
  m_wCurrentUser = banker;
  m_wStartMask = OwnTurnOffer(banker);
  bankerChair.wOffer = m_wStartMask;
  for (WORD chair = 0; chair < kChairs; ++chair) {
    CMD_S_GameStart start{};
    start.wDicePair = m_wDicePair;
    start.wBankerUser = banker;
    start.wCurrentUser = banker;
    // Each chair is sent its own tiles, and the mask goes to the banker alone.
    start.wActionMask = chair == banker ? m_wStartMask : 0;
    m_GameLogic.SwitchToCardData(m_chairs[chair].cbCardIndex, start.cbCardData);
    if (chair == banker) {
      // The 14th tile stands apart at the end.
      BYTE hand[14];
      BYTE count = m_GameLogic.SwitchToCardData(m_chairs[chair].cbCardIndex, hand);
      m_GameLogic.RemoveCard(hand, count, &fourteenth, 1);
      std::memcpy(start.cbCardData, hand, TableRules::kHandTiles);
      start.cbCardData[TableRules::kHandTiles] = fourteenth;
    }
    m_output.SendGame(chair, SUB_S_GAME_START, &start, sizeof start);
  }
  for (WORD chair = 0; chair < kChairs; ++chair) m_output.OnUserStatusChanged(chair);
  // Bounds the wait for a client that does not report the deal finished; TimeOut then ends the
  // deal.
  SetDue(now + TableRules::kDealLimitMs);
}

// Opens the banker's first turn, then plays the moves held during the deal in the order they came.
// Phase and clock are set first, since the handlers refuse a discard outside a turn and set their
// own deadlines.
void LocalTable::EndDeal(uint64_t now) {
  m_phase = Phase::kTurn;
  for (Chair& chair : m_chairs) chair.bDealSeen = true;
  SetDue(now + TableRules::kFirstTurnMs + TableRules::kGraceMs);
  std::deque<HeldMove> held;
  // Swapped into a local queue because a held move can end the hand, and EndHand clears
  // m_heldMoves, which would pull the queue from under the loop. The moves left after that belong
  // to a finished hand and are dropped.
  held.swap(m_heldMoves);
  for (const HeldMove& move : held) {
    if (!IsPlaying()) break;
    Dispatch(move.wChairID, move.wSubCmdID, move.data.data(), move.data.size(), now);
  }
}

void LocalTable::Draw(WORD wChairID, bool bTail, uint64_t now) {
  // Nobody claimed the last discard if play gets here with it pending, so it enters its row now.
  // This comes before the check for an empty wall, so that it happens for the hand's last discard
  // too.
  CommitPendingDiscard();
  if (GetLeftCardCount() <= 0) {
    EndHand(INVALID_CHAIR, INVALID_CHAIR, 0);
    return;
  }
  // Judged before the tile leaves the wall. A draw from the tail follows a kong and opens an
  // ordinary turn, however few tiles are left.
  const bool last = !bTail && GetLeftCardCount() <= TableRules::kLastTiles;
  const BYTE tile = bTail ? m_cbRepertory[--m_nTail] : m_cbRepertory[m_nHead++];
  Chair& chair = m_chairs[wChairID];
  ++chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(tile)];
  chair.cbSendCard = chair.cbLastCard = tile;
  m_wCurrentUser = wChairID;
  // The phase, the hand and cbSendCard must be set before OwnTurnOffer, which reads all three: in
  // the last tiles it offers nothing but a win.
  m_phase = last ? Phase::kLastTile : Phase::kTurn;
  ClearOffers();
  chair.wOffer = OwnTurnOffer(wChairID);
  CMD_S_SendCard send{};
  send.wCurrentUser = wChairID;
  send.bFenZhang = last ? 1 : 0;
  send.bTail = bTail ? 1 : 0;
  send.cbCardData = tile;
  send.wActionMask = chair.wOffer;
  m_output.SendGame(wChairID, SUB_S_SEND_CARD, &send, sizeof send);
  // The same record goes to the other chair with the tile hidden and the offer blanked, so it
  // learns of the draw but not what was drawn.
  send.cbCardData = TableRules::kHiddenTile;
  send.wActionMask = 0;
  m_output.SendGame(Other(wChairID), SUB_S_SEND_CARD, &send, sizeof send);
  // A last tile that offers nothing leaves no choice to wait for, so a short pause stands in for
  // the turn; when it ends, TimeOut passes the draw on.
  SetDue(now + (last && chair.wOffer == 0 ? TableRules::kLastTilePauseMs : TableRules::kTurnMs + TableRules::kGraceMs));
}

// The hand must hold the tile, as OnOutCard and TimeOut see to. The discard is announced before
// any offer or draw that results from it, so clients see events in order.
void LocalTable::Discard(WORD wChairID, BYTE cbCard, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  --chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCard)];
  chair.cbSendCard = 0;
  chair.bJustListened = false;
  ClearOffers();
  CMD_S_OutCard out{};
  out.wOutCardUser = wChairID;
  out.cbOutCardData = cbCard;
  SendToBoth(SUB_S_OUT_CARD, &out, sizeof out);
  // The discard is only pending: it stays out of the row until Draw commits it, because the other
  // chair may still claim it.
  m_wOutCardUser = wChairID;
  m_cbOutCardData = cbCard;
  m_wCurrentUser = INVALID_CHAIR;
  const WORD other = Other(wChairID);
  const WORD offer = ClaimOffer(other, cbCard);
  if (offer == 0) {
    Draw(other, false, now);
    return;
  }
  m_phase = Phase::kClaim;
  m_chairs[other].wOffer = offer;
  m_chairs[other].cbOfferCard = cbCard;
  CMD_S_OperateNotify notify{};
  notify.wTimerUser = other;
  notify.cbActionCard = cbCard;
  // The discarder gets a mask of 0 and learns only that the other chair is deciding. The mask is
  // set after this send.
  m_output.SendGame(wChairID, SUB_S_OPERATE_NOTIFY, &notify, sizeof notify);
  notify.wActionMask = offer;
  m_output.SendGame(other, SUB_S_OPERATE_NOTIFY, &notify, sizeof notify);
  SetDue(now + TableRules::kTurnMs + TableRules::kGraceMs);
}

// Settles an offer once it is answered or its time is up. In both branches the answers are read
// before ClearOffers, which wipes them.
void LocalTable::ResolveClaim(uint64_t now) {
  if (m_phase == Phase::kRobKong) {
    const WORD kongUser = m_wKongUser;
    const BYTE card = m_cbKongCard;
    const WORD robber = Other(kongUser);
    const bool robbed = (m_chairs[robber].wAnswer & ACT_CHI_HU) != 0;
    ClearOffers();
    m_wKongUser = INVALID_CHAIR;
    if (robbed) {
      // The robbed tile leaves the hand of the chair that tried the kong, and EndHand adds it to
      // the winner's, so it is not shown in both.
      --m_chairs[kongUser].cbCardIndex[m_GameLogic.SwitchToCardIndex(card)];
      EndHand(robber, kongUser, card);
    } else {
      CarryOutKongOnTriplet(kongUser, card, now);
    }
    return;
  }
  WORD codes[kChairs];
  for (WORD chair = 0; chair < kChairs; ++chair) codes[chair] = m_chairs[chair].bAnswered ? m_chairs[chair].wAnswer : 0;
  const WORD discarder = m_wOutCardUser;
  const BYTE card = m_cbOutCardData;
  const WORD winner = TableRules::ResolveClaims(codes, kChairs, discarder);
  ClearOffers();
  if (winner == INVALID_CHAIR) {
    // The discard is still pending here, and this draw is what puts it into its row.
    Draw(Other(discarder), false, now);
    return;
  }
  const WORD code = codes[winner];
  Chair& chair = m_chairs[winner];
  const BYTE index = m_GameLogic.SwitchToCardIndex(card);
  // A claimed discard never reaches its discarder's row.
  m_wOutCardUser = INVALID_CHAIR;
  m_cbOutCardData = 0;
  // A code with several bits is carried out by rank: win, kong, triplet, then sequence.
  if ((code & ACT_CHI_HU) != 0) {
    EndHand(winner, discarder, card);
    return;
  }
  CWeaveCard weave;
  if ((code & ACT_GANG) != 0) {
    // Three tiles from the hand and the claimed one make the kong. That leaves 13 - 3 = 10, and
    // the tail draw brings the hand to the 11 it discards from.
    chair.cbCardIndex[index] -= 3;
    weave.m_WeaveItem = tagWeaveItem{ACT_GANG, card, 1, discarder, {}};
    chair.weaves.push_back(weave);
    SendOperateResult(winner, discarder, ACT_GANG, card);
    Draw(winner, true, now);
    return;
  }
  const WORD kind = (code & ACT_PENG) != 0 ? ACT_PENG : static_cast<WORD>(code & kSequenceBits);
  BYTE tiles[4];
  const BYTE count = m_GameLogic.GetWeaveCard(kind, card, tiles);
  // The claimed tile stands second; the others come from the hand.
  for (BYTE i = 0; i < count; ++i) {
    // Skipping place 1 takes two tiles from the hand for a meld of three; for a triplet these are
    // two copies of the same tile.
    if (i != 1) --chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(tiles[i])];
  }
  weave.m_WeaveItem = tagWeaveItem{kind, card, 1, discarder, {}};
  chair.weaves.push_back(weave);
  SendOperateResult(winner, discarder, kind, card);
  // The claimer goes on without drawing: 13 - 2 leaves 11, already enough to discard. With
  // cbSendCard 0 there is no drawn tile, so a timeout picks from the rest of the hand.
  m_phase = Phase::kTurn;
  m_wCurrentUser = winner;
  chair.cbSendCard = 0;
  SetDue(now + TableRules::kTurnMs + TableRules::kGraceMs);
}

// Turns the declared triplet into a kong in place, so the number of melds does not change and the
// chair that provided the triplet stays recorded. The added tile leaves the hand only now, when it
// can no longer be robbed.
void LocalTable::CarryOutKongOnTriplet(WORD wChairID, BYTE cbCard, uint64_t now) {
  Chair& chair = m_chairs[wChairID];
  --chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(cbCard)];
  for (CWeaveCard& weave : chair.weaves) {
    if (weave.m_WeaveItem.wWeaveKind == ACT_PENG && weave.m_WeaveItem.cbCenterCard == cbCard) {
      weave.m_WeaveItem.wWeaveKind = ACT_GANG;
      weave.m_WeaveItem.cbPublicCard = 1;
      break;
    }
  }
  SendOperateResult(wChairID, wChairID, ACT_GANG, cbCard);
  Draw(wChairID, true, now);
}

// Clearing the pending discard makes a second call harmless: the tile cannot enter the row twice.
// A full row of 55 takes no more, so that it fits the scene.
void LocalTable::CommitPendingDiscard() {
  if (m_wOutCardUser == INVALID_CHAIR) return;
  std::vector<BYTE>& row = m_chairs[m_wOutCardUser].discards;
  if (row.size() < kMaxDiscards) row.push_back(m_cbOutCardData);
  m_wOutCardUser = INVALID_CHAIR;
  m_cbOutCardData = 0;
}

// Scores and reports the hand, then frees the table. A winner of INVALID_CHAIR means a drawn hand;
// a provider equal to the winner means a self-drawn win. Any other provider gave the tile, by a
// discard or by a kong that was robbed.
void LocalTable::EndHand(WORD wWinner, WORD wProvider, BYTE cbWinCard) {
  CMD_S_GameEnd end{};
  LONG fan = 0;
  if (wWinner < kChairs) {
    Chair& winner = m_chairs[wWinner];
    const bool selfDrawn = wProvider == wWinner;
    BYTE cbCardIndex[34];
    std::memcpy(cbCardIndex, winner.cbCardIndex, sizeof cbCardIndex);
    // The analysis takes the winning tile apart from the hand. A self-drawn tile is already among
    // the tiles held, so it is taken out of the copy: 14 becomes 13 plus the tile.
    if (selfDrawn) --cbCardIndex[m_GameLogic.SwitchToCardIndex(cbWinCard)];
    tagChiHuResult result;
    m_GameLogic.AnalyseChiHuCard(cbCardIndex, winner.weaves, cbWinCard, 0, result);
    fan = TableRules::WinFan(result, selfDrawn, winner.bListen);
    end.bChiHu[wWinner] = 1;
    end.dwChiHuKind[wWinner] = result.dwWinFlags | (selfDrawn ? CHK_ZI_MO : 0);
    // A tile won from the other chair is added after the analysis, so that the hand revealed below
    // includes it.
    if (!selfDrawn) ++winner.cbCardIndex[m_GameLogic.SwitchToCardIndex(cbWinCard)];
    ++m_stats.nWins[wWinner];
    if (selfDrawn) ++m_stats.nSelfDrawn;
    end.wProvideUser = wProvider;
    end.cbChiHuCard = cbWinCard;
  } else {
    ++m_stats.nDrawnGames;
    end.wProvideUser = INVALID_CHAIR;
  }
  const std::vector<CWeaveCard> weaves[kChairs] = {m_chairs[0].weaves, m_chairs[1].weaves};
  // A drawn hand is scored too, with 0 fan, and both chairs' melds are passed in either case.
  const TableHandScore score = TableRules::ScoreHand(wWinner, fan, weaves);
  for (WORD chair = 0; chair < kChairs; ++chair) {
    Chair& each = m_chairs[chair];
    end.cbCardCount[chair] = m_GameLogic.SwitchToCardData(each.cbCardIndex, end.cbCardData[chair]);
    end.cbLastCard[chair] = each.cbLastCard;
    end.lGameScore[chair] = score.lGameScore[chair];
    end.lGangScore[chair] = score.lGangScore[chair];
    end.lZongScore[chair] = score.lZongScore[chair];
    each.lScore += score.lZongScore[chair];
  }
  ++m_stats.nHandsEnded;
  if (wWinner < kChairs) {
    Log("hand " + std::to_string(m_stats.nHandsEnded) + ": chair " + std::to_string(wWinner) +
        (wProvider == wWinner ? " wins self-drawn" : " wins on a discard") + ", " + std::to_string(fan) +
        " fan; running scores " + std::to_string(m_chairs[0].lScore) + " : " + std::to_string(m_chairs[1].lScore));
  } else {
    Log("hand " + std::to_string(m_stats.nHandsEnded) + ": drawn");
  }
  SendToBoth(SUB_S_GAME_END, &end, sizeof end);
  // The table is made free before the callbacks below, so that whoever asks from within them sees
  // no hand in play.
  m_phase = Phase::kFree;
  m_wBankerUser = TableRules::NextBanker(m_wBankerUser, wWinner);
  m_wCurrentUser = INVALID_CHAIR;
  m_wOutCardUser = INVALID_CHAIR;
  m_cbOutCardData = 0;
  m_heldMoves.clear();
  m_due = UINT64_MAX;
  for (Chair& chair : m_chairs) {
    // Both chairs must report ready again before the next hand.
    chair.bReady = false;
    chair.bTrustee = false;
    chair.wOffer = 0;
  }
  m_output.OnHandEnded(end);
  for (WORD chair = 0; chair < kChairs; ++chair) m_output.OnUserStatusChanged(chair);
}

//////////////////////////////////////////////////////////////////////////////
// The table's clock

uint64_t LocalTable::NextDue() const {
  // GetScene can mark the second chair's deal as seen without ending the deal. A due time of 0
  // asks for a Tick at once, which does it.
  if (m_phase == Phase::kDealing && m_chairs[0].bDealSeen && m_chairs[1].bDealSeen) return 0;
  return m_due;
}

void LocalTable::Tick(uint64_t now) {
  if (m_phase == Phase::kDealing && m_chairs[0].bDealSeen && m_chairs[1].bDealSeen) EndDeal(now);
  if (m_due > now) return;
  // Cleared before TimeOut, because the handlers it calls set the next deadline; clearing
  // afterwards would erase that and stall the table.
  m_due = UINT64_MAX;
  TimeOut(now);
}

void LocalTable::TimeOut(uint64_t now) {
  switch (m_phase) {
    case Phase::kFree:
      return;
    case Phase::kDealing:
      Log("the deal's time is up; the hand goes on");
      EndDeal(now);
      return;
    case Phase::kTurn: {
      const WORD user = m_wCurrentUser;
      Chair& chair = m_chairs[user];
      ++m_stats.nTimeouts[user];
      // The tile just drawn, else the last tile of the hand; a ready hand
      // keeps ready.
      BYTE tile = 0;
      // Pass -1 tries the drawn tile, and passes 0 to 33 then go down the kinds from index 33 to
      // index 0. A candidate of 0 means no tile was drawn, as after a claim.
      for (int i = -1; i < 34 && tile == 0; ++i) {
        const BYTE candidate = i < 0 ? chair.cbSendCard : m_GameLogic.SwitchToCardData(static_cast<BYTE>(33 - i));
        if (candidate == 0 || chair.cbCardIndex[m_GameLogic.SwitchToCardIndex(candidate)] == 0) continue;
        // A ready hand passes over a candidate whose loss would leave it waiting for nothing, the
        // same rule OnOutCard applies to the player.
        if (chair.bListen) {
          BYTE cbCardIndex[34];
          std::memcpy(cbCardIndex, chair.cbCardIndex, sizeof cbCardIndex);
          --cbCardIndex[m_GameLogic.SwitchToCardIndex(candidate)];
          if (!IsReady(cbCardIndex, chair.weaves)) continue;
        }
        tile = candidate;
      }
      // If no candidate passed, the lowest kind held is taken, because the hand cannot go on
      // without a discard.
      if (tile == 0) {
        for (BYTE index = 0; index < 34 && tile == 0; ++index) {
          if (chair.cbCardIndex[index] > 0) tile = m_GameLogic.SwitchToCardData(index);
        }
      }
      Log("chair " + std::to_string(user) + " did not discard in time; the table discards " + Hex(tile, 2));
      m_output.SendSystemMessage(user, "您超时了，系统替您打出了一张牌。");
      Discard(user, tile, now);
      return;
    }
    case Phase::kClaim:
    case Phase::kRobKong:
      for (WORD chair = 0; chair < kChairs; ++chair) {
        Chair& each = m_chairs[chair];
        if (each.wOffer != 0 && !each.bAnswered) {
          ++m_stats.nTimeouts[chair];
          Log("chair " + std::to_string(chair) + " did not answer its offer in time; it gives up");
          // Silence is recorded as giving up, after which the claim is settled just as if the
          // chair had answered.
          each.bAnswered = true;
          each.wAnswer = 0;
        }
      }
      ResolveClaim(now);
      return;
    case Phase::kLastTile:
      // Takes the same path as a player who gives up. It is not counted as a timeout, since it is
      // also how play moves on from a last tile that offered nothing.
      OnOwnTurnOperate(m_wCurrentUser, ACT_NULL, 0, now);
      return;
  }
}

//////////////////////////////////////////////////////////////////////////////
// Analyses

bool LocalTable::Wins(WORD wChairID, BYTE cbCard, tagChiHuResult& result) {
  // Tests `cbCard` as one more tile without putting it into the hand.
  std::memset(&result, 0, sizeof result);
  const Chair& chair = m_chairs[wChairID];
  // A winning hand counts 3n + 2 with the tile added: 13 + 1 = 14 passes, while 11 + 1 = 12 does
  // not.
  if ((m_GameLogic.GetCardCount(chair.cbCardIndex) + 1) % 3 != 2) return false;
  return m_GameLogic.AnalyseChiHuCard(chair.cbCardIndex, chair.weaves, cbCard, 0, result) != 0;
}

// Expects the hand after its discard, with 3n + 1 tiles, and answers whether at least one tile
// would complete it.
bool LocalTable::IsReady(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& weaves) {
  BYTE copy[34];
  std::memcpy(copy, cbCardIndex, sizeof copy);
  if ((m_GameLogic.GetCardCount(copy) + 1) % 3 != 2) return false;
  return m_GameLogic.GetTingCardCount(copy, weaves) > 0;
}

// Needs the drawn tile already in the hand and the phase already set. The win is tested with that
// tile taken out again, because the analysis wants it apart.
WORD LocalTable::OwnTurnOffer(WORD wChairID) {
  Chair& chair = m_chairs[wChairID];
  WORD offer = 0;
  if (chair.cbSendCard != 0) {
    BYTE cbCardIndex[34];
    std::memcpy(cbCardIndex, chair.cbCardIndex, sizeof cbCardIndex);
    --cbCardIndex[m_GameLogic.SwitchToCardIndex(chair.cbSendCard)];
    tagChiHuResult result;
    if (m_GameLogic.AnalyseChiHuCard(cbCardIndex, chair.weaves, chair.cbSendCard, 0, result) != 0) offer |= ACT_CHI_HU;
  }
  // A ready hand and the last tiles leave no choice but to win or pass.
  if (m_phase == Phase::kLastTile || chair.bListen) return offer;
  // Kongs are offered only while more than kLastTiles tiles remain. A new special kong also needs
  // room for a fourth meld at most; adding to one already laid does not, so that test stands
  // outside the size check.
  if (GetLeftCardCount() > TableRules::kLastTiles) {
    tagGangCardResult kongs{};
    if (m_GameLogic.AnalyseGangCard(chair.cbCardIndex, chair.weaves, kongs) != 0) offer |= ACT_GANG;
    if (chair.weaves.size() < 4) {
      tagGangCardResult special{};
      if (m_GameLogic.AnalyseSpecialGang(chair.cbCardIndex, special) != 0) offer |= ACT_GANG | ACT_GANG_WITH_SPECIAL;
    }
    tagGangCardResult addOns{};
    m_GameLogic.AnalyseSpecialBuGang(chair.cbCardIndex, chair.weaves, addOns, 0);
    for (BYTE i = 0; i < addOns.cbCardCount && i < 11; ++i) offer |= ACT_GANG | addOns.wGangKind[i];
  }
  if (m_GameLogic.GetCardCount(chair.cbCardIndex) % 3 == 2 &&
      m_GameLogic.AnalyseTingCard(chair.cbCardIndex, chair.weaves, 0) != 0) {
    offer |= ACT_LISTEN;
  }
  return offer;
}

// What the chair may do with the other's discard. A ready hand, or one with four melds, can only
// win on it. Triplets and sequences stay open to the end of the wall, but a kong needs more than
// kLastTiles tiles left.
WORD LocalTable::ClaimOffer(WORD wChairID, BYTE cbCard) {
  Chair& chair = m_chairs[wChairID];
  WORD offer = 0;
  tagChiHuResult result;
  if (Wins(wChairID, cbCard, result)) offer |= ACT_CHI_HU;
  if (chair.bListen || chair.weaves.size() >= 4) return offer;
  offer |= m_GameLogic.GetPengAction(chair.cbCardIndex, cbCard);
  if (GetLeftCardCount() > TableRules::kLastTiles) offer |= m_GameLogic.GetGangAction(chair.cbCardIndex, cbCard);
  offer |= m_GameLogic.GetEatAction(chair.cbCardIndex, cbCard);
  return offer;
}

// Gives the index of the first meld of that kind, or -1 for none, which DeclareSpecialKong tests
// before using it.
int LocalTable::FindSpecialKong(WORD wChairID, WORD wKind) const {
  const std::vector<CWeaveCard>& weaves = m_chairs[wChairID].weaves;
  for (size_t i = 0; i < weaves.size(); ++i) {
    if (weaves[i].m_WeaveItem.wWeaveKind == wKind) return static_cast<int>(i);
  }
  return -1;
}

// Counts from this chair's point of view: its own hand, the pending discard, both rows and the
// melds it can see. With one copy in the hand and two in the rows, 4 - 3 leaves 1; the result does
// not go below 0.
BYTE LocalTable::UnseenCount(WORD wChairID, BYTE cbCard) const {
  CGameLogic logic;
  const BYTE index = logic.SwitchToCardIndex(cbCard);
  int seen = m_chairs[wChairID].cbCardIndex[index];
  // The pending discard is in no row yet, so it is added here, and committing it clears it, so it
  // is not counted twice.
  if (m_wOutCardUser != INVALID_CHAIR && m_cbOutCardData == cbCard) ++seen;
  for (WORD c = 0; c < kChairs; ++c) {
    const Chair& chair = m_chairs[c];
    seen += static_cast<int>(std::count(chair.discards.begin(), chair.discards.end(), cbCard));
    for (const CWeaveCard& weave : chair.weaves) {
      const tagWeaveItem& item = weave.m_WeaveItem;
      if (item.cbPublicCard == 0 && c != wChairID) continue;  // face down
      if (TableRules::IsSpecialKong(item.wWeaveKind)) {
        BYTE family[4];
        const int familySize = logic.GetWeaveCard(item.wWeaveKind, 0, family);
        for (int i = 0; i < familySize; ++i) {
          // The family names each tile once, and the copies laid are in cbCardNum, so that number
          // is added instead of 1.
          if (family[i] == cbCard) seen += item.cbCardNum[i];
        }
        continue;
      }
      BYTE tiles[4];
      const BYTE count = logic.GetWeaveCard(item.wWeaveKind, item.cbCenterCard, tiles);
      seen += static_cast<int>(std::count(tiles, tiles + count, cbCard));
    }
  }
  return static_cast<BYTE>(seen >= 4 ? 0 : 4 - seen);
}

// For a face-down kong the other chair gets tile 0 in place of the real one; both learn who acted
// and what was done.
void LocalTable::SendOperateResult(WORD wOperateUser, WORD wProvideUser, WORD wCode, BYTE cbCard, bool bFaceDown) {
  CMD_S_OperateResult result{};
  result.wOperateUser = wOperateUser;
  result.wProvideUser = wProvideUser;
  result.wOperateCode = wCode;
  for (WORD chair = 0; chair < kChairs; ++chair) {
    result.cbOperateCard = bFaceDown && chair != wOperateUser ? 0 : cbCard;
    m_output.SendGame(chair, SUB_S_OPERATE_RESULT, &result, sizeof result);
  }
}

// Wipes the answers along with the offers, so a caller that still needs them must copy them first,
// as ResolveClaim does.
void LocalTable::ClearOffers() {
  for (Chair& chair : m_chairs) {
    chair.wOffer = 0;
    chair.cbOfferCard = 0;
    chair.bAnswered = false;
    chair.wAnswer = 0;
  }
}

//////////////////////////////////////////////////////////////////////////////
// Scenes

BYTE LocalTable::GetScene(WORD wChairID, std::vector<BYTE>& record) {
  // Between hands the scene holds just the table's settings. The return value tells which of the
  // two records was written.
  if (!IsPlaying()) {
    CMD_S_StatusFree free{};
    free.lCellScore = TableRules::kCellScore;
    free.wBankerUser = m_wBankerUser;
    for (WORD chair = 0; chair < kChairs; ++chair) free.bTrustee[chair] = m_chairs[chair].bTrustee ? 1 : 0;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&free);
    record.assign(bytes, bytes + sizeof free);
    return GS_FREE;
  }
  // A chair not at the table is shown the table and no hand.
  Chair* me = wChairID < kChairs ? &m_chairs[wChairID] : nullptr;
  // A chair that gets the scene joins the hand as it stands, so its deal counts as seen. The deal
  // itself is ended by a later call, such as the Tick that NextDue then asks for.
  if (me != nullptr) me->bDealSeen = true;
  CMD_S_StatusPlay play{};
  play.lCellScore = TableRules::kCellScore;
  play.wDicePair = m_wDicePair;
  play.wBankerUser = m_wBankerUser;
  const bool claims = m_phase == Phase::kClaim || m_phase == Phase::kRobKong;
  play.wCurrentUser = claims ? INVALID_CHAIR : m_wCurrentUser;
  // A chair is shown its own offer while it is unanswered, and nothing of the other's.
  if (me != nullptr && me->wOffer != 0 && !me->bAnswered) {
    play.wActionMask = me->wOffer;
    play.cbActionCard = me->cbOfferCard;
  }
  play.cbLeftCardCount = static_cast<BYTE>(GetLeftCardCount());
  // The discard awaiting a claim is given separately because it is not in the rows copied below.
  play.wOutCardUser = m_wOutCardUser;
  play.cbOutCardData = m_cbOutCardData;
  for (WORD chair = 0; chair < kChairs; ++chair) {
    const Chair& each = m_chairs[chair];
    play.cbListenStatus[chair] = each.bListen ? 1 : 0;
    play.bTrustee[chair] = each.bTrustee ? 1 : 0;
    play.cbDiscardCount[chair] = static_cast<BYTE>(std::min(each.discards.size(), kMaxDiscards));
    std::copy(each.discards.begin(), each.discards.begin() + play.cbDiscardCount[chair], play.cbDiscardCard[chair]);
    play.cbWeaveCount[chair] = static_cast<BYTE>(std::min<size_t>(each.weaves.size(), 4));
    for (BYTE k = 0; k < play.cbWeaveCount[chair]; ++k) {
      tagWeaveItem& item = play.WeaveItemArray[chair][k];
      item = each.weaves[k].m_WeaveItem;
      // The other chair's face-down kong appears as a meld without its tile. For a viewer at
      // neither chair this blanks such kongs on both sides.
      if (chair != wChairID && item.cbPublicCard == 0) item.cbCenterCard = 0;  // face down
    }
  }
  if (me != nullptr) {
    play.cbCardCount = m_GameLogic.SwitchToCardData(me->cbCardIndex, play.cbCardData);
    // The drawn tile is named only on the chair's own turn; otherwise 0 says there is none.
    play.cbSendCardData = m_wCurrentUser == wChairID && !claims ? me->cbSendCard : 0;
  }
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&play);
  record.assign(bytes, bytes + sizeof play);
  return GS_PLAYING;
}
