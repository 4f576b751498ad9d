/*
 * Shows the claims a player may make on a tile and sends the chosen one to the main window.
 * CreateControl comes first, because sizes and positions depend on its pictures and buttons.
 * SetControlInfo then stores an offer and clears the previous one's state, and SlideStep moves the
 * button row in and finally enables input. OnCommand answers a button directly or opens a chooser
 * when there are several sequences or kongs. In a chooser, mouseMoved records the hovered option
 * and mousePressed sends what GetSelectedOperate makes of it. Drawing and hit testing rely on the
 * same option positions, so they must change together.
 */
#include "view/controlwnd.h"

#include <cstdio>
#include <cstring>
#include <guichan/graphics.hpp>
#include <guichan/mouseevent.hpp>
#include <string>

#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/cwinapp.h"
#include "protocol/windowmessages.h"
#include "widgets/gameimageres.h"

namespace {
// Bounds the arrays that LayoutGangOptions fills, which are declared there with 11 elements;
// SetControlInfo cuts longer lists to it.
constexpr int kMaxGangOptions = 11;
// Lies outside the option indices 0 to 10, so no option matches it.
constexpr BYTE kNoHover = 255;
constexpr int kButtonY = 25;    // top of the button row
constexpr int kOptionY = 10;    // top of an option's background
constexpr int kSlideStep = 10;  // pixels per slide step
constexpr WORD kChiMask = ACT_LEFT | ACT_CENTER | ACT_RIGHT;
constexpr WORD kGangMask = ACT_GANG | ACT_GANG_WITH_SPECIAL | SPECIAL_KONG_MASK;
constexpr WORD kHuMask = ACT_CHI_HU | ACT_BZB | ACT_LB;
// Every bit the window knows; 0x0800 has no meaning.
constexpr WORD kKnownMask = kChiMask | ACT_PENG | kGangMask | ACT_LISTEN | kHuMask | ACT_QIANG;
// The sequence bits in chooser order; at index d the claimed tile stands d
// above the sequence's lowest tile.
constexpr WORD kChiKinds[3] = {ACT_LEFT, ACT_CENTER, ACT_RIGHT};

// The family tiles of the special kongs, by position.
constexpr BYTE kOnesCards[3] = {0x01, 0x11, 0x21};
constexpr BYTE kNinesCards[3] = {0x09, 0x19, 0x29};
constexpr BYTE kWindCards[4] = {0x31, 0x32, 0x33, 0x34};
constexpr BYTE kDragonCards[3] = {0x35, 0x36, 0x37};

// The family's tile at position k of a special kind; 0 for another kind or
// a position the family does not have.
BYTE FamilyCard(WORD wKind, int k) {
  switch (wKind) {
    case ACT_ONES_GANG:
      return k < 3 ? kOnesCards[k] : 0;
    case ACT_NINES_GANG:
      return k < 3 ? kNinesCards[k] : 0;
    case ACT_WIND_GANG:
      return k < 4 ? kWindCards[k] : 0;
    case ACT_DRAGON_GANG:
      return k < 3 ? kDragonCards[k] : 0;
    default:
      return 0;
  }
}

bool IsCard(BYTE cbCardData) { return CGameLogic().IsValidCard(cbCardData); }

// Counts the positions in use, not tiles: the bytes 0, 2, 1, 0 give 2. An option with two or more
// is laid out wide.
int CountBytes(const BYTE cbCard[4]) {
  int c = 0;
  for (int k = 0; k < 4; ++k) c += cbCard[k] != 0 ? 1 : 0;
  return c;
}

void Log(const char* format, unsigned a, unsigned b) {
  char line[160];
  std::snprintf(line, sizeof(line), format, a, b);
  PlatformLog(std::string("action window: ") + line);
}

// A missing picture or button measures 0, so the layout code also works before CreateControl.
int WidthOf(const gcn::Image* pImage) { return pImage != nullptr ? pImage->getWidth() : 0; }
int HeightOf(const gcn::Image* pImage) { return pImage != nullptr ? pImage->getHeight() : 0; }
int WidthOf(const gcn::Widget* pWidget) { return pWidget != nullptr ? pWidget->getWidth() : 0; }
}  // namespace

CControlWnd::CControlWnd()
    : m_wActionMask(0),
      m_cbActionCard(0),
      m_cbGangCard{},
      m_wGangKind{},
      m_cbChiCount(0),
      m_cbGangCount(0),
      m_cbHoverItem(kNoHover),
      m_pImageControlBack(nullptr),
      m_pImageBuGangBack(nullptr),
      m_pImageSelect(nullptr),
      m_pImageBuGangSelect(nullptr),
      m_pBtHu(nullptr),
      m_pBtTing(nullptr),
      m_pBtGiveUp(nullptr),
      m_pBtChi(nullptr),
      m_pBtPeng(nullptr),
      m_pBtGang(nullptr),
      m_nSlidePos(0),
      m_bEnableInput(false),
      m_bChiSelect(false),
      m_bGangSelect(false),
      m_nHoverCardCount(0),
      m_nExtraRows(0) {}

// The buttons go with the window base; the pictures are this window's.
CControlWnd::~CControlWnd() {
  // Deleting a null pointer does nothing, so this also holds for a window whose CreateControl
  // never ran.
  delete m_pImageControlBack;
  delete m_pImageBuGangBack;
  delete m_pImageSelect;
  delete m_pImageBuGangSelect;
}

void CControlWnd::CreateControl() {
  // The kong button is the last one made, so here and in the other methods a non-null pointer
  // means that all pictures and buttons exist.
  if (m_pBtGang != nullptr) return;  // once
  m_pImageControlBack = new VarnHgeImage("vask/Image/control_bk.png", false);
  m_pImageBuGangBack = new VarnHgeImage("vask/Image/bugang_bg.png", false);
  m_pImageSelect = new VarnHgeImage("vask/Image/select.png", false);
  m_pImageBuGangSelect = new VarnHgeImage("vask/Image/bugang_select.png", false);
  CGlobalUnits::GetTopWindow()->add(this);
  m_pBtTing = new VarnHgeButton(this, IDC_TING, "vask/Image/bt_ting.png", 0, 0, false);
  m_pBtHu = new VarnHgeButton(this, IDC_HU, "vask/Image/bt_hu.png", 0, 0, false);
  m_pBtGiveUp = new VarnHgeButton(this, IDC_GIVEUP, "vask/Image/bt_qi.png", 0, 0, false);
  m_pBtChi = new VarnHgeButton(this, IDC_CHI, "vask/Image/eat.png", 0, 0, false);
  m_pBtPeng = new VarnHgeButton(this, IDC_PENG, "vask/Image/peng.png", 0, 0, false);
  m_pBtGang = new VarnHgeButton(this, IDC_GANG, "vask/Image/gang.png", 0, 0, false);
  // Room for three wide options side by side and six buttons to their right. The slide takes its
  // start and its end from this width, so changing it moves both.
  setSize(3 * m_pImageControlBack->getWidth() + 6 * m_pBtGang->getWidth(), m_pImageControlBack->getHeight() + 10);
  // Nothing shows before the first offer.
  setVisible(false);
}

void CControlWnd::SetControlInfo(BYTE cbActionCard, WORD wActionMask, const tagGangCardResult* pGangCardResult) {
  m_bEnableInput = false;
  m_bChiSelect = false;
  m_bGangSelect = false;
  // The button row starts at the window's right edge; SlideStep brings it in from there.
  m_nSlidePos = getWidth();
  // Takes back the height a kong chooser added, so that every offer starts from the window's
  // normal place.
  SetExtraRows(0);
  m_cbChiCount = 0;
  m_cbGangCount = 0;
  m_cbHoverItem = kNoHover;

  if ((wActionMask & ~kKnownMask) != 0) {
    Log("offer 0x%04X holds unknown bits 0x%04X, not shown", wActionMask, wActionMask & ~kKnownMask);
  }
  m_wActionMask = wActionMask & kKnownMask;
  m_cbActionCard = cbActionCard;

  // Only options that lay down a tile are kept, in their order.
  std::memset(m_cbGangCard, 0, sizeof(m_cbGangCard));
  std::memset(m_wGangKind, 0, sizeof(m_wGangKind));
  if (pGangCardResult != nullptr) {
    int nCount = pGangCardResult->cbCardCount;
    if (nCount > kMaxGangOptions) {
      Log("kong options %u above %u, the rest not shown", static_cast<unsigned>(nCount), kMaxGangOptions);
      nCount = kMaxGangOptions;
    }
    for (int i = 0; i < nCount; ++i) {
      // The option is copied into the next free slot before it is checked, because
      // GetGangOptionCard reads the slot. The count grows only when the check passes, so the next
      // option overwrites a refused one.
      std::memcpy(m_cbGangCard[m_cbGangCount], pGangCardResult->cbCardData[i], 4);
      m_wGangKind[m_cbGangCount] = pGangCardResult->wGangKind[i];
      if (IsCard(GetGangOptionCard(m_cbGangCount))) {
        ++m_cbGangCount;
      } else {
        Log("kong option %u of kind 0x%04X lays down no tile, not shown", static_cast<unsigned>(i),
            pGangCardResult->wGangKind[i]);
      }
    }
    // Clears the slot a refused last option may have left filled, so that nothing stale stands
    // behind the count.
    for (int i = m_cbGangCount; i < kMaxGangOptions; ++i) {
      std::memset(m_cbGangCard[i], 0, 4);
      m_wGangKind[i] = 0;
    }
  }

  // Counts the sequences on offer; OnCommand opens the chooser only when there are at least two.
  for (WORD wKind : kChiKinds) m_cbChiCount += (m_wActionMask & wKind) != 0 ? 1 : 0;

  setVisible(true);
  if (m_pBtGang == nullptr) return;
  // PlaceButtons shows buttons but does not hide them, so those of the previous offer must go
  // here. The give-up button is left alone because it belongs to every offer.
  m_pBtChi->setVisible(false);
  m_pBtHu->setVisible(false);
  m_pBtGang->setVisible(false);
  m_pBtTing->setVisible(false);
  m_pBtPeng->setVisible(false);
}

bool CControlWnd::SlideStep() {
  // With buttons 80 wide the target lies 460 left of the start: 46 calls move the row and return
  // true, and the 47th enables input and returns false. Clicks therefore count only once the row
  // has arrived.
  const int nTarget = getWidth() - 6 * WidthOf(m_pBtChi) + 20;
  if (m_nSlidePos <= nTarget) {
    m_bEnableInput = true;
    return false;
  }
  m_nSlidePos -= kSlideStep;
  return true;
}

// Both PlaceButtons and OnCommand ask here, so a button that is shown and a button that is
// answered follow the same rule.
bool CControlWnd::IsOffered(int nID) const {
  switch (nID) {
    case IDC_CHI:
      return (m_wActionMask & kChiMask) != 0;
    case IDC_PENG:
      return (m_wActionMask & ACT_PENG) != 0;
    case IDC_GANG:
      return (m_wActionMask & kGangMask) != 0;
    case IDC_TING:
      return (m_wActionMask & ACT_LISTEN) != 0;
    case IDC_HU:
      return (m_wActionMask & kHuMask) != 0;
    case IDC_GIVEUP:
      return true;
    default:
      return false;
  }
}

// The first non-zero byte decides. For ACT_GANG the bytes are tiles themselves; for the special
// kinds they are counts by family position, so 0, 2, 1, 0 of ACT_NINES_GANG gives position 1, the
// tile 0x19. An unused slot gives 0.
BYTE CControlWnd::GetGangOptionCard(int i) const {
  for (int k = 0; k < 4; ++k) {
    const BYTE cbByte = m_cbGangCard[i][k];
    if (cbByte == 0) continue;
    return m_wGangKind[i] == ACT_GANG ? cbByte : FamilyCard(m_wGangKind[i], k);
  }
  return 0;
}

// Returns the number of rows, at least 1. With W = 200, wide options stand at 400, 200 and 0; the
// fourth would start at -200, so it opens row 1 at 400 and the result is 2. Each option steps left
// by its own width, which makes its right edge touch the left edge of the one before it.
int CControlWnd::LayoutGangOptions(int nX[11], int nRow[11], int nCount[11]) const {
  const int W = WidthOf(m_pImageControlBack);
  const int B = WidthOf(m_pImageBuGangBack);
  int x = 0;
  int nLastRow = 0;
  for (int i = 0; i < m_cbGangCount; ++i) {
    const int c = CountBytes(m_cbGangCard[i]);
    const bool bWide = c >= 2;
    const int nFirstX = bWide ? 2 * W : 8 * B;
    // Each option stands left of the one before it; one that would start
    // left of the window opens the next row up, again from the right.
    x = i == 0 ? nFirstX : x - (bWide ? W : B);
    if (x < 0) {
      x = nFirstX;
      ++nLastRow;
    }
    nX[i] = x;
    nRow[i] = nLastRow;
    nCount[i] = c;
  }
  return nLastRow + 1;
}

// Row 0 is the lowest. With one extra row and a background 90 high, row 1 starts at 0 and row 0 at
// 100.
int CControlWnd::RowTop(int nRow) const { return (m_nExtraRows - nRow) * (HeightOf(m_pImageControlBack) + kOptionY); }

void CControlWnd::SetExtraRows(int nRows) {
  // The window grows upwards, so that the lowest row and the buttons keep
  // their place on the screen.
  const int nRaise = (nRows - m_nExtraRows) * (HeightOf(m_pImageControlBack) + kOptionY);
  // The change is taken against the old count, so this assignment must follow the computation
  // above. From 0 to 2 rows with a background 90 high the window moves up by 200 and grows by 200;
  // going back to 0 reverses both.
  m_nExtraRows = nRows;
  if (nRaise == 0) return;
  setPosition(getX(), getY() - nRaise);
  setHeight(getHeight() + nRaise);
}

bool CControlWnd::GetSelectedOperate(BYTE& cbOperateCard, WORD& wOperateCode) {
  if (m_cbHoverItem == kNoHover) return false;
  if (m_bChiSelect) {
    int n = 0;
    for (WORD wKind : kChiKinds) {
      if ((m_wActionMask & wKind) == 0) continue;
      // The hover index counts offered sequences only, as draw and mouseMoved do. With ACT_LEFT
      // and ACT_RIGHT offered, index 1 means ACT_RIGHT.
      if (n++ != m_cbHoverItem) continue;
      cbOperateCard = m_cbActionCard;
      wOperateCode = wKind;
      return true;
    }
    return false;
  }
  if (m_bGangSelect && m_cbHoverItem < m_cbGangCount) {
    const BYTE cbCard = GetGangOptionCard(m_cbHoverItem);
    if (cbCard == 0) return false;
    cbOperateCard = cbCard;
    wOperateCode = m_wGangKind[m_cbHoverItem];
    return true;
  }
  return false;
}

void CControlWnd::DrawBigCard(gcn::Graphics* graphics, BYTE cbCardData, int x, int y, int fx, int fw) {
  CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr) return;
  if (pRes->m_pImageChiPengGang != nullptr) graphics->drawImage(pRes->m_pImageChiPengGang, x, y + 22);
  // An invalid value still gets the blank tile picture, just no face.
  if (!IsCard(cbCardData)) return;
  const float top = static_cast<float>(y + 25);
  const float bottom = static_cast<float>(y + 75);
  float quad[8] = {static_cast<float>(fx),      top,    static_cast<float>(fx + fw), top,
                   static_cast<float>(fx + fw), bottom, static_cast<float>(fx),      bottom};
  pRes->m_CardNumImage.DrawCardQuad(graphics, cbCardData, quad);
}

void CControlWnd::DrawChooserCard(gcn::Graphics* graphics, BYTE cbCardData, int x, int y, int j) {
  // Slots are 60 pixels apart: slot 2 puts the tile at x + 140 and its face from x + 145 to x +
  // 182.
  DrawBigCard(graphics, cbCardData, x + 20 + 60 * j, y, x + 25 + 60 * j, 37);
}

void CControlWnd::DrawGangOption(gcn::Graphics* graphics, int i, int x, int y, int c) {
  const WORD wKind = m_wGangKind[i];
  const BYTE* cbCard = m_cbGangCard[i];
  if (wKind == ACT_GANG) {
    for (int k = 0; k < 4; ++k) {
      // Each used position shows the tile of the first byte; the other bytes only say whether
      // their position is drawn.
      if (cbCard[k] != 0) DrawBigCard(graphics, cbCard[0], x + 10 + 47 * k, y, x + 15 + 47 * k, 37);
    }
    return;
  }
  // The winds have four positions: laid out like the ordinary kong.
  const int nPositions = wKind == ACT_WIND_GANG ? 4 : 3;
  for (int k = 0; k < nPositions; ++k) {
    const BYTE cbFamily = FamilyCard(wKind, k);
    // Here a byte is a count, and the tile comes from the family table. A single used position is
    // drawn at the left of the narrow background, whatever its index.
    for (int u = 0; u < cbCard[k] && cbFamily != 0; ++u) {
      if (c <= 1) {
        DrawBigCard(graphics, cbFamily, x + 10, y, x + 12, 43);
      } else if (wKind == ACT_WIND_GANG) {
        DrawBigCard(graphics, cbFamily, x + 10 + 47 * k, y, x + 15 + 47 * k, 37);
      } else {
        DrawChooserCard(graphics, cbFamily, x, y, k);
      }
    }
  }
}

void CControlWnd::PlaceButtons() {
  if (m_pBtGang == nullptr) return;
  int x = m_nSlidePos;
  VarnHgeButton* const row[5] = {m_pBtChi, m_pBtPeng, m_pBtGang, m_pBtTing, m_pBtHu};
  for (VarnHgeButton* pButton : row) {
    // Buttons that are not offered take no space, so the row closes up. Each one overlaps its
    // neighbour by 3 pixels: with a width of 80 the next starts 77 further right.
    if (!IsOffered(pButton->GetID())) continue;
    pButton->setPosition(x, RowTop(0) + kButtonY);
    pButton->setVisible(true);
    x += m_pBtChi->getWidth() - 3;
  }
  // Give-up always ends the row, directly after the last offered button.
  m_pBtGiveUp->setPosition(x, RowTop(0) + kButtonY);
}

void CControlWnd::logic() {
  // A frame that is not drawn (headless runs draw only the frames they look
  // at) places the buttons all the same, so that they take clicks as they do
  // in a window; only a window that draw would reach counts.
  bool bShown = true;
  for (const gcn::Widget* pWidget = this; pWidget != nullptr && bShown; pWidget = pWidget->getParent()) {
    bShown = pWidget->isVisible();
  }
  if (bShown) PlaceButtons();
  VarnHgeWindow::logic();
}

void CControlWnd::draw(gcn::Graphics* graphics) {
  PlaceButtons();

  const int W = WidthOf(m_pImageControlBack);
  if (m_bChiSelect && (m_wActionMask & kChiMask) != 0) {
    int x = 2 * W;
    int n = 0;
    const int y = RowTop(0);
    for (int d = 0; d < 3; ++d) {
      if ((m_wActionMask & kChiKinds[d]) == 0) continue;
      if (m_pImageControlBack != nullptr) graphics->drawImage(m_pImageControlBack, x, y + kOptionY);
      // Index d is how far the claimed tile stands above the lowest one. For tile 0x05 and d = 1
      // the three slots show 0x04, 0x05 and 0x06.
      for (int j = 0; j < 3; ++j) DrawChooserCard(graphics, static_cast<BYTE>(m_cbActionCard + j - d), x, y, j);
      if (n == m_cbHoverItem && m_pImageSelect != nullptr) graphics->drawImage(m_pImageSelect, x - 5, y + 6);
      // The next offered sequence goes one background to the left; mouseMoved computes the same
      // positions as 2 * W - n * W.
      x -= W;
      ++n;
    }
  }

  if (m_bGangSelect) {
    int nX[kMaxGangOptions] = {};
    int nRow[kMaxGangOptions] = {};
    int nCount[kMaxGangOptions] = {};
    LayoutGangOptions(nX, nRow, nCount);
    for (int i = 0; i < m_cbGangCount; ++i) {
      // A working value that is rewritten for each option here and in mouseMoved; after the loop
      // it belongs to the last option, not to the hovered one.
      m_nHoverCardCount = nCount[i];
      const bool bWide = m_nHoverCardCount >= 2;
      const int y = RowTop(nRow[i]);
      VarnHgeImage* pBack = bWide ? m_pImageControlBack : m_pImageBuGangBack;
      if (pBack != nullptr) graphics->drawImage(pBack, nX[i], y + kOptionY);
      DrawGangOption(graphics, i, nX[i], y, m_nHoverCardCount);
      VarnHgeImage* pFrame = bWide ? m_pImageSelect : m_pImageBuGangSelect;
      if (i == m_cbHoverItem && pFrame != nullptr) graphics->drawImage(pFrame, nX[i] - 5, y + 6);
    }
  }

  VarnHgeWindow::draw(graphics);
}

void CControlWnd::OnCommand(int nID) {
  // Nothing during the slide-in, and nothing for a button the offer does not show.
  if (!m_bEnableInput || !IsOffered(nID)) return;
  CWnd* pMainWnd = AfxGetMainWnd();
  if (pMainWnd == nullptr) return;
  switch (nID) {
    case IDC_TING:
      pMainWnd->SendMessage(IDM_LISTEN_CARD, 0, 0);
      break;
    case IDC_HU:
      // Sends the action mask rather than a single bit, and no tile.
      pMainWnd->SendMessage(IDM_CARD_OPERATE, GetActionMask(), 0);
      break;
    case IDC_GIVEUP:
      pMainWnd->SendMessage(IDM_CARD_OPERATE, ACT_NULL, 0);
      break;
    case IDC_CHI:
      // A single sequence leaves nothing to choose and is sent at once. With several, the click
      // only opens the chooser and mousePressed sends the claim.
      if (m_cbChiCount <= 1) {
        for (WORD wKind : kChiKinds) {
          if ((m_wActionMask & wKind) == 0) continue;
          pMainWnd->SendMessage(IDM_CARD_OPERATE, wKind, m_cbActionCard);
          break;
        }
      } else {
        m_bGangSelect = false;
        m_bChiSelect = true;
        // The old index referred to the other chooser's options and would select a wrong one here.
        m_cbHoverItem = kNoHover;
        // Sequences need one row only, so a window raised by the kong chooser comes down again.
        SetExtraRows(0);
      }
      break;
    case IDC_PENG:
      pMainWnd->SendMessage(IDM_CARD_OPERATE, ACT_PENG, m_cbActionCard);
      break;
    case IDC_GANG:
      if (m_cbGangCount <= 1) {
        const BYTE cbCard = GetGangOptionCard(0);
        // Posted, unlike the other claims, so the main window handles it after this method has
        // returned. With no kept option the click sends nothing.
        if (m_cbGangCount == 1 && cbCard != 0) pMainWnd->PostMessage(IDM_CARD_OPERATE, m_wGangKind[0], cbCard);
      } else {
        m_bChiSelect = false;
        m_bGangSelect = true;
        m_cbHoverItem = kNoHover;
        int nX[kMaxGangOptions] = {};
        int nRow[kMaxGangOptions] = {};
        int nCount[kMaxGangOptions] = {};
        // The lowest row already has its place in the window, so only the rows above it add
        // height.
        SetExtraRows(LayoutGangOptions(nX, nRow, nCount) - 1);
      }
      break;
    default:
      break;
  }
}

void CControlWnd::mouseMoved(gcn::MouseEvent& mouseEvent) {
  if (mouseEvent.getSource() != this) return;
  // Without options the hover index is still kNoHover from SetControlInfo, so there is nothing to
  // clear.
  if (m_cbChiCount == 0 && m_cbGangCount == 0) return;
  const int x = mouseEvent.getX();
  const int y = mouseEvent.getY();
  const int W = WidthOf(m_pImageControlBack);
  const int H = HeightOf(m_pImageControlBack);
  const int B = WidthOf(m_pImageBuGangBack);
  const int Hb = HeightOf(m_pImageBuGangBack);

  // Only an option of the open chooser is ever hovered; an option whose
  // picture has no size holds no point.
  BYTE cbHover = kNoHover;
  // Leaves out the button area on the right. When all buttons are equally wide the limit is three
  // backgrounds, which is the right edge of the first wide option.
  if (x >= 0 && x <= getWidth() - 6 * WidthOf(m_pBtHu)) {
    if (m_bChiSelect) {
      const int top = RowTop(0) + kOptionY;
      for (int n = 0; n < m_cbChiCount; ++n) {
        const int left = 2 * W - n * W;
        if (x >= left && x < left + W && y >= top && y < top + H) cbHover = static_cast<BYTE>(n);
      }
    } else if (m_bGangSelect) {
      int nX[kMaxGangOptions] = {};
      int nRow[kMaxGangOptions] = {};
      int nCount[kMaxGangOptions] = {};
      LayoutGangOptions(nX, nRow, nCount);
      // Wide and narrow options differ in size, so each is tested against its own background. Left
      // and top edges count as inside, right and bottom edges do not, so neighbours never share a
      // point.
      for (int i = 0; i < m_cbGangCount; ++i) {
        m_nHoverCardCount = nCount[i];
        const int w = m_nHoverCardCount >= 2 ? W : B;
        const int h = m_nHoverCardCount >= 2 ? H : Hb;
        const int top = RowTop(nRow[i]) + kOptionY;
        if (x >= nX[i] && x < nX[i] + w && y >= top && y < top + h) cbHover = static_cast<BYTE>(i);
      }
    }
  }
  // Stored even when nothing was hit, so moving off an option removes its frame and a press there
  // sends nothing.
  m_cbHoverItem = cbHover;
}

void CControlWnd::mousePressed(gcn::MouseEvent& mouseEvent) {
  if (mouseEvent.getSource() != this || !m_bEnableInput) return;
  BYTE cbCard = 0;
  WORD wCode = 0;
  // The press position is not tested again; the option recorded by the last mouseMoved counts.
  if (!GetSelectedOperate(cbCard, wCode)) return;
  if (CWnd* pMainWnd = AfxGetMainWnd()) pMainWnd->SendMessage(IDM_CARD_OPERATE, wCode, cbCard);
}
