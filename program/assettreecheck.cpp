/*
 * Reads the list line by line and stops at the first entry that is no path of the tree or has no
 * regular file behind it. Each failure writes its reason to error; success leaves error untouched.
 */
#include "program/assettreecheck.h"

#include <fstream>

#include "platform/win/assetlist.h"

namespace {

// A path on the list: relative and under "vask/" once its dots are taken
// out, so never out of the tree.
bool IsTreePath(const std::filesystem::path& path) {
  // "vask/a/../b" becomes "vask/b" and passes, while "vask/../b" becomes "b" and is refused, as is
  // an empty line.
  const std::filesystem::path normal = path.lexically_normal();
  return !normal.is_absolute() && !normal.empty() && *normal.begin() == "vask";
}

}  // namespace

bool AssetTreeCheck::IsWhole(const std::filesystem::path& root, std::string& error) {
  const std::filesystem::path list = root / kAssetListFile;
  const std::string notWhole = "the asset tree " + (root / "vask").string() + " is not whole: ";
  const std::string remedy = " (build the assets again, or name a whole tree with --assets DIR)";
  std::error_code failed;
  std::ifstream in(list, std::ios::binary);
  if (!std::filesystem::is_regular_file(list, failed) || !in) {
    error = notWhole + list.string() + ", the list of its files, is missing" + remedy;
    return false;
  }
  std::string line;
  int number = 0;
  // Lines are taken as they stand, so a carriage return before the newline would count as part of
  // the file name.
  while (std::getline(in, line)) {
    ++number;
    const std::filesystem::path file(line);
    if (!IsTreePath(file)) {
      error = "the asset tree's list " + list.string() + ", line " + std::to_string(number) +
              ", names no file of the tree: \"" + line + "\"";
      return false;
    }
    // With the error_code argument a failed lookup gives false instead of throwing.
    if (!std::filesystem::is_regular_file(root / file, failed)) {
      error = notWhole + (root / file).string() + " is missing" + remedy;
      return false;
    }
  }
  // An empty list would otherwise pass, since the loop had nothing to refuse.
  if (number == 0) {
    error = "the asset tree's list " + list.string() + " names no file";
    return false;
  }
  return true;
}
