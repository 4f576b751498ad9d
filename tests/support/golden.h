// Golden pictures: a frame compared pixel for pixel with the picture kept
// beside the test's sources. With VARN_UPDATE_GOLDEN set in the environment
// the golden picture (and a copy for the documents, when given) is rewritten
// instead and the test is skipped.
#pragma once

#include <string>

#include "tests/support/screen.h"

// Call through EXPECT_GOLDEN so that a rewrite skips the test.
// Empty when the frame equals the golden picture, else what differs.
std::string CompareWithGolden(const Pixels& frame, const std::string& goldenPath, const std::string& docsCopy,
                              bool* pRewritten);

#define EXPECT_GOLDEN(frame, goldenPath, docsCopy)                                  \
  do {                                                                              \
    bool rewritten_ = false;                                                        \
    const std::string diff_ = CompareWithGolden(frame, goldenPath, docsCopy, &rewritten_); \
    if (rewritten_) GTEST_SKIP() << "golden picture rewritten: " << (goldenPath);   \
    EXPECT_EQ(diff_, "") << "golden picture " << (goldenPath)                       \
                         << " (VARN_UPDATE_GOLDEN=1 rewrites it after a change of the generated art)"; \
  } while (0)
