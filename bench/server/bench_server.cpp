// The local table alone: hands per second with two computer players at the
// level of the game records, and heap allocations per hand.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "server/selfplay.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions. They pair malloc
// with free, which the compiler cannot see through the replaced operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_HandsWithTwoComputerPlayers(benchmark::State& state) {
  const long hands = state.range(0);
  long played = 0;
  long allocations = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    const long before = g_allocations;
    const SelfPlayResult result = SelfPlay(seed++).Run(hands);
    allocations += g_allocations - before;
    played += result.nHands;
    benchmark::DoNotOptimize(result);
  }
  state.counters["hands/s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
  state.counters["allocs/hand"] = played > 0 ? static_cast<double>(allocations) / static_cast<double>(played) : 0;
}
BENCHMARK(BM_HandsWithTwoComputerPlayers)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
