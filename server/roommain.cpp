// mahjong-room: the local table served over TCP on 127.0.0.1. Two clients
// play each other; a chair that no client holds is played by the computer.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/log/platformlog.h"
#include "platform/room/tcproomchannel.h"
#include "server/roomlogwriter.h"
#include "server/steadytableclock.h"
#include "server/tablehost.h"

namespace {

const char kUsage[] =
    "usage: mahjong-room --port N [--players P] [--seed S] [--hands H] [--speed X]\n"
    "Serves the two-player mahjong table over TCP to clients on this machine\n"
    "(mahjong-client --room 127.0.0.1:N): it deals, rules and scores the hands, and\n"
    "logs to standard error.\n"
    "  --help       this text\n"
    "  --port N     listen on 127.0.0.1:N (0 picks a free port, which is printed)\n"
    "  --players P  1 (default): a chair that no client holds is played by the\n"
    "               computer; 2: two people play: no hand is dealt until both\n"
    "               chairs hold clients, and the computer plays only a chair\n"
    "               left during a hand, until that hand ends\n"
    "  --seed S     fixes the table's shuffles, for tests and pictures (default:\n"
    "               the system's random source)\n"
    "  --hands H    stop after H hands (default: run until stopped)\n"
    "  --speed X    the table's clock runs X times as fast as the real one, for\n"
    "               headless clients run at the same speed (default 1)\n";

// Connections accepted between two pumps of the table at most.
constexpr int kAcceptsPerPump = 16;

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// A line of standard output (the port, the figures), written without ever
// waiting; when standard output cannot take it (full, or its reader has
// gone), the log says it instead.
void Say(const std::string& line) {
  if (RoomLogWriter::WriteLine(STDOUT_FILENO, line)) return;
  const std::string why = errno == EAGAIN ? "it takes nothing now" : std::strerror(errno);
  PlatformLog("mahjong-room: standard output is lost (" + why + "): " + line);
}

// A standard stream that is closed is held on /dev/null for reading, so that
// its writes fail and are counted, and no socket of a client takes its
// number: the room's log never goes down a client's link.
void HoldClosedStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

bool ReadNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < low || n > high) return false;
  value = n;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long port = -1;
  long seed = -1;
  long hands = 0;
  long speed = 1;
  long players = 1;
  struct Option {
    const char* name;
    long low, high;
    long* value;
    const char* expected;
  };
  const Option options[] = {
      {"--port", 0, 65535, &port, "a port from 0 to 65535"},
      {"--players", 1, 2, &players, "1 or 2 players"},
      {"--seed", 0, 0x7FFFFFFF, &seed, "a seed from 0 to 2147483647"},
      {"--hands", 1, 100000000, &hands, "a count of hands from 1"},
      {"--speed", 1, 1000, &speed, "a speed from 1 to 1000"},
  };
  // Every option but --help takes one value.
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const Option* option = nullptr;
    for (const Option& o : options) {
      if (arg == o.name) option = &o;
    }
    if (option == nullptr) {
      std::fprintf(stderr, "mahjong-room: unknown option %s\n%s", arg.c_str(), kUsage);
      return 1;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "mahjong-room: %s needs a value\n%s", arg.c_str(), kUsage);
      return 1;
    }
    const char* value = argv[i + 1];
    if (!ReadNumber(value, option->low, option->high, *option->value)) {
      std::fprintf(stderr, "mahjong-room: %s %s: expected %s\n%s", arg.c_str(), value, option->expected, kUsage);
      return 1;
    }
  }
  if (port < 0) {
    std::fprintf(stderr, "mahjong-room: --port is needed\n%s", kUsage);
    return 1;
  }
  HoldClosedStreams();
  TcpRoomListener listener;
  std::string error;
  if (!listener.Listen(static_cast<int>(port), error)) {
    std::fprintf(stderr, "mahjong-room: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGHUP, OnSignal);
  // A standard stream whose reader has gone fails its writes, which are
  // counted; it never ends the room.
  std::signal(SIGPIPE, SIG_IGN);
  // Standard error on a pipe that nobody reads must never stop the room.
  RoomLogWriter log(STDERR_FILENO);
  SetPlatformLogHook([&log](const std::string& line) { log.Write(line); });
  Say("mahjong-room: listening on 127.0.0.1:" + std::to_string(listener.Port()));

  SteadyTableClock clock(speed);
  // Deadlines about the network (a client's hello) stay on the real clock.
  SteadyTableClock linkClock;
  TableHostConfig config;
  if (seed >= 0) config.seed = static_cast<uint32_t>(seed);
  config.twoPlayers = players == 2;
  TableHost host(config, clock, &linkClock);
  while (g_stop == 0 && (hands == 0 || host.Table().Stats().nHandsEnded < hands)) {
    std::string acceptError;
    // A short wait for a client doubles as the loop's pause; the clients
    // that came meanwhile are all taken, so that none waits in the backlog.
    int wait = 2;
    for (int taken = 0; taken < kAcceptsPerPump; ++taken, wait = 0) {
      std::unique_ptr<RoomChannel> client = listener.Accept(wait, acceptError);
      if (client == nullptr) break;
      host.SeatClient(std::move(client));
    }
    host.Pump();
  }
  PlatformLogFoldsEnd();
  const TableStats& stats = host.Table().Stats();
  std::string figures = "mahjong-room: " + std::to_string(stats.nHandsEnded) + " hands, refusals: chair 0 " +
                        std::to_string(stats.nRefusals[0]) + ", chair 1 " + std::to_string(stats.nRefusals[1]) +
                        "; clients dropped: " + std::to_string(host.ClientsDropped());
  if (log.Lost() > 0) figures += "; log lines lost: " + std::to_string(log.Lost());
  Say(figures);
  SetPlatformLogHook(nullptr);
  return 0;
}
