// The real client at the local table, headless on its own clock, as a player
// who leaves every hand to trusteeship and clicks restart on each score
// panel, and leaves when the hands asked for have ended: client-tableplay
// [HANDS [SEED]]. It prints the hands, wins per side, drawn games, refusals
// both ways and the time per hand; exit code 1 when fewer hands ended,
// anything was refused, or the client did not end cleanly.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/childprogram.h"

namespace {

// Most frames a hand may take, a guard against a client that plays on
// without ending hands: a hand takes about two minutes on the table's clock,
// some nearly three.
constexpr long kFramesPerHand = 240L * 60;

bool Contains(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
  const long hands = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
  const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  if (hands < 1 || hands > 10000) {
    std::fprintf(stderr, "usage: client-tableplay [HANDS [SEED]]\n");
    return 1;
  }
  // The client's standard output is kept in a scratch folder of the build.
  if (::chdir(VARN_CLIENT_DIR) != 0) {
    std::fprintf(stderr, "cannot work in %s\n", VARN_CLIENT_DIR);
    return 1;
  }
  int log[2];
  if (::pipe2(log, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "cannot make a pipe for the client's log\n");
    return 1;
  }
  // Trusteeship (104) whenever it can be switched on, restart (101) whenever
  // the score panel offers it.
  const auto start = std::chrono::steady_clock::now();
  ChildProgram client({VARN_CLIENT_PROGRAM, "--headless", "--frames", std::to_string(hands * kFramesPerHand),
                       "--click-whenever", "104", "--click-whenever", "101"},
                      {{"VARN_TABLE_SEED=" + std::to_string(seed)}, "", log[1]});
  ::close(log[1]);
  FILE* pipe = ::fdopen(log[0], "r");
  long ended = 0, wins[2] = {}, selfDrawn = 0, drawn = 0, tableRefusals = 0, clientRefusals = 0, outOfOrder = 0;
  double wallMs = 0;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    const std::string line = buffer;
    if (Contains(line, "refused")) {
      ++tableRefusals;
      std::fprintf(stderr, "%s", buffer);
    } else if (line.rfind("gameclientdlg: ", 0) == 0 || Contains(line, "Assertion failed")) {
      ++clientRefusals;
      std::fprintf(stderr, "%s", buffer);
    }
    long number = 0;
    int chair = -1;
    char how[32] = {};
    // Hands the client ends after the last asked for, before it stops, are
    // not counted.
    if (ended == hands) continue;
    if (std::sscanf(buffer, "local table: hand %ld: chair %d wins %31s", &number, &chair, how) >= 2 && chair >= 0 &&
        chair < 2) {
      ++wins[chair];
      if (std::string(how).rfind("self-drawn", 0) == 0) ++selfDrawn;
    } else if (std::sscanf(buffer, "local table: hand %ld: drawn", &number) == 1) {
      ++drawn;
    } else {
      continue;
    }
    if (number != ended + 1) ++outOfOrder;
    ended = number;
    if (ended == hands) {
      // The player leaves: the signal is the client's quit, as a window's close.
      wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      ::kill(client.Pid(), SIGTERM);
    }
  }
  std::fclose(pipe);
  const bool exited = client.Wait() && client.ExitCode() == 0;

  std::printf("hands: %ld (asked for %ld)\n", ended, hands);
  std::printf("wins: client (chair 0) %ld, computer (chair 1) %ld, self-drawn %ld\n", wins[0], wins[1], selfDrawn);
  std::printf("drawn games: %ld\n", drawn);
  std::printf("refusals: by the table %ld, by the client %ld\n", tableRefusals, clientRefusals);
  if (ended == hands) std::printf("time per hand: %.2f ms real\n", wallMs / static_cast<double>(ended));
  std::printf("client exit: %s\n", exited ? "0" : client.Status().c_str());
  const bool clean = exited && ended == hands && outOfOrder == 0 && tableRefusals == 0 && clientRefusals == 0;
  return clean ? 0 : 1;
}
