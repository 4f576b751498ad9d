// Shared pieces of the view's pictures: buttons with their state frames,
// digit strips, badges, banners, panels and animation strips, written under
// the output folder at the paths the client reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/fontbook.h"

// Colours shared by the view's, the score panel's and the match's pictures.
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kGold{255, 214, 90, 255};
inline constexpr Rgba kFrame{214, 178, 96, 255};  // panel and banner frames

class ArtKit {
 public:
  // Button pictures hold this many state frames side by side: normal, hover,
  // pressed, disabled.
  static constexpr int kButtonFrames = 4;

  ArtKit(FontBook& fonts, std::string root) : fonts_(fonts), root_(std::move(root)) {}

  FontBook& fonts() { return fonts_; }
  bool ok() const { return ok_; }

  // Writes the picture at the path (relative to the output folder; ".jpg" as JPEG).
  void save(const Canvas& c, const char* rel);

  // A w x h button with its four state frames; round draws a disc.
  void button(const char* rel, int w, int h, const char* label, Rgba base, bool round = false, int textSize = 0);
  // Cells side by side, each holding one of the labels (digits, signs, names).
  void strip(const char* rel, int cellW, int cellH, const std::vector<const char*>& labels, Rgba fill, Rgba outline,
             int face = FontBook::kHei, int size = 0);
  // The ten digits 0 to 9 in cells of cellW x cellH, plus extra cells after them.
  void digits(const char* rel, int cellW, int cellH, Rgba fill, Rgba outline,
              const std::vector<const char*>& extra = {});
  // A disc with a text.
  void badge(const char* rel, int d, const char* label, Rgba base);
  // A rounded label plate.
  void plate(const char* rel, int w, int h, const char* label, Rgba base, Rgba text, int size = 0);
  // Large outlined text on a soft ribbon.
  void banner(const char* rel, int w, int h, const char* label, Rgba text, Rgba outline);
  // A panel background: rounded, with a gradient and a frame.
  static void Panel(Canvas& c, float x, float y, float w, float h, Rgba top, Rgba bottom, Rgba frame, float r = 10);
  // Frames of frameW x frameH in cols x rows (row by row); paint draws frame k
  // of n into the canvas with its top-left at (x, y).
  void animation(const char* rel, int frames, int cols, int rows, int frameW, int frameH,
                 const std::function<void(Canvas&, int k, int n, int x, int y)>& paint);
  // A text burst for an action animation: the text zooms in, settles and glows.
  void textBurst(const char* rel, int frames, int cols, int rows, int frameW, int frameH, const char* label, Rgba fill,
                 Rgba outline);

 private:
  FontBook& fonts_;
  std::string root_;
  bool ok_ = true;
};
