// Text drawn through the engine with a TrueType font. Every line is rendered
// once into a texture and kept (the most recently drawn lines of each font), so
// a frame that draws the same texts again costs one quad per line.
#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "platform/hge/hge.h"

#define HGETEXT_LEFT 0
#define HGETEXT_RIGHT 1
#define HGETEXT_CENTER 2

typedef struct _TTF_Font TTF_Font;

class hgeFont {
 public:
  // A TrueType or OpenType file, at 12 pixels.
  explicit hgeFont(const char* filename);
  // Face faceIndex of the file (a collection holds several), at pixelSize pixels, bold or not.
  // A file that cannot be opened gives a font that draws nothing (one line logged).
  hgeFont(const char* filename, int faceIndex, int pixelSize, bool bold);
  ~hgeFont();
  hgeFont(const hgeFont&) = delete;
  hgeFont& operator=(const hgeFont&) = delete;

  bool IsLoaded() const { return font_ != nullptr; }

  // UTF-8 text; a line feed starts a new line below. (x, y) is the top of the first line, at its
  // left edge, centre or right edge by align (HGETEXT_LEFT, HGETEXT_CENTER, HGETEXT_RIGHT).
  void Render(float x, float y, int align, const char* text);
  // Pixel width of the widest line.
  float GetStringWidth(const char* text);
  // Distance from one line to the next, in pixels.
  float GetHeight() const;
  void SetColor(DWORD col) { color_ = col; }
  DWORD GetColor() const { return color_; }

 private:
  struct Line {
    HTEXTURE tex = nullptr;
    int width = 0;
    int height = 0;
    std::list<std::string>::iterator age;  // place in recent_
  };

  void Open(const char* filename, int faceIndex, int pixelSize, bool bold);
  const Line* Rendered(const std::string& text);
  int LineWidth(const std::string& text);

  HGE* hge_;
  TTF_Font* font_ = nullptr;
  DWORD color_ = 0xFFFFFFFF;
  std::unordered_map<std::string, Line> lines_;
  std::list<std::string> recent_;  // most recently drawn first
};
