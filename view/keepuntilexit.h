// The table view's pictures, fonts and tile areas are made once and last as
// long as the process, beyond the objects that point to them. KeepUntilExit
// lists each one so that it stays reachable until the process ends; nothing
// frees them.
#pragma once

#include <vector>

template <class T>
T* KeepUntilExit(T* p) {
  static std::vector<const void*>* kept = new std::vector<const void*>;
  kept->push_back(p);
  return p;
}
