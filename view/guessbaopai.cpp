/*
 * Draws a four-suit betting panel and turns clicks on its buttons into messages. InitResource
 * builds the pictures and widgets; until it has run, draw returns at once. A suit click changes no
 * bet here: OnCommand passes the suit to the main window, and amounts and results come back in
 * through AddBet and SetGuessResult. draw paints from the bet map, the chip value and the result,
 * while FollowMouse decides whether the chip picture replaces the system cursor.
 */
#include "view/guessbaopai.h"

#include <cstdio>
#include <cstring>
#include <guichan/mouseevent.hpp>

#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/mfc/cwinapp.h"
#include "platform/win/winwindow.h"
#include "protocol/windowmessages.h"
#include "view/keepuntilexit.h"

namespace {

// Per suit: the y of its button (also where the win animation goes) and of
// its bet text.
struct SuitRow {
  int nButtonY;
  int nBetY;
};
// Indexed by suit number, so the rows are not in screen order: suit 1 stands highest, at 73. Each
// button y must match the one given in InitResource; the bet text sits 36 below it.
constexpr SuitRow kSuitRows[4] = {{204, 240}, {73, 109}, {138, 174}, {269, 305}};

// Guards the index into kSuitRows: the bet map and SetGuessResult accept numbers outside 0 to 3.
bool IsSuit(int nSuit) { return nSuit >= 0 && nSuit < 4; }

// The chip cell that stands for a chip value.
int ChipCell(LONG lChipValue) {
  // Values not listed, including the 0 left by ResetGuess, fall back to cell 0.
  switch (lChipValue) {
    case 5000:
      return 1;
    case 10000:
      return 2;
    case 20000:
      return 3;
    case 50000:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

CGuessBaoPai::CGuessBaoPai()
    : m_pImageChip(nullptr),
      m_pImageBack(nullptr),
      m_pImageNumber(nullptr),
      m_pImageTitle(nullptr),
      m_pBtTiao(nullptr),
      m_pBtWan(nullptr),
      m_pBtTong(nullptr),
      m_pBtZi(nullptr),
      m_pBtCollapse(nullptr),
      m_pBtExpand(nullptr),
      m_pAniWin(nullptr),
      m_bExpanded(true),
      m_lChipValue(0),
      m_lResult(0),
      m_pFontSmall(nullptr),
      m_pFontBig(nullptr),
      m_bShowChip(false),
      m_ptChip(0, 0) {}

CGuessBaoPai::~CGuessBaoPai() = default;

void CGuessBaoPai::InitResource() {
  m_pImageChip = KeepUntilExit(new VarnHgeImage("vask/Image/guess/chouma.png", false));
  m_pImageBack = KeepUntilExit(new VarnHgeImage("vask/Image/guess/bg.png", false));
  m_pImageNumber = KeepUntilExit(new VarnHgeImage("vask/Image/guess/number.png", false));
  m_pImageTitle = KeepUntilExit(new VarnHgeImage("vask/Image/guess/title.png", false));
  // The title's width sets the window's width and puts both toggle buttons on the same spot, so
  // just one of them should be visible at a time.
  const int nTitleWidth = m_pImageTitle->getWidth();
  m_pBtTiao = new VarnHgeButton(this, IDC_GUESS_TIAO, "vask/Image/guess/tiao.png", 46, 73, false);
  m_pBtTong = new VarnHgeButton(this, IDC_GUESS_TONG, "vask/Image/guess/tong.png", 46, 138, false);
  m_pBtWan = new VarnHgeButton(this, IDC_GUESS_WAN, "vask/Image/guess/wan.png", 46, 204, false);
  m_pBtZi = new VarnHgeButton(this, IDC_GUESS_ZI, "vask/Image/guess/zi.png", 46, 269, false);
  m_pBtCollapse =
      new VarnHgeButton(this, IDC_GUESS_COLLAPSE, "vask/Image/guess/shouqi.png", nTitleWidth - 25, 10, false);
  m_pBtExpand = new VarnHgeButton(this, IDC_GUESS_EXPAND, "vask/Image/guess/zhankai.png", nTitleWidth - 25, 10, false);
  m_pAniWin = new VarnHgeAnimation(this, "vask/Image/guess/guess_win.png", 29, 5, 6, 114, 59, 20, false);
  CGlobalUnits::GetTopWindow()->add(this);
  m_pFontSmall = KeepUntilExit(new VarnHgeFont("宋体", 12, 0, 0, 0));
  m_pFontSmall->SetColor(gcn::Color(216, 137, 84), -1);
  m_pFontBig = KeepUntilExit(new VarnHgeFont("宋体", 16, 0, 0, 0));
  m_pFontBig->SetColor(gcn::Color(224, 210, 143), -1);
  setSize(nTitleWidth, m_pImageTitle->getHeight() + m_pImageBack->getHeight());
  // Comes last because it sets the state of the buttons created above.
  ResetGuess();
}

void CGuessBaoPai::ResetGuess() {
  m_lChipValue = 0;
  m_lResult = 0;
  m_bShowChip = false;
  EnableSuitButtons(false);
  if (m_pBtCollapse != nullptr) m_pBtCollapse->setVisible(true);
  if (m_pBtExpand != nullptr) m_pBtExpand->setVisible(false);
  // Writing the zeros also creates missing entries, so draw prints a 0 for each suit instead of
  // leaving a gap.
  for (WORD wSuit = 0; wSuit < 4; ++wSuit) m_mapBet[wSuit] = 0;
}

void CGuessBaoPai::EnableSuitButtons(bool bEnable) {
  for (VarnHgeButton* pButton : {m_pBtTiao, m_pBtWan, m_pBtTong, m_pBtZi}) {
    if (pButton != nullptr) pButton->setEnabled(bEnable);
  }
}

void CGuessBaoPai::ShowSuitButtons(bool bShow) {
  for (VarnHgeButton* pButton : {m_pBtTiao, m_pBtWan, m_pBtTong, m_pBtZi}) {
    if (pButton != nullptr) pButton->setVisible(bShow);
  }
}

// A suit without an entry starts from 0.
void CGuessBaoPai::AddBet(WORD wSuit, DWORD dwAmount) { m_mapBet[wSuit] += dwAmount; }

DWORD CGuessBaoPai::GetTotalBet() const {
  DWORD dwTotal = 0;
  for (const auto& bet : m_mapBet) dwTotal += bet.second;
  return dwTotal;
}

// Turns stakes into winnings in place: a bet of 2000 on the winning suit becomes 18000 for
// GUESS_SUIT_ZI and 6000 for another suit. From then on GetTotalBet returns the winnings, and a
// second call would multiply them again. A suit number outside 0 to 3 leaves the animation where
// it was.
void CGuessBaoPai::SetGuessResult(int nWinSuit, int nResult) {
  if (IsSuit(nWinSuit) && m_pAniWin != nullptr) m_pAniWin->setPosition(46, kSuitRows[nWinSuit].nButtonY);
  for (auto& bet : m_mapBet) {
    if (bet.first == nWinSuit) {
      bet.second *= nWinSuit == GUESS_SUIT_ZI ? 9 : 3;
    } else {
      bet.second = 0;
    }
  }
  m_lResult = nResult;
}

// Plays at the place SetGuessResult last chose, so that call has to come first.
void CGuessBaoPai::PlayWinAnimation() {
  if (m_pAniWin != nullptr) m_pAniWin->Play();
}

void CGuessBaoPai::OnCommand(int nID) {
  WPARAM wSuit = 0;
  switch (nID) {
    case IDC_GUESS_TIAO:
      wSuit = GUESS_SUIT_TIAO;
      break;
    case IDC_GUESS_WAN:
      wSuit = GUESS_SUIT_WAN;
      break;
    case IDC_GUESS_TONG:
      wSuit = GUESS_SUIT_TONG;
      break;
    case IDC_GUESS_ZI:
      wSuit = GUESS_SUIT_ZI;
      break;
    case IDC_GUESS_COLLAPSE:
    case IDC_GUESS_EXPAND:
      // Both toggle ids flip the same flag; the clicked id then decides which button shows next,
      // so a click on collapse leaves the expand button in its place.
      m_bExpanded = !m_bExpanded;
      ShowSuitButtons(m_bExpanded);
      m_pBtCollapse->setVisible(nID == IDC_GUESS_EXPAND);
      m_pBtExpand->setVisible(nID == IDC_GUESS_COLLAPSE);
      return;
    default:
      return;
  }
  // SendMessage returns after the handler has run, so the handler may already have changed the
  // bets by then. Without a main window the click is dropped.
  if (CWnd* pMainWnd = AfxGetMainWnd()) pMainWnd->SendMessage(IDM_GUESS_BAOPAI, wSuit, 0);
}

void CGuessBaoPai::draw(gcn::Graphics* graphics) {
  VarnHgeGraphics* g = VarnHgeGraphics::From(graphics);
  if (g == nullptr || m_pImageTitle == nullptr) return;
  g->drawImage(m_pImageTitle, 0, 0);
  if (m_bExpanded) {
    g->drawImage(m_pImageBack, 18, m_pImageTitle->getHeight());
    char szText[128];
    // Amounts up to 1000 read as 1000, so the 0 after a reset is shown as the smallest bet.
    std::snprintf(szText, sizeof szText, "宝牌竞猜点击一次相\n当于下注%d金币",
                  static_cast<int>(m_lChipValue <= 1000 ? 1000 : m_lChipValue));
    m_pFontSmall->drawString(graphics, szText, 45, 40, 0);
    for (const auto& bet : m_mapBet) {
      if (!IsSuit(bet.first)) continue;
      std::snprintf(szText, sizeof szText, "%ld", static_cast<long>(bet.second));
      m_pFontBig->drawString(graphics, szText, 75, kSuitRows[bet.first].nBetY, 0);
    }
    const int nCellWidth = m_pImageNumber->getWidth() / 12;
    const int nCellHeight = m_pImageNumber->getHeight();
    if (m_lResult == 0) {
      g->drawImagePart(m_pImageNumber, 0, 0, nCellWidth, nCellHeight, 115.0f, 145.0f);
    } else {
      // The text starts with a sign in both cases, as 0 is handled above. For -250 the first
      // character picks cell 11 at x 65, then 2, 5 and 0 pick their own cells at 73, 81 and 89.
      std::snprintf(szText, sizeof szText, m_lResult > 0 ? "+%ld" : "%ld", static_cast<long>(m_lResult));
      for (int i = 0; szText[i] != '\0'; ++i) {
        const int nCell = i == 0 ? (m_lResult > 0 ? 10 : 11) : szText[i] - '0';
        g->drawImagePart(m_pImageNumber, nCell * nCellWidth, 0, nCellWidth, nCellHeight, 65.0f + 8 * i, 342.0f);
      }
    }
  }
  // The base class draws after the body so that the buttons lie on top of it; the chip and then
  // the win animation follow, to cover the buttons.
  VarnHgeWindow::draw(graphics);
  if (m_bShowChip) {
    const int nCellWidth = m_pImageChip->getWidth() / 5;
    g->drawImagePart(m_pImageChip, ChipCell(m_lChipValue) * nCellWidth, 0, nCellWidth, m_pImageChip->getHeight(),
                     static_cast<float>(m_ptChip.x), static_cast<float>(m_ptChip.y));
  }
  if (m_pAniWin != nullptr) m_pAniWin->draw(graphics);
}

void CGuessBaoPai::mouseMoved(gcn::MouseEvent& mouseEvent) { FollowMouse(mouseEvent.getX(), mouseEvent.getY()); }

// While a mouse button is held, Guichan reports drags instead of moves, so the chip has to follow
// these too.
void CGuessBaoPai::mouseDragged(gcn::MouseEvent& mouseEvent) { FollowMouse(mouseEvent.getX(), mouseEvent.getY()); }

// Leaving runs the same hit test: a point off the suit buttons brings the cursor back.
void CGuessBaoPai::mouseExited(gcn::MouseEvent& mouseEvent) { FollowMouse(mouseEvent.getX(), mouseEvent.getY()); }

void CGuessBaoPai::FollowMouse(int x, int y) {
  if (!m_bExpanded) return;
  m_ptChip = CPoint(x, y);
  bool bOverSuit = false;
  for (VarnHgeButton* pButton : {m_pBtTiao, m_pBtWan, m_pBtTong, m_pBtZi}) {
    if (pButton == nullptr) continue;
    const gcn::Rectangle r = pButton->getDimension();
    // The left and top edges count as inside, the right and bottom ones do not.
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) bOverSuit = true;
  }
  if (bOverSuit) {
    // ShowCursor keeps a counter, so hides and shows must balance. m_bShowChip lets one call
    // through on each change; calling on every move would push the counter further down and a
    // single show would no longer bring the cursor back.
    if (!m_bShowChip) {
      ShowCursor(FALSE);
      m_bShowChip = true;
    }
  } else if (m_bShowChip) {
    ShowCursor(TRUE);
    m_bShowChip = false;
  }
}
