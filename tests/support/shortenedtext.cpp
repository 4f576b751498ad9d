/*
 * Takes the ellipsis off the shown text, then checks the rest as a prefix and for whole
 * characters.
 */
#include "tests/support/shortenedtext.h"

#include <gtest/gtest.h>

void ExpectShortened(const std::string& shown, const std::string& full) {
  const std::string ellipsis = "…";
  ASSERT_GT(shown.size(), ellipsis.size()) << shown;
  EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
  const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
  EXPECT_EQ(full.compare(0, kept.size(), kept), 0) << shown;
  for (size_t i = 0; i < kept.size();) {
    // In GBK a byte from 0x81 up leads a two-byte character, so its second byte must be there.
    const bool bTwo = static_cast<unsigned char>(kept[i]) >= 0x81;
    ASSERT_LE(i + (bTwo ? 2 : 1), kept.size()) << "half a character at the end of " << shown;
    i += bTwo ? 2 : 1;
  }
}
