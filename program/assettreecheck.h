// Whether an asset tree is whole before the window opens: every file on the
// list that its generator left in it (platform/win/assetlist.h) is there. A
// tree short of a picture would otherwise open a table that shows nothing.
#pragma once

#include <filesystem>
#include <string>

class AssetTreeCheck {
 public:
  // True when every file the list of the tree under `root` (the folder that
  // holds "vask/") names is there. Else false, with the reason naming the
  // first file missing (the list itself, when it is gone) or the list's
  // line that names no file of the tree.
  static bool IsWhole(const std::filesystem::path& root, std::string& error);
};
