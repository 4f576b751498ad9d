// Replays the fuzz entry's seed corpus: every seed is a valid record, so the
// dialog takes each without a single assertion report.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/gameframelink_fuzz.h"
#include "tests/support/assertcapture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> SeedFiles(const char* folder = VARN_FUZZ_CORPUS) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder)) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') files.push_back(std::string(folder) + "/" + entry->d_name);
    }
    closedir(dir);
  }
  return files;
}

TEST(FuzzCorpus, EverySeedRunsWithoutAReport) {
  LLVMFuzzerInitialize(nullptr, nullptr);
  AssertCapture asserts;
  const std::vector<std::string> files = SeedFiles();
  EXPECT_GE(files.size(), 19u) << "one seed per record kind";
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << file;
    const std::vector<std::string> reports = asserts.TakeAsserts();
    EXPECT_TRUE(reports.empty()) << file << ": " << reports.front();
  }
}

// The room link's seeds, raw bytes from a room, into the real dialog through
// the game-frame library: every one runs to its end.
TEST(FuzzCorpus, EveryRoomLinkSeedRunsThroughTheDialog) {
  LLVMFuzzerInitialize(nullptr, nullptr);
  const std::vector<std::string> files = SeedFiles(VARN_ROOM_FUZZ_CORPUS);
  EXPECT_GE(files.size(), 6u);
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(FuzzGameFrameLink(bytes.data(), bytes.size()), 0) << file;
  }
}

}  // namespace
