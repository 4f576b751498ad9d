#include "tests/support/scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

const std::string& ScratchDir() {
  // Never destroyed, so that the removal at exit can still read it.
  static const std::string* dir = [] {
    auto* d = new std::string("test_scratch/" + std::to_string(getpid()));
    std::filesystem::create_directories(*d);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return d;
  }();
  return *dir;
}
