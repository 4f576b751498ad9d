/*
 * Checks the helpers of CMyTool: creating folder paths, formatting a time, splitting and joining
 * number lists, and picking an index by weight. The folder tests work on a real temporary folder
 * that the fixture makes and removes. The split tests also count assertion reports, which tell a
 * failed number conversion from a plain refusal. The weight tests seed rand themselves, so their
 * results depend on no other test.
 */
#include "tool/mytool.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/assertcapture.h"

namespace {

class TempFolder : public ::testing::Test {
 protected:
  // The current folder is saved because a test may change into the temporary one.
  void SetUp() override {
    char pattern[] = "/tmp/varn-tool-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
  }
  // Leaves the temporary folder before deleting it. If that fails, the assertion returns and
  // nothing is removed.
  void TearDown() override {
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
  }

  // A path that does not exist, or that stat cannot read, counts as no folder.
  bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  std::string root;
  char previous[4096];
  CMyTool tool;
};

using CreateDirTest = TempFolder;

// Only what stands before the last separator is created: log is there already, Kind5 and day are
// added, file.log is not. A path ending in the separator therefore names folders only.
TEST_F(CreateDirTest, MakesTheMissingFoldersOfAPartlyExistingPath) {
  ASSERT_EQ(mkdir((root + "/log").c_str(), 0777), 0);
  EXPECT_TRUE(tool.CreateDir((root + "/log/Kind5/day/file.log").c_str(), '/'));
  EXPECT_TRUE(IsFolder(root + "/log/Kind5/day"));
  EXPECT_FALSE(IsFolder(root + "/log/Kind5/day/file.log"));  // the last part is a file name

  // All there: true, nothing new.
  EXPECT_TRUE(tool.CreateDir((root + "/log/Kind5/day/").c_str(), '/'));
}

TEST_F(CreateDirTest, WindowsSeparatorsAndAPathWithoutSeparator) {
  EXPECT_TRUE(tool.CreateDir((root + "\\log\\Kind7\\").c_str(), '\\'));
  EXPECT_TRUE(IsFolder(root + "/log/Kind7"));

  // The next path is relative, so the folder would otherwise appear wherever the tests were
  // started.
  ASSERT_EQ(chdir(root.c_str()), 0);
  EXPECT_TRUE(tool.CreateDir("whole", '/'));  // no separator: the whole path is the folder
  EXPECT_TRUE(IsFolder(root + "/whole"));
}

TEST_F(CreateDirTest, FailsOnEmptyPathsAndFoldersThatCannotBeMade) {
  EXPECT_FALSE(tool.CreateDir("", '/'));
  EXPECT_FALSE(tool.CreateDir(nullptr, '/'));
  // A file where a folder should be.
  FILE* f = fopen((root + "/log").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_FALSE(tool.CreateDir((root + "/log/Kind5/").c_str(), '/'));
}

// Month, day, hour, minute and second below ten are filled up with a zero, which keeps the length
// at 14.
TEST(CMyTool, TimeStringIsFourteenDigits) {
  CMyTool tool;
  EXPECT_STREQ(tool.GetTimeString(CTime(2026, 1, 9, 7, 5, 3)), "20260109070503");
}

class SplitTest : public ::testing::Test, protected AssertCapture {
 protected:
  CMyTool tool;
};

// The result is the number of values stored. A list may fill the array exactly, as three pieces
// with max 3 do, and 2147483647 is the largest value an int takes.
TEST_F(SplitTest, SplitsWellFormedText) {
  struct Case {
    const char* text;
    int max;
    char separator;
    int base;
    int result;
    std::vector<int> values;
  };
  const Case cases[] = {
      // clang-format off
      {"1,2,3", 8, ',', 10, 3, {1, 2, 3}},
      {"1,2,3", 3, ',', 10, 3, {1, 2, 3}},
      {"4,5,", 8, ',', 10, 2, {4, 5}},      // a trailing separator ends the list
      {" 7, -8", 8, ',', 10, 2, {7, -8}},   // leading white space is skipped
      {"12abc;9", 8, ';', 10, 2, {12, 9}},  // the leading number of a piece
      {"ff 0a", 8, ' ', 16, 2, {255, 10}},
      {"2147483647", 1, ',', 10, 1, {2147483647}},
      // clang-format on
  };
  for (const Case& c : cases) {
    int out[8] = {};
    ASSERT_EQ(tool.SplitToInt(c.text, out, c.max, c.separator, c.base), c.result) << c.text;
    EXPECT_EQ(std::vector<int>(out, out + c.result), c.values) << c.text;
  }
}

// Each refusal gives -1, but only a piece that fails to convert is also reported. Empty text, too
// little room and a max of 0 or below are refused silently.
TEST_F(SplitTest, RefusesMalformedTextWithoutWritingPastTheArray) {
  struct Case {
    const char* text;
    int max;
    bool reported;  // the conversion itself failed
  };
  const Case cases[] = {
      {"", 4, false},
      {"1,2,3", 2, false},  // more pieces than room
      {"1", 0, false},
      {"1", -1, false},
      {"1,,2", 4, true},  // an empty field
      {",", 4, true},
      {"1,x,2", 4, true},       // not a number
      {"2147483648", 4, true},  // out of range
      {"1,-99999999999", 4, true},
  };
  for (const Case& c : cases) {
    // No case allows more than four values, so the fifth slot is a guard: 77 must survive. What a
    // refused call leaves in the first four is not checked.
    int out[5] = {0, 0, 0, 0, 77};
    EXPECT_EQ(tool.SplitToInt(c.text, out, c.max, ',', 10), -1) << c.text;
    EXPECT_EQ(out[4], 77) << c.text;
    EXPECT_EQ(CountAssertsFrom("mytool.cpp"), c.reported ? 1 : 0) << c.text;
  }
  EXPECT_EQ(tool.SplitToInt(nullptr, nullptr, 4, ',', 10), -1);
}

// Values beyond a byte are cut, not refused: hex 1ff is 511 and keeps ff, and -1 becomes ff as
// well.
TEST_F(SplitTest, BytesKeepTheLowByte) {
  BYTE out[4] = {};
  ASSERT_EQ(tool.SplitToByte("0a,ff,1ff,-1", out, 4, ',', 16), 4);
  EXPECT_EQ(out[0], 0x0a);
  EXPECT_EQ(out[1], 0xff);
  EXPECT_EQ(out[2], 0xff);
  EXPECT_EQ(out[3], 0xff);
  EXPECT_EQ(tool.SplitToByte("1,2", out, 1, ',', 10), -1);
}

// The old content of the text is replaced, not added to, and a count of 0 leaves it empty. Base 16
// writes bytes as two lower-case digits, so 10 becomes 0a.
TEST(CMyTool, JoinsNumbers) {
  CMyTool tool;
  CString text("old");
  const BYTE bytes[] = {10, 255};
  tool.ByteToString(text, bytes, 2, ' ', 16);
  EXPECT_STREQ(text, "0a ff");
  tool.ByteToString(text, bytes, 2, ',', 10);
  EXPECT_STREQ(text, "10,255");
  const int ints[] = {-3, 0, 42};
  tool.IntToString(text, ints, 3, ';', 10);
  EXPECT_STREQ(text, "-3;0;42");
  tool.IntToString(text, ints, 0, ';', 10);
  EXPECT_STREQ(text, "");
}

// A sum of zero has no slot to pick and gives -1, as do a count of 0 and a null array. With
// weights 0, 0, 5 the draw lies in 0 .. 4, so the two zero weights can never win.
TEST(CMyTool, WeightedPickEdges) {
  CMyTool tool;
  const int zeros[] = {0, 0, 0};
  const int lastOnly[] = {0, 0, 5};
  const int one[] = {7};
  srand(12345);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(tool.RandByWeight(zeros, 3), -1);
    EXPECT_EQ(tool.RandByWeight(lastOnly, 3), 2);
    EXPECT_EQ(tool.RandByWeight(one, 1), 0);
  }
  EXPECT_EQ(tool.RandByWeight(one, 0), -1);
  EXPECT_EQ(tool.RandByWeight(nullptr, 3), -1);
}

TEST(CMyTool, WeightedPickWithANegativeSumWalksTheWeights) {
  // r = rand() % sum lies in 0 .. |sum| - 1; each weight is taken off in turn.
  struct Case {
    std::vector<int> weights;
    int result;
  };
  // For {-3, 1} the sum is -2 and r is 0 or 1. It is not below -3; taking -3 off makes it 3 or 4,
  // not below 1 either, so the walk runs out and gives -1.
  const Case cases[] = {
      {{5, -10}, 0},  // r < 5 always
      {{-3, 1}, -1},  // r + 3 is never below 1
      {{-1, -1}, -1},
  };
  CMyTool tool;
  srand(7);
  for (const Case& c : cases) {
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(tool.RandByWeight(c.weights.data(), static_cast<int>(c.weights.size())), c.result) << c.weights[0];
    }
  }
}

// The same seed is played twice, first to compute the picks by hand and then through the tool.
// This ties RandByWeight to exactly one rand() per call, taken modulo the sum of 10. A draw of 3
// becomes 2 after the first weight and falls to index 2; a draw of 4 goes on to index 3.
TEST(CMyTool, WeightedPickFollowsTheSeededGenerator) {
  CMyTool tool;
  const int weights[] = {1, 0, 3, 6};  // slots: 0 | 1..3 | 4..9
  srand(2026);
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) {
    const int r = rand() % 10;
    expected.push_back(r < 1 ? 0 : r < 4 ? 2 : 3);
  }
  srand(2026);
  std::vector<int> picked;
  for (int i = 0; i < 50; ++i) picked.push_back(tool.RandByWeight(weights, 4));
  EXPECT_EQ(picked, expected);
}

}  // namespace
