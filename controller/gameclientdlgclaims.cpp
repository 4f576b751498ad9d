// The game dialog's claims, ready hands, trusteeship and the end of a hand.
#include "controller/gameclientdlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "controller/gameclientdlgshared.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/mfc/afxdebug.h"
#include "platform/win/winsystem.h"

using namespace gameclientdlg;

namespace {

const int kMaxLookTing = 5;   // entries of the ready-hand list
const BYTE kMaxTingCard = 4;  // waiting tiles of one entry

}  // namespace

bool CGameClientDlg::OnSubListenCard(const CMD_S_ListenCard& ListenCard) {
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
  CMD_S_LookTing LookTing = LookTingRecord;
  if (LookTing.nCount > kMaxLookTing) {
    LogRefusal("ready-hand list: %d entries; only %d are read", LookTing.nCount, kMaxLookTing);
    LookTing.nCount = kMaxLookTing;
  }
  if (LookTing.nCount > 0) {
    std::vector<tagLookTing>& vecLookTing = m_GameClientView.m_vecLookTing;
    vecLookTing.clear();
    for (int i = 0; i < LookTing.nCount; ++i) {
      tagLookTing& entry = LookTing.LookTing[i];
      if (entry.cbTingCount > kMaxTingCard) {
        LogRefusal("ready-hand list: entry %d waits on %u tiles; only %u are read", i, entry.cbTingCount,
                   kMaxTingCard);
        entry.cbTingCount = kMaxTingCard;
      }
      vecLookTing.push_back(entry);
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
  if (!IsLookonMode() && wActionMask != ACT_NULL) {
    ActiveGameFrame();
    if ((wActionMask & ACT_BZB) != 0) {
      m_GameClientView.m_HandCardControl.SetCurrentCard(OperateNotify.cbActionCard);
      m_GameClientView.NotifyChair(SwitchViewChairID(OperateNotify.wTimerUser));
      Sleep(kAutoWinWaitMs);
      OnCardOperate(wActionMask, 0);
      return true;
    }
    tagGangCardResult GangCardResult;
    AnalyseOfferGang(wActionMask, OperateNotify.cbActionCard, GangCardResult);
    if ((wActionMask & ACT_LISTEN) != 0) ShowButton(m_GameClientView.m_pBtListenCheck, true);
    ShowOfferFromHandler(OperateNotify.cbActionCard, wActionMask, GangCardResult);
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
  const WORD wOperateUser = OperateResult.wOperateUser;
  const WORD wProvideUser = OperateResult.wProvideUser;
  const WORD wOperateCode = OperateResult.wOperateCode;
  const BYTE cbOperateCard = OperateResult.cbOperateCard;
  // The robbing marker is taken off before the kind is judged.
  const WORD wOperateKind = static_cast<WORD>(wOperateCode & ~ACT_QIANG);

  // Everything is checked before anything changes.
  if (!IsTableChair(wOperateUser) || !IsTableChair(wProvideUser)) {
    LogRefusal("operate result: chair %u or provider %u is not a chair of the table", wOperateUser, wProvideUser);
    return false;
  }
  const bool bMe = wOperateUser == GetMeChairID();
  const int nViewChair = SwitchViewChairID(wOperateUser);

  enum class Kind { Kong, SpecialAddOn, SpecialKong, Meld, NoMeld } kind;
  switch (wOperateKind) {
    case ACT_GANG:
      kind = Kind::Kong;
      break;
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
      kind = Kind::SpecialKong;
      break;
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT:
    case ACT_PENG:
      kind = Kind::Meld;
      break;
    case ACT_GANG_WITH_SPECIAL:
    case ACT_CHI_HU:
    case ACT_LB:
    case ACT_BZB:
      // Reported, but nothing is laid on the table.
      kind = Kind::NoMeld;
      break;
    default:
      LogRefusal("operate result: code 0x%04X is no action", wOperateCode);
      return false;
  }

  BYTE cbWeaveCard[4] = {};
  BYTE cbWeaveCount = 0;
  // The opponent's concealed kong may come without its tile: four backs.
  const bool bHiddenKong = kind == Kind::Kong && !bMe && wProvideUser == wOperateUser && cbOperateCard == 0;
  if (bHiddenKong) {
    cbWeaveCount = 4;
  } else if (kind != Kind::NoMeld) {
    cbWeaveCount = MeldCards(wOperateKind, cbOperateCard, cbWeaveCard);
    if (cbWeaveCount == 0) {
      LogRefusal("operate result: code 0x%04X on byte 0x%02X is not a meld", wOperateCode, cbOperateCard);
      return false;
    }
  }
  const BYTE cbCardIndex = kind == Kind::NoMeld || bHiddenKong ? 0 : m_GameLogic.SwitchToCardIndex(cbOperateCard);
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(nViewChair, vecWeaveCard);
  const bool bFull = vecWeaveCard.size() >= kMaxWeaveCount;

  bool bOverPeng = false;
  // What must leave the own hand, all or none.
  BYTE cbRemoveCard[4] = {};
  BYTE cbRemoveCount = 0;
  if (kind == Kind::Kong && !bHiddenKong) {
    for (const CWeaveCard& weave : vecWeaveCard) {
      if (weave.m_WeaveItem.wWeaveKind == ACT_PENG && weave.m_WeaveItem.cbCenterCard == cbOperateCard) {
        bOverPeng = true;
        break;
      }
    }
    cbRemoveCard[cbRemoveCount++] = cbOperateCard;
  } else if (kind == Kind::SpecialKong) {
    // Either way the tile leaves the own hand: as one more copy on the kong
    // of that kind, or with the rest of a new one.
    if (bMe && m_cbCardIndex[cbCardIndex] == 0) {
      LogRefusal("operate result: the special kong's tile 0x%02X is not in the hand", cbOperateCard);
      return false;
    }
    const bool bOfFamily = std::find(cbWeaveCard, cbWeaveCard + cbWeaveCount, cbOperateCard) != cbWeaveCard + cbWeaveCount;
    const bool bDeclared = std::any_of(vecWeaveCard.begin(), vecWeaveCard.end(), [wOperateKind](const CWeaveCard& weave) {
      return weave.m_WeaveItem.wWeaveKind == wOperateKind;
    });
    if (bOfFamily && bDeclared) {
      kind = Kind::SpecialAddOn;
    } else {
      std::memcpy(cbRemoveCard, cbWeaveCard, cbWeaveCount);
      cbRemoveCount = cbWeaveCount;
    }
  } else if (kind == Kind::Meld) {
    bool bClaimedTaken = false;
    for (BYTE i = 0; i < cbWeaveCount; ++i) {
      if (!bClaimedTaken && cbWeaveCard[i] == cbOperateCard) {
        bClaimedTaken = true;
      } else {
        cbRemoveCard[cbRemoveCount++] = cbWeaveCard[i];
      }
    }
  }
  if (kind == Kind::Kong || kind == Kind::SpecialKong || kind == Kind::Meld) {
    if (bMe && !HoldsCards(cbRemoveCard, cbRemoveCount)) {
      LogRefusal("operate result: the meld 0x%04X on tile 0x%02X takes tiles the hand does not hold", wOperateCode,
                 cbOperateCard);
      return false;
    }
    if (bFull && !bOverPeng) {
      LogRefusal("operate result: chair %u holds %u melds already", wOperateUser,
                 static_cast<unsigned>(vecWeaveCard.size()));
      return false;
    }
  }

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  m_GameClientView.StopWaitClock();
  ClearDiscardMarker(status);

  tagWeaveItem WeaveItem = {};
  WeaveItem.wWeaveKind = wOperateKind;
  WeaveItem.cbCenterCard = cbOperateCard;
  WeaveItem.cbPublicCard = 1;
  WeaveItem.wProvideUser = wProvideUser;
  switch (kind) {
    case Kind::Kong: {
      status.SetCurrentUser(INVALID_CHAIR);
      status.SetCurrentViewChair(INVALID_CHAIR);
      int nSlot = -1;
      if (bOverPeng) {
        nSlot = m_GameClientView.RemoveUserPengWeave(nViewChair, cbOperateCard);
      } else {
        WeaveItem.cbPublicCard = wProvideUser != wOperateUser ? 1 : 0;
      }
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, cbWeaveCard, cbWeaveCount, nSlot);
      if (bMe) {
        m_cbCardIndex[cbCardIndex] = 0;
        RefillHandCard(false);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, false, false);
      }
      break;
    }
    case Kind::SpecialAddOn:
      status.SetCurrentUser(INVALID_CHAIR);
      status.SetCurrentViewChair(INVALID_CHAIR);
      m_GameClientView.AddUserSpecialWeaveCard(nViewChair, wOperateKind, cbCardIndex);
      if (bMe) {
        m_GameLogic.RemoveCard(m_cbCardIndex, cbOperateCard);
        RefillHandCard(false);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, false, false);
      }
      break;
    case Kind::SpecialKong:
      status.SetCurrentUser(wOperateUser);
      status.SetCurrentViewChair(nViewChair);
      if (bMe) m_GameLogic.RemoveCard(m_cbCardIndex, cbWeaveCard, cbWeaveCount);
      for (BYTE i = 0; i < cbWeaveCount; ++i) WeaveItem.cbCardNum[i] = 1;
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, cbWeaveCard, cbWeaveCount, -1);
      if (bMe) {
        RefillHandCard(true);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, false, false);
      }
      break;
    case Kind::Meld:
      status.SetCurrentUser(wOperateUser);
      status.SetCurrentViewChair(nViewChair);
      m_GameClientView.AddUserWeave(nViewChair, WeaveItem, cbWeaveCard, cbWeaveCount, -1);
      if (bMe) {
        m_GameLogic.RemoveCard(m_cbCardIndex, cbRemoveCard, cbRemoveCount);
        RefillHandCard(true);
      } else {
        m_GameClientView.SetUserHandCard(nViewChair, true, false);
      }
      break;
    case Kind::NoMeld:
      // The acting player's turn: its clock runs, its hand stays as it is.
      status.SetCurrentUser(wOperateUser);
      status.SetCurrentViewChair(nViewChair);
      break;
  }

  status.SetOutCardData(0);
  status.SetOutCardUser(INVALID_CHAIR);
  status.SetOutCardViewChair(INVALID_CHAIR);

  m_GameClientView.m_ControlWnd.setVisible(false);
  // A code with the robbing marker has no voice.
  PlayActionSound(wOperateUser, wOperateCode);
  if (status.GetCurrentUser() != INVALID_CHAIR) SetGameTimer(status.GetCurrentUser(), IDT_OPERATE_CARD, kTurnSeconds);

  VarnHgeAnimation* pAnimation = nullptr;
  switch (wOperateKind) {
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
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
      pAnimation = m_GameClientView.m_pAniGang;
      break;
  }
  if (pAnimation != nullptr) {
    POINT ptAction = {0, 0};
    m_GameClientView.GetUserPosition(nViewChair, &ptAction);
    PlayActionAnimation(pAnimation, nViewChair, ptAction.x + 65, ptAction.y + 50);
  }
  return true;
}

bool CGameClientDlg::OnSubTrustee(const CMD_S_Trustee& Trustee) {
  if (!IsTableChair(Trustee.wChairID)) {
    LogRefusal("trusteeship: chair %u is not a chair of the table", Trustee.wChairID);
    return false;
  }
  m_GameClientView.SetUserTrustee(SwitchViewChairID(Trustee.wChairID), Trustee.bTrustee != 0);
  return true;
}

bool CGameClientDlg::OnSubGameEnd(const CMD_S_GameEnd& GameEndRecord) {
  CMD_S_GameEnd GameEnd = GameEndRecord;
  const bool bDrawn = GameEnd.wProvideUser == INVALID_CHAIR;
  if (!bDrawn && !IsTableChair(GameEnd.wProvideUser)) {
    LogRefusal("game end: provider %u is not a chair of the table", GameEnd.wProvideUser);
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    if (GameEnd.cbCardCount[i] > kMaxCardCount) {
      LogRefusal("game end: chair %d holds %u tiles; only %u are read", i, GameEnd.cbCardCount[i], kMaxCardCount);
      GameEnd.cbCardCount[i] = kMaxCardCount;
    }
  }

  SetGameStatus(GS_FREE);
  m_bHandInPlay = false;
  KillGameTimer(IDT_OPERATE_CARD);
  m_GameClientView.m_ControlWnd.setVisible(false);
  m_GameClientView.m_HandCardControl.SetEnabled(false);
  m_GameClientView.m_bDealFinish = false;
  // A deal still running must not finish a hand that is over.
  m_GameClientView.StopDealAnimation();

  tagScoreInfo ScoreInfo;
  tagWeaveInfo WeaveInfo;
  std::memset(&ScoreInfo, 0, sizeof(ScoreInfo));
  std::memset(&WeaveInfo, 0, sizeof(WeaveInfo));
  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  ScoreInfo.wBankerViewChair = status.GetBankerViewChair();
  ScoreInfo.wProvideViewChair = bDrawn ? INVALID_CHAIR : SwitchViewChairID(GameEnd.wProvideUser);
  ScoreInfo.cbChiHuCard = GameEnd.cbChiHuCard;
  WeaveInfo.cbBaoPaiCard = GameEnd.cbBaoPaiCard;

  const int nPlayerCount = std::min(m_GameClientView.GetPlayerCount(), 2);
  const int nMeViewChair = m_GameClientView.GetMeViewChair();
  for (int i = 0; i < nPlayerCount; ++i) {
    const WORD wViewChair = SwitchViewChairID(static_cast<WORD>(i));
    if (GetMatchMode() != 0) {
      CClientMatch& match = m_GameClientView.m_ClientMatch;
      match.SetUserScore(wViewChair, match.GetUserScore(wViewChair) + GameEnd.lZongScore[i]);
    }
    const BYTE cbCardCount = GameEnd.cbCardCount[i];
    if (wViewChair != nMeViewChair) {
      BYTE cbCardData[kMaxCardCount];
      std::memcpy(cbCardData, GameEnd.cbCardData[i], cbCardCount);
      bool bKeyLast = false;
      if ((ScoreInfo.cbCardCount == 0 && GameEnd.bChiHu[i] != 0) || bDrawn) {
        MoveCardToEnd(cbCardData, cbCardCount, bDrawn ? GameEnd.cbLastCard[i] : GameEnd.cbChiHuCard);
        bKeyLast = true;
      }
      m_GameClientView.SetUserTableCard(wViewChair, cbCardData, cbCardCount, bKeyLast);
      m_GameClientView.SetUserHandCard(wViewChair, false, true);
    }
    m_GameClientView.SetUserTrustee(wViewChair, false);

    if (wViewChair < 2) {
      ScoreInfo.lGangScore[wViewChair] = GameEnd.lGangScore[i];
      ScoreInfo.lScoreExtra[wViewChair] = GameEnd.lScoreExtra[i];
      ScoreInfo.lZongScore[wViewChair] = GameEnd.lZongScore[i];
      ScoreInfo.lDiaoYuScore[wViewChair] = GameEnd.lDiaoYuScore[i];
      ScoreInfo.dwChiHuKind[wViewChair] = GameEnd.dwChiHuKind[i];
      ScoreInfo.lGameScore[wViewChair] = GameEnd.lGameScore[i];
    }

    if (ScoreInfo.cbCardCount == 0 && GameEnd.bChiHu[i] != 0) {
      std::vector<CWeaveCard> vecWeaveCard;
      m_GameClientView.GetUserWeaves(wViewChair, vecWeaveCard);
      if (vecWeaveCard.size() > kMaxWeaveCount) {
        LogRefusal("game end: the winner shows %u melds; only %u are read", static_cast<unsigned>(vecWeaveCard.size()),
                   static_cast<unsigned>(kMaxWeaveCount));
        vecWeaveCard.resize(kMaxWeaveCount);
      }
      // The panel shows its melds face up: a kong whose tile the table never
      // saw is left out rather than shown blank.
      BYTE j = 0;
      for (const CWeaveCard& weave : vecWeaveCard) {
        const tagWeaveItem& item = weave.m_WeaveItem;
        if (IsHiddenKong(item)) continue;
        WeaveInfo.cbPublicCard[j] = item.cbPublicCard;
        WeaveInfo.cbCardCount[j] = MeldCards(item.wWeaveKind, item.cbCenterCard, WeaveInfo.cbCardData[j]);
        std::memcpy(WeaveInfo.cbCardNum[j], item.cbCardNum, sizeof(item.cbCardNum));
        ++j;
      }
      WeaveInfo.cbWeaveCount = j;
      ScoreInfo.cbCardCount = cbCardCount;
      std::memcpy(ScoreInfo.cbCardData, GameEnd.cbCardData[i], cbCardCount);
      MoveCardToEnd(ScoreInfo.cbCardData, cbCardCount, GameEnd.cbChiHuCard);
    }
  }

  m_GameClientView.ShowAllUserWeaves();
  m_GameClientView.m_ScoreControl.SetScoreInfo(ScoreInfo, WeaveInfo, m_GameClientView.GetPlayerCount());

  const WORD wMeChairID = GetMeChairID();
  const LONG lMyScore = IsTableChair(wMeChairID) ? GameEnd.lGameScore[wMeChairID] : 0;
  if (lMyScore > 0) {
    PlayGameSound("vask/Sounds/GAME_WIN.mp3");
  } else if (lMyScore < 0) {
    PlayGameSound("vask/Sounds/GAME_LOST.mp3");
  } else {
    PlayGameSound("vask/Sounds/GAME_END.mp3");
  }

  WORD wWinnerViewChair = INVALID_CHAIR;
  for (int i = 0; i < nPlayerCount; ++i) {
    if (GameEnd.lGameScore[i] > 0) {
      wWinnerViewChair = SwitchViewChairID(static_cast<WORD>(i));
      PlayVoice(wWinnerViewChair, GameEnd.dwChiHuKind[i] == CHK_ZI_MO ? "zimo.mp3" : "CHI_HU.mp3");
      break;
    }
  }

  bool bZiMo = false;
  bool bChiHu = false;
  for (int i = 0; i < nPlayerCount; ++i) {
    if ((GameEnd.dwChiHuKind[i] & CHK_ZI_MO) != 0) {
      bZiMo = true;
      break;
    }
    if (GameEnd.bChiHu[i] != 0) {
      bChiHu = true;
      break;
    }
  }
  if (bZiMo || bChiHu) {
    POINT pt = {0, 0};
    m_GameClientView.GetUserPosition(wWinnerViewChair, &pt);
    const DWORD dwMyKind = IsTableChair(wMeChairID) ? GameEnd.dwChiHuKind[wMeChairID] : 0;
    const bool bMyWin = wWinnerViewChair == nMeViewChair;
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

  if (!IsLookonMode()) {
    if (bDrawn) SetTimer(IDT_SHOW_HUANGZHUANG, 2000, nullptr);
    SetTimer(IDT_SHOW_SCORE, 4000, nullptr);
  }

  m_GameClientView.StopWaitClock();
  ClearDiscardMarker(status);
  ShowButton(m_GameClientView.m_pBtListenCheck, false);
  m_GameClientView.m_ListenCheck.SetShow(false);
  return true;
}

void CGameClientDlg::AnalyseOfferGang(WORD wActionMask, BYTE cbActionCard, tagGangCardResult& GangCardResult) {
  std::memset(&GangCardResult, 0, sizeof(GangCardResult));
  std::vector<CWeaveCard> vecWeaveCard;
  m_GameClientView.GetUserWeaves(m_GameClientView.GetMeViewChair(), vecWeaveCard);
  const WORD wCurrentUser = m_GameClientView.m_GameStatusData.GetCurrentUser();
  if ((wActionMask & ACT_GANG_WITH_SPECIAL) != 0) {
    m_GameLogic.AnalyseGangCardWithSpecial(m_cbCardIndex, vecWeaveCard, GangCardResult);
  } else if ((wActionMask & ACT_GANG) != 0) {
    if (wCurrentUser == INVALID_CHAIR && cbActionCard != 0) {
      // The kong on a discard has one option, which the kong button sends.
      GangCardResult.cbCardCount = 1;
      GangCardResult.wGangKind[0] = ACT_GANG;
      GangCardResult.cbCardData[0][0] = cbActionCard;
    } else if (wCurrentUser == GetMeChairID() && cbActionCard == 0) {
      m_GameLogic.AnalyseGangCard(m_cbCardIndex, vecWeaveCard, GangCardResult);
    }
  }
  if ((wActionMask & SPECIAL_KONG_MASK) != 0) {
    m_GameLogic.AnalyseSpecialBuGang(m_cbCardIndex, vecWeaveCard, GangCardResult, 0);
  }
}

void CGameClientDlg::PlayActionAnimation(VarnHgeAnimation* pAnimation, int nViewChair, int x, int y) {
  if (pAnimation == nullptr) return;
  pAnimation->setPosition(x, y);
  if (pAnimation->IsPlaying()) return;
  pAnimation->Play();
  m_GameClientView.PlayRoleHeadAct(nViewChair, 4);
}

BYTE CGameClientDlg::MeldCards(WORD wWeaveKind, BYTE cbCenterCard, BYTE cbCardBuffer[4]) {
  if (!m_GameLogic.IsValidCard(cbCenterCard)) return 0;
  switch (wWeaveKind) {
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT: {
      // Sequences are of one suit and never of honours.
      if ((cbCenterCard & 0xF0) == 0x30) return 0;
      BYTE cbCards[4];
      m_GameLogic.GetWeaveCard(wWeaveKind, cbCenterCard, cbCards);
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
      return m_GameLogic.GetWeaveCard(wWeaveKind, cbCenterCard, cbCardBuffer);
  }
  return 0;
}
