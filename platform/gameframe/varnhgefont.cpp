/*
 * Measures and draws GBK text with an engine font chosen by face name. The constructor maps the
 * face to a table entry, finds its file through fontconfig or a fixed path, and loads it. The
 * drawString overloads bring their text to GBK and hand it to VarnHgeGraphics, while Render and
 * getWidth convert GBK to UTF-8 for the engine. If no file is found, mFont stays null: sizes are 0
 * and Render draws nothing.
 */
#include "platform/gameframe/varnhgefont.h"

#include <fontconfig/fontconfig.h>
#include <hgefont.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>

#include "platform/gameframe/varnhgegraphics.h"

namespace {

struct FontFile {
  std::string path;  // empty when not found
  // Which face inside the file, since a .ttc collection can hold several.
  int index = 0;
};

// A face of the game and the font that stands for it.
struct FaceFont {
  const char* face;     // GBK at run time
  const char* family;   // fontconfig family
  const char* path;     // where Debian puts it
  const char* package;  // the Debian package
};

// The first entry is also the fallback for unknown faces. FileOf uses the entries' addresses as
// keys, so they must stay in place.
const FaceFont kFaces[] = {
    {"宋体", "AR PL SungtiL GB", "/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf", "fonts-arphic-gbsn00lp"},
    {"黑体", "WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
};

HGE* Engine() { return hgeCreate(HGE_VERSION); }

// fontconfig's file for the family, when it really has that family.
FontFile Match(const char* family) {
  FontFile found;
  // fontconfig's own tables are released at exit.
  static const bool started = FcInit() == FcTrue && std::atexit(FcFini) == 0;
  if (!started) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) return found;
  // fontconfig expects both substitutions on the pattern before FcFontMatch is called.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // This returns the nearest font even when the family is not installed, which is why the family
  // name is compared below.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return found;
  bool same = false;
  FcChar8* name = nullptr;
  // A font may carry several family names, for instance in different languages; one exact match is
  // enough.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) same = true;
  }
  FcChar8* file = nullptr;
  int index = 0;
  if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to the match pattern, so it is copied before the pattern is destroyed.
    found.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
  }
  FcPatternDestroy(match);
  return found;
}

// The font file of a face, looked up once per face.
const FontFile& FileOf(const FaceFont& face) {
  static std::map<const FaceFont*, FontFile> files;
  auto known = files.find(&face);
  if (known != files.end()) return known->second;
  FontFile file = Match(face.family);
  // Without a fontconfig match the fixed path is tried, with face index 0.
  if (file.path.empty()) {
    if (FILE* f = std::fopen(face.path, "rb")) {
      std::fclose(f);
      file.path = face.path;
    } else {
      Engine()->System_Log("font \"%s\" not found (install the Debian package %s)", face.family, face.package);
    }
  }
  // A failed lookup is stored as well, so it is logged once and not retried. References into a
  // std::map stay valid as entries are added.
  return files.emplace(&face, file).first->second;
}

// Text from one encoding to another; an input unit (of unitBytes) that does not convert becomes '?'.
std::string Convert(iconv_t cd, const char* in, size_t inBytes, size_t unitBytes) {
  std::string out;
  // iconv_open reports failure with this value; the text then converts to an empty string.
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  // The callers keep their descriptor between calls, so any state left from the previous text is
  // reset first.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[256];
  char* src = const_cast<char*>(in);
  while (inBytes > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t done = iconv(cd, &src, &inBytes, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    // E2BIG only means that the buffer is full: iconv has already moved src and inBytes on, and
    // the next round continues from there.
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL: skip one unit of the input.
      out.push_back('?');
      // At least one byte is consumed per failure, so the loop ends. GBK "A" followed by a lone
      // lead byte D6 becomes "A?".
      size_t unit = std::min(inBytes, unitBytes);
      src += unit;
      inBytes -= unit;
    }
  }
  return out;
}

std::string GbkToUtf8(const std::string& gbk) {
  static iconv_t cd = iconv_open("UTF-8", "GBK");
  return Convert(cd, gbk.data(), gbk.size(), 1);
}

std::string WideToGbk(const wchar_t* text) {
  static iconv_t cd = iconv_open("GBK", "WCHAR_T");
  // Sizes are in bytes, and the skip unit is a whole wchar_t so that reading stays aligned after a
  // bad character.
  return Convert(cd, reinterpret_cast<const char*>(text), std::wcslen(text) * sizeof(wchar_t), sizeof(wchar_t));
}

// Any value other than 1 or 2 means left.
int HgeAlign(int align) {
  if (align == 1) return HGETEXT_CENTER;
  if (align == 2) return HGETEXT_RIGHT;
  return HGETEXT_LEFT;
}

}  // namespace

VarnHgeFont::VarnHgeFont(const char* face, int size, int bold, int /*option2*/, int /*option3*/)
    : mFace(face != nullptr ? face : ""), mSize(size), mBold(bold != 0), mColor(255, 255, 255, 255) {
  const FaceFont* chosen = &kFaces[0];
  bool known = false;
  for (const FaceFont& f : kFaces) {
    // Compares bytes, so the caller's face name must be in GBK, as the table's is.
    if (mFace == f.face) {
      chosen = &f;
      known = true;
    }
  }
  if (!known) {
    Engine()->System_Log("unknown font face \"%s\": drawn with %s", GbkToUtf8(mFace).c_str(), chosen->family);
  }
  const FontFile& file = FileOf(*chosen);
  if (!file.path.empty()) mFont.reset(new hgeFont(file.path.c_str(), file.index, size, mBold));
}

VarnHgeFont::~VarnHgeFont() = default;

void VarnHgeFont::SetColor(const gcn::Color& color, int /*index*/) { mColor = color; }

void VarnHgeFont::SetColor(int rrggbb, int /*index*/) {
  // Red is in the high byte: 0xFF8000 gives 255, 128, 0. The colour is always opaque.
  mColor = gcn::Color((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF, 255);
}

void VarnHgeFont::SetColor(COLORREF windowsColor, int /*index*/) {
  // A COLORREF holds red in its low byte, so 0x0000FF is red here but blue in the int overload;
  // the argument's type decides which one runs.
  mColor = gcn::Color(GetRValue(windowsColor), GetGValue(windowsColor), GetBValue(windowsColor), 255);
}

void VarnHgeFont::drawString(gcn::Graphics* graphics, const char* text, int x, int y, int align) {
  if (text == nullptr) return;
  // Nothing is drawn when From gives null for this graphics object.
  if (VarnHgeGraphics* g = VarnHgeGraphics::From(graphics)) g->drawFontString(*this, text, x, y, align);
}

void VarnHgeFont::drawString(gcn::Graphics* graphics, const wchar_t* text, int x, int y, int align) {
  if (text == nullptr) return;
  if (VarnHgeGraphics* g = VarnHgeGraphics::From(graphics)) g->drawFontString(*this, WideToGbk(text), x, y, align);
}

void VarnHgeFont::drawString(gcn::Graphics* graphics, const std::string& text, int x, int y) {
  if (VarnHgeGraphics* g = VarnHgeGraphics::From(graphics)) g->drawFontString(*this, text, x, y, 0);
}

// Building a std::string from a null pointer is undefined, hence the test.
int VarnHgeFont::getWidth(const char* text) const { return text != nullptr ? getWidth(std::string(text)) : 0; }

int VarnHgeFont::getWidth(const std::string& text) const {
  if (mFont == nullptr || text.empty()) return 0;
  // Uses the same conversion as Render, so a '?' put in for a bad byte is measured too. The
  // fraction of a pixel is dropped.
  return static_cast<int>(mFont->GetStringWidth(GbkToUtf8(text).c_str()));
}

int VarnHgeFont::getHeight() const { return mFont != nullptr ? static_cast<int>(mFont->GetHeight()) : 0; }

void VarnHgeFont::Render(int x, int y, int align, const std::string& text) const {
  if (mFont == nullptr || text.empty()) return;
  // Set before each drawing, so a SetColor call takes effect from the next Render on.
  mFont->SetColor(ARGB(mColor.a, mColor.r, mColor.g, mColor.b));
  mFont->Render(static_cast<float>(x), static_cast<float>(y), HgeAlign(align), GbkToUtf8(text).c_str());
}
