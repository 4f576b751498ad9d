// The game dialog's claims, ready hands, trusteeship and the end of a hand.
#include "controller/gameclientdlg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "controller/gameclientdlgshared.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/win/winsystem.h"
#include "view/viewids.h"

using namespace gameclientdlg;

namespace {

const int kMaxLookTing = 5;   // entries of the ready-hand list
const BYTE kMaxTingCard = 4;  // waiting tiles of one entry

// A hand's total added to a match score, held at the score's bounds rather
// than wrapped round to the other sign.
LONG AddMatchScore(int nChair, LONG lScore, LONG lAdd) {
  // The sum is taken in 64 bits so that it cannot wrap before it is held. With a 32-bit LONG,
  // 2147483000 plus 1000 gives 2147484000, which is cut to 2147483647. A sum within the range
  // passes unchanged and nothing is logged.
  const int64_t lSum = static_cast<int64_t>(lScore) + lAdd;
  const LONG lHeld =
      static_cast<LONG>(std::clamp<int64_t>(lSum, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
  if (lHeld != lSum) {
    LogRefusal("game end: the match score of chair %d, %d and %d, is held at %d", nChair, lScore, lAdd, lHeld);
  }
  return lHeld;
}

}  // namespace

bool CGameClientDlg::OnSubListenCard(const CMD_S_ListenCard& ListenCard) {
  // The chair is checked before it is turned into a view chair, because every later call, from the
  // listen mark to the animation, is keyed by that view chair. A refusal leaves the table as it
  // was.
  const WORD wListenUser = ListenCard.wListenUser;
  if (!IsTableChair(wListenUser)) {
    LogRefusal("ready hand: chair %u is not a chair of the table", wListenUser);
    return false;
  }
  const WORD wViewChair = SwitchViewChairID(wListenUser);
  m_GameClientView.SetUserListen(wViewChair, true);
  m_GameClientView.SetUserListenMark(wViewChair);
  PlayActionSound(wListenUser, ACT_LISTEN);
  POINT ptAction = {0, 0};
  m_GameClientView.GetUserPosition(wViewChair, &ptAction);
  PlayActionAnimation(m_GameClientView.m_pAniListen, wViewChair, ptAction.x, ptAction.y);
  return true;
}

bool CGameClientDlg::OnSubLookTing(const CMD_S_LookTing& LookTingRecord) {
  // The record comes in as const, and the counts may have to be cut, so the work is done on a
  // copy.
  CMD_S_LookTing LookTing = LookTingRecord;
  // The loop below indexes the record's array with nCount, so the count is cut rather than the
  // message refused: with 7 entries the first 5 are read and the excess is logged. Each entry's
  // count of waiting tiles is held to 4 in the same way.
  if (LookTing.nCount > kMaxLookTing) {
    LogRefusal("ready-hand list: %d entries; only %d are read", LookTing.nCount, kMaxLookTing);
    LookTing.nCount = kMaxLookTing;
  }
  if (LookTing.nCount > 0) {
    std::vector<tagLookTing>& vecLookTing = m_GameClientView.m_vecLookTing;
    // A new list replaces the previous one; without this the entries of an earlier message would
    // stay in front of the new ones.
    vecLookTing.clear();
    for (int i = 0; i < LookTing.nCount; ++i) {
      tagLookTing& entry = LookTing.LookTing[i];
      if (entry.cbTingCount > kMaxTingCard) {
        LogRefusal("ready-hand list: entry %d waits on %u tiles; only %u are read", i, entry.cbTingCount, kMaxTingCard);
        entry.cbTingCount = kMaxTingCard;
      }
      vecLookTing.push_back(entry);
      // A nonzero tile here is one in the own hand, and it gets a mark on the hand widget. An
      // entry with 0 still goes into the list but marks nothing.
      if (entry.cbOutCardData != 0) m_GameClientView.m_HandCardControl.MarkCard(entry.cbOutCardData);
    }
    m_GameClientView.m_ListenCheck.SetListenData(&vecLookTing.front());
  }
  m_GameClientView.m_ListenCheck.SetShow(true);
  return true;
}

bool CGameClientDlg::OnSubOperateNotify(const CMD_S_OperateNotify& OperateNotify) {
  if (!IsTableChair(OperateNotify.wTimerUser)) {
    LogRefusal("operate notify: chair %u is not a chair of the table", OperateNotify.wTimerUser);
    return false;
  }
  const WORD wActionMask = OperateNotify.wActionMask;
  // A watcher gets no offer, and an empty mask has nothing to offer. Both still reach SetGameTimer
  // below, so the clock of the named chair runs for everyone.
  if (!IsLookonMode() && wActionMask != ACT_NULL) {
    ActiveGameFrame();
    // This win is answered without asking the player. The tile is shown as the drawn tile and the
    // chair notified before the wait, so both calls come ahead of the answer. The early return
    // means that no action window opens and no turn clock is started here.
    if ((wActionMask & ACT_BZB) != 0) {
      m_GameClientView.m_HandCardControl.SetCurrentCard(OperateNotify.cbActionCard);
      m_GameClientView.NotifyChair(SwitchViewChairID(OperateNotify.wTimerUser));
      Sleep(kAutoWinWaitMs);
      OnCardOperate(wActionMask, 0);
      return true;
    }
    // The kong options must be worked out before the window opens, since ShowOfferFromHandler
    // hands them on together with the mask.
    tagGangCardResult GangCardResult;
    AnalyseOfferGang(wActionMask, OperateNotify.cbActionCard, GangCardResult);
    if ((wActionMask & ACT_LISTEN) != 0) ShowButton(m_GameClientView.m_pBtListenCheck, true);
    ShowOfferFromHandler(OperateNotify.cbActionCard, wActionMask, GangCardResult);
    // One robbing banner is chosen, in the order pung, kong, win. A mask that carries the marker
    // with both ACT_PENG and ACT_GANG therefore raises the pung flag alone.
    if ((wActionMask & ACT_QIANG) != 0) {
      if ((wActionMask & ACT_PENG) != 0) {
        m_GameClientView.m_bShowQiangPeng = true;
      } else if ((wActionMask & ACT_GANG) != 0) {
        m_GameClientView.m_bShowQiangGang = true;
      } else if ((wActionMask & ACT_CHI_HU) != 0) {
        m_GameClientView.m_bShowQiangHu = true;
      }
    }
  }
  SetGameTimer(OperateNotify.wTimerUser, IDT_OPERATE_CARD, kTurnSeconds);
  return true;
}

bool CGameClientDlg::OnSubOperateResult(const CMD_S_OperateResult& OperateResult) {
  // Everything is checked before anything changes.
  tagOperateMeld Meld;
  // The three steps must keep this order: the check fills Meld and may refuse, the apply step
  // changes the status, melds and hand counts from it, and the show step reads those new counts
  // and the new current user.
  if (!CheckOperateResult(OperateResult, Meld)) return false;
  ApplyOperateResult(OperateResult, Meld);
  ShowOperateResult(OperateResult, Meld);
  return true;
}

// Fills Meld with what the other two steps need and writes nothing else, so a refusal at any point
// leaves the table and the hand counts untouched. On false, Meld may be half filled and must not
// be used.
bool CGameClientDlg::CheckOperateResult(const CMD_S_OperateResult& OperateResult, tagOperateMeld& Meld) {
  const WORD wOperateUser = OperateResult.wOperateUser;
  const WORD wProvideUser = OperateResult.wProvideUser;
  const WORD wOperateCode = OperateResult.wOperateCode;
  const BYTE cbOperateCard = OperateResult.cbOperateCard;
  // The reset matters because JudgeOperateRemoval appends at cbRemoveCount, which has to start
  // from 0, and because bOverPeng and the tile lists are set only for some kinds.
  Meld = tagOperateMeld{};
  // The robbing marker is taken off before the kind is judged.
  Meld.wOperateKind = static_cast<WORD>(wOperateCode & ~ACT_QIANG);

  if (!IsTableChair(wOperateUser) || !IsTableChair(wProvideUser)) {
    LogRefusal("operate result: chair %u or provider %u is not a chair of the table", wOperateUser, wProvideUser);
    return false;
  }
  Meld.bMe = wOperateUser == GetMeChairID();
  Meld.nViewChair = SwitchViewChairID(wOperateUser);

  // The kind has to be known first: it decides whether a tile is needed, how the meld is built and
  // what leaves the hand.
  if (!JudgeOperateKind(Meld.wOperateKind, Meld.kind)) {
    LogRefusal("operate result: code 0x%04X is no action", wOperateCode);
    return false;
  }

  // The opponent's concealed kong may come without its tile: four backs.
  const bool bHiddenKong =
      Meld.kind == tagOperateMeld::Kind::Kong && !Meld.bMe && wProvideUser == wOperateUser && cbOperateCard == 0;
  // With no tile to build from, cbWeaveCard stays at four zero bytes and only the count is set.
  // MeldCards would refuse the zero tile, so this case must come before it.
  if (bHiddenKong) {
    Meld.cbWeaveCount = 4;
  } else if (Meld.kind != tagOperateMeld::Kind::NoMeld) {
    Meld.cbWeaveCount = MeldCards(Meld.wOperateKind, cbOperateCard, Meld.cbWeaveCard);
    if (Meld.cbWeaveCount == 0) {
      LogRefusal("operate result: code 0x%04X on byte 0x%02X is not a meld", wOperateCode, cbOperateCard);
      return false;
    }
  }
  // The conversion comes after MeldCards, which has refused a byte that is no valid tile. A hidden
  // kong has no tile to convert and a code without a meld may carry any byte, so both keep index
  // 0.
  if (Meld.kind != tagOperateMeld::Kind::NoMeld && !bHiddenKong) {
    Meld.cbCardIndex = m_GameLogic.SwitchToCardIndex(cbOperateCard);
  }
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(Meld.nViewChair, vecWeaveCard);
  // This may turn SpecialKong into SpecialAddOn, so the checks below must look at Meld.kind after
  // the call.
  if (!JudgeOperateRemoval(OperateResult, vecWeaveCard, bHiddenKong, Meld)) return false;

  // An add-on is left out of these checks: its one tile was looked up in JudgeOperateRemoval, and
  // it joins a meld that exists already, so the number of melds does not grow.
  if (Meld.kind == tagOperateMeld::Kind::Kong || Meld.kind == tagOperateMeld::Kind::SpecialKong ||
      Meld.kind == tagOperateMeld::Kind::Meld) {
    // The opponent's hand is not known as counts, so the test is made for the own chair only.
    if (Meld.bMe && !HoldsCards(Meld.cbRemoveCard, Meld.cbRemoveCount)) {
      LogRefusal("operate result: the meld 0x%04X on tile 0x%02X takes tiles the hand does not hold", wOperateCode,
                 cbOperateCard);
      return false;
    }
    // A kong over a pung is let through with a full table because ApplyOperateResult takes the
    // pung away before it adds the kong, which leaves the number of melds as it was.
    if (vecWeaveCard.size() >= kMaxWeaveCount && !Meld.bOverPeng) {
      LogRefusal("operate result: chair %u holds %u melds already", wOperateUser,
                 static_cast<unsigned>(vecWeaveCard.size()));
      return false;
    }
  }
  return true;
}

bool CGameClientDlg::JudgeOperateKind(WORD wOperateKind, tagOperateMeld::Kind& kind) {
  // The switch compares whole codes, not bits, so a code that still carried the robbing marker
  // would match no case. That is why CheckOperateResult strips it: ACT_QIANG with ACT_PENG arrives
  // here as ACT_PENG. On false, kind is left unchanged.
  switch (wOperateKind) {
    case ACT_GANG:
      kind = tagOperateMeld::Kind::Kong;
      return true;
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT:
    case ACT_PENG:
      kind = tagOperateMeld::Kind::Meld;
      return true;
    case ACT_GANG_WITH_SPECIAL:
    case ACT_CHI_HU:
    case ACT_LB:
    case ACT_BZB:
      // Reported, but nothing is laid on the table.
      kind = tagOperateMeld::Kind::NoMeld;
      return true;
  }
  if (FindSpecialFamily(wOperateKind) != nullptr) {
    kind = tagOperateMeld::Kind::SpecialKong;
    return true;
  }
  return false;
}

bool CGameClientDlg::JudgeOperateRemoval(const CMD_S_OperateResult& OperateResult,
                                         const std::vector<CWeaveCard>& vecWeaveCard, bool bHiddenKong,
                                         tagOperateMeld& Meld) {
  // Runs in the checking phase and writes to Meld alone; the hand itself changes later, in
  // ApplyOperateResult.
  const BYTE cbOperateCard = OperateResult.cbOperateCard;
  switch (Meld.kind) {
    case tagOperateMeld::Kind::Kong:
      // The opponent's kong of backs names no tile, so it can match no pung and takes nothing from
      // a known hand.
      if (bHiddenKong) break;
      // A pung of the same tile among the chair's melds makes this an added kong, which replaces
      // that pung instead of taking a new place.
      Meld.bOverPeng = std::any_of(vecWeaveCard.begin(), vecWeaveCard.end(), [cbOperateCard](const CWeaveCard& weave) {
        return weave.m_WeaveItem.wWeaveKind == ACT_PENG && weave.m_WeaveItem.cbCenterCard == cbOperateCard;
      });
      Meld.cbRemoveCard[Meld.cbRemoveCount++] = cbOperateCard;
      break;
    case tagOperateMeld::Kind::SpecialKong: {
      // Either way the tile leaves the own hand: as one more copy on the kong
      // of that kind, or with the rest of a new one.
      if (Meld.bMe && m_cbCardIndex[Meld.cbCardIndex] == 0) {
        LogRefusal("operate result: the special kong's tile 0x%02X is not in the hand", cbOperateCard);
        return false;
      }
      // An add-on needs both that the tile is one of the kind's own tiles and that the chair has
      // already laid a kong of that kind. If either fails, the result is treated as a new kong and
      // all its tiles are listed for removal.
      const BYTE* pWeave = Meld.cbWeaveCard;
      const BYTE* pWeaveEnd = pWeave + Meld.cbWeaveCount;
      const bool bOfFamily = std::find(pWeave, pWeaveEnd, cbOperateCard) != pWeaveEnd;
      const WORD wOperateKind = Meld.wOperateKind;
      const bool bDeclared =
          std::any_of(vecWeaveCard.begin(), vecWeaveCard.end(),
                      [wOperateKind](const CWeaveCard& weave) { return weave.m_WeaveItem.wWeaveKind == wOperateKind; });
      if (bOfFamily && bDeclared) {
        // The removal list stays empty for an add-on; ApplyOperateResult takes the single tile out
        // of the hand by itself.
        Meld.kind = tagOperateMeld::Kind::SpecialAddOn;
      } else {
        std::memcpy(Meld.cbRemoveCard, Meld.cbWeaveCard, Meld.cbWeaveCount);
        Meld.cbRemoveCount = Meld.cbWeaveCount;
      }
      break;
    }
    case tagOperateMeld::Kind::Meld: {
      // The claimed tile comes from the discard, the rest from the hand.
      bool bClaimedTaken = false;
      // Exactly one copy of the claimed tile is left out. For a pung on 0x05 the tiles are 05 05
      // 05: the first counts as the discard and the other two go into cbRemoveCard. For a run 04
      // 05 06 claimed on 0x05, the hand gives 04 and 06.
      for (BYTE i = 0; i < Meld.cbWeaveCount; ++i) {
        if (!bClaimedTaken && Meld.cbWeaveCard[i] == cbOperateCard) {
          bClaimedTaken = true;
        } else {
          Meld.cbRemoveCard[Meld.cbRemoveCount++] = Meld.cbWeaveCard[i];
        }
      }
      break;
    }
    // JudgeOperateKind does not produce SpecialAddOn; it arises only in the case above, after this
    // switch has been entered. Neither kind needs a removal list.
    case tagOperateMeld::Kind::SpecialAddOn:
    case tagOperateMeld::Kind::NoMeld:
      break;
  }
  return true;
}

// Expects a Meld that CheckOperateResult has passed, and repeats none of its checks.
void CGameClientDlg::ApplyOperateResult(const CMD_S_OperateResult& OperateResult, const tagOperateMeld& Meld) {
  const WORD wOperateUser = OperateResult.wOperateUser;
  const WORD wProvideUser = OperateResult.wProvideUser;
  const BYTE cbOperateCard = OperateResult.cbOperateCard;
  const int nViewChair = Meld.nViewChair;
  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  m_GameClientView.StopWaitClock();
  ClearDiscardMarker(status);

  tagWeaveItem WeaveItem = {};
  WeaveItem.wWeaveKind = Meld.wOperateKind;
  WeaveItem.cbCenterCard = cbOperateCard;
  WeaveItem.cbPublicCard = 1;
  WeaveItem.wProvideUser = wProvideUser;
  // After a kong the player draws its replacement; after anything else its
  // turn goes on from its hand.
  const bool bKong = Meld.kind == tagOperateMeld::Kind::Kong || Meld.kind == tagOperateMeld::Kind::SpecialAddOn;
  // The current user set here decides what ShowOperateResult does with the clock: INVALID_CHAIR
  // after a kong or an add-on starts no turn clock, while any other action starts one for the
  // acting chair.
  status.SetCurrentUser(bKong ? INVALID_CHAIR : wOperateUser);
  status.SetCurrentViewChair(bKong ? INVALID_CHAIR : static_cast<WORD>(nViewChair));
  switch (Meld.kind) {
    case tagOperateMeld::Kind::Kong: {
      // For an added kong the pung is removed first and the slot it returned is handed to
      // AddUserWeave with the new meld. Other melds pass -1.
      int nSlot = -1;
      if (Meld.bOverPeng) {
        nSlot = m_GameClientView.RemoveUserPengWeave(nViewChair, cbOperateCard);
      } else {
        // A kong made wholly from the player's own tiles is marked 0, concealed, and one on
        // another chair's discard 1. A kong over a pung keeps the 1 set above even when the
        // provider is the player, because its pung already lay open.
        WeaveItem.cbPublicCard = wProvideUser != wOperateUser ? 1 : 0;
      }
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, Meld.cbWeaveCard, Meld.cbWeaveCount, nSlot);
      // Clearing the count fits all three forms without telling them apart: a concealed kong uses
      // up four copies, one on a discard three, and one over a pung the single copy left.
      if (Meld.bMe) m_cbCardIndex[Meld.cbCardIndex] = 0;
      break;
    }
    case tagOperateMeld::Kind::SpecialAddOn:
      m_GameClientView.AddUserSpecialWeaveCard(nViewChair, Meld.wOperateKind, Meld.cbCardIndex);
      if (Meld.bMe) m_GameLogic.RemoveCard(m_cbCardIndex, cbOperateCard);
      break;
    case tagOperateMeld::Kind::SpecialKong:
      if (Meld.bMe) m_GameLogic.RemoveCard(m_cbCardIndex, Meld.cbWeaveCard, Meld.cbWeaveCount);
      // Each tile of a new special kong starts with one copy. Later tiles of the same kind come
      // through the add-on case, not as a second meld.
      for (BYTE i = 0; i < Meld.cbWeaveCount; ++i) WeaveItem.cbCardNum[i] = 1;
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, Meld.cbWeaveCard, Meld.cbWeaveCount, -1);
      break;
    case tagOperateMeld::Kind::Meld:
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, Meld.cbWeaveCard, Meld.cbWeaveCount, -1);
      if (Meld.bMe) m_GameLogic.RemoveCard(m_cbCardIndex, Meld.cbRemoveCard, Meld.cbRemoveCount);
      break;
    case tagOperateMeld::Kind::NoMeld:
      // The acting player's turn: its clock runs, its hand stays as it is.
      break;
  }
  // The discard has been dealt with, so it must not stay pending, where a later draw would lay it
  // down as well. The three fields describe one discard and are cleared together.
  status.SetOutCardData(0);
  status.SetOutCardUser(INVALID_CHAIR);
  status.SetOutCardViewChair(INVALID_CHAIR);
}

void CGameClientDlg::ShowOperateResult(const CMD_S_OperateResult& OperateResult, const tagOperateMeld& Meld) {
  const int nViewChair = Meld.nViewChair;
  if (Meld.kind != tagOperateMeld::Kind::NoMeld) {
    // After a pung, a chow or a special kong the player discards from the
    // hand; after a kong it draws the replacement first.
    const bool bDiscardNext = Meld.kind == tagOperateMeld::Kind::Meld || Meld.kind == tagOperateMeld::Kind::SpecialKong;
    if (Meld.bMe) {
      // The widget is rebuilt from m_cbCardIndex, so the counts must have been changed already.
      // When a discard is due, the last tile of the sorted hand is set apart as if drawn; after a
      // kong or an add-on none is, because the real draw follows.
      RefillHandCard(bDiscardNext);
    } else {
      m_GameClientView.SetUserHandCard(nViewChair, Meld.kind == tagOperateMeld::Kind::Meld, false);
    }
  }

  m_GameClientView.m_ControlWnd.setVisible(false);
  // A code with the robbing marker has no voice.
  PlayActionSound(OperateResult.wOperateUser, OperateResult.wOperateCode);
  // ApplyOperateResult left INVALID_CHAIR here after a kong, and in that case no clock is set.
  const WORD wCurrentUser = m_GameClientView.m_GameStatusData.GetCurrentUser();
  if (wCurrentUser != INVALID_CHAIR) SetGameTimer(wCurrentUser, IDT_OPERATE_CARD, kTurnSeconds);

  VarnHgeAnimation* pAnimation = nullptr;
  // The animation goes by the code without the robbing marker, unlike the voice above, so a robbed
  // pung still shows the pung animation. Wins have no case here; PlayWinAnimation shows them when
  // the hand ends.
  switch (Meld.wOperateKind) {
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT:
      pAnimation = m_GameClientView.m_pAniChi;
      break;
    case ACT_PENG:
      pAnimation = m_GameClientView.m_pAniPeng;
      break;
    case ACT_GANG:
    case ACT_GANG_WITH_SPECIAL:
      pAnimation = m_GameClientView.m_pAniGang;
      break;
    default:
      if (FindSpecialFamily(Meld.wOperateKind) != nullptr) pAnimation = m_GameClientView.m_pAniGang;
      break;
  }
  if (pAnimation != nullptr) {
    POINT ptAction = {0, 0};
    m_GameClientView.GetUserPosition(nViewChair, &ptAction);
    PlayActionAnimation(pAnimation, nViewChair, ptAction.x + 65, ptAction.y + 50);
  }
}

bool CGameClientDlg::OnSubTrustee(const CMD_S_Trustee& Trustee) {
  if (!IsTableChair(Trustee.wChairID)) {
    LogRefusal("trusteeship: chair %u is not a chair of the table", Trustee.wChairID);
    return false;
  }
  // The chair comes as a table chair and the view counts by view chair, so it is converted here.
  // The mark follows the room's message for either seat.
  m_GameClientView.SetUserTrustee(SwitchViewChairID(Trustee.wChairID), Trustee.bTrustee != 0);
  return true;
}

bool CGameClientDlg::OnSubGameEnd(const CMD_S_GameEnd& GameEndRecord) {
  // Checked, with the hands cut to what a hand holds, before the table changes.
  CMD_S_GameEnd GameEnd = GameEndRecord;
  if (!CheckGameEnd(GameEnd)) return false;
  ApplyGameEnd(GameEnd);
  ShowGameEnd(GameEnd);
  return true;
}

bool CGameClientDlg::CheckGameEnd(CMD_S_GameEnd& GameEnd) {
  // INVALID_CHAIR is a legal provider: it stands for a drawn hand, which the later steps test for.
  // Any other value must be a chair, since it is turned into a view chair for the panel.
  if (GameEnd.wProvideUser != INVALID_CHAIR && !IsTableChair(GameEnd.wProvideUser)) {
    LogRefusal("game end: provider %u is not a chair of the table", GameEnd.wProvideUser);
    return false;
  }
  for (WORD i = 0; i < TABLE_CHAIR_COUNT; ++i) {
    // FillScoreRecords and LayDownEndHands copy this many bytes, the latter into a local array of
    // kMaxCardCount, so both rely on the cut made here.
    if (GameEnd.cbCardCount[i] > kMaxCardCount) {
      LogRefusal("game end: chair %d holds %u tiles; only %u are read", i, GameEnd.cbCardCount[i], kMaxCardCount);
      GameEnd.cbCardCount[i] = kMaxCardCount;
    }
  }
  return true;
}

void CGameClientDlg::ApplyGameEnd(const CMD_S_GameEnd& GameEnd) {
  // The hand is closed first and its timers and deal stopped, so nothing of the running hand acts
  // while the result is being shown.
  SetGameStatus(GS_FREE);
  m_bHandInPlay = false;
  KillGameTimer(IDT_OPERATE_CARD);
  m_GameClientView.m_ControlWnd.setVisible(false);
  m_GameClientView.m_HandCardControl.SetEnabled(false);
  m_GameClientView.m_bDealFinish = false;
  StopDeal();

  // Only match rooms keep a running total, which grows by each chair's lZongScore. This must run
  // once per game end, because the amount is added and not set.
  if (GetMatchMode() != 0) {
    CClientMatch& match = m_GameClientView.m_ClientMatch;
    for (int i = 0; i < EndChairCount(); ++i) {
      const WORD wViewChair = SwitchViewChairID(static_cast<WORD>(i));
      match.SetUserScore(wViewChair, AddMatchScore(i, match.GetUserScore(wViewChair), GameEnd.lZongScore[i]));
    }
  }
}

void CGameClientDlg::StopDeal() {
  // A hand that is over, or that a play scene replaced, has no deal left: its
  // dice do not roll, a dice-finished report finds no game start, and a deal
  // under way stops where it stands, so that no deal's end shows an offer,
  // runs a clock or reports to the room.
  m_bGameStartValid = 0;
  KillTimer(IDT_SHOW_DICE);
  CVarnGameClientView& view = m_GameClientView;
  if (view.m_pAniDice != nullptr) view.m_pAniDice->Stop();
  view.m_bShowDice = false;
  // This timer belongs to the view's window, while the one killed above belongs to the dialog;
  // each has to be killed through its own window.
  view.KillTimer(IDT_DICE_FINISH);
  view.StopDealAnimation();
}

void CGameClientDlg::ShowGameEnd(const CMD_S_GameEnd& GameEnd) {
  bool bPanelHand[TABLE_CHAIR_COUNT] = {};
  // Must run before LayDownEndHands, which reads bPanelHand. The records go into members rather
  // than locals because the panel appears only when its timer fires, and they may be needed again
  // until then.
  FillScoreRecords(GameEnd, m_ScoreInfo, m_WeaveInfo, bPanelHand);
  LayDownEndHands(GameEnd, bPanelHand);
  m_GameClientView.ShowAllUserWeaves();
  m_GameClientView.m_ScoreControl.SetScoreInfo(m_ScoreInfo, m_WeaveInfo, m_GameClientView.GetPlayerCount());

  PlayGameEndSounds(GameEnd);
  PlayWinAnimation(GameEnd);

  // Both timers start now, so after a drawn hand the banner comes at 2 s and the panel at 4 s. A
  // watcher gets neither, and m_bScoreWaiting stays as it was.
  if (!IsLookonMode()) {
    if (GameEnd.wProvideUser == INVALID_CHAIR) SetTimer(IDT_SHOW_HUANGZHUANG, 2000, nullptr);
    SetTimer(IDT_SHOW_SCORE, 4000, nullptr);
    m_bScoreWaiting = true;
  }

  m_GameClientView.StopWaitClock();
  ClearDiscardMarker(m_GameClientView.m_GameStatusData);
  ShowButton(m_GameClientView.m_pBtListenCheck, false);
  m_GameClientView.m_ListenCheck.SetShow(false);
}

// The smaller of the two counts is taken because the result indexes arrays of TABLE_CHAIR_COUNT
// entries in the record and in bPanelHand.
int CGameClientDlg::EndChairCount() { return std::min<int>(m_GameClientView.GetPlayerCount(), TABLE_CHAIR_COUNT); }

void CGameClientDlg::FillScoreRecords(const CMD_S_GameEnd& GameEnd, tagScoreInfo& ScoreInfo, tagWeaveInfo& WeaveInfo,
                                      bool bPanelHand[TABLE_CHAIR_COUNT]) {
  // Zeroing does more than tidy up: cbCardCount at 0 means that no hand has been chosen yet, and
  // the zero tile bytes are what a hidden kong is shown with.
  std::memset(&ScoreInfo, 0, sizeof(ScoreInfo));
  std::memset(&WeaveInfo, 0, sizeof(WeaveInfo));
  const bool bDrawn = GameEnd.wProvideUser == INVALID_CHAIR;
  ScoreInfo.wBankerViewChair = m_GameClientView.m_GameStatusData.GetBankerViewChair();
  ScoreInfo.wProvideViewChair = bDrawn ? INVALID_CHAIR : SwitchViewChairID(GameEnd.wProvideUser);
  ScoreInfo.cbChiHuCard = GameEnd.cbChiHuCard;
  WeaveInfo.cbBaoPaiCard = GameEnd.cbBaoPaiCard;

  for (int i = 0; i < EndChairCount(); ++i) {
    const WORD wViewChair = SwitchViewChairID(static_cast<WORD>(i));
    if (wViewChair < TABLE_CHAIR_COUNT) {
      // The room's record counts by table chair and the panel by view chair, so each value moves
      // from index i to wViewChair. The test keeps an odd view chair from writing outside the
      // arrays.
      ScoreInfo.lGangScore[wViewChair] = GameEnd.lGangScore[i];
      ScoreInfo.lScoreExtra[wViewChair] = GameEnd.lScoreExtra[i];
      ScoreInfo.lZongScore[wViewChair] = GameEnd.lZongScore[i];
      ScoreInfo.lDiaoYuScore[wViewChair] = GameEnd.lDiaoYuScore[i];
      ScoreInfo.dwChiHuKind[wViewChair] = GameEnd.dwChiHuKind[i];
      ScoreInfo.lGameScore[wViewChair] = GameEnd.lGameScore[i];
    }
    // The panel shows the first winner whose hand holds tiles.
    bPanelHand[i] = ScoreInfo.cbCardCount == 0 && GameEnd.bChiHu[i] != 0;
    if (!bPanelHand[i]) continue;

    std::vector<CWeaveCard> vecWeaveCard;
    m_GameClientView.GetUserWeaves(wViewChair, vecWeaveCard);
    // The panel's record has room for kMaxWeaveCount melds, and the loop below writes one entry
    // per meld without a further test.
    if (vecWeaveCard.size() > kMaxWeaveCount) {
      LogRefusal("game end: the winner shows %u melds; only %u are read", static_cast<unsigned>(vecWeaveCard.size()),
                 static_cast<unsigned>(kMaxWeaveCount));
      vecWeaveCard.resize(kMaxWeaveCount);
    }
    // A kong whose tile the table never saw goes to the panel as four tiles
    // of no face, which it shows as backs.
    BYTE j = 0;
    for (const CWeaveCard& weave : vecWeaveCard) {
      const tagWeaveItem& item = weave.m_WeaveItem;
      WeaveInfo.cbPublicCard[j] = item.cbPublicCard;
      WeaveInfo.cbCardCount[j] = IsHiddenKong(item)
                                     ? static_cast<BYTE>(CountArray(WeaveInfo.cbCardData[j]))
                                     : MeldCards(item.wWeaveKind, item.cbCenterCard, WeaveInfo.cbCardData[j]);
      std::memcpy(WeaveInfo.cbCardNum[j], item.cbCardNum, sizeof(item.cbCardNum));
      ++j;
    }
    WeaveInfo.cbWeaveCount = j;
    const BYTE cbCardCount = GameEnd.cbCardCount[i];
    ScoreInfo.cbCardCount = cbCardCount;
    std::memcpy(ScoreInfo.cbCardData, GameEnd.cbCardData[i], cbCardCount);
    // The winning tile is moved behind the others in the winner's list.
    MoveCardToEnd(ScoreInfo.cbCardData, cbCardCount, GameEnd.cbChiHuCard);
  }
}

void CGameClientDlg::LayDownEndHands(const CMD_S_GameEnd& GameEnd, const bool bPanelHand[TABLE_CHAIR_COUNT]) {
  const bool bDrawn = GameEnd.wProvideUser == INVALID_CHAIR;
  const int nMeViewChair = m_GameClientView.GetMeViewChair();
  for (int i = 0; i < EndChairCount(); ++i) {
    const WORD wViewChair = SwitchViewChairID(static_cast<WORD>(i));
    // Only the other seats are laid open here, while trusteeship is ended for every chair of the
    // loop, the own one included.
    if (wViewChair != nMeViewChair) {
      // The opponent's tiles open, the winning or the last drawn tile apart.
      const BYTE cbCardCount = GameEnd.cbCardCount[i];
      BYTE cbCardData[kMaxCardCount];
      std::memcpy(cbCardData, GameEnd.cbCardData[i], cbCardCount);
      const bool bKeyLast = bPanelHand[i] || bDrawn;
      // On a drawn hand each chair's own last tile goes to the end; on a won hand the winning tile
      // does, and only for the winner the panel shows. A losing hand keeps its order and has no
      // tile set apart.
      if (bKeyLast) MoveCardToEnd(cbCardData, cbCardCount, bDrawn ? GameEnd.cbLastCard[i] : GameEnd.cbChiHuCard);
      m_GameClientView.SetUserTableCard(wViewChair, cbCardData, cbCardCount, bKeyLast);
      m_GameClientView.SetUserHandCard(wViewChair, false, true);
    }
    m_GameClientView.SetUserTrustee(wViewChair, false);
  }
}

void CGameClientDlg::PlayGameEndSounds(const CMD_S_GameEnd& GameEnd) {
  const WORD wMeChairID = GetMeChairID();
  // When the own chair is not a chair of the table the score counts as 0, so the neutral end sound
  // is played.
  const LONG lMyScore = IsTableChair(wMeChairID) ? GameEnd.lGameScore[wMeChairID] : 0;
  if (lMyScore > 0) {
    PlayGameSound("vask/Sounds/GAME_WIN.mp3");
  } else if (lMyScore < 0) {
    PlayGameSound("vask/Sounds/GAME_LOST.mp3");
  } else {
    PlayGameSound("vask/Sounds/GAME_END.mp3");
  }
  const int nWinner = EndWinnerChair(GameEnd);
  if (nWinner >= 0) {
    PlayVoice(SwitchViewChairID(static_cast<WORD>(nWinner)),
              GameEnd.dwChiHuKind[nWinner] == CHK_ZI_MO ? "zimo.mp3" : "CHI_HU.mp3");
  }
}

int CGameClientDlg::EndWinnerChair(const CMD_S_GameEnd& GameEnd) {
  for (int i = 0; i < EndChairCount(); ++i) {
    if (GameEnd.lGameScore[i] > 0) return i;
  }
  return -1;
}

void CGameClientDlg::PlayWinAnimation(const CMD_S_GameEnd& GameEnd) {
  // The first chair that drew its win or won on a discard says which.
  bool bZiMo = false;
  bool bChiHu = false;
  for (int i = 0; i < EndChairCount(); ++i) {
    // Self-drawn is tested first, so a chair that has both this bit and bChiHu counts as
    // self-drawn. The breaks make sure that at most one of the two flags is set.
    if ((GameEnd.dwChiHuKind[i] & CHK_ZI_MO) != 0) {
      bZiMo = true;
      break;
    }
    if (GameEnd.bChiHu[i] != 0) {
      bChiHu = true;
      break;
    }
  }
  // A hand that nobody won has no animation.
  if (!bZiMo && !bChiHu) return;

  const int nWinner = EndWinnerChair(GameEnd);
  const WORD wWinnerViewChair = nWinner >= 0 ? SwitchViewChairID(static_cast<WORD>(nWinner)) : INVALID_CHAIR;
  POINT pt = {0, 0};
  m_GameClientView.GetUserPosition(wWinnerViewChair, &pt);
  const WORD wMeChairID = GetMeChairID();
  const DWORD dwMyKind = IsTableChair(wMeChairID) ? GameEnd.dwChiHuKind[wMeChairID] : 0;
  const bool bMyWin = wWinnerViewChair == m_GameClientView.GetMeViewChair();
  if (bChiHu) {
    PlayActionAnimation(m_GameClientView.m_pAniHu, wWinnerViewChair, pt.x - 55, pt.y - 100);
  } else if (bMyWin && (dwMyKind & CHK_LB) != 0) {
    m_GameClientView.NotifyChair(wWinnerViewChair);
    PlayActionAnimation(m_GameClientView.m_pAniLB, wWinnerViewChair, pt.x, pt.y - 100);
  } else if (bMyWin && (dwMyKind & CHK_BZB) != 0) {
    PlayActionAnimation(m_GameClientView.m_pAniBZB, wWinnerViewChair, pt.x, pt.y - 100);
  } else {
    PlayActionAnimation(m_GameClientView.m_pAniZiMo, wWinnerViewChair, pt.x - 35, pt.y - 100);
  }
}

void CGameClientDlg::AnalyseOfferGang(WORD wActionMask, BYTE cbActionCard, tagGangCardResult& GangCardResult) {
  // Cleared first because it is possible that no branch below adds anything, and the caller passes
  // the result on regardless.
  std::memset(&GangCardResult, 0, sizeof(GangCardResult));
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(m_GameClientView.GetMeViewChair(), vecWeaveCard);
  // The wider analysis takes the place of the ordinary one when both bits are set. Add-ons to
  // declared special kongs are a separate question, so they are looked up in either case and go
  // into the same result.
  if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
    m_GameLogic.AnalyseGangCardWithSpecial(m_cbCardIndex, vecWeaveCard, GangCardResult);
  } else if ((wActionMask & ACT_GANG) != 0) {
    AnalyseOrdinaryGang(cbActionCard, vecWeaveCard, GangCardResult);
  }
  if ((wActionMask & SPECIAL_KONG_MASK) != 0) {
    m_GameLogic.AnalyseSpecialBuGang(m_cbCardIndex, vecWeaveCard, GangCardResult, 0);
  }
}

bool CGameClientDlg::AnalyseOrdinaryGang(BYTE cbActionCard, const std::vector<CWeaveCard>& vecWeaveCard,
                                         tagGangCardResult& GangCardResult) {
  const WORD wCurrentUser = m_GameClientView.m_GameStatusData.GetCurrentUser();
  // Nobody's turn together with a named tile means a claim on a discard; my turn without a tile
  // means a kong from the hand. For a claim on 0x05 the result is one option of kind ACT_GANG with
  // 0x05. Any other pairing leaves the result as it was and returns false.
  if (wCurrentUser == INVALID_CHAIR && cbActionCard != 0) {
    // The kong on a discard has one option, which the kong button sends.
    GangCardResult.cbCardCount = 1;
    GangCardResult.wGangKind[0] = ACT_GANG;
    GangCardResult.cbCardData[0][0] = cbActionCard;
    return false;
  }
  if (wCurrentUser == GetMeChairID() && cbActionCard == 0) {
    m_GameLogic.AnalyseGangCard(m_cbCardIndex, vecWeaveCard, GangCardResult);
    return true;
  }
  return false;
}

void CGameClientDlg::PlayActionAnimation(VarnHgeAnimation* pAnimation, int nViewChair, int x, int y) {
  if (pAnimation == nullptr) return;
  // The position is set before the playing test, so an animation already running moves to the new
  // seat but neither restarts nor triggers the portrait act again.
  pAnimation->setPosition(x, y);
  if (pAnimation->IsPlaying()) return;
  pAnimation->Play();
  m_GameClientView.PlayRoleHeadAct(nViewChair, 4);
}

BYTE CGameClientDlg::MeldCards(WORD wWeaveKind, BYTE cbCenterCard, BYTE cbCardBuffer[4]) {
  // Zero from here is how CheckOperateResult recognises a code and tile that do not fit together.
  if (!m_GameLogic.IsValidCard(cbCenterCard)) return 0;
  switch (wWeaveKind) {
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT: {
      // Sequences are of one suit and never of honours.
      if ((cbCenterCard & 0xF0) == 0x30) return 0;
      BYTE cbCards[4];
      m_GameLogic.GetWeaveCard(wWeaveKind, cbCenterCard, cbCards);
      // A run must not leave its suit. One reaching down from 0x11 to 0x0F fails, since 0x0F has
      // suit bits 0x00 and not 0x10. The caller's buffer is written only after all three tiles
      // have passed.
      for (BYTE i = 0; i < 3; ++i) {
        if (!m_GameLogic.IsValidCard(cbCards[i]) || (cbCards[i] & 0xF0) != (cbCenterCard & 0xF0)) return 0;
      }
      std::memcpy(cbCardBuffer, cbCards, 3);
      return 3;
    }
    case ACT_PENG:
    case ACT_GANG:
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
      // For the special kinds the centre tile is not compared with the tiles returned;
      // JudgeOperateRemoval makes that comparison.
      return m_GameLogic.GetWeaveCard(wWeaveKind, cbCenterCard, cbCardBuffer);
  }
  return 0;
}
