/*
 * Draws reusable pictures on in-memory canvases and writes them under root_, where save turns a
 * relative path into a file. Button states and label cells run left to right, while animation
 * fills a grid row by row and leaves the painting to a callback, which textBurst supplies. Panel
 * differs: it paints into its caller's canvas and saves nothing. A failed write does not stop the
 * run but clears ok_, so read ok() after the last picture.
 */
#include "assets/artkit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

Rgba Lighter(Rgba c, float t) { return Mix(c, kWhite, t); }

bool EndsWith(const char* s, const char* tail) {
  const size_t a = std::strlen(s), b = std::strlen(tail);
  // The length test comes first so that s + a - b cannot point before the string. The match is
  // case-sensitive.
  return a >= b && std::strcmp(s + a - b, tail) == 0;
}

}  // namespace

void ArtKit::save(const Canvas& c, const char* rel) {
  const std::string path = root_ + "/" + rel;
  // The right side of &= runs even when ok_ is already false, so later pictures are still written,
  // and a later success cannot hide an earlier failure.
  ok_ &= EndsWith(rel, ".jpg") ? c.saveJpg(path, 90) : c.savePng(path);
}

void ArtKit::Panel(Canvas& c, float x, float y, float w, float h, Rgba top, Rgba bottom, Rgba frame, float r) {
  c.fillRoundRect(x, y, w, h, r, Shade(frame, 0.6f));
  c.fillRoundRectV(x + 2, y + 2, w - 4, h - 4, r - 1, top, bottom);
  c.strokeRoundRect(x + 3.5f, y + 3.5f, w - 7, h - 7, r - 2, 1.2f, WithAlpha(frame, 200));
}

void ArtKit::button(const char* rel, int w, int h, const char* label, Rgba base, bool round, int textSize) {
  Canvas c(w * kButtonFrames, h);
  // A textSize of 0 derives the size from the height: h = 40 gives 18, or 22 when round, while h =
  // 20 gives 9 and is raised to 10.
  const int size = textSize ? textSize : std::max(10, static_cast<int>(h * (round ? 0.56f : 0.46f)));
  for (int f = 0; f < kButtonFrames; ++f) {
    Rgba col = base;
    if (f == 1) col = Lighter(base, 0.25f);
    if (f == 2) col = Shade(base, 0.78f);
    if (f == 3) col = Rgba{128, 128, 128, 255};
    // dy sinks the face and label of the pressed frame by one pixel; the shadow is drawn without
    // it and stays put.
    const float x = static_cast<float>(f * w), dy = f == 2 ? 1.f : 0.f;
    if (round) {
      const float r = std::min(w, h) / 2.f - 1;
      c.fillCircle(x + w / 2.f, h / 2.f + 1, r, WithAlpha(Shade(col, 0.45f), 220));
      c.fillCircle(x + w / 2.f, h / 2.f + dy, r - 1, Shade(col, 0.6f));
      c.fillRoundRectV(x + w / 2.f - r + 3, h / 2.f + dy - r + 3, 2 * r - 6, 2 * r - 6, r - 3, Lighter(col, 0.3f),
                       Shade(col, 0.85f));
      c.strokeCircle(x + w / 2.f, h / 2.f + dy, r - 3.5f, 1.5f, WithAlpha(Lighter(col, 0.6f), 200));
    } else {
      c.fillRoundRect(x + 1, 2, w - 2.f, h - 2.f, 7, WithAlpha(Shade(col, 0.4f), 200));
      c.fillRoundRect(x + 1, 1 + dy, w - 2.f, h - 3.f, 7, Shade(col, 0.6f));
      c.fillRoundRectV(x + 3, 3 + dy, w - 6.f, h - 7.f, 5, Lighter(col, 0.28f), Shade(col, 0.9f));
    }
    const Rgba text = f == 3 ? Rgba{210, 210, 210, 255} : kWhite;
    c.textIn(fonts_, FontBook::kHei, size, label, x, dy, static_cast<float>(w), static_cast<float>(h), text, 1,
             Shade(col, 0.35f), true);
  }
  save(c, rel);
}

void ArtKit::strip(const char* rel, int cellW, int cellH, const std::vector<const char*>& labels, Rgba fill,
                   Rgba outline, int face, int size) {
  Canvas c(cellW * static_cast<int>(labels.size()), cellH);
  const int s = size ? size : std::max(8, static_cast<int>(cellH * 0.92f));
  // A null or empty label leaves its cell transparent but keeps its place, so later cells do not
  // shift. An outline colour with alpha 0 turns the outline off.
  for (size_t i = 0; i < labels.size(); ++i)
    if (labels[i] && *labels[i])
      c.textIn(fonts_, face, s, labels[i], static_cast<float>(i * cellW), 0, static_cast<float>(cellW),
               static_cast<float>(cellH), fill, outline.a ? 1 : 0, outline, true);
  save(c, rel);
}

void ArtKit::digits(const char* rel, int cellW, int cellH, Rgba fill, Rgba outline,
                    const std::vector<const char*>& extra) {
  std::vector<const char*> labels = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  labels.insert(labels.end(), extra.begin(), extra.end());
  strip(rel, cellW, cellH, labels, fill, outline);
}

void ArtKit::badge(const char* rel, int d, const char* label, Rgba base) {
  Canvas c(d, d);
  const float r = d / 2.f;
  c.fillCircle(r, r, r - 0.5f, Shade(base, 0.55f));
  c.fillRoundRectV(2, 2, d - 4.f, d - 4.f, r - 2, Lighter(base, 0.3f), base);
  c.strokeCircle(r, r, r - 3, 1, WithAlpha(kWhite, 150));
  c.textIn(fonts_, FontBook::kHei, static_cast<int>(d * 0.6f), label, 0, 0, static_cast<float>(d),
           static_cast<float>(d), kWhite, 1, Shade(base, 0.4f), true);
  save(c, rel);
}

void ArtKit::plate(const char* rel, int w, int h, const char* label, Rgba base, Rgba text, int size) {
  Canvas c(w, h);
  c.fillRoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), h / 2.5f, Shade(base, 0.55f));
  c.fillRoundRectV(1.5f, 1.5f, w - 3.f, h - 3.f, h / 2.5f - 1, Lighter(base, 0.2f), base);
  c.textIn(fonts_, FontBook::kHei, size ? size : static_cast<int>(h * 0.58f), label, 0, 0, static_cast<float>(w),
           static_cast<float>(h), text, 1, Shade(base, 0.35f), true);
  save(c, rel);
}

void ArtKit::banner(const char* rel, int w, int h, const char* label, Rgba text, Rgba outline) {
  Canvas c(w, h);
  for (int i = 0; i < w; ++i) {
    // t is the distance from the middle, near 1 at both ends, so the ribbon fades outwards: t =
    // 0.5 gives alpha 170 * 0.75, cut to 127.
    const float t = std::fabs((i + 0.5f) / w * 2 - 1);
    c.fillRect(static_cast<float>(i), h * 0.16f, 1, h * 0.68f,
               Rgba{10, 10, 20, static_cast<uint8_t>(170 * (1 - t * t))});
  }
  c.textIn(fonts_, FontBook::kHei, static_cast<int>(h * 0.66f), label, 0, 0, static_cast<float>(w),
           static_cast<float>(h), text, 3, outline, true);
  save(c, rel);
}

void ArtKit::animation(const char* rel, int frames, int cols, int rows, int frameW, int frameH,
                       const std::function<void(Canvas&, int, int, int, int)>& paint) {
  Canvas c(cols * frameW, rows * frameH);
  // Frames that do not fit the grid are dropped, yet paint still gets the full count. With 4
  // columns, frame 5 lands in column 1 of row 1.
  for (int k = 0; k < frames && k < cols * rows; ++k) paint(c, k, frames, (k % cols) * frameW, (k / cols) * frameH);
  save(c, rel);
}

void ArtKit::textBurst(const char* rel, int frames, int cols, int rows, int frameW, int frameH, const char* label,
                       Rgba fill, Rgba outline) {
  // The text is drawn once, large, then scaled per frame.
  // Labels are CJK characters, three bytes each in UTF-8.
  const int chars = std::max(1, static_cast<int>(std::strlen(label) / 3));
  // Two characters in a 200 x 100 frame give min(60, 80) = 60, so the text fits both the height
  // and the width.
  const int size = std::min(frameH * 3 / 5, frameW * 4 / (5 * chars));
  Canvas text(frameW, frameH);
  text.textIn(fonts_, FontBook::kHei, size, label, 0, 0, static_cast<float>(frameW), static_cast<float>(frameH), fill,
              4, outline, true);
  animation(rel, frames, cols, rows, frameW, frameH, [&](Canvas& c, int k, int n, int x, int y) {
    // Runs from 0 on the first frame to 1 on the last; a single frame shows the end state.
    const float t = n > 1 ? k / static_cast<float>(n - 1) : 1.f;
    // A ring of light spreading out behind the text.
    const float ring = std::min(frameW, frameH) * (0.2f + 0.5f * t);
    // The ring grows to 0.7 of the shorter side, past the frame's edge. Drawing on a frame-sized
    // canvas first clips it, so it cannot spill into neighbouring cells.
    Canvas glow(frameW, frameH);
    glow.strokeCircle(frameW / 2.f, frameH / 2.f, ring, 6 * (1 - t) + 1,
                      WithAlpha(Mix(fill, kWhite, 0.5f), static_cast<uint8_t>(200 * (1 - t))));
    for (int s = 0; s < 8; ++s) {
      const float a = s * 3.14159265f / 4 + t;
      const float r0 = ring * 0.7f, r1 = ring * 1.15f;
      glow.line(frameW / 2.f + std::cos(a) * r0, frameH / 2.f + std::sin(a) * r0 * 0.7f,
                frameW / 2.f + std::cos(a) * r1, frameH / 2.f + std::sin(a) * r1 * 0.7f, 2.5f,
                WithAlpha(Mix(fill, kWhite, 0.6f), static_cast<uint8_t>(180 * (1 - t))));
    }
    c.blitPart(glow, 0, 0, frameW, frameH, x, y);
    // Shrinks from 1.35 to 1 over the first 35 percent, then sways by up to 4 percent; the sine
    // starts at 0, so the size does not jump.
    const float zoom = t < 0.35f ? 1.35f - 0.35f * (t / 0.35f) : 1.f + 0.04f * std::sin((t - 0.35f) * 12);
    const float alpha = std::min(1.f, 0.25f + t * 3);
    Canvas frame(frameW, frameH);
    frame.blitRotated(text, frameW / 2.f, frameH / 2.f, 0, zoom, alpha);
    c.blitPart(frame, 0, 0, frameW, frameH, x, y);
  });
}
