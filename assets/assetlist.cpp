/*
 * Removes the generated tree before a run and lists its files afterwards, so Clear must come
 * before anything is written and Write after the last file.
 */
#include "assets/assetlist.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/win/assetlist.h"

bool AssetList::Clear(const std::string& root) {
  std::error_code ec;
  // A tree that does not exist is no error here, so a first run passes.
  std::filesystem::remove_all(std::filesystem::path(root) / "vask", ec);
  if (ec)
    std::fprintf(stderr, "assetgen: cannot remove the old tree %s/vask: %s\n", root.c_str(), ec.message().c_str());
  return !ec;
}

bool AssetList::Write(const std::string& root) {
  const std::filesystem::path top(root);
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(top / "vask", ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative to root and with forward slashes, the form the comparison with kAssetListFile
    // needs.
    const std::string rel = it->path().lexically_relative(top).generic_string();
    if (rel != kAssetListFile) files.push_back(rel);
  }
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot read the tree %s/vask: %s\n", root.c_str(), ec.message().c_str());
    return false;
  }
  std::sort(files.begin(), files.end());
  const std::string path = (top / kAssetListFile).string();
  std::ofstream out(path, std::ios::binary);
  for (const std::string& file : files) out << file << '\n';
  // Closing flushes the buffered lines, so a failed write shows in the test of out below.
  out.close();
  if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}
