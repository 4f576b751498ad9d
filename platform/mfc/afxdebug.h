// Debug assertions in the MFC manner. A failed check reports the source file
// and line and execution goes on, in every build: the game code tests the same
// condition again and returns its failure result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Reports a failed assertion; always returns false so that it can sit in an
// expression.
bool AfxAssertFailedLine(const char* file, int line);

// Tests see every report: the hook receives the file and line; null restores
// the default (a line on standard error).
void AfxSetAssertHook(std::function<void(const char* file, int line)> hook);

#define ASSERT(f) ((f) ? (void)0 : (void)AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)

// The address check of the validity tests: true when p is not null and the
// nBytes from p do not run past the end of the address space. Memory is not
// probed (the check trusts what the pointer claims, as the object tests need).
inline bool AfxIsValidAddress(const void* p, size_t nBytes, bool /*bReadWrite*/ = true) {
  if (p == nullptr) return false;
  const uintptr_t start = reinterpret_cast<uintptr_t>(p);
  return nBytes <= UINTPTR_MAX - start;
}
