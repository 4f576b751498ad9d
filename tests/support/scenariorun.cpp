/*
 * Runs the client's entry function inside the test process, with a command line built for it and
 * standard error captured around the call.
 */
#include "tests/support/scenariorun.h"

#include <gtest/gtest.h>

#include <fstream>

#include "program/roomchoice.h"

ScenarioOutcome PlayScenario(const std::string& file, const std::string& scenario,
                             const std::vector<std::string>& arguments) {
  std::ofstream(file) << scenario;
  std::vector<std::string> args = {"client", "--headless", "--scenario", file};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not grow or change any more.
  for (std::string& a : args) argv.push_back(&a[0]);
  ::testing::internal::CaptureStderr();
  ScenarioOutcome outcome;
  outcome.code = RunGameFrame(static_cast<int>(argv.size()), argv.data());
  outcome.errors = ::testing::internal::GetCapturedStderr();
  return outcome;
}
