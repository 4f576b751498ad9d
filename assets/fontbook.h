// The two CJK faces of the pictures, opened once per size.
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

class FontBook {
 public:
  enum Face { kSong = 0, kHei = 1 };

  FontBook() = default;
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // Finds both font files (fontconfig first, then the Debian paths); false
  // with a message naming the missing package otherwise.
  bool open();
  // The face at a pixel size; null only if open() failed.
  TTF_Font* get(int face, int size);
  const std::string& file(int face) const { return file_[face]; }

 private:
  std::string file_[2];
  int index_[2] = {0, 0};
  std::map<std::pair<int, int>, TTF_Font*> cache_;
};
