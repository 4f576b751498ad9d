#include "widgets/wallcard.h"

#include <cstring>

#include "platform/gameframe/varnhgeimage.h"
#include "widgets/gameimageres.h"
#include "widgets/tiledraw.h"

namespace {
constexpr int kNearWall = 1;
constexpr int kFarWall = 3;
constexpr int kStacks = 19;
constexpr WORD kWallTiles = 2 * kStacks;
constexpr int kStripColumns = 17;  // strip: 17 x 2 cells, row 0 upper tiles, row 1 lower
constexpr int kStripRows = 2;
constexpr int kUpper = 0;
constexpr int kLower = 1;
constexpr int kRaise = 10;  // a raised stack stands this much higher

enum PartKind { kNearMain, kNearExtra, kFarMain, kFarExtra };

int Clamp16(int n) { return n > 16 ? 16 : n; }

// Strip column (and x nudge) of a stack drawn by the loop passes.
int LoopColumn(PartKind kind, int nLayer, int s, int& nNudge) {
  nNudge = 0;
  switch (kind) {
    case kNearMain:
      return s <= 8 ? s : (s == 9 ? 8 : s - 2);
    case kNearExtra:
      return s;
    case kFarMain:
      if (nLayer == kLower) return s <= 8 ? s : (s == 9 ? 8 : s - 2);
      if (s == 8 || s == 10) nNudge = -1;
      if (s == 9) {
        nNudge = 1;
        return 9;
      }
      return s <= 8 ? s : s - 2;
    case kFarExtra:
      if (nLayer == kUpper && s == 8) nNudge = -1;
      return s <= 8 ? s : s - 2;
  }
  return s;
}

// Strip column of the lone lower tile at the part's right screen end.
int RightSingleColumn(PartKind kind, int hi) {
  switch (kind) {
    case kNearMain:
      return hi <= 8 ? hi : hi - 2;
    case kNearExtra:
      return hi;
    case kFarMain:
      return hi == 0 ? 0 : Clamp16(hi - 1);
    case kFarExtra:
      return Clamp16(hi);
  }
  return hi;
}

// Strip column of the lone lower tile at the part's left screen end.
int LeftSingleColumn(PartKind kind, int lo) {
  switch (kind) {
    case kNearMain:
      return lo <= 8 ? lo : (lo <= 16 ? lo - 1 : 16);
    case kNearExtra:
      return lo;
    case kFarMain:
      return lo <= 8 ? lo : lo - 2;
    case kFarExtra:
      return Clamp16(lo);
  }
  return lo;
}
}  // namespace

// One part of the wall as it shows on the screen: positions a to b, eaten by
// nLeftTaken tiles from its left end and nRightTaken from its right end.
struct CWallCard::Part {
  PartKind kind;
  int a, b;
  int nLeftTaken, nRightTaken;
  int nLeftLimit;        // last position of the left-to-right loops
  int nRightLimitLower;  // last position of the right-to-left loop, lower tiles
  int nRightLimitUpper;  // the same for upper tiles
  int nGapPos;           // position whose upper tile is left out, -1 none
};

CWallCard::CWallCard()
    : m_ptAnchor(0, 0),
      m_nDirection(0),
      m_wFullCount(0),
      m_wLowTaken(0),
      m_wHighTaken(0),
      m_wLowTaken2(0),
      m_wHighTaken2(0),
      m_bDealMode(false),
      m_cbStackTaken{},
      m_cbStackRaised{},
      m_nExtraStack(0),
      m_nGapStack(-1) {}

CWallCard::~CWallCard() {}

bool CWallCard::SetCardData(WORD wLowTaken, WORD wHighTaken, WORD wLowTaken2, WORD wHighTaken2, WORD wFullCount) {
  m_wLowTaken = wLowTaken;
  m_wHighTaken = wHighTaken;
  m_wLowTaken2 = wLowTaken2;
  m_wHighTaken2 = wHighTaken2;
  m_wFullCount = wFullCount > kWallTiles ? kWallTiles : wFullCount;
  return true;
}

void CWallCard::SetDealMode(bool bDealMode) {
  m_bDealMode = bDealMode;
  if (!bDealMode) std::memset(m_cbStackTaken, 0, sizeof(m_cbStackTaken));
}

void CWallCard::SetStackTaken(int nStack) {
  if (nStack >= 1 && nStack <= kStacks) m_cbStackTaken[nStack - 1] = 1;
}

void CWallCard::SetStackRaised(int nStack) {
  if (nStack >= 1 && nStack <= kStacks) m_cbStackRaised[nStack - 1] = 1;
}

void CWallCard::ClearStackRaised() { std::memset(m_cbStackRaised, 0, sizeof(m_cbStackRaised)); }

int CWallCard::SetGapStack(int nStack) {
  m_nGapStack = nStack - 1;
  return m_nGapStack;
}

void CWallCard::ClearGapStack() { m_nGapStack = -1; }

void CWallCard::SetDirection(int nDirection) { m_nDirection = nDirection; }

void CWallCard::SetAnchorPos(int nX, int nY) { m_ptAnchor = CPoint(nX, nY); }

int CWallCard::StackAt(int nPos) const { return m_nDirection == kNearWall ? kStacks - nPos : nPos + 1; }

void CWallCard::DrawTile(gcn::Graphics* pGraphics, int nColumn, int nLayer, int nPos, int nNudgeX, bool bRaised) const {
  // Cells outside the strip (an extra stack outside the wall) draw nothing.
  if (nColumn < 0 || nColumn >= kStripColumns) return;
  const CGameImageRes* pRes = GetAppGameImageRes();
  const bool bNear = m_nDirection == kNearWall;
  const VarnHgeImage* pStrip = bNear ? pRes->m_pImageMyBack : pRes->m_pImageUpBack;
  const int nCellWidth = pStrip->getWidth() / kStripColumns;
  const int nCellHeight = pStrip->getHeight() / kStripRows;
  const int nX = bNear ? m_ptAnchor.x - 175 + 50 * nPos : m_ptAnchor.x - 50 + 35 * nPos;
  int nY = m_ptAnchor.y + (nLayer == kUpper ? 0 : (bNear ? 32 : 22));
  if (bRaised) nY -= kRaise;
  DrawTilePart(pGraphics, pStrip, nColumn * nCellWidth, nLayer * nCellHeight, nCellWidth, nCellHeight,
               static_cast<float>(nX + nNudgeX), static_cast<float>(nY));
}

void CWallCard::DrawPart(gcn::Graphics* pGraphics, const Part& part) const {
  // A part whose counters together reach its tiles is gone, as the whole wall
  // is when the first two reach the full count: past that, the lone tiles at
  // its ends would stand outside it or on the same stack twice.
  if (part.nLeftTaken + part.nRightTaken >= 2 * (part.b - part.a + 1)) return;
  const int lo = part.a + part.nLeftTaken / 2;
  const int loStart = part.a + (part.nLeftTaken + 1) / 2;
  const int hi = part.b + 1 - (part.nRightTaken + 1) / 2;
  const bool bLeftOdd = part.nLeftTaken % 2 == 1;
  const bool bRightOdd = part.nRightTaken % 2 == 1;

  // A stack of the loop passes: left out when dealt away in deal mode (and the
  // gap stack's upper tile), raised when marked.
  auto drawLoop = [&](int nLayer, int s) {
    const int nStack = StackAt(s);
    const bool bKnown = nStack >= 1 && nStack <= kStacks;
    if (m_bDealMode && bKnown && m_cbStackTaken[nStack - 1]) return;
    if (nLayer == kUpper && s == part.nGapPos) return;
    int nNudge = 0;
    const int nColumn = LoopColumn(part.kind, nLayer, s, nNudge);
    DrawTile(pGraphics, nColumn, nLayer, s, nNudge, bKnown && m_cbStackRaised[nStack - 1]);
  };

  if (bLeftOdd && lo <= 8) DrawTile(pGraphics, LeftSingleColumn(part.kind, lo), kLower, lo, 0, false);
  for (int s = loStart; s < hi && s <= part.nLeftLimit; ++s) drawLoop(kLower, s);
  if (bRightOdd) DrawTile(pGraphics, RightSingleColumn(part.kind, hi), kLower, hi, 0, false);
  for (int s = hi - 1; s >= part.nRightLimitLower && s >= loStart; --s) drawLoop(kLower, s);
  if (bLeftOdd && lo >= 9) DrawTile(pGraphics, LeftSingleColumn(part.kind, lo), kLower, lo, 0, false);
  for (int s = loStart; s < hi && s <= part.nLeftLimit; ++s) drawLoop(kUpper, s);
  for (int s = hi - 1; s >= part.nRightLimitUpper && s >= loStart; --s) drawLoop(kUpper, s);
}

void CWallCard::Draw(gcn::Graphics* pGraphics) {
  if (m_nDirection != kNearWall && m_nDirection != kFarWall) return;
  if (m_wLowTaken + m_wHighTaken >= m_wFullCount) return;
  const CGameImageRes* pRes = GetAppGameImageRes();
  if (pRes == nullptr || pRes->m_pImageMyBack == nullptr || pRes->m_pImageUpBack == nullptr) return;

  // A wall split at m_nExtraStack (0: not split) keeps that many stacks in
  // its main part and the rest in its extra part.
  const int nExtra = m_nExtraStack;
  const int nMainStacks = nExtra == 0 ? kStacks : nExtra;
  const int nGap = m_nGapStack;
  const bool bGap = nGap != -1;
  if (m_nDirection == kNearWall) {
    const int nGapPos = bGap ? nGap : -1;
    DrawPart(pGraphics, Part{kNearMain, kStacks - nMainStacks, 18, m_wHighTaken, m_wLowTaken, 9, 10, 10, nGapPos});
    if (nExtra != 0) {
      DrawPart(pGraphics, Part{kNearExtra, 0, 18 - nExtra, m_wHighTaken2, m_wLowTaken2, 8, 8, 9, nGapPos});
    }
  } else {
    DrawPart(pGraphics, Part{kFarMain, 0, nMainStacks - 1, m_wLowTaken, m_wHighTaken, 9, 10, 10,
                             bGap ? nMainStacks - 1 - nGap : -1});
    if (nExtra != 0) {
      DrawPart(pGraphics, Part{kFarExtra, nExtra, 18, m_wLowTaken2, m_wHighTaken2, 8, 9, 9, bGap ? 18 - nGap : -1});
    }
  }
}
