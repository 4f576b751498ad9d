#include "platform/gameframe/varnhgeimage.h"

#include <hgesprite.h>

namespace {

HTEXTURE LoadTexture(const char* path) { return hgeCreate(HGE_VERSION)->Texture_Load(path); }

}  // namespace

VarnHgeImage::VarnHgeImage(const char* path, bool /*flag*/)
    : gcn::HGEImage(LoadTexture(path), true), mPath(path != nullptr ? path : "") {
  // The base leaves its sprite to convertToDisplayFormat, whose colour key this picture does not want.
  mHGESprite = new hgeSprite(mTexture, 0, 0, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
}

// The base frees the sprite and the texture.
VarnHgeImage::~VarnHgeImage() = default;

void VarnHgeImage::SetHotSpot(float x, float y) {
  if (mHGESprite != nullptr) mHGESprite->SetHotSpot(x, y);
}

void VarnHgeImage::GetHotSpot(float* x, float* y) const {
  if (mHGESprite != nullptr) {
    mHGESprite->GetHotSpot(x, y);
    return;
  }
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}
