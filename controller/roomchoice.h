// The client program's entry and its choice of room: the local table or a
// scripted room in-process, a scripted room over TCP, or a room server at an
// address. The game-frame library itself knows only the room link.
#pragma once

#include <string>

#include "platform/gameframe/gameframeapp.h"

// Reads the command line, starts the application object (which the game
// defines as a static object), runs it and ends it. Returns the exit code: 0,
// or 1 for a bad command line, a failed start-up or a scripted room whose
// expectations were not met.
int RunGameFrame(int argc, char** argv);

// Reads the command line; false, with the reason, for an unknown or
// incomplete option.
bool ParseGameFrameOptions(int argc, char** argv, GameFrameOptions& options, std::string& error);
