// The client program's entry and its choice of room: the local table or a
// scripted room in-process, a scripted room over TCP, or a room server at an
// address. The game-frame library itself knows only the room link.
#pragma once

#include <string>

#include "platform/gameframe/gameframeapp.h"
#include "platform/scripted/scriptedrun.h"

// How the program runs, as its command line gives it: the room it joins, the
// frame, and what the run does besides the game.
struct ClientProgramOptions {
  std::string roomAddress;   // --room HOST:PORT, empty for none
  std::string scenarioFile;  // --scenario FILE: a scripted room
  std::string assetRoot;     // --assets DIR: the folder that holds "vask/"; empty to look for it
  GameFrameOptions frame;    // --headless, --speed X
  ScriptedRunOptions run;    // --frames N, --screenshot FILE, --screenshot-frame K, --trace FILE, --click-whenever ID
};

// Reads the command line, starts the application object (which the game
// defines as a static object), runs it and ends it. Returns the exit code: 0,
// or 1 for a bad command line, a failed start-up, a room link that broke, a
// screenshot not written or a scripted room whose expectations were not met.
// The game reads its assets by paths relative to the working folder: with
// --assets DIR the run moves there, else it stays where it is.
int RunGameFrame(int argc, char** argv);

// The program's entry: RunGameFrame, run from the asset tree: the folder that
// holds "vask/", as --assets names it or else beside the program file (or
// one folder up, as the build lays it out). The user's own paths (--scenario,
// --screenshot, --trace, a scenario's snapshots) keep meaning what they meant
// in the folder the program was started from. Without the tree it says so
// and returns 1 before anything opens.
int RunClientProgram(int argc, char** argv);

// Reads the command line; false, with the reason, for an unknown or
// incomplete option.
bool ParseClientProgramOptions(int argc, char** argv, ClientProgramOptions& options, std::string& error);
