#include "tests/support/golden.h"

#include <cstdlib>

std::string CompareWithGolden(const Pixels& frame, const std::string& goldenPath, const std::string& docsCopy,
                              bool* pRewritten) {
  *pRewritten = false;
  auto colour = [&frame](int x, int y) { return frame.At(x, y); };
  if (std::getenv("VARN_UPDATE_GOLDEN") != nullptr) {
    WritePicture(goldenPath, frame.width, frame.height, colour);
    if (!docsCopy.empty()) WritePicture(docsCopy, frame.width, frame.height, colour);
    *pRewritten = true;
    return "";
  }
  const Pixels golden = ReadPicture(goldenPath);
  if (golden.width == 0) return "cannot read the golden picture";
  if (golden.width != frame.width || golden.height != frame.height) return "the sizes differ";
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.At(x, y) == golden.At(x, y)) continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
         std::to_string(firstY) + ")";
}
