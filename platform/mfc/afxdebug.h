// Debug assertions in the MFC manner. A failed check reports the source file
// and line and execution goes on, in every build: the game code tests the same
// condition again and returns its failure result.
#pragma once

#include <functional>

// Reports a failed assertion; always returns false so that it can sit in an
// expression.
bool AfxAssertFailedLine(const char* file, int line);

// Tests see every report: the hook receives the file and line; null restores
// the default (a line on standard error).
void AfxSetAssertHook(std::function<void(const char* file, int line)> hook);

#define ASSERT(f) ((f) ? (void)0 : (void)AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
