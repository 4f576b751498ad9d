// Every build replays the fuzz entries' seed corpora once.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Runs every seed of the folder through the entry, which must return 0;
// returns how many seeds there were (-1 without the folder).
int ReplaySeeds(const char* folder, int (*entry)(const uint8_t*, size_t)) {
  DIR* dir = opendir(folder);
  if (dir == nullptr) return -1;
  int seeds = 0;
  while (dirent* found = readdir(dir)) {
    const std::string name = found->d_name;
    if (name == "." || name == "..") continue;
    std::ifstream file(std::string(folder) + "/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(entry(bytes.data(), bytes.size()), 0) << name;
    ++seeds;
  }
  closedir(dir);
  return seeds;
}

TEST(RoomLinkFuzzCorpusTest, EverySeedRunsCleanly) {
  EXPECT_GE(ReplaySeeds(VARN_ROOM_FUZZ_CORPUS, LLVMFuzzerTestOneInput), 6) << VARN_ROOM_FUZZ_CORPUS;
}

// The scenario reader's seeds: every one read without a fault.
TEST(ScenarioFuzzCorpusTest, EverySeedRunsCleanly) {
  EXPECT_GE(ReplaySeeds(VARN_SCENARIO_FUZZ_CORPUS, FuzzScenarioReader), 4) << VARN_SCENARIO_FUZZ_CORPUS;
}

}  // namespace
