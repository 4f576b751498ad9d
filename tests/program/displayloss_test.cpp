// The client in a window on a virtual display that goes away under it: the
// window destroyed by another program, the client's connection killed, the
// display server ended. Each ends the run by the window's close path (the
// room hears the client close the link), or, for a connection lost in the
// middle of a call to the display, at once; always with the reason and
// status 1, and never a crash nor a hang. The display server and the tool that acts on its windows
// are Debian's (scripts/setup.sh installs them).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/childprogram.h"
#include "tests/support/scratch.h"

namespace {

const char kXvfb[] = "/usr/bin/Xvfb";
const char kXdotool[] = "/usr/bin/xdotool";

// A display server of the test's own, on the first free display number.
class VirtualDisplay {
 public:
  VirtualDisplay() : m_server({kXvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1400x900x24"}) {
    // The server writes its number once it takes connections.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (m_name.empty() && !m_server.Ended() && std::chrono::steady_clock::now() < until) {
      const std::string out = m_server.Out();
      if (!out.empty() && out.back() == '\n') m_name = ":" + out.substr(0, out.size() - 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~VirtualDisplay() { End(); }
  const std::string& Name() const { return m_name; }
  void End() {
    if (!m_server.Ended()) ::kill(m_server.Pid(), SIGTERM);
    m_server.Wait();
  }

 private:
  ChildProgram m_server;
  std::string m_name;
};

// The tool on the display, to its end; its standard output.
std::string Xdotool(const std::string& display, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), kXdotool);
  ChildProgram tool(arguments, {{"DISPLAY=" + display}, ""});
  EXPECT_TRUE(tool.Wait(30000)) << arguments[1];
  return tool.Out();
}

struct Loss {
  const char* name;
  const char* reason;
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class DisplayLossTest : public ::testing::TestWithParam<Loss> {};

TEST_P(DisplayLossTest, EndsTheRunByTheClosePathWithTheReason) {
  for (const char* program : {kXvfb, kXdotool}) {
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is missing (scripts/setup.sh installs it)";
  }
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "the virtual display did not start";
  const std::string scenario = ScratchDir() + "/" + GetParam().name + ".scenario";
  // The room waits for the client to close the link, as a window's close
  // makes it do.
  std::ofstream(scenario) << "expect hello\nme chair=0\nscene 0 zero:16\nexpect ready\nexpect closed within 60000\n";
  ChildProgram client({VARN_CLIENT_PROGRAM, "--scenario", scenario},
                      {{"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}, ""});
  const std::string window = Xdotool(display.Name(), {"search", "--sync", "--name", "mahjong"});
  ASSERT_FALSE(window.empty()) << client.Err();
  const std::string id = window.substr(0, window.find('\n'));
  const std::string loss = GetParam().name;
  if (loss == "server") {
    display.End();
  } else {
    Xdotool(display.Name(), {loss, id});
  }
  ASSERT_TRUE(client.Wait(60000)) << "the client runs on without its display";
  EXPECT_EQ(client.Status(), "exit 1") << client.Err();
  EXPECT_NE(client.Err().find(std::string("the display is lost: ") + GetParam().reason), std::string::npos)
      << client.Err();
  EXPECT_EQ(client.Err().find("scenario line"), std::string::npos) << "the room did not see the link closed:\n"
                                                                   << client.Err();
}

INSTANTIATE_TEST_SUITE_P(Losses, DisplayLossTest,
                         ::testing::Values(Loss{"windowclose", "the window is gone, destroyed from outside"},
                                           Loss{"windowkill", "the connection to the display was lost"},
                                           Loss{"server", "the connection to the display was lost"}),
                         [](const ::testing::TestParamInfo<Loss>& info) { return std::string(info.param.name); });

// The player closes the window (the desktop's close is SDL's quit, which
// the termination signal also raises): the run ends with status 0, and the
// sanitizer build's leak check at exit, with the system libraries' rules the
// run script gives it, finds nothing.
TEST(WindowClose, APlayerClosingTheWindowEndsTheRunWithStatus0) {
  for (const char* program : {kXvfb, kXdotool}) {
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is missing (scripts/setup.sh installs it)";
  }
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "the virtual display did not start";
  ChildProgram client({VARN_CLIENT_PROGRAM}, {{"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                                               std::string("LSAN_OPTIONS=suppressions=") + VARN_LSAN_SUPPRESSIONS},
                                              ""});
  ASSERT_FALSE(Xdotool(display.Name(), {"search", "--sync", "--name", "mahjong"}).empty()) << client.Err();
  ::kill(client.Pid(), SIGTERM);
  ASSERT_TRUE(client.Wait(60000)) << "the window stays after its close";
  EXPECT_EQ(client.Status(), "exit 0") << client.Err();
  EXPECT_EQ(client.Err().find("LeakSanitizer"), std::string::npos) << client.Err();
}

}  // namespace
