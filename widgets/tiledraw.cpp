/*
 * Both functions look up the VarnHgeGraphics behind the plain drawing object and pass the picture
 * part on to it unchanged. If that lookup or the picture gives null, they return without drawing,
 * so callers need no check.
 */
#include "widgets/tiledraw.h"

#include "platform/gameframe/varnhgegraphics.h"

void DrawTilePart(gcn::Graphics* pGraphics, const gcn::Image* pImage, int nSrcX, int nSrcY, int nWidth, int nHeight,
                  float fX, float fY) {
  VarnHgeGraphics* pVarn = VarnHgeGraphics::From(pGraphics);
  if (pVarn == nullptr || pImage == nullptr) return;
  pVarn->drawImagePart(pImage, nSrcX, nSrcY, nWidth, nHeight, fX, fY);
}

void DrawTileQuad(gcn::Graphics* pGraphics, const gcn::Image* pImage, int nSrcX, int nSrcY, int nWidth, int nHeight,
                  const float fQuad[8]) {
  VarnHgeGraphics* pVarn = VarnHgeGraphics::From(pGraphics);
  if (pVarn == nullptr || pImage == nullptr) return;
  pVarn->drawImageQuad(pImage, nSrcX, nSrcY, nWidth, nHeight, fQuad);
}
