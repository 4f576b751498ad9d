#include "widgets/selfcard.h"

#include <cstring>

#include "platform/gameframe/gameframeapp.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwinapp.h"
#include "platform/win/viewsize.h"
#include "platform/win/winwindow.h"
#include "widgets/gameimageres.h"
#include "widgets/tiledraw.h"

namespace {
constexpr int kWidth = 862;
constexpr int kHeight = 89;
constexpr int kSlots = 13;              // hand slots
constexpr int kSlotStep = 61;           // pixels between slots
constexpr int kCurrentX = kWidth - 58;  // x of the drawn tile, 804
constexpr int kDropY = 10;              // a tile not raised stands this much lower
constexpr int kStripCells = 14;         // cells of the hand strips
constexpr int kHandCursor = 129;        // the program's pointing-hand cursor

// The hover sound, through the dialog that the application keeps (none
// before start-up and after the end: silent then).
void PlayHoverSound() {
  CGameFrameApp* pApp = dynamic_cast<CGameFrameApp*>(AfxGetApp());
  CGameFrameDlg* pDlg = pApp != nullptr ? pApp->GetGameFrameDlg() : nullptr;
  if (pDlg != nullptr) pDlg->PlayHgeGameSound("vask/Sounds/mopai.wav", false, 100, false);
}

void ClearItem(tagHandCardItem& item, BYTE cbCardData) {
  item.bRaised = 0;
  item.bMarked = 0;
  item.cbCardData = cbCardData;
}

// Anchor coordinate of one axis for an alignment mode; any other mode keeps
// the coordinate the anchor had.
LONG AlignAxis(LONG nOld, int nCoord, UINT nMode, int nSize) {
  switch (nMode) {
    case 0:
      return nCoord;
    case 1:
      return nCoord - nSize / 2;
    case 2:
      return nCoord - nSize;
    default:
      return nOld;
  }
}
}  // namespace

CSelfCard::CSelfCard()
    : m_bEnabled(false),
      m_bShowFace(false),
      m_ptRequest(0, 0),
      m_nXMode(1),
      m_nYMode(1),
      m_wCardCount(0),
      m_wHoverItem(kNoItem),
      m_CurrentCard{},
      m_CardItemArray{},
      m_ControlSize(kWidth, kHeight),
      m_ptAnchor(0, 0) {}

CSelfCard::~CSelfCard() {}

void CSelfCard::SetAnchorPos(int nX, int nY, UINT nXMode, UINT nYMode) {
  m_ptRequest = CPoint(nX, nY);
  m_nXMode = nXMode;
  m_nYMode = nYMode;
  m_ptAnchor.x = AlignAxis(m_ptAnchor.x, nX, nXMode, m_ControlSize.cx);
  m_ptAnchor.y = AlignAxis(m_ptAnchor.y, nY, nYMode, m_ControlSize.cy);
}

void CSelfCard::SetAnchorPosPoint(CPoint pt, UINT nXMode, UINT nYMode) { SetAnchorPos(pt.x, pt.y, nXMode, nYMode); }

bool CSelfCard::SetCardData(const BYTE cbCardData[], WORD wCardCount, BYTE cbCurrentCard) {
  ASSERT(wCardCount <= CountArray(m_CardItemArray));
  if (wCardCount > CountArray(m_CardItemArray)) return false;
  ClearItem(m_CurrentCard, cbCurrentCard);
  m_wCardCount = wCardCount;
  for (WORD i = 0; i < wCardCount; ++i) ClearItem(m_CardItemArray[i], cbCardData[i]);
  // A hover on an item the hand no longer has would name a tile no longer held.
  if (m_wHoverItem != kCurrentItem && m_wHoverItem != kNoItem && m_wHoverItem >= wCardCount) m_wHoverItem = kNoItem;
  return true;
}

bool CSelfCard::SetCurrentCard(BYTE cbCurrentCard) {
  ClearItem(m_CurrentCard, cbCurrentCard);
  return true;
}

bool CSelfCard::SetCurrentCardItem(DWORD dwItem) {
  m_CurrentCard.bRaised = static_cast<BYTE>(dwItem & 0xFF);
  m_CurrentCard.bMarked = 0;
  m_CurrentCard.cbCardData = static_cast<BYTE>((dwItem >> 16) & 0xFF);
  return true;
}

void CSelfCard::MarkCard(BYTE cbCardData) {
  for (WORD i = 0; i < m_wCardCount; ++i) {
    if (m_CardItemArray[i].cbCardData == cbCardData) m_CardItemArray[i].bMarked = 1;
  }
  if (m_CurrentCard.cbCardData == cbCardData) m_CurrentCard.bMarked = 1;
}

BYTE CSelfCard::GetHoverCard() const {
  // A disabled hand offers no tile, whatever it hovered before.
  if (!m_bEnabled) return 0;
  if (m_wHoverItem == kCurrentItem) return m_CurrentCard.cbCardData;
  if (m_wHoverItem < m_wCardCount) return m_CardItemArray[m_wHoverItem].cbCardData;
  return 0;
}

WORD CSelfCard::HitTest(CPoint pt) const {
  // Points come in screen pixels; on a screen no wider than the view they
  // are scaled back to the view's width. A screen that reports no width is
  // taken unscaled.
  const int nScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  int dx = pt.x - m_ptAnchor.x;
  if (nScreenWidth > 0 && nScreenWidth <= kViewWidth) dx = pt.x * kViewWidth / nScreenWidth - m_ptAnchor.x;
  const int dy = pt.y - m_ptAnchor.y;

  if (dx < 0 || dx > kWidth + 15 || dy < kDropY || dy > kHeight + 15) return kNoItem;
  if (dx >= 10 && dx <= 802) {
    const int nSlot = (dx - 10) / kSlotStep;
    if (nSlot + m_wCardCount >= kSlots) return static_cast<WORD>(nSlot + m_wCardCount - kSlots);
    return kNoItem;
  }
  if (m_CurrentCard.cbCardData != 0 && dx >= kWidth - 51) return kCurrentItem;
  return kNoItem;
}

bool CSelfCard::GetCardRect(BYTE cbCardData, CRect& rect) const {
  if (cbCardData == 0) return false;
  for (WORD i = 0; i < m_wCardCount; ++i) {
    if (m_CardItemArray[i].cbCardData != cbCardData) continue;
    const int nLeft = m_ptAnchor.x + 10 + kSlotStep * (i + kSlots - m_wCardCount);
    rect = CRect(nLeft, m_ptAnchor.y + kDropY, nLeft + kSlotStep - 1, m_ptAnchor.y + kHeight);
    return true;
  }
  if (m_CurrentCard.cbCardData != cbCardData) return false;
  rect = CRect(m_ptAnchor.x + kWidth - 51, m_ptAnchor.y + kDropY, m_ptAnchor.x + kWidth, m_ptAnchor.y + kHeight);
  return true;
}

bool CSelfCard::OnMouseMove(CPoint pt, bool& bRePaint) {
  const WORD wHit = HitTest(pt);
  if (!m_bEnabled && m_wHoverItem != kNoItem) {
    bRePaint = true;
    m_wHoverItem = kNoItem;
  }
  if (m_bEnabled && wHit != m_wHoverItem) {
    bRePaint = true;
    m_wHoverItem = wHit;
    SetCursor(LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kHandCursor)));
    if (wHit != kNoItem) PlayHoverSound();
  }
  return wHit != kNoItem;
}

void CSelfCard::DrawItem(gcn::Graphics* pGraphics, const tagHandCardItem& item, int nSlot, bool bHovered,
                         int nCellWidth, int nCellHeight) {
  CGameImageRes& res = *GetAppGameImageRes();
  const bool bCurrent = nSlot == kSlots;
  const int nX = m_ptAnchor.x + (bCurrent ? kCurrentX : kSlotStep * nSlot);
  const int nY = m_ptAnchor.y + ((item.bRaised || bHovered) ? 0 : kDropY);
  const VarnHgeImage* pStrip = item.bMarked ? res.m_pImageSendCardLight : res.m_pImageSendCard;
  DrawTilePart(pGraphics, pStrip, nCellWidth * nSlot, 0, nCellWidth, nCellHeight, static_cast<float>(nX),
               static_cast<float>(nY));
  if (!m_bShowFace) return;
  // The face sits where the body's perspective puts it: further right on
  // the left half of the hand.
  const int nFaceX = bCurrent ? 16 : (nSlot <= 6 ? 20 : 17);
  res.m_CardNumImage.DrawCard(pGraphics, item.cbCardData, nX + nFaceX, nY + 17);
}

void CSelfCard::Draw(gcn::Graphics* pGraphics) {
  CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr || pRes->m_pImageSendCard == nullptr) return;
  const int nCellWidth = pRes->m_pImageSendCard->getWidth() / kStripCells;
  const int nCellHeight = pRes->m_pImageSendCard->getHeight();

  // Items are right-aligned: item i stands in slot i + 13 - count. The tiles
  // nearest the middle are drawn last on each side.
  const int nFirstSlot = kSlots - m_wCardCount;
  auto drawSlot = [&](int nSlot) {
    const int nItem = nSlot - nFirstSlot;
    DrawItem(pGraphics, m_CardItemArray[nItem], nSlot, m_wHoverItem == nItem, nCellWidth, nCellHeight);
  };
  for (int nSlot = kSlots - 1; nSlot >= 7 && nSlot >= nFirstSlot; --nSlot) drawSlot(nSlot);
  for (int nSlot = nFirstSlot; nSlot <= 6; ++nSlot) drawSlot(nSlot);

  if (m_CurrentCard.cbCardData != 0) {
    DrawItem(pGraphics, m_CurrentCard, kSlots, m_wHoverItem == kCurrentItem, nCellWidth, nCellHeight);
  }
}
