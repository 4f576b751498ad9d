// Keeps loaded to the process's end the shared libraries that one step
// loaded: the window's renderer brings in the system's GL driver, which makes
// tables once, on its first context, and never frees them. Unloaded with the
// window, they are memory no library holds any more, and the leak check of a
// sanitizer build reports them at exit against a module that is gone, where
// no suppression can name it. Kept, the driver still holds them.
#pragma once

#include <set>
#include <string>

class LibraryPin {
 public:
  // Notes the libraries loaded now.
  LibraryPin();
  // Keeps every library loaded since, for good.
  void KeepNewOnes() const;

 private:
  static std::set<std::string> Loaded();

  std::set<std::string> before_;
};
