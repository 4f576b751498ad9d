// A picture loaded from a file, with a hot spot, for the drawing object.
#pragma once

#include <guichan/hge/hgeimage.hpp>
#include <string>

class VarnHgeImage : public gcn::HGEImage {
 public:
  // path: relative to the working folder; doubled slashes are fine. The flag has no effect (the
  // game always passes false). A file that is missing or unreadable is logged once, with its path,
  // and gives an empty picture: 0 x 0 pixels, drawing nothing.
  VarnHgeImage(const char* path, bool flag);
  ~VarnHgeImage() override;

  // The point of the picture that the drawing operations with a float position place at that
  // position (the image part, the turned picture); (0, 0), the top-left corner, to begin with.
  void SetHotSpot(float x, float y);
  void GetHotSpot(float* x, float* y) const;

  bool IsLoaded() const { return mTexture != nullptr; }
  const std::string& GetPath() const { return mPath; }

 private:
  std::string mPath;
};
