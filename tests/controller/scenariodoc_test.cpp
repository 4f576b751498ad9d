// The examples of docs/scenario.md, read from the document itself: each
// whole scenario in it (a block that begins with the client's hello) plays
// to a pass against the client program, so that the document cannot drift
// from what the client does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/childprogram.h"
#include "tests/support/scratch.h"

namespace {

struct DocExample {
  int line;  // of the document, where the block's text starts
  std::string text;
};

// The blocks between ``` fences whose first line that is no comment is
// "expect hello".
std::vector<DocExample> WholeScenarios(const std::string& path) {
  std::ifstream in(path);
  std::vector<DocExample> examples;
  DocExample block;
  bool inside = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.rfind("```", 0) == 0) {
      if (inside) {
        std::istringstream lines(block.text);
        std::string first;
        while (std::getline(lines, first) && (first.empty() || first[0] == '#')) {
        }
        if (first.rfind("expect hello", 0) == 0) examples.push_back(block);
      }
      inside = !inside;
      block = DocExample{number + 1, ""};
    } else if (inside) {
      block.text += line + "\n";
    }
  }
  return examples;
}

TEST(ScenarioDoc, EveryWholeExamplePlaysToAPass) {
  const std::string doc = std::string(VARN_CONTROLLER_DOCS_DIR) + "/scenario.md";
  const std::vector<DocExample> examples = WholeScenarios(doc);
  ASSERT_FALSE(examples.empty()) << "no whole scenario in " << doc;
  for (const DocExample& example : examples) {
    SCOPED_TRACE(doc + ":" + std::to_string(example.line));
    const std::string file = ScratchDir() + "/doc-example-" + std::to_string(example.line) + ".scenario";
    std::ofstream(file) << example.text;
    ChildProgram client({VARN_CLIENT_PROGRAM, "--headless", "--frames", "3000", "--scenario", file});
    ASSERT_TRUE(client.Wait());
    EXPECT_EQ(client.Status(), "exit 0") << client.Err();
    EXPECT_EQ(client.Err().find("Assertion"), std::string::npos) << client.Err();
  }
}

}  // namespace
