/*
 * Keeps one quad whose texture coordinates and colour persist between draws, while its corner
 * positions are rewritten by each draw. Render and RenderEx work out four corners from the hot
 * spot and size, then pass them to Render4V, which submits the quad.
 */
#include "platform/hge/hgesprite.h"

#include <cmath>

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h) : hge_(hgeCreate(HGE_VERSION)) {
  quad_.tex = tex;
  quad_.blend = BLEND_DEFAULT;
  for (hgeVertex& v : quad_.v) {
    v = hgeVertex{};
    v.z = 0.5f;
    v.col = 0xFFFFFFFF;
  }
  // Needs hge_ and quad_.tex already set, because it asks the engine for the texture's size.
  SetTextureRect(x, y, w, h);
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h) {
  width_ = w;
  height_ = h;
  float tw = static_cast<float>(hge_->Texture_GetWidth(quad_.tex));
  float th = static_cast<float>(hge_->Texture_GetHeight(quad_.tex));
  // Pixels become fractions of the texture: x = 64 and w = 32 on a width of 256 give 0.25 and
  // 0.375. A size of 0 gives 0 instead of a division by zero.
  float u0 = tw > 0 ? x / tw : 0.0f;
  float u1 = tw > 0 ? (x + w) / tw : 0.0f;
  float v0 = th > 0 ? y / th : 0.0f;
  float v1 = th > 0 ? (y + h) / th : 0.0f;
  quad_.v[0].tx = u0, quad_.v[0].ty = v0;
  quad_.v[1].tx = u1, quad_.v[1].ty = v0;
  quad_.v[2].tx = u1, quad_.v[2].ty = v1;
  quad_.v[3].tx = u0, quad_.v[3].ty = v1;
}

void hgeSprite::SetHotSpot(float x, float y) {
  hotX_ = x;
  hotY_ = y;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
  if (x != nullptr) *x = hotX_;
  if (y != nullptr) *y = hotY_;
}

void hgeSprite::SetColor(DWORD col) {
  for (hgeVertex& v : quad_.v) v.col = col;
}

void hgeSprite::Render(float x, float y) {
  float x0 = x - hotX_;
  float y0 = y - hotY_;
  Render4V(x0, y0, x0 + width_, y0, x0 + width_, y0 + height_, x0, y0 + height_);
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
  if (vscale == 0.0f) vscale = hscale;
  // Corners relative to the hot spot, scaled, then turned.
  float left = -hotX_ * hscale;
  float top = -hotY_ * vscale;
  float right = (width_ - hotX_) * hscale;
  float bottom = (height_ - hotY_) * vscale;
  float c = std::cos(rot);
  float s = std::sin(rot);
  // Turns a corner about the hot spot and moves it to (x, y). With rot at a quarter turn, the
  // offset (10, 0) lands at (x, y + 10).
  auto at = [&](float px, float py, float* ox, float* oy) {
    *ox = x + px * c - py * s;
    *oy = y + px * s + py * c;
  };
  float p[8];
  at(left, top, &p[0], &p[1]);
  at(right, top, &p[2], &p[3]);
  at(right, bottom, &p[4], &p[5]);
  at(left, bottom, &p[6], &p[7]);
  Render4V(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  // Same corner order as the texture coordinates in SetTextureRect; changing one alone would twist
  // the picture.
  quad_.v[0].x = x0, quad_.v[0].y = y0;
  quad_.v[1].x = x1, quad_.v[1].y = y1;
  quad_.v[2].x = x2, quad_.v[2].y = y2;
  quad_.v[3].x = x3, quad_.v[3].y = y3;
  hge_->Gfx_RenderQuad(&quad_);
}
