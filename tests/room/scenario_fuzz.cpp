// Fuzz entry over the scenario reader: the input is a scenario file's text.
// Every step it yields is read in full, so a payload that claims more than
// it holds is caught; a refusal must say why (1 when it does not).
#include "scenario_fuzz.h"

#include <string>

#include "platform/scripted/scenario.h"

int FuzzScenarioReader(const uint8_t* data, size_t size) {
  Scenario scenario;
  std::string error;
  if (!ParseScenario(std::string(reinterpret_cast<const char*>(data), size), scenario, error)) {
    return error.empty() ? 1 : 0;  // a refusal always says why
  }
  volatile unsigned sum = 0;
  for (const ScenarioStep& step : scenario.steps) {
    for (BYTE b : step.bytes) sum = sum + b;
    for (BYTE b : step.frame.data) sum = sum + b;
  }
  return 0;
}

#ifdef VARN_SCENARIO_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (FuzzScenarioReader(data, size) != 0) __builtin_trap();
  return 0;
}
#endif
