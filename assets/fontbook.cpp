/*
 * Resolves the two typefaces to font files and hands out SDL_ttf fonts by face and pixel size.
 * open() has to succeed first, since it fills the paths and collection indexes that get() reads.
 * get() then opens a font on its first request and keeps it in the cache, which owns it until the
 * destructor closes it. SDL_ttf must be initialised before get() and stay so until that destructor
 * has run.
 */
#include "assets/fontbook.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

struct FaceInfo {
  const char* family;    // as fontconfig names it
  const char* fallback;  // the Debian path
  const char* package;
};

// The order must match FontBook::Face, as its values index this table, file_ and index_.
const FaceInfo kFaces[2] = {
    {"AR PL SungtiL GB", "/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf", "fonts-arphic-gbsn00lp"},
    {"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
};

// The file of exactly this family, or empty when fontconfig only offers a substitute.
std::string FindByFontconfig(const char* family, int* index) {
  std::string found;
  if (!FcInit()) return found;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pat) return found;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  if (match) {
    FcChar8* fam = nullptr;
    FcChar8* file = nullptr;
    int idx = 0;
    // FcFontMatch offers the nearest font it has, so only an equal family name proves a real hit.
    // The path is copied into found before match, which owns the strings, is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(fam), family) == 0) {
      found = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return found;
}

}  // namespace

FontBook::~FontBook() {
  for (auto& entry : cache_) TTF_CloseFont(entry.second);
}

bool FontBook::open() {
  for (int f = 0; f < 2; ++f) {
    // The fallback path keeps this 0, the first face of a collection.
    index_[f] = 0;
    file_[f] = FindByFontconfig(kFaces[f].family, &index_[f]);
    if (file_[f].empty() && access(kFaces[f].fallback, R_OK) == 0) file_[f] = kFaces[f].fallback;
    if (file_[f].empty()) {
      std::fprintf(stderr, "assetgen: font \"%s\" not found (install the Debian package %s)\n", kFaces[f].family,
                   kFaces[f].package);
      FcFini();
      return false;
    }
  }
  // The paths are kept; fontconfig's own state is no longer needed.
  FcFini();
  return true;
}

TTF_Font* FontBook::get(int face, int size) {
  if (face < 0 || face > 1 || file_[face].empty()) return nullptr;
  auto it = cache_.find({face, size});
  if (it != cache_.end()) return it->second;
  // A failed open is not cached, so the next request tries again.
  TTF_Font* font = TTF_OpenFontIndex(file_[face].c_str(), size, index_[face]);
  if (!font) {
    std::fprintf(stderr, "assetgen: cannot open %s: %s\n", file_[face].c_str(), TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  cache_[{face, size}] = font;
  return font;
}
