/*
 * Checks the lifetime of Pattern::Singleton: built on first use, built once, tried again after a
 * throwing constructor, and destroyed at exit. The counters are global and never reset, so each
 * helper class belongs to one test.
 */
#include "tool/singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

int g_built = 0;

class CCounted : public Pattern::Singleton<CCounted> {
 public:
  CCounted() { ++g_built; }
};

int g_attempts = 0;

// Its first construction fails.
class CFailsOnce : public Pattern::Singleton<CFailsOnce> {
 public:
  CFailsOnce() {
    // The count rises before the throw, so the failed attempt is included in the 2 expected later.
    if (++g_attempts == 1) throw std::runtime_error("not yet");
  }
};

// Says when it goes, on standard error.
class CNoisy : public Pattern::Singleton<CNoisy> {
 public:
  ~CNoisy() override { std::fputs("[singleton gone]", stderr); }
};

struct Earlier {
  ~Earlier() { std::fputs("[earlier gone]", stderr); }
};

// EXPECT_EXIT runs the block in a child process, so std::exit does not end the test program.
// Static objects go in reverse order of construction, hence the singleton first.
TEST(Singleton, DestroyedAtExitBeforeWhatWasBuiltEarlier) {
  EXPECT_EXIT(
      {
        static Earlier earlier;  // like the application object, built first
        CNoisy::GetInstance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "\\[singleton gone\\]\\[earlier gone\\]");
}

TEST(Singleton, BuiltOnceOnFirstUse) {
  EXPECT_EQ(g_built, 0);
  CCounted* first = CCounted::GetInstance();
  CCounted* second = Pattern::Singleton<CCounted>::GetInstance();
  EXPECT_EQ(first, second);
  EXPECT_EQ(g_built, 1);
}

TEST(Singleton, AThrowingConstructorLeavesNothingBuilt) {
  EXPECT_THROW(CFailsOnce::GetInstance(), std::runtime_error);
  CFailsOnce* built = CFailsOnce::GetInstance();
  EXPECT_NE(built, nullptr);
  EXPECT_EQ(CFailsOnce::GetInstance(), built);
  EXPECT_EQ(g_attempts, 2);
}

}  // namespace
