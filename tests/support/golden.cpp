/*
 * Compares a frame, or a crop of it, pixel by pixel with a stored picture and reports the outcome
 * as text, empty for a match. The crop is checked first, then the call either rewrites the stored
 * picture or reads and compares it. Both paths, and the picture saved on a difference, take their
 * pixels through the same crop offset.
 */
#include "tests/support/golden.h"

#include <cstdlib>

#include "tests/support/scratch.h"

namespace {

// Channels are compared one by one, alpha included: red 0x10 against 0x14 still matches, against
// 0x15 it differs.
bool Differs(DWORD a, DWORD b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > kGoldenChannelTolerance) return true;
  }
  return false;
}

}  // namespace

std::string CompareWithGolden(const Pixels& frame, const GoldenCrop& crop, const std::string& goldenPath,
                              const std::string& docsCopy, bool* pRewritten) {
  *pRewritten = false;
  const GoldenCrop part = crop.width > 0 ? crop : GoldenCrop{0, 0, frame.width, frame.height};
  // Checked before the rewrite below, so that a crop outside the frame cannot replace the golden
  // picture. An empty frame has height 0 and is refused here too.
  if (part.x < 0 || part.y < 0 || part.height <= 0 || part.x + part.width > frame.width ||
      part.y + part.height > frame.height) {
    return "the frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
           " does not hold the part compared";
  }
  auto colour = [&](int x, int y) { return frame.At(part.x + x, part.y + y); };
  if (std::getenv("VARN_UPDATE_GOLDEN") != nullptr) {
    WritePicture(goldenPath, part.width, part.height, colour);
    if (!docsCopy.empty()) WritePicture(docsCopy, part.width, part.height, colour);
    *pRewritten = true;
    return "";
  }
  const Pixels golden = ReadPicture(goldenPath);
  if (golden.width == 0) return "cannot read the golden picture";
  if (golden.width != part.width || golden.height != part.height) {
    return "the sizes differ: " + std::to_string(part.width) + " x " + std::to_string(part.height) + " against " +
           std::to_string(golden.width) + " x " + std::to_string(golden.height);
  }
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      if (!Differs(colour(x, y), golden.At(x, y))) continue;
      // The scan goes row by row, so the pixel kept is the leftmost of the topmost differing row.
      if (differing++ == 0) firstX = x, firstY = y;
    }
  }
  if (differing == 0) return "";
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
  const std::string name = goldenPath.substr(goldenPath.rfind('/') + 1);
  const std::string shot = WritePicture(ScratchDir() + "/differs_" + name, part.width, part.height, colour);
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
         std::to_string(firstY) + "); the frame is in " + shot;
}
