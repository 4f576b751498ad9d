// A scenario played headless through the client program's entry, as a
// timeline test runs it: the application object must exist already (as the
// program's static one does).
#pragma once

#include <string>
#include <vector>

struct ScenarioOutcome {
  int code;            // the program's exit code
  std::string errors;  // its standard error: the room's failures, refusals
};

// Writes the scenario text to `file` and runs the program with --headless
// --scenario FILE and the further arguments.
ScenarioOutcome PlayScenario(const std::string& file, const std::string& scenario,
                             const std::vector<std::string>& arguments = {});
