// The game dialog's wall bookkeeping: where the deal leaves the walls and
// which stack each draw takes.
#include "controller/gameclientdlg.h"

#include <algorithm>

#include "controller/gameclientdlgshared.h"

using namespace gameclientdlg;

namespace {

WORD OtherViewChair(WORD wViewChair) { return static_cast<WORD>((wViewChair + 1) % 2); }

}  // namespace

// Counts the taken tiles into the wall counters, which must be zero on entry. An odd dice sum
// starts at the banker's wall, an even one at the other. The first pass skips two tiles per point
// of the dice, the second takes from the other wall, and with two players a third returns for the
// skipped tiles. With dice 3 and 4 and 27 taken, 24 come from the banker's wall and 3 from the
// other.
void CGameClientDlg::DistributeHeap(WORD wDicePair, BYTE cbTakenCount) {
  const int nDice1 = HIBYTE(wDicePair);
  const int nDice2 = LOBYTE(wDicePair);
  m_GameClientView.m_GameStatusData.SetDice(nDice1, nDice2);
  const int nDiceSum = nDice1 + nDice2;

  const WORD wBankerViewChair = m_GameClientView.m_GameStatusData.GetBankerViewChair();
  WORD wChair = (nDiceSum % 2 == 1) ? wBankerViewChair : OtherViewChair(wBankerViewChair);
  if (wChair > 1) wChair = 0;
  m_wHeapHead = wChair;

  int nRemaining = cbTakenCount;
  const int nPlayerCount = m_GameClientView.GetPlayerCount();
  for (int i = 0; i <= nPlayerCount; ++i) {
    const int nSkip = i == 0 ? 2 * nDiceSum : 0;
    const BYTE cbRoom = static_cast<BYTE>(kWallCount - m_cbHeapCardInfo[wChair][1] - nSkip);
    const int nTake = std::min<int>(cbRoom, nRemaining);
    nRemaining -= nTake;
    BYTE& cbCounter = m_cbHeapCardInfo[wChair][i == 0 ? 1 : 0];
    cbCounter = static_cast<BYTE>(cbCounter + nTake);
    if (nRemaining == 0) break;
    wChair = OtherViewChair(wChair);
  }
  if (nRemaining != 0) return;

  const int nFirstRoom = kWallCount - 2 * nDiceSum;
  // The tiles end inside the first wall: they move to counter 2, which counts the extra part
  // beyond the split. When they use that part up exactly, the tail begins on the other wall.
  if (cbTakenCount < nFirstRoom) {
    m_cbHeapCardInfo[wChair][2] = m_cbHeapCardInfo[wChair][1];
    m_cbHeapCardInfo[wChair][1] = 0;
  } else if (cbTakenCount == nFirstRoom) {
    wChair = OtherViewChair(wChair);
  }
  m_wHeapTail = wChair;
}

// Draws one tile, from the tail wall with bTail and otherwise from the head wall. It moves to the
// other wall when the current one is used up, raises one counter, redraws that wall and lowers the
// count of tiles left, which stops at zero.
void CGameClientDlg::TakeHeapCard(bool bTail) {
  auto extraStack = [this](WORD wChair) {
    const CWallCard* pWallCard = m_GameClientView.GetUserWallCard(wChair);
    return pWallCard != nullptr ? pWallCard->GetExtraStack() : 0;
  };
  WORD wChanged;
  if (bTail) {
    const WORD wChair = m_wHeapTail;
    const int nExtraStack = extraStack(wChair);
    BYTE* cbHeap = m_cbHeapCardInfo[wChair];
    if (nExtraStack != 0) {
      // The extra part holds 38 - 2 * nExtraStack tiles, 24 for 7 stacks. Once they are gone the
      // tail goes on at the other wall.
      if (cbHeap[2] + cbHeap[3] == kWallCount - 2 * nExtraStack) {
        m_wHeapTail = OtherViewChair(wChair);
        ++m_cbHeapCardInfo[m_wHeapTail][0];
      } else {
        ++cbHeap[2];
      }
    } else {
      if (cbHeap[0] + cbHeap[1] == kWallCount) m_wHeapTail = OtherViewChair(wChair);
      ++m_cbHeapCardInfo[m_wHeapTail][0];
    }
    wChanged = m_wHeapTail;
  } else {
    // Ordinary draws walk the ring of stacks back from the dice: the head
    // wall's main part (on a split wall the stacks up to the split), the other
    // wall, then the far end of the split wall's extra part. With every tile
    // gone they stay where they are.
    auto mainUsedUp = [this, &extraStack](WORD wChair) {
      const int nExtraStack = extraStack(wChair);
      const BYTE* cbHeap = m_cbHeapCardInfo[wChair];
      // The main part of a split wall holds two tiles per extra stack, 14 for 7; an unsplit wall
      // holds all 38.
      return cbHeap[0] + cbHeap[1] >= (nExtraStack != 0 ? 2 * nExtraStack : kWallCount);
    };
    auto hasTiles = [this, &extraStack, &mainUsedUp](WORD wChair) {
      const int nExtraStack = extraStack(wChair);
      const BYTE* cbHeap = m_cbHeapCardInfo[wChair];
      return !mainUsedUp(wChair) || (nExtraStack != 0 && cbHeap[2] + cbHeap[3] < kWallCount - 2 * nExtraStack);
    };
    const WORD wOther = OtherViewChair(m_wHeapHead);
    if (mainUsedUp(m_wHeapHead) && hasTiles(wOther)) m_wHeapHead = wOther;
    BYTE* cbHeap = m_cbHeapCardInfo[m_wHeapHead];
    if (extraStack(m_wHeapHead) != 0 && mainUsedUp(m_wHeapHead)) {
      ++cbHeap[3];
    } else {
      ++cbHeap[1];
    }
    wChanged = m_wHeapHead;
  }
  PushHeap(wChanged);

  CGameStatusData& status = m_GameClientView.m_GameStatusData;
  const BYTE cbLeftCardCount = status.GetLeftCardCount();
  if (cbLeftCardCount > 0) status.SetLeftCardCount(static_cast<BYTE>(cbLeftCardCount - 1));
}

void CGameClientDlg::RedrawHeaps() {
  for (int i = 0; i < m_GameClientView.GetPlayerCount() && i < 4; ++i) PushHeap(static_cast<WORD>(i));
}

void CGameClientDlg::PushHeap(WORD wViewChair) {
  CWallCard* pWallCard = m_GameClientView.GetUserWallCard(wViewChair);
  if (pWallCard == nullptr || wViewChair >= 4) return;
  const BYTE* cbHeap = m_cbHeapCardInfo[wViewChair];
  pWallCard->SetCardData(cbHeap[0], cbHeap[1], cbHeap[2], cbHeap[3], kWallCount);
}
