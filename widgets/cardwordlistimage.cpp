/*
 * Cuts single tile faces out of one sheet picture and draws them upright or stretched onto four
 * corners. Both draw methods first let PrepareDraw check the byte, then turn it into a cell number
 * and from that into a column and row.
 */
#include "widgets/cardwordlistimage.h"

#include "platform/gameframe/varnhgeimage.h"
#include "platform/mfc/afxdebug.h"
#include "widgets/tiledraw.h"

namespace {
// The sheet's grid.
constexpr int kColumns = 9;
constexpr int kRows = 4;
// The highest tile byte, the white dragon.
constexpr BYTE kLastCard = 0x37;
}  // namespace

CCardWordListImage::CCardWordListImage()
    : m_nCardWidth(0), m_nCardHeight(0), m_nShowWidth(0), m_nShowHeight(0), m_pImage(nullptr) {}

CCardWordListImage::~CCardWordListImage() {}

// Replaces m_pImage without freeing it, so call Release before loading a second sheet.
bool CCardWordListImage::LoadImage(const char* path, int nShowWidth, int nShowHeight, int nScale) {
  m_pImage = new VarnHgeImage(path, false);
  m_nShowWidth = nShowWidth;
  m_nShowHeight = nShowHeight;
  // The division comes before the scaling and drops any remainder: a sheet 549 or 550 wide gives
  // cells of 61.
  m_nCardHeight = m_pImage->getHeight() / kRows * nScale;
  m_nCardWidth = m_pImage->getWidth() / kColumns * nScale;
  return true;
}

bool CCardWordListImage::Release() {
  m_nCardWidth = 0;
  m_nCardHeight = 0;
  m_nShowWidth = 0;
  m_nShowHeight = 0;
  if (m_pImage != nullptr) {
    delete m_pImage;
    m_pImage = nullptr;
  }
  return true;
}

// The byte 0x25 gives 2 * 9 + 5 - 1 = 22, which is column 4 of row 2. The byte 0 would give -1, so
// PrepareDraw has to refuse it first.
int CCardWordListImage::GetCardIndex(BYTE cbCardData) const {
  return (cbCardData >> 4) * kColumns + (cbCardData & 0x0F) - 1;
}

bool CCardWordListImage::PrepareDraw(BYTE cbCardData) const {
  // The sizes are zero before LoadImage and after Release.
  ASSERT(m_nCardWidth != 0 && m_nCardHeight != 0);
  if (cbCardData == 0 || cbCardData > kLastCard) return false;
  // A sheet that never loaded has no picture to cut from.
  return m_pImage != nullptr;
}

bool CCardWordListImage::DrawCard(gcn::Graphics* pGraphics, BYTE cbCardData, int nX, int nY) {
  if (!PrepareDraw(cbCardData)) return true;
  const int nIndex = GetCardIndex(cbCardData);
  const int nCellWidth = m_pImage->getWidth() / kColumns;
  const int nCellHeight = m_pImage->getHeight() / kRows;
  DrawTilePart(pGraphics, m_pImage, nCellWidth * (nIndex % kColumns), nCellHeight * (nIndex / kColumns), m_nCardWidth,
               m_nCardHeight, static_cast<float>(nX), static_cast<float>(nY));
  return true;
}

bool CCardWordListImage::DrawCardQuad(gcn::Graphics* pGraphics, BYTE cbCardData, float fQuad[8]) {
  if (!PrepareDraw(cbCardData)) return true;
  const int nIndex = GetCardIndex(cbCardData);
  const int nCellWidth = m_pImage->getWidth() / kColumns;
  const int nCellHeight = m_pImage->getHeight() / kRows;
  // The source is the plain cell without nScale, as the corners alone set the drawn size.
  DrawTileQuad(pGraphics, m_pImage, nCellWidth * (nIndex % kColumns), nCellHeight * (nIndex / kColumns), nCellWidth,
               nCellHeight, fQuad);
  return true;
}
