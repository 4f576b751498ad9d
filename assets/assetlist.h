// The list of the files in a generated tree, which the client checks a tree
// against before it opens a window (platform/win/assetlist.h names it).
#pragma once

#include <string>

class AssetList {
 public:
  // Removes the tree under root, so that what a run leaves there is only
  // what it made; false when it cannot.
  static bool Clear(const std::string& root);
  // Writes the list of every file under root/vask (but the list itself),
  // sorted, one path from root a line; false when it cannot.
  static bool Write(const std::string& root);
};
