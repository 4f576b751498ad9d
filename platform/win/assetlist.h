// Where the asset tree keeps the list of its files: the generator writes it
// beside the files it made, and the client checks the tree against it before
// anything opens. Data only, so that the generator shares the name.
#pragma once

// Relative to the folder that holds "vask/", as every path on the list is:
// one path a line, forward slashes.
inline constexpr char kAssetListFile[] = "vask/files.txt";
