/*
 * Draws text line by line as textured quads and measures its width. Render splits the text, gets a
 * texture for each line from Rendered, and submits one quad per line that has glyphs. Rendered
 * answers from the cache or rasterises through SDL_ttf and copies the result into an engine
 * texture. lines_ maps a text to its texture and recent_ holds the same texts by last drawing, so
 * the two must change together. If opening fails, font_ stays null and the other methods draw
 * nothing or return 0.
 */
#include "platform/hge/hgefont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

namespace {

// Lines kept per font; a table frame draws a few dozen.
constexpr size_t kKeptLines = 256;

// Calls visit(line, index) for each line of the text, without its line feed (or carriage return).
template <class Visit>
void ForEachLine(const char* text, Visit visit) {
  // "a\r\nb" gives "a" with index 0 and "b" with index 1. A trailing line feed gives one more,
  // empty line, and an empty text gives a single empty one.
  const char* start = text;
  for (int index = 0;; ++index) {
    const char* end = std::strchr(start, '\n');
    size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
    if (length > 0 && start[length - 1] == '\r') --length;
    visit(std::string(start, length), index);
    if (end == nullptr) return;
    start = end + 1;
  }
}

}  // namespace

hgeFont::hgeFont(const char* filename) : hge_(hgeCreate(HGE_VERSION)) { Open(filename, 0, 12, false); }

hgeFont::hgeFont(const char* filename, int faceIndex, int pixelSize, bool bold) : hge_(hgeCreate(HGE_VERSION)) {
  Open(filename, faceIndex, pixelSize, bold);
}

void hgeFont::Open(const char* filename, int faceIndex, int pixelSize, bool bold) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    hge_->System_Log("cannot start the font renderer: %s", TTF_GetError());
    return;
  }
  if (filename == nullptr || pixelSize <= 0) {
    hge_->System_Log("refused a font of size %d", pixelSize);
    return;
  }
  font_ = TTF_OpenFontIndex(filename, pixelSize, faceIndex);
  if (font_ == nullptr) {
    hge_->System_Log("cannot open the font \"%s\": %s", filename, TTF_GetError());
    return;
  }
  if (bold) TTF_SetFontStyle(font_, TTF_STYLE_BOLD);
}

hgeFont::~hgeFont() {
  for (auto& entry : lines_) hge_->Texture_Free(entry.second.tex);
  if (font_ != nullptr) TTF_CloseFont(font_);
}

float hgeFont::GetHeight() const { return font_ != nullptr ? static_cast<float>(TTF_FontLineSkip(font_)) : 0.0f; }

// Measures without rendering. It neither adds to the cache nor touches recent_, so measuring many
// texts cannot push out lines that are being drawn.
int hgeFont::LineWidth(const std::string& text) {
  auto found = lines_.find(text);
  if (found != lines_.end()) return found->second.width;
  int w = 0;
  if (font_ == nullptr || text.empty() || TTF_SizeUTF8(font_, text.c_str(), &w, nullptr) != 0) return 0;
  return w;
}

// The pointer stays good until that line is evicted, since unordered_map does not move its
// elements when it grows. Null means there is nothing to draw.
const hgeFont::Line* hgeFont::Rendered(const std::string& text) {
  auto found = lines_.find(text);
  if (found != lines_.end()) {
    // splice relinks the node without invalidating iterators, so the stored age still points at
    // this text.
    recent_.splice(recent_.begin(), recent_, found->second.age);
    return &found->second;
  }
  if (font_ == nullptr || text.empty()) return nullptr;
  // White glyphs; the quad's colour tints them.
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb = drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (drawn != nullptr) SDL_FreeSurface(drawn);
  if (argb == nullptr) return nullptr;
  Line line;
  line.width = argb->w;
  line.height = argb->h;
  line.tex = hge_->Texture_Create(argb->w, argb->h);
  DWORD* pixels = hge_->Texture_Lock(line.tex, false);
  if (pixels != nullptr) {
    SDL_LockSurface(argb);
    // Copied row by row because the surface's rows lie pitch bytes apart and may be padded, while
    // the texture is filled with rows of exactly w four-byte pixels.
    for (int row = 0; row < argb->h; ++row) {
      std::memcpy(pixels + static_cast<size_t>(row) * static_cast<size_t>(argb->w),
                  static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(row) * argb->pitch,
                  static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    hge_->Texture_Unlock(line.tex);
  }
  SDL_FreeSurface(argb);

  // Makes room before the new line goes in, so the entry at the back is an older one. The key is
  // looked up through recent_.back(), so pop_back has to come after the find.
  if (lines_.size() >= kKeptLines) {
    auto oldest = lines_.find(recent_.back());
    hge_->Texture_Free(oldest->second.tex);
    lines_.erase(oldest);
    recent_.pop_back();
  }
  recent_.push_front(text);
  line.age = recent_.begin();
  return &lines_.emplace(text, line).first->second;
}

void hgeFont::Render(float x, float y, int align, const char* text) {
  if (font_ == nullptr || text == nullptr) return;
  const float lineSkip = GetHeight();
  ForEachLine(text, [&](const std::string& part, int index) {
    const Line* line = Rendered(part);
    // Leaves only this line out; the index still advances, so a blank line keeps its space.
    if (line == nullptr) return;
    float left = x;
    if (align == HGETEXT_CENTER) left = x - static_cast<float>(line->width / 2);
    if (align == HGETEXT_RIGHT) left = x - static_cast<float>(line->width);
    // Whole pixels keep the glyphs sharp.
    float px = std::floor(left + 0.5f);
    float py = std::floor(y + lineSkip * static_cast<float>(index) + 0.5f);
    float w = static_cast<float>(line->width);
    float h = static_cast<float>(line->height);
    hgeQuad quad;
    quad.tex = line->tex;
    quad.blend = BLEND_DEFAULT;
    const float corners[4][4] = {{px, py, 0, 0}, {px + w, py, 1, 0}, {px + w, py + h, 1, 1}, {px, py + h, 0, 1}};
    for (int i = 0; i < 4; ++i) {
      // The colour is applied per vertex at draw time, so SetColor needs no new textures.
      quad.v[i] = hgeVertex{corners[i][0], corners[i][1], 0.5f, color_, corners[i][2], corners[i][3]};
    }
    hge_->Gfx_RenderQuad(&quad);
  });
}

float hgeFont::GetStringWidth(const char* text) {
  if (text == nullptr) return 0.0f;
  int widest = 0;
  ForEachLine(text, [&](const std::string& line, int) {
    int w = LineWidth(line);
    if (w > widest) widest = w;
  });
  return static_cast<float>(widest);
}
