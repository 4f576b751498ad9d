// The client program: the static objects and the entry point. Without a room
// on the command line the client sits at the local table, in this program,
// against the computer opponent (program/roomchoice.cpp).
#include "controller/orvclientapp.h"
#include "platform/mfc/cstring.h"
#include "program/roomchoice.h"

// Built in this order before the program starts and destroyed in the reverse
// order at its end.
CString g_strSeparator("; ");
COrvClientApp theApp;

int main(int argc, char** argv) { return RunClientProgram(argc, argv); }
