/*
 * Draws pictures and text for widgets through the engine, in the coordinates of the current clip
 * area. A picture operation resolves the picture with EngineImage and the clip origin with Origin,
 * sets a source rectangle on the picture's sprite and renders that sprite. The sprite is shared
 * between draws, so the rectangle has to be set again before each render. Pushing or popping a
 * clip area runs ApplyTop while an area is left, which keeps mClipNull in step with the stack;
 * Origin reads that flag and stops drawing inside an empty area.
 */
#include "platform/gameframe/varnhgegraphics.h"

#include <hgesprite.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <guichan/hge/hgeimage.hpp>

#include "platform/gameframe/varnhgefont.h"

namespace {

HGE* Engine() { return hgeCreate(HGE_VERSION); }

// Narrows the part (sx, sy, w, h) to the picture, moving the destination (dx, dy) by what was cut
// from the top and the left; false when nothing is left.
bool ClampPart(int imageW, int imageH, int& sx, int& sy, int& w, int& h, float& dx, float& dy) {
  // The sums run in 64 bits because sx + w can pass the int range. With a picture 100 wide, sx =
  // -10 and w = 50 give x0 = 0 and x1 = 40: w becomes 40 and dx moves by 10.
  int64_t x0 = std::max<int64_t>(sx, 0);
  int64_t y0 = std::max<int64_t>(sy, 0);
  int64_t x1 = std::min<int64_t>(int64_t{sx} + w, imageW);
  int64_t y1 = std::min<int64_t>(int64_t{sy} + h, imageH);
  // A zero or negative width or height ends here too, with the caller's values still untouched.
  if (x1 <= x0 || y1 <= y0) return false;
  // The shift needs the old sx and sy, so it comes before they are overwritten.
  dx += static_cast<float>(x0 - sx);
  dy += static_cast<float>(y0 - sy);
  sx = static_cast<int>(x0);
  sy = static_cast<int>(y0);
  w = static_cast<int>(x1 - x0);
  h = static_cast<int>(y1 - y0);
  return true;
}

}  // namespace

VarnHgeGraphics::VarnHgeGraphics() = default;

VarnHgeGraphics::~VarnHgeGraphics() = default;

VarnHgeGraphics* VarnHgeGraphics::From(gcn::Graphics* graphics) {
  VarnHgeGraphics* g = dynamic_cast<VarnHgeGraphics*>(graphics);
  static bool logged = false;
  if (g == nullptr && graphics != nullptr && !logged) {
    logged = true;
    Engine()->System_Log("a drawing object of another kind cannot draw pictures or text; they are left out");
  }
  return g;
}

const gcn::HGEImage* VarnHgeGraphics::EngineImage(const gcn::Image* image) {
  const gcn::HGEImage* hgeImage = dynamic_cast<const gcn::HGEImage*>(image);
  static bool logged = false;
  if (hgeImage == nullptr && image != nullptr && !logged) {
    logged = true;
    Engine()->System_Log("a picture of another kind cannot be drawn; it is left out");
  }
  // VarnHgeImage makes a sprite even when its file did not load, so the texture has to be tested
  // as well as the sprite.
  if (hgeImage == nullptr || hgeImage->getSprite() == nullptr || hgeImage->getSprite()->GetTexture() == nullptr) {
    return nullptr;
  }
  return hgeImage;
}

bool VarnHgeGraphics::Origin(float* x, float* y) const {
  // x and y stay unset on this path; callers must test the result before using them.
  if (mClipNull) return false;
  *x = mClipStack.empty() ? 0.0f : static_cast<float>(mClipStack.top().xOffset);
  *y = mClipStack.empty() ? 0.0f : static_cast<float>(mClipStack.top().yOffset);
  return true;
}

void VarnHgeGraphics::drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width,
                                int height) {
  const gcn::HGEImage* hgeImage = EngineImage(image);
  float ox, oy;
  if (hgeImage == nullptr || !Origin(&ox, &oy)) return;
  float dx = static_cast<float>(dstX);
  float dy = static_cast<float>(dstY);
  if (!ClampPart(hgeImage->getWidth(), hgeImage->getHeight(), srcX, srcY, width, height, dx, dy)) return;
  hgeSprite* sprite = hgeImage->getSprite();
  float hotX, hotY;
  // Render puts the hot spot at the given point. Adding it first cancels that: with dstX 100 and a
  // hot spot of 8, rendering at 108 lands the left edge at 100.
  sprite->GetHotSpot(&hotX, &hotY);
  sprite->SetTextureRect(srcX, srcY, width, height);
  sprite->Render(ox + dx + hotX, oy + dy + hotY);
}

void VarnHgeGraphics::drawImage(const gcn::Image* image, int dstX, int dstY) {
  if (image == nullptr) return;
  drawImage(image, 0, 0, dstX, dstY, image->getWidth(), image->getHeight());
}

void VarnHgeGraphics::drawImagePart(const gcn::Image* image, int srcX, int srcY, int width, int height, float x,
                                    float y) {
  const gcn::HGEImage* hgeImage = EngineImage(image);
  float ox, oy;
  if (hgeImage == nullptr || !Origin(&ox, &oy)) return;
  if (!ClampPart(hgeImage->getWidth(), hgeImage->getHeight(), srcX, srcY, width, height, x, y)) return;
  hgeSprite* sprite = hgeImage->getSprite();
  sprite->SetTextureRect(srcX, srcY, width, height);
  sprite->Render(ox + x, oy + y);
}

void VarnHgeGraphics::drawImageQuad(const gcn::Image* image, int srcX, int srcY, int width, int height,
                                    const float quad[8]) {
  const gcn::HGEImage* hgeImage = EngineImage(image);
  float ox, oy;
  if (hgeImage == nullptr || quad == nullptr || !Origin(&ox, &oy)) return;
  // ClampPart's shift is thrown away because the quad's corners stay where the caller put them.
  float unusedX = 0, unusedY = 0;
  if (!ClampPart(hgeImage->getWidth(), hgeImage->getHeight(), srcX, srcY, width, height, unusedX, unusedY)) return;
  hgeSprite* sprite = hgeImage->getSprite();
  sprite->SetTextureRect(srcX, srcY, width, height);
  sprite->Render4V(ox + quad[0], oy + quad[1], ox + quad[2], oy + quad[3], ox + quad[4], oy + quad[5], ox + quad[6],
                   oy + quad[7]);
}

void VarnHgeGraphics::drawImageEx(const gcn::Image* image, float x, float y, float angle, float scaleX, float scaleY) {
  const gcn::HGEImage* hgeImage = EngineImage(image);
  float ox, oy;
  if (hgeImage == nullptr || !Origin(&ox, &oy)) return;
  hgeSprite* sprite = hgeImage->getSprite();
  // An earlier part or quad leaves its own rectangle on the sprite; without this line that part
  // would be turned instead of the whole picture.
  sprite->SetTextureRect(0, 0, hgeImage->getWidth(), hgeImage->getHeight());
  sprite->RenderEx(ox + x, oy + y, angle, scaleX, scaleY);
}

void VarnHgeGraphics::drawFontString(const VarnHgeFont& font, const std::string& text, int x, int y, int align) {
  float ox, oy;
  if (!Origin(&ox, &oy)) return;
  font.Render(x + static_cast<int>(ox), y + static_cast<int>(oy), align, text);
}

// The widget library's back end would set the engine's clipping from the
// rectangle alone; ours honours the clip flag, so both go past it to the base.
bool VarnHgeGraphics::pushClipArea(gcn::Rectangle area, bool clip) {
  // The base has to push first, since ApplyTop reads the top of the stack.
  bool inside = gcn::Graphics::pushClipArea(area, clip);  // NOLINT(bugprone-parent-virtual-call)
  ApplyTop();
  return inside;
}

void VarnHgeGraphics::popClipArea() {
  gcn::Graphics::popClipArea();  // NOLINT(bugprone-parent-virtual-call)
  // ApplyTop needs a top entry, so the last pop is handled here and clears the flag itself.
  if (mClipStack.empty()) {
    mClipNull = false;
    mHGE->Gfx_SetClipping();
    return;
  }
  ApplyTop();
}

void VarnHgeGraphics::ApplyTop() {
  const gcn::ClipRectangle& top = mClipStack.top();
  // The engine takes no empty clip rectangle: an empty area draws nothing instead.
  mClipNull = top.width <= 0 || top.height <= 0;
  // The engine's ApplyClipping takes a width or height of 0 as no clipping, so an empty area
  // passed on would open the whole screen.
  if (!mClipNull) mHGE->Gfx_SetClipping(top.x, top.y, top.width, top.height);
}
