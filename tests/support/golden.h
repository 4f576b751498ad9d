// Golden pictures: a frame, or a part of it, compared with the picture kept
// beside the test's sources. A pixel differs when one of its channels is more
// than kGoldenChannelTolerance off, and no pixel may differ: a changed digit,
// a tile a few pixels aside or a missing mark fails the test, while the last
// bit of a blend does not. On a difference the frame is written to the test
// program's scratch folder. With VARN_UPDATE_GOLDEN set in the environment the
// golden picture (and a copy for the documents, when given) is rewritten
// instead and the test is skipped.
#pragma once

#include <string>

#include "tests/support/screen.h"

constexpr int kGoldenChannelTolerance = 4;

// The part of a frame compared: left, top, width, height; the whole frame
// while the width is 0.
struct GoldenCrop {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Call through EXPECT_GOLDEN or EXPECT_GOLDEN_CROP so that a rewrite skips the
// test. Empty when the frame (its crop) matches the golden picture, else what
// differs and where the frame was written.
std::string CompareWithGolden(const Pixels& frame, const GoldenCrop& crop, const std::string& goldenPath,
                              const std::string& docsCopy, bool* pRewritten);

#define EXPECT_GOLDEN_CROP(frame, crop, goldenPath, docsCopy)                                          \
  do {                                                                                                 \
    bool rewritten_ = false;                                                                           \
    const std::string diff_ = CompareWithGolden(frame, crop, goldenPath, docsCopy, &rewritten_);       \
    if (rewritten_) GTEST_SKIP() << "golden picture rewritten: " << (goldenPath);                      \
    EXPECT_EQ(diff_, "") << "golden picture " << (goldenPath)                                          \
                         << " (VARN_UPDATE_GOLDEN=1 rewrites it after a change of the generated art)"; \
  } while (0)

#define EXPECT_GOLDEN(frame, goldenPath, docsCopy) EXPECT_GOLDEN_CROP(frame, GoldenCrop{}, goldenPath, docsCopy)
