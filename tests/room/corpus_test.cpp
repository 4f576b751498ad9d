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

TEST(RoomLinkFuzzCorpusTest, EverySeedRunsCleanly) {
  DIR* dir = opendir(VARN_ROOM_FUZZ_CORPUS);
  ASSERT_NE(dir, nullptr) << VARN_ROOM_FUZZ_CORPUS;
  int seeds = 0;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::ifstream file(std::string(VARN_ROOM_FUZZ_CORPUS) + "/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << name;
    ++seeds;
  }
  closedir(dir);
  EXPECT_GE(seeds, 6);
}

// The scenario reader's seeds: every one read without a fault.
TEST(ScenarioFuzzCorpusTest, EverySeedRunsCleanly) {
  DIR* dir = opendir(VARN_SCENARIO_FUZZ_CORPUS);
  ASSERT_NE(dir, nullptr) << VARN_SCENARIO_FUZZ_CORPUS;
  int seeds = 0;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::ifstream file(std::string(VARN_SCENARIO_FUZZ_CORPUS) + "/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(FuzzScenarioReader(bytes.data(), bytes.size()), 0) << name;
    ++seeds;
  }
  closedir(dir);
  EXPECT_GE(seeds, 4);
}

}  // namespace
