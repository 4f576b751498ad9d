#include "program/roomchoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/gameframe/gameframedlg.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/uiloop.h"
#include "platform/room/tcproomchannel.h"
#include "platform/scripted/scriptedpeer.h"
#include "program/assettreecheck.h"
#include "program/localtablewnd.h"

namespace {

const char kUsage[] =
    "usage: mahjong-client [--room HOST:PORT] [--scenario FILE] [--headless] [--frames N]\n"
    "                      [--screenshot FILE] [--screenshot-frame K] [--trace FILE]\n"
    "                      [--click-whenever ID]... [--speed X] [--assets DIR] [--help]\n"
    "The client of a two-player mahjong table, in a window. Without --room or --scenario it\n"
    "sits at the local table, in this program, against the computer.\n"
    "  --room HOST:PORT     play in the room at that address (with --scenario: the scripted\n"
    "                       room listens on that port of 127.0.0.1, 0 for any free one, and the\n"
    "                       client connects to it)\n"
    "  --scenario FILE      play against a scripted room (docs/scenario.md)\n"
    "  --headless           no window: draw in memory, as fast as possible\n"
    "  --frames N           stop after N frames\n"
    "  --screenshot FILE    write frame K (default: the last) to a PNG file\n"
    "  --screenshot-frame K\n"
    "  --trace FILE         write every frame in and out, timer and sound with its time\n"
    "  --click-whenever ID  click the button with that id whenever it shows (104 trusteeship,\n"
    "                       101 restart after a hand), as a player who leaves play to the system\n"
    "  --speed X            headless: the client's clock runs X times as fast as the real one\n"
    "                       (for a room server at the same speed); without it, as fast as it can\n"
    "  --assets DIR         the folder that holds the asset tree vask/ (default: the one\n"
    "                       beside the program, or one folder up)\n"
    "  --help               this text\n";

bool ReadCount(const char* text, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < 1 || n > 100000000) return false;
  value = static_cast<int>(n);
  return true;
}

// The room a run plays in, as the command line chooses it.
struct ChosenRoom {
  std::unique_ptr<ScriptedPeer> peer;  // a scripted room, else null
  // The local table when no room is named: it outlives the client's end.
  std::unique_ptr<LocalTableWnd> localTable;
  std::unique_ptr<RoomChannel> channel;  // the client's end of the link, until the frame takes it
};

// The program's steps, in order (below); each says on standard error why it
// failed.
int Run(int argc, char** argv, bool besideProgram);

// A path as the user gave it, relative to the folder it was given in (none:
// the run stays there, the path as it is); empty stays empty.
std::string FromUser(const std::string& path, const std::filesystem::path& userDir) {
  if (userDir.empty() || path.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (userDir / path).string();
}

// The folder that holds "vask/": `asked` when given, else the program file's
// folder or the one above it. False, with what was looked for, when there is
// none.
bool FindAssetTree(const std::string& asked, std::filesystem::path& root, std::string& error) {
  std::error_code failed;
  std::vector<std::filesystem::path> places;
  if (!asked.empty()) {
    places.push_back(std::filesystem::absolute(asked, failed));
  } else {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
      error = "no asset tree: the program file cannot be found (" + failed.message() +
              "); name the folder that holds vask/ with --assets DIR";
      return false;
    }
    places = {program.parent_path(), program.parent_path().parent_path()};
  }
  std::string looked;
  for (const std::filesystem::path& place : places) {
    if (std::filesystem::is_directory(place / "vask", failed)) {
      root = place;
      return true;
    }
    looked += (looked.empty() ? "" : " nor ") + (place / "vask").string();
  }
  error = "no asset tree: neither " + looked + " is a folder";
  if (places.size() == 1) error = "no asset tree: " + looked + " is not a folder";
  if (asked.empty()) error += " (build the assets, or name the folder that holds vask/ with --assets DIR)";
  return false;
}

// 1 when the run's room link broke (its reason is in the log already), or
// when a room named on the command line sent nothing in the whole run; else 0.
// A room that closed the link as it should is no failure.
int LinkOutcome(CGameFrameApp& app, const ClientProgramOptions& options, bool scripted) {
  CGameFrameDlg* dlg = app.GetGameFrameDlg();
  if (dlg == nullptr) return 0;
  const RoomLink& link = dlg->GetRoomLink();
  if (!link.GetFailure().empty()) return 1;
  if (!scripted && !options.roomAddress.empty() && link.IsOpen() && link.FramesReceived() == 0) {
    std::fprintf(stderr, "room link: the room at %s sent nothing in the whole run\n", options.roomAddress.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

bool ParseClientProgramOptions(int argc, char** argv, ClientProgramOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The next option is never taken for a value: "--screenshot --headless"
    // lacks the file instead of writing a picture named "--headless".
    const bool hasValue = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0;
    if (arg == "--headless") {
      options.frame.headless = true;
    } else if (arg == "--room" || arg == "--scenario" || arg == "--screenshot" || arg == "--frames" ||
               arg == "--screenshot-frame" || arg == "--trace" || arg == "--click-whenever" || arg == "--speed" ||
               arg == "--assets") {
      if (!hasValue) {
        error = arg + " needs a value";
        return false;
      }
      const char* value = argv[++i];
      if (arg == "--room") {
        options.roomAddress = value;
      } else if (arg == "--scenario") {
        options.scenarioFile = value;
      } else if (arg == "--screenshot") {
        options.run.screenshotFile = value;
      } else if (arg == "--trace") {
        options.run.traceFile = value;
      } else if (arg == "--assets") {
        options.assetRoot = value;
      } else if (arg == "--click-whenever") {
        int id = 0;
        if (!ReadCount(value, id) || id > 0xFFFF) {
          error = arg + " " + value + ": expected a button id";
          return false;
        }
        options.run.clickWhenever.push_back(id);
      } else if (arg == "--speed") {
        if (!ReadCount(value, options.frame.speed) || options.frame.speed > 1000) {
          error = arg + " " + value + ": expected a speed from 1 to 1000";
          return false;
        }
      } else if (!ReadCount(value, arg == "--frames" ? options.run.frames : options.run.screenshotFrame)) {
        error = arg + " " + value + ": expected a count of frames from 1";
        return false;
      }
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  if (!options.roomAddress.empty()) {
    // A scripted room listens: port 0 lets it pick a free one.
    std::string host;
    int port = 0;
    if (!SplitRoomAddress(options.roomAddress, host, port, !options.scenarioFile.empty())) {
      error = "--room " + options.roomAddress + ": expected HOST:PORT";
      return false;
    }
  }
  if (options.run.screenshotFrame > 0 && options.run.frames > 0 && options.run.screenshotFrame > options.run.frames) {
    error = "--screenshot-frame lies after the last frame";
    return false;
  }
  if (options.frame.speed > 0 && !options.frame.headless) {
    error = "--speed needs --headless";
    return false;
  }
  if (!options.run.screenshotFile.empty() && options.run.frames == 0 && options.run.screenshotFrame == 0) {
    error = "--screenshot needs --frames or --screenshot-frame";
    return false;
  }
  return true;
}

int RunGameFrame(int argc, char** argv) { return Run(argc, argv, false); }

int RunClientProgram(int argc, char** argv) { return Run(argc, argv, true); }

namespace {

bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return true;
  }
  return false;
}

// Moves the run to the asset tree's folder (`userDir`: the one it was started
// in); the user's paths on the command line keep their meaning.
bool MoveToAssetTree(ClientProgramOptions& options, std::filesystem::path& userDir) {
  std::error_code failed;
  userDir = std::filesystem::current_path(failed);
  if (failed) {
    std::fprintf(stderr, "the working folder cannot be read: %s\n", failed.message().c_str());
    return false;
  }
  std::filesystem::path root;
  std::string error;
  if (!FindAssetTree(options.assetRoot, root, error) || !AssetTreeCheck::IsWhole(root, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  options.scenarioFile = FromUser(options.scenarioFile, userDir);
  options.run.screenshotFile = FromUser(options.run.screenshotFile, userDir);
  options.run.traceFile = FromUser(options.run.traceFile, userDir);
  std::filesystem::current_path(root, failed);
  if (failed) {
    std::fprintf(stderr, "cannot work in the asset tree's folder %s: %s\n", root.c_str(), failed.message().c_str());
    return false;
  }
  return true;
}

// The scripted room of the scenario file, started held; the client's end of
// its link, or null with the reason.
std::unique_ptr<RoomChannel> StartScriptedRoom(const ClientProgramOptions& options,
                                               const std::filesystem::path& userDir, const Clock* clientClock,
                                               std::unique_ptr<ScriptedPeer>& peer, std::string& error) {
  Scenario scenario;
  if (!LoadScenarioFile(options.scenarioFile, scenario, error)) return nullptr;
  for (ScenarioStep& step : scenario.steps) {
    if (step.kind == ScenarioStep::kSnapshot) step.text = FromUser(step.text, userDir);
  }
  peer = std::make_unique<ScriptedPeer>(std::move(scenario));
  // Headless the room plays on the client's own clock; in a window both
  // read the real one.
  peer->SetClock(clientClock);
  peer->Hold();
  if (options.roomAddress.empty()) return peer->StartInProcess();
  std::string host;
  int port = 0;
  SplitRoomAddress(options.roomAddress, host, port, true);
  if (!peer->StartTcp(port, error)) {
    error = "scripted room: " + error;
    return nullptr;
  }
  return ConnectTcpRoom("127.0.0.1:" + std::to_string(peer->Port()), error);
}

// The local table; the client's end of its link.
std::unique_ptr<RoomChannel> OpenLocalTable(std::unique_ptr<LocalTableWnd>& localTable) {
  TableHostConfig config;
  // VARN_TABLE_SEED fixes the deals, so that a run can be played again;
  // without it they come from the system's random source.
  const char* seed = std::getenv("VARN_TABLE_SEED");
  if (seed != nullptr) config.seed = static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
  localTable = std::make_unique<LocalTableWnd>(config);
  return localTable->Connect();
}

// The room and the client's end of its link.
bool ChooseRoom(const ClientProgramOptions& options, const std::filesystem::path& userDir, CGameFrameApp& app,
                ChosenRoom& room) {
  // Headless the room and the connection's time-out go by the client's own
  // clock; in a window by the real one.
  const Clock* clientClock = options.frame.headless ? static_cast<const Clock*>(&app.GetFrameLoop().GetHandClock())
                                                    : &UiLoop::Main().GetClock();
  std::string error;
  if (!options.scenarioFile.empty()) {
    room.channel = StartScriptedRoom(options, userDir, clientClock, room.peer, error);
  } else if (!options.roomAddress.empty()) {
    room.channel = ConnectTcpRoom(options.roomAddress, error, clientClock);
  } else {
    room.channel = OpenLocalTable(room.localTable);
  }
  if (room.channel == nullptr) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

// What the run's end says: the room link's outcome, the run's own failure, a
// scripted room's unmet expectations; the exit code.
int EndRun(CGameFrameApp& app, const ClientProgramOptions& options, ScriptedPeer* peer, const ScriptedRun& run) {
  const int linkCode = LinkOutcome(app, options, peer != nullptr);
  int code = app.ExitInstance();
  if (linkCode != 0) code = linkCode;
  if (!run.GetRunError().empty()) {
    std::fprintf(stderr, "%s\n", run.GetRunError().c_str());
    code = 1;
  }
  if (peer != nullptr) {
    peer->Wait(5000);
    for (const std::string& failure : peer->Failures()) std::fprintf(stderr, "%s\n", failure.c_str());
    if (!peer->Passed()) code = 1;
  }
  return code;
}

// Starts the frame on the room, runs it to its end and ends it; the exit code.
int Play(CGameFrameApp& app, const ClientProgramOptions& options, ChosenRoom& room) {
  app.m_Options = options.frame;
  app.m_pRoomChannel = std::move(room.channel);
  ScriptedRun run(app.GetFrameLoop());
  run.SetOptions(options.run);
  run.SetScriptedRoom(room.peer.get(), options.scenarioFile);
  if (!app.InitInstance()) {
    if (!app.GetStartError().empty()) std::fprintf(stderr, "%s\n", app.GetStartError().c_str());
    return 1;
  }
  if (room.localTable != nullptr) room.localTable->Start();
  run.RunUntilClosed();
  if (room.peer != nullptr && !UiLoop::Main().IsQuitRequested()) {
    // The frames ran out, or the link ended headless: the room hears that
    // the client's end of the link is not the player's doing.
    run.CatchUpRoom();
    room.peer->EndOfRun();
  }
  return EndRun(app, options, room.peer.get(), run);
}

int Run(int argc, char** argv, bool besideProgram) {
  if (AsksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  ClientProgramOptions options;
  std::string error;
  if (!ParseClientProgramOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
    return 1;
  }
  // Set when the run moves to the asset tree's folder.
  std::filesystem::path userDir;
  if ((besideProgram || !options.assetRoot.empty()) && !MoveToAssetTree(options, userDir)) return 1;
  CGameFrameApp* app = dynamic_cast<CGameFrameApp*>(AfxGetApp());
  if (app == nullptr) {
    std::fprintf(stderr, "no game application object\n");
    return 1;
  }
  ChosenRoom room;
  if (!ChooseRoom(options, userDir, *app, room)) return 1;
  return Play(*app, options, room);
}

}  // namespace
