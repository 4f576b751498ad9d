// Wall time of a scripted room's scenario on the client's hand-driven clock:
// five minutes of the client's time (18 000 frames), the room sending a game
// message every ten seconds and checking the answer by its deadline, with the
// test game's timers running. The counter gives the client's milliseconds per
// millisecond of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "program/roomchoice.h"
#include "tests/support/testgame.h"

namespace {

constexpr int kClientMs = 300000;

std::string WriteScenario() {
  std::string text = "expect hello\nscene 0 u8:0 u8:0\n";
  for (int at = 10000; at < kClientMs; at += 10000) {
    text += "at " + std::to_string(at) + "\ngame 100 u8:1\nexpect game 1 u8:2 within 100\n";
  }
  text += "at " + std::to_string(kClientMs) + "\n";
  const std::string path = "bench_scenario.txt";
  std::ofstream(path) << text;
  return path;
}

void BM_FiveMinutesOfClientTime(benchmark::State& state) {
  WriteTestGamePictures();
  const std::string path = WriteScenario();
  double wallMs = 0;
  for (auto _ : state) {
    TestGameApp app;
    std::vector<std::string> args = {"client", "--headless", "--scenario",
                                     path,     "--frames",   std::to_string(kClientMs * 60 / 1000 + 60)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    const auto start = std::chrono::steady_clock::now();
    if (RunGameFrame(static_cast<int>(argv.size()), argv.data()) != 0) state.SkipWithError("the scenario failed");
    wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["client_ms_per_wall_ms"] = kClientMs * static_cast<double>(state.iterations()) / wallMs;
}
BENCHMARK(BM_FiveMinutesOfClientTime)->Unit(benchmark::kMillisecond);

}  // namespace
