// The client program: the static objects and the entry point. Without a room
// on the command line the client plays in the built-in room, a scripted room
// whose scenario lies beside the program.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "controller/orvclientapp.h"
#include "controller/roomchoice.h"
#include "platform/mfc/cstring.h"

// Built in this order before the program starts and destroyed in the reverse
// order at its end.
CString g_strSeparator("; ");
COrvClientApp theApp;

namespace {

const char kBuiltinRoomFile[] = "builtinroom.scenario";

// The built-in room's scenario: beside the program, or in the working folder's
// controller folder when the program's own path cannot be read.
std::string BuiltinRoomPath() {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (length <= 0) return std::string("controller/") + kBuiltinRoomFile;
  std::string path(self, static_cast<size_t>(length));
  return path.substr(0, path.find_last_of('/') + 1) + kBuiltinRoomFile;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool roomGiven = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--room") == 0 || std::strcmp(argv[i], "--scenario") == 0) roomGiven = true;
  }
  std::string scenarioOption = "--scenario";
  std::string builtinRoom = BuiltinRoomPath();
  if (!roomGiven) {
    args.push_back(scenarioOption.data());
    args.push_back(builtinRoom.data());
  }
  return RunGameFrame(static_cast<int>(args.size()), args.data());
}
