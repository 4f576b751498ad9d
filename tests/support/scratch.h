// A folder of the test program's own: test programs run side by side, so
// files they write for themselves must not be shared with the others.
#pragma once

#include <string>

// "test_scratch/<process id>" under the working folder, made on first use
// and removed when the program ends.
const std::string& ScratchDir();
