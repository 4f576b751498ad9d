/*
 * Keeps a copy of a finished hand's result and paints it as fixed pictures, a row of tiles, a grid
 * of win kinds and one row per player. InitResource must run first, since it creates the pictures
 * and anchors that Draw reads. SetScoreInfo then copies the records and cuts their counts to the
 * array sizes; Draw and DrawWinKinds loop by those counts without checking them again.
 * ShowScoreControl decides whether Draw paints at all, and the drag handlers move m_ptPanel, the
 * origin added to the tiles, win kinds and countdown.
 */
#include "view/scorecontrol.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/cwinapp.h"
#include "platform/room/roomrecords.h"
#include "protocol/gamedialog.h"
#include "rules/gamelogic.h"
#include "view/keepuntilexit.h"
#include "widgets/gameimageres.h"

namespace {

// One win kind on the panel: its bit, its cell of the name picture, its
// multiplier and where in the grid cell the multiplier stands.
struct tagCardKind {
  // Tested against dwChiHuKind with a bitwise and. kBaseKind has 0 here, which can never match, so
  // DrawWinKinds draws it by an explicit call.
  DWORD dwBit;
  // Cell indices, not pixels: DrawWinKinds multiplies them by half the name picture's width and an
  // eleventh of its height. Column 1, row 6 is the second column of the seventh row.
  int nColumn, nRow;
  // Must stay below 100, because drawCell splits it into one tens digit and one units digit.
  int nMultiple;
  // Pixels from the left edge of the grid cell. The sign goes 5 before this point and the first
  // digit 3 after it, so 65 puts them at 60 and 68.
  int nOffset;
};

// Drawn once, first, whenever anyone has a win kind.
constexpr tagCardKind kBaseKind = {0, 0, 0, 4, 45};

// In drawing order. The bits without a name are set by the server only.
constexpr tagCardKind dwCardKind[19] = {
    {CHK_MIDDLE_WAIT, 0, 1, 2, 45}, {CHK_EDGE_WAIT, 0, 2, 2, 45}, {0x10000, 0, 3, 2, 45},
    {CHK_SINGLE_WAIT, 1, 0, 2, 45}, {CHK_LB, 0, 6, 2, 45},        {CHK_BZB, 1, 6, 4, 65},
    {CHK_ALL_PENG, 0, 7, 4, 65},    {CHK_CONCEALED, 1, 2, 2, 45}, {0x100000, 1, 4, 4, 65},
    {CHK_ALL_SUITS, 1, 3, 2, 65},   {0x8000, 0, 4, 2, 85},        {CHK_SEVEN_PAIRS, 0, 5, 4, 65},
    {CHK_ONE_SUIT, 1, 5, 4, 65},    {0x800000, 1, 7, 2, 65},      {0x1000000, 1, 8, 2, 45},
    {0x2000000, 0, 9, 2, 85},       {0x4000000, 0, 10, 16, 65},   {0x8000000, 1, 10, 8, 65},
    {0x10000000, 1, 9, 2, 65},
};

// Bits the panel knows and shows no picture for.
constexpr DWORD kKindsWithoutPicture = CHK_HAS_SEQUENCE | CHK_ZI_MO;

// Built from the table itself, so a row added to dwCardKind is known to the check in SetScoreInfo
// without a second list to keep in step.
DWORD KindsWithPicture() {
  DWORD dwBits = 0;
  for (const tagCardKind& kind : dwCardKind) dwBits |= kind.dwBit;
  return dwBits;
}

// The prefix, eight hex digits and the terminator need 11 of the 16 bytes, so no 32-bit value is
// truncated.
std::string Hex(DWORD dwValue) {
  char szText[16];
  std::snprintf(szText, sizeof(szText), "0x%X", static_cast<unsigned>(dwValue));
  return szText;
}

// A picture not created yet counts as 0 by 0, so the cell sizes derived from it become 0 instead
// of reading through a null pointer.
int Width(const VarnHgeImage* pImage) { return pImage != nullptr ? pImage->getWidth() : 0; }
int Height(const VarnHgeImage* pImage) { return pImage != nullptr ? pImage->getHeight() : 0; }

// 0 outside match rooms and while no game dialog is the main window.
int MatchMode() {
  // The cast gives null both without a main window and for a main window of another class; both
  // cases end as mode 0.
  IGameDialog* pDialog = dynamic_cast<IGameDialog*>(AfxGetMainWnd());
  return pDialog != nullptr ? pDialog->GetMatchMode() : 0;
}

}  // namespace

// The panel starts hidden and empty, with null pictures until InitResource. m_ptPanel is not in
// the list, so its start value comes from CPoint's default constructor.
CScoreControl::CScoreControl()
    : m_wClockTime(0),
      m_bShow(false),
      m_bDragging(false),
      m_cbWeaveCount(0),
      m_pImageRowBack(nullptr),
      m_pImageWinnerRow(nullptr),
      m_pImageCardFrame(nullptr),
      m_pImageKindBack(nullptr),
      m_pImageClockNum(nullptr),
      m_pImageWinIcon(nullptr),
      m_pImageBankerMark(nullptr),
      m_pImageCardBack(nullptr),
      m_pImageDianPao(nullptr),
      m_pImageFanTitle(nullptr),
      m_pImageFanNum(nullptr),
      m_pImageFanName(nullptr),
      m_pImageTitle(nullptr),
      m_pImageWinLossNum(nullptr),
      m_pImageWinLossNumGreen(nullptr),
      m_pImageWinLossNumRed(nullptr),
      m_pImageSeat(nullptr),
      m_pImageHuangZhuang(nullptr),
      m_wPlayerCount(0) {
  // Clearing by memset is valid only while tagScoreInfo stays a plain record; a member with its
  // own constructor, such as a string, would be corrupted here and in ResetScore.
  std::memset(&m_ScoreInfo, 0, sizeof(m_ScoreInfo));
  std::memset(m_cbChairFlag, 0, sizeof(m_cbChairFlag));
  for (CWeaveCard& weave : m_WeaveCard) weave.SetDirection(1);
}

// The pictures last as long as the process (KeepUntilExit).
CScoreControl::~CScoreControl() = default;

void CScoreControl::EmptyHook(DWORD) {}

// Meant to run once per panel: another call would create a second set of pictures while the first
// stays in memory until the process ends.
void CScoreControl::InitResource() {
  m_pImageRowBack = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/ditu.png", false));
  m_pImageWinnerRow = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/zhuangWin_zt.png", false));
  m_pImageCardFrame = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/xuankuang.png", false));
  m_pImageKindBack = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/zibeijing.png", false));
  m_pImageClockNum = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/ClockNO.png", false));
  m_pImageWinIcon = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/winIcon.png", false));
  m_pImageBankerMark = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/Zhuang.png", false));
  m_pImageCardBack = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/CardBack.png", false));
  m_pImageDianPao = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/DianPao.png", false));
  m_pImageFanTitle = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/Fangshu.png", false));
  m_pImageFanNum = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/FangsuNum.png", false));
  m_pImageFanName = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/FangsuName.png", false));
  m_pImageTitle = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/JieSuan.png", false));
  m_pImageWinLossNum = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/WinLossNum.png", false));
  m_pImageWinLossNumGreen = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/WinLossNum_green.png", false));
  m_pImageWinLossNumRed = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/WinLossNum_red.png", false));
  m_pImageSeat = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/DNXB.png", false));
  m_pImageHuangZhuang = KeepUntilExit(new VarnHgeImage("vask/Image/ScoreView/huangzhuang.png", false));

  // Row 0 is the upper row and row 1 the lower. The offsets give seat cells at (534, 76) and (534,
  // 456) and number anchors at (618, 140) and (618, 520).
  m_ptRowBack[0] = CPoint(518, 70);
  m_ptRowBack[1] = CPoint(518, 450);
  for (int i = 0; i < 2; ++i) {
    m_ptRowSeat[i] = CPoint(m_ptRowBack[i].x + 16, m_ptRowBack[i].y + 6);
    m_ptRowScore[i] = CPoint(m_ptRowBack[i].x + 100, m_ptRowBack[i].y + 70);
  }
}

// The zeroed counts are what empties the panel: Draw's loops over rows, melds and hand tiles then
// run no times. The objects in m_WeaveCard keep their old tiles, which are out of reach while
// m_cbWeaveCount is 0.
void CScoreControl::ResetScore() {
  m_cbWeaveCount = 0;
  m_wPlayerCount = 0;
  std::memset(&m_ScoreInfo, 0, sizeof(m_ScoreInfo));
  std::memset(m_cbChairFlag, 0, sizeof(m_cbChairFlag));
}

// Replaces the whole previous record. Each count is stored or copied first and then lowered if it
// exceeds its array, so later loops can rely on the members but must not go back to the raw
// arguments.
void CScoreControl::SetScoreInfo(const tagScoreInfo& ScoreInfo, const tagWeaveInfo& WeaveInfo, int nPlayerCount) {
  std::string strCut;
  // Notes one cut and returns the bound, so a caller can report and assign in one expression. For
  // 3 players it appends " players 3 cut to 2;" and gives 2.
  auto cut = [&strCut](const std::string& what, int nGiven, int nBound) {
    strCut += " " + what + " " + std::to_string(nGiven) + " cut to " + std::to_string(nBound) + ";";
    return nBound;
  };

  m_wPlayerCount = nPlayerCount;
  if (nPlayerCount < 0) m_wPlayerCount = cut("players", nPlayerCount, 0);
  if (nPlayerCount > 2) m_wPlayerCount = cut("players", nPlayerCount, 2);
  m_ScoreInfo = ScoreInfo;
  // The literal 14 repeats the length of cbCardData, as the 4s below repeat the lengths of the
  // meld arrays; a changed array needs its literal changed too.
  if (ScoreInfo.cbCardCount > CountArray(m_ScoreInfo.cbCardData)) {
    m_ScoreInfo.cbCardCount = static_cast<BYTE>(cut("hand tiles", ScoreInfo.cbCardCount, 14));
  }
  m_cbWeaveCount = WeaveInfo.cbWeaveCount;
  if (WeaveInfo.cbWeaveCount > CountArray(m_WeaveCard)) {
    m_cbWeaveCount = static_cast<BYTE>(cut("melds", WeaveInfo.cbWeaveCount, 4));
  }
  m_BaoPaiShow.SetCardData(WeaveInfo.cbBaoPaiCard);
  // Runs to the cut count, not to WeaveInfo.cbWeaveCount, which could index past both m_WeaveCard
  // and the arrays of WeaveInfo.
  for (BYTE i = 0; i < m_cbWeaveCount; ++i) {
    WORD wCardCount = WeaveInfo.cbCardCount[i];
    if (wCardCount > CountArray(WeaveInfo.cbCardData[i])) {
      wCardCount = static_cast<WORD>(cut("tiles of meld " + std::to_string(i), wCardCount, 4));
    }
    m_WeaveCard[i].SetCardData(WeaveInfo.cbCardData[i], wCardCount, WeaveInfo.cbCardNum[i]);
    // Face up, concealed kongs too; only a meld whose tiles the table never
    // saw (the opponent's concealed kong) shows its backs, as on the table.
    m_WeaveCard[i].SetFaceUp(WeaveInfo.cbCardData[i][0] != 0);
  }
  // All cuts of one record go into a single log line, and a record that fits logs nothing.
  if (!strCut.empty()) PlatformLog("score panel: a record beyond its arrays:" + strCut);

  // Computed on the first call and kept, since the table is constant.
  static const DWORD dwKnown = KindsWithPicture() | kKindsWithoutPicture;
  for (int p = 0; p < m_wPlayerCount; ++p) {
    // Only rows that will be drawn are checked. Masking out the known bits leaves those for which
    // DrawWinKinds has no table entry.
    const DWORD dwUnknown = m_ScoreInfo.dwChiHuKind[p] & ~dwKnown;
    if (dwUnknown != 0) {
      PlatformLog("score panel: win kinds " + Hex(dwUnknown) + " of row " + std::to_string(p) +
                  " have no picture and are not shown");
    }
  }
}

void CScoreControl::ShowScoreControl(bool bShow) {
  if (m_bShow != bShow) m_bShow = bShow;
}

bool CScoreControl::IsVisible() const { return m_bShow; }

void CScoreControl::SetClockTime(WORD wSeconds) { m_wClockTime = wSeconds; }

void CScoreControl::SetChairFlag(WORD wSeat, BYTE cbFlag) {
  if (wSeat >= CountArray(m_cbChairFlag)) {
    PlatformLog("score panel: chair flag for seat " + std::to_string(wSeat) + " refused (seats 0 to 3)");
    return;
  }
  m_cbChairFlag[wSeat] = cbFlag;
}

void CScoreControl::ShowBaoPai(DWORD) { m_BaoPaiShow.SetShow(true); }

void CScoreControl::DrawWinLossNumber(gcn::Graphics* pGraphics, float x, float y, int nValue, int nMode) {
  DrawNumber(m_pImageWinLossNum, pGraphics, x, y, nValue, nMode);
}

void CScoreControl::DrawWinLossNumberGreen(gcn::Graphics* pGraphics, float x, float y, int nValue, int nMode) {
  DrawNumber(m_pImageWinLossNumGreen, pGraphics, x, y, nValue, nMode);
}

void CScoreControl::DrawWinLossNumberRed(gcn::Graphics* pGraphics, float x, float y, int nValue, int nMode) {
  DrawNumber(m_pImageWinLossNumRed, pGraphics, x, y, nValue, nMode);
}

// Draws the digits from the units upwards, moving the strip's hot spot instead of x. Mode 0 with
// -305 and cells 20 wide: n is 3, the hot spots are -60, -40 and -20, so 5, 0 and 3 land at x +
// 60, x + 40 and x + 20, and the minus lands at x.
void CScoreControl::DrawNumber(VarnHgeImage* pStrip, gcn::Graphics* pGraphics, float x, float y, int nValue,
                               int nMode) {
  VarnHgeGraphics* g = VarnHgeGraphics::From(pGraphics);
  if (g == nullptr || pStrip == nullptr) return;
  // The magnitude of the most negative value does not fit an int.
  long long llAbs = nValue < 0 ? -static_cast<long long>(nValue) : nValue;
  // Counts the digits, starting at 1 so that 0 still draws one digit: 305 goes to 30 and then 3,
  // which gives 3.
  int n = 1;
  for (long long ll = llAbs; ll >= 10; ll /= 10) ++n;
  // The strip's cells 0 to 9 are the digits, 11 is the plus and 12 the minus.
  const int w = pStrip->getWidth() / 13;
  const int h = pStrip->getHeight();
  for (int k = 1; k <= n; ++k, llAbs /= 10) {
    float hx;
    if (nMode == 1) {
      hx = static_cast<float>(k * w);
    } else if (nMode == 2) {
      // The sign cell counts in the centring. Two digits in cells 20 wide get hot spots -10 and
      // 10, so sign and digits together span x - 30 to x + 30.
      hx = static_cast<float>(k * w - (n + 1) * (w / 2));
    } else {
      hx = static_cast<float>(k * w - (n + 1) * w);
    }
    pStrip->SetHotSpot(hx, static_cast<float>(h));
    g->drawImagePart(pStrip, static_cast<int>(llAbs % 10) * w, 0, w, h, x, y);
  }
  // The sign has to follow the loop: it reuses the hot spot left by the leading digit and goes one
  // cell further left. Zero gets no sign, but its cell stays reserved.
  if (nValue > 0) g->drawImagePart(pStrip, 11 * w, 0, w, h, x - w, y);
  if (nValue < 0) g->drawImagePart(pStrip, 12 * w, 0, w, h, x - w, y);
}

// Paints from back to front, so the order of the calls decides what covers what.
void CScoreControl::Draw(gcn::Graphics* pGraphics) {
  if (!m_bShow) return;
  VarnHgeGraphics* g = VarnHgeGraphics::From(pGraphics);
  CGameImageRes* pRes = GetAppGameImageRes();
  if (g == nullptr || pRes == nullptr) return;
  const int ox = m_ptPanel.x;
  const int oy = m_ptPanel.y;
  // A hand that nobody's tile ended carries INVALID_CHAIR as its provider. This one test swaps the
  // win-kind heading for the drawn-game picture.
  const bool bDrawnGame = m_ScoreInfo.wProvideViewChair == INVALID_CHAIR;

  g->drawImage(m_pImageTitle, 600, 20);
  g->drawImage(m_pImageCardBack, 352, 280);
  if (!bDrawnGame) g->drawImage(m_pImageFanTitle, 370, 370);
  for (int p = 0; p < m_wPlayerCount; ++p) {
    // Drawn before the row background, which therefore lies over it; the shift of 2 pixels keeps
    // the two from lining up exactly.
    if (m_ScoreInfo.dwChiHuKind[p] != 0) {
      g->drawImage(m_pImageWinnerRow, m_ptRowBack[p].x + 2, m_ptRowBack[p].y + 2);
    }
    g->drawImage(m_pImageRowBack, m_ptRowBack[p].x, m_ptRowBack[p].y);
  }
  const int nSeatW = Width(m_pImageSeat) / 4;
  const int nSeatH = Height(m_pImageSeat);
  // The two rows use only the outer cells of the seat strip: the last one for row 0 and the first
  // one for row 1.
  g->drawImagePart(m_pImageSeat, 3 * nSeatW, 0, nSeatW, nSeatH, static_cast<float>(m_ptRowSeat[0].x),
                   static_cast<float>(m_ptRowSeat[0].y));
  g->drawImagePart(m_pImageSeat, 0, 0, nSeatW, nSeatH, static_cast<float>(m_ptRowSeat[1].x),
                   static_cast<float>(m_ptRowSeat[1].y));
  ShowBaoPai(0);

  // The melds, then the hand with the winning tile apart in its frame.
  int x = 380;
  const int y = 310;
  for (BYTE i = 0; i < m_cbWeaveCount; ++i) {
    // Each meld takes 111 pixels, so after two melds the hand starts at 380 + 222 = 602.
    m_WeaveCard[i].DrawEnd(pGraphics, x + ox, y + oy);
    x += 111;
  }
  VarnHgeImage* pEndCard = pRes->m_pImageEndCard;
  for (int i = 0; i < m_ScoreInfo.cbCardCount; ++i) {
    // The last tile of the record is treated as the winning one and moved 10 to the right. With
    // eight tiles starting at 602, it stands at 602 + 7 * 32 + 10 = 836.
    const bool bLast = i + 1 == m_ScoreInfo.cbCardCount;
    const int nLeft = bLast ? x + 10 : x;
    g->drawImagePart(pEndCard, 0, 0, Width(pEndCard), Height(pEndCard), static_cast<float>(nLeft + ox),
                     static_cast<float>(y + oy));
    // The corners run clockwise from the upper left and enclose 30 by 40 pixels. The 316 is y + 6
    // written out, as the frame's 309 below is y - 1, so a new y means changing these too.
    float fQuad[8] = {static_cast<float>(nLeft + 2 + ox),  static_cast<float>(316 + oy),
                      static_cast<float>(nLeft + 32 + ox), static_cast<float>(316 + oy),
                      static_cast<float>(nLeft + 32 + ox), static_cast<float>(356 + oy),
                      static_cast<float>(nLeft + 2 + ox),  static_cast<float>(356 + oy)};
    pRes->m_CardNumImage.DrawCardQuad(pGraphics, m_ScoreInfo.cbCardData[i], fQuad);
    if (bLast) g->drawImage(m_pImageCardFrame, nLeft - 2 + ox, 309 + oy);
    x += 32;
  }

  if (bDrawnGame) g->drawImage(m_pImageHuangZhuang, 610, 360);
  DrawWinKinds(pGraphics);

  for (int p = 0; p < m_wPlayerCount; ++p) {
    const CPoint& seat = m_ptRowSeat[p];
    if (m_ScoreInfo.wBankerViewChair == p) g->drawImage(m_pImageBankerMark, seat.x + 50, seat.y);
    // The provider's row is marked only if its own win kinds lack CHK_ZI_MO; a self-drawn win has
    // no other player to mark.
    if (m_ScoreInfo.wProvideViewChair == p && (m_ScoreInfo.dwChiHuKind[p] & CHK_ZI_MO) == 0) {
      g->drawImage(m_pImageDianPao, seat.x + 140, seat.y - 3);
    }
    // The row's art holds every score whole, a sign and ten digits.
    const float fx = static_cast<float>(m_ptRowScore[p].x);
    const float fy = static_cast<float>(m_ptRowScore[p].y);
    const LONG lZong = m_ScoreInfo.lZongScore[p];
    // The sign of the total picks the strip, and zero falls through to the plain one. The two
    // scores below it use the plain strip whatever their sign.
    if (lZong > 0) {
      DrawWinLossNumberRed(pGraphics, fx, fy + 8, lZong, 0);
    } else if (lZong < 0) {
      DrawWinLossNumberGreen(pGraphics, fx, fy + 8, lZong, 0);
    } else {
      DrawWinLossNumber(pGraphics, fx, fy + 8, lZong, 0);
    }
    DrawWinLossNumber(pGraphics, fx, fy + 58, m_ScoreInfo.lGameScore[p], 0);
    DrawWinLossNumber(pGraphics, fx, fy + 108, m_ScoreInfo.lGangScore[p], 0);
    if (m_ScoreInfo.lGameScore[p] > 0) g->drawImage(m_pImageWinIcon, seat.x + 140, seat.y - 1);
  }

  // Match rooms show no countdown on the panel.
  if (MatchMode() == 0) {
    const int w = Width(m_pImageClockNum) / 10;
    const int h = Height(m_pImageClockNum);
    // The units go at 815 and the tens at 792, so 37 shows 3 and then 7, and 5 shows as 05. From
    // 100 on, the tens index would leave the ten cells of the strip.
    g->drawImagePart(m_pImageClockNum, (m_wClockTime % 10) * w, 0, w, h, static_cast<float>(815 + ox),
                     static_cast<float>(480 + oy));
    g->drawImagePart(m_pImageClockNum, (m_wClockTime / 10) * w, 0, w, h, static_cast<float>(792 + ox),
                     static_cast<float>(480 + oy));
  }
}

// Fills one grid, four cells to a row, with the base kind and then the kinds of each row's player.
// Nothing is drawn, not even the base kind, if nobody has a win kind.
void CScoreControl::DrawWinKinds(gcn::Graphics* pGraphics) {
  bool bAnyKind = false;
  for (int p = 0; p < m_wPlayerCount; ++p) bAnyKind = bAnyKind || m_ScoreInfo.dwChiHuKind[p] != 0;
  if (!bAnyKind) return;
  VarnHgeGraphics* g = VarnHgeGraphics::From(pGraphics);
  const int cw = Width(m_pImageFanName) / 2;
  const int ch = Height(m_pImageFanName) / 11;
  const int nNumWidth = Width(m_pImageFanNum);
  const int mw = nNumWidth / 12;
  const int mh = Height(m_pImageFanNum);
  const int KW = Width(m_pImageKindBack);
  const int KH = Height(m_pImageKindBack);

  int n = 0;
  auto drawCell = [&](const tagCardKind& kind) {
    // n counts the cells drawn so far. Cell 5 is column 1 of row 1, so its left edge is 437 + KW
    // and its top 373 + KH, before the panel's origin is added.
    const float left = static_cast<float>(437 + (n % 4) * KW + m_ptPanel.x);
    const float top = static_cast<float>(373 + (n / 4) * KH + m_ptPanel.y);
    ++n;
    auto drawNumCell = [&](int k, float fx) {
      // Multiplying before dividing keeps the rounding error from growing with k: for a strip 100
      // wide, cell 11 starts at 91, while 11 * (100 / 12) would give 88.
      g->drawImagePart(m_pImageFanNum, (nNumWidth * k) / 12, 0, mw, mh, fx, top + 3);
    };
    drawNumCell(11, left + kind.nOffset - 5);
    float fx = left + kind.nOffset + 3;
    // A second digit goes 8 further right. For the multiplier 16 at offset 65, the sign is at 60,
    // the 1 at 68 and the 6 at 76.
    if (kind.nMultiple >= 10) {
      drawNumCell(kind.nMultiple / 10, fx);
      fx += 8;
    }
    drawNumCell(kind.nMultiple % 10, fx);
    g->drawImagePart(m_pImageFanName, kind.nColumn * cw, kind.nRow * ch, cw, ch, left, top);
  };

  drawCell(kBaseKind);
  // n runs on across the players, so their kinds follow each other in the same grid, and a kind
  // that both have appears twice.
  for (int p = 0; p < m_wPlayerCount; ++p) {
    for (const tagCardKind& kind : dwCardKind) {
      if ((m_ScoreInfo.dwChiHuKind[p] & kind.dwBit) != 0) drawCell(kind);
    }
  }
}

CPoint CScoreControl::GetPosition() const { return m_ptPanel; }

// A press that misses the area, or comes while the panel is hidden, also cancels a drag left over
// from before.
void CScoreControl::OnDragStart(int x, int y) {
  const int nWidth = Width(m_pImageRowBack);
  const int nHeight = Height(m_pImageRowBack);
  if (m_bShow && m_ptPanel.x <= x && x <= m_ptPanel.x + nWidth && m_ptPanel.y <= y && y <= m_ptPanel.y + nHeight) {
    m_bDragging = true;
    m_ptLastMouse = CPoint(x, y);
  } else {
    m_bDragging = false;
    m_ptLastMouse = CPoint(0, 0);
  }
}

bool CScoreControl::OnDragMove(int x, int y) {
  if (!m_bShow || !m_bDragging) return false;
  // Moves by the step since the last mouse point, not to the mouse itself, so the panel does not
  // jump under the cursor. Pressed at (100, 50) and moved to (110, 45), an origin of (0, 0)
  // becomes (10, -5).
  m_ptPanel = CPoint(m_ptPanel.x + x - m_ptLastMouse.x, m_ptPanel.y + y - m_ptLastMouse.y);
  m_ptLastMouse = CPoint(x, y);
  return true;
}

void CScoreControl::OnDragEnd(int, int) {
  m_bDragging = false;
  m_ptLastMouse = CPoint(0, 0);
}

void CScoreControl::EmptyMethod() {}
