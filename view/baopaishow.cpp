/*
 * Paints one tile on its background picture from values stored beforehand. SetCardData and SetShow
 * only record their argument, so they can come in either order, and Draw reads both. The
 * constructor starts hidden, so nothing is painted before SetShow(true).
 */
#include "view/baopaishow.h"

#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "widgets/gameimageres.h"

CBaoPaiShow::CBaoPaiShow() : m_cbCardData(0), m_bShow(false) {}

void CBaoPaiShow::SetCardData(BYTE cbCard) { m_cbCardData = cbCard; }

void CBaoPaiShow::SetShow(bool bShow) { m_bShow = bShow; }

void CBaoPaiShow::Draw(gcn::Graphics* pGraphics) {
  if (!m_bShow) return;
  VarnHgeGraphics* g = VarnHgeGraphics::From(pGraphics);
  CGameImageRes* pRes = GetAppGameImageRes();
  if (g == nullptr || pRes == nullptr || pRes->m_pImageGameBaoPai == nullptr) return;
  const int x = m_ptPos.x;
  const int y = m_ptPos.y + 14;
  VarnHgeImage* pImage = pRes->m_pImageGameBaoPai;
  // Two states lie side by side: in a picture 200 wide, the part from 0 is for no tile and the
  // part from 100 for a tile.
  const int nHalf = pImage->getWidth() / 2;
  g->drawImagePart(pImage, m_cbCardData != 0 ? nHalf : 0, 0, nHalf, pImage->getHeight(), static_cast<float>(x + 30),
                   static_cast<float>(y + 40));
  // Corners run clockwise from the top left, giving a face 47 wide and 60 high.
  float fQuad[8] = {static_cast<float>(x + 36), static_cast<float>(y + 50), static_cast<float>(x + 83),
                    static_cast<float>(y + 50), static_cast<float>(x + 83), static_cast<float>(y + 110),
                    static_cast<float>(x + 36), static_cast<float>(y + 110)};
  pRes->m_CardNumImage.DrawCardQuad(pGraphics, m_cbCardData, fQuad);
}

void CBaoPaiShow::EmptyMethod(DWORD, DWORD, DWORD) {}
