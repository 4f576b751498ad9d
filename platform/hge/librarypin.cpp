#include "platform/hge/librarypin.h"

#include <dlfcn.h>
#include <link.h>

LibraryPin::LibraryPin() : before_(Loaded()) {}

std::set<std::string> LibraryPin::Loaded() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        // The program itself and the kernel's page have no name.
        if (info->dlpi_name != nullptr && *info->dlpi_name != '\0')
          static_cast<std::set<std::string>*>(found)->insert(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

void LibraryPin::KeepNewOnes() const {
  for (const std::string& name : Loaded()) {
    // A handle of our own, never closed, on a library already loaded.
    if (before_.count(name) == 0) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}
