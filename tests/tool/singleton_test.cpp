#include "tool/singleton.h"

#include <gtest/gtest.h>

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
    if (++g_attempts == 1) throw std::runtime_error("not yet");
  }
};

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
