// The two drawing operations that every tile widget uses, on the drawing
// object that the widgets are given.
#pragma once

namespace gcn {
class Graphics;
class Image;
}  // namespace gcn

// The part (nSrcX, nSrcY, nWidth, nHeight) of a picture with the picture's hot
// spot at (fX, fY). A null picture draws nothing.
void DrawTilePart(gcn::Graphics* pGraphics, const gcn::Image* pImage, int nSrcX, int nSrcY, int nWidth, int nHeight,
                  float fX, float fY);

// The same part stretched onto four corners: top-left, top-right,
// bottom-right, bottom-left, each x then y. A null picture draws nothing.
void DrawTileQuad(gcn::Graphics* pGraphics, const gcn::Image* pImage, int nSrcX, int nSrcY, int nWidth, int nHeight,
                  const float fQuad[8]);
