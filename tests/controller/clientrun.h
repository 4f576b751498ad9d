// The client program, headless, on a scenario file of a scripted room: its
// exit code, its trace read back line by line, and its snapshots against the
// controller's golden pictures.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"

// One line of the client's trace: its time and the rest.
struct TraceLine {
  long ms;
  std::string what;
};

class ClientHand : public ::testing::Test {
 protected:
  // Runs the client on the scenario, with further options when given; true
  // when it ended with every expectation met. The trace is read into m_trace.
  bool Run(const std::string& name, const std::string& scenario, const std::string& options = "") {
    const std::string dir = ScratchDir();
    const std::string file = dir + "/" + name + ".scenario";
    std::ofstream(file) << scenario;
    const std::string trace = dir + "/" + name + ".trace";
    const std::string log = dir + "/" + name + ".log";
    const std::string command = std::string(VARN_CLIENT_PROGRAM) + " --headless --frames 4000 --scenario " + file +
                                " --trace " + trace + " " + options + " > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(trace);
    m_trace.clear();
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      TraceLine t;
      words >> t.ms;
      std::getline(words >> std::ws, t.what);
      m_trace.push_back(t);
    }
    std::ifstream logIn(log);
    m_log.assign(std::istreambuf_iterator<char>(logIn), std::istreambuf_iterator<char>());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // Times of the trace lines that begin with the text.
  std::vector<long> TimesOf(const std::string& prefix) const {
    std::vector<long> times;
    for (const TraceLine& t : m_trace) {
      if (t.what.rfind(prefix, 0) == 0) times.push_back(t.ms);
    }
    return times;
  }
  // Times of the trace lines that begin with the text, from `fromMs` on.
  std::vector<long> TimesFrom(const std::string& prefix, long fromMs) const {
    std::vector<long> times;
    for (long t : TimesOf(prefix)) {
      if (t >= fromMs) times.push_back(t);
    }
    return times;
  }
  // Nothing of a hand's deal from `fromMs` on: no dice, no deal step, no start
  // sound, no offer sliding in, nothing sent to the room.
  void ExpectNoDealFrom(long fromMs) const {
    EXPECT_EQ(TimesFrom("timer window 205", fromMs), std::vector<long>{}) << "the dice";
    EXPECT_EQ(TimesFrom("sound vask/Sounds/ShaiZi.mp3", fromMs), std::vector<long>{});
    EXPECT_EQ(TimesFrom("timer widget 102", fromMs), std::vector<long>{}) << "the dice faces' pause";
    EXPECT_EQ(TimesFrom("timer widget 111", fromMs), std::vector<long>{}) << "a deal step";
    EXPECT_EQ(TimesFrom("sound vask/Sounds/GAME_START.mp3", fromMs), std::vector<long>{});
    EXPECT_EQ(TimesFrom("timer window 204", fromMs), std::vector<long>{}) << "the offer sliding in";
    EXPECT_EQ(TimesFrom("out ", fromMs), std::vector<long>{}) << "anything sent";
  }
  // The sounds of the trace from `fromMs` on, in order.
  std::vector<std::string> SoundsFrom(long fromMs) const {
    std::vector<std::string> sounds;
    for (const TraceLine& t : m_trace) {
      if (t.ms >= fromMs && t.what.rfind("sound ", 0) == 0) sounds.push_back(t.what.substr(6));
    }
    return sounds;
  }

  void ExpectGolden(const std::string& name) {
    const std::string shot = ScratchDir() + "/" + name;
    const Pixels actual = ReadPicture(shot);
    ASSERT_EQ(actual.width, 1280) << "no snapshot " << shot;
    EXPECT_GOLDEN(actual, std::string(VARN_CONTROLLER_GOLDEN_DIR) + "/" + name, "");
  }

  std::string Snapshot(const std::string& name) { return "snapshot " + ScratchDir() + "/" + name + "\n"; }

  std::vector<TraceLine> m_trace;
  std::string m_log;
};
