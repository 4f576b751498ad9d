// A rectangle of a texture drawn as one quad: placed by its hot spot, turned
// and scaled about it, or mapped onto any four corners.
#pragma once

#include "platform/hge/hge.h"

class hgeSprite {
 public:
  // The part (x, y, w, h) of the texture, in pixels; the hot spot starts at its top-left corner.
  hgeSprite(HTEXTURE tex, float x, float y, float w, float h);

  // The hot spot at (x, y).
  void Render(float x, float y);
  // Turned by rot radians and scaled about the hot spot, which lands at (x, y); a vertical scale of 0
  // takes the horizontal one.
  void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
  // Onto the corners top-left, top-right, bottom-right, bottom-left; the hot spot plays no part.
  void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

  void SetTextureRect(float x, float y, float w, float h);
  void SetHotSpot(float x, float y);
  void GetHotSpot(float* x, float* y) const;
  // The colour of every corner (0xAARRGGBB); it multiplies the texture.
  void SetColor(DWORD col);

  HTEXTURE GetTexture() const { return quad_.tex; }

 private:
  HGE* hge_;
  hgeQuad quad_;
  float width_ = 0, height_ = 0;
  float hotX_ = 0, hotY_ = 0;
};
