/*
 * Rasterises shapes, text and other canvases into one RGBA buffer. Drawing ends in blend, which
 * clips to the picture and composites a single pixel with a fractional coverage; the shapes differ
 * in how they find that coverage, by overlap for rectangles and polygons and by distance for round
 * shapes and lines. Scaled, rotated and quad copies walk the destination pixels and look back into
 * the source through Sample. Pixel (i, j) has its centre at (i + 0.5, j + 0.5), and the geometry
 * here depends on that.
 */
#include "assets/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "assets/fontbook.h"

namespace {

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Clamps before the cast, since a byte would wrap: 300 would turn into 44.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f))); }

// Signed distance from (px, py) to a round rectangle.
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
  const float hw = w / 2, hh = h / 2;
  // The radius is held to half the shorter side, so a larger one gives fully rounded ends instead
  // of a broken shape.
  r = std::min(r, std::min(hw, hh));
  // Symmetry folds the point into one quadrant, measured from the centre of that corner's arc. The
  // result is negative inside and 0 on the edge: for a 10 x 10 box at the origin with r = 2, (10,
  // 5) gives 2 + 0 - 2 = 0 and the centre gives 0 - 3 - 2 = -5.
  const float qx = std::fabs(px - (x + hw)) - (hw - r);
  const float qy = std::fabs(py - (y + hh)) - (hh - r);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

bool MakeParent(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent and needs no folder; a folder that already exists is no error
  // either.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot create the folder of %s: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

Rgba Shade(Rgba c, float f) { return {ToByte(c.r * f), ToByte(c.g * f), ToByte(c.b * f), c.a}; }

// Alpha is mixed along with the colour. A t outside 0..1 extrapolates until ToByte stops it at 0
// or 255.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {ToByte(a.r + (b.r - a.r) * t), ToByte(a.g + (b.g - a.g) * t), ToByte(a.b + (b.b - a.b) * t),
          ToByte(a.a + (b.a - a.a) * t)};
}

Rgba WithAlpha(Rgba c, uint8_t a) {
  c.a = a;
  return c;
}

// The corner order must match uv in blitQuad, which pairs the corners by index.
Quad RectQuad(float x, float y, float w, float h) { return {Pt{x, y}, Pt{x + w, y}, Pt{x + w, y + h}, Pt{x, y + h}}; }

Quad OffsetQuad(const Quad& q, float dx, float dy) {
  Quad r = q;
  for (Pt& p : r) {
    p.x += dx;
    p.y += dy;
  }
  return r;
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}

Rgba Canvas::at(int x, int y) const {
  // Outside pixels read as transparent, which lets Sample fade out at the borders and blitPart
  // take a part that overhangs its source.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  const uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Canvas::blend(int x, int y, Rgba c, float cov) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float sa = c.a / 255.f * Clamp01(cov);
  if (sa <= 0.f) return;
  uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  const float da = p[3] / 255.f;
  // Source-over with straight alpha, so the colour sum is divided by the resulting alpha. Half
  // coverage of an opaque 200 over an opaque 100 gives 150; over an empty pixel k is 0, and the
  // colour stays 200 with alpha 128 instead of darkening.
  const float oa = sa + da * (1.f - sa);
  if (oa <= 0.f) return;
  const float k = da * (1.f - sa);
  p[0] = ToByte((c.r * sa + p[0] * k) / oa);
  p[1] = ToByte((c.g * sa + p[1] * k) / oa);
  p[2] = ToByte((c.b * sa + p[2] * k) / oa);
  p[3] = ToByte(oa * 255.f);
}

void Canvas::fillRect(float x, float y, float w, float h, Rgba c) { fillRectV(x, y, w, h, c, c); }

void Canvas::fillRectV(float x, float y, float w, float h, Rgba top, Rgba bottom) {
  const int x0 = std::max(0, static_cast<int>(std::floor(x))), x1 = std::min(w_, static_cast<int>(std::ceil(x + w)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y))), y1 = std::min(h_, static_cast<int>(std::ceil(y + h)));
  for (int j = y0; j < y1; ++j) {
    // The part of this pixel row that lies inside the rectangle. With y = 1.5 and h = 2, rows 1, 2
    // and 3 get 0.5, 1 and 0.5.
    const float cy = Clamp01(std::min(j + 1.f, y + h) - std::max(static_cast<float>(j), y));
    // The gradient is read at the row's centre; a height of 1 or less takes the top colour alone.
    const Rgba c = Mix(top, bottom, h > 1 ? Clamp01((j + 0.5f - y) / h) : 0.f);
    for (int i = x0; i < x1; ++i) {
      const float cx = Clamp01(std::min(i + 1.f, x + w) - std::max(static_cast<float>(i), x));
      blend(i, j, c, cx * cy);
    }
  }
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float r, Rgba c) { fillRoundRectV(x, y, w, h, r, c, c); }

void Canvas::fillRoundRectV(float x, float y, float w, float h, float r, Rgba top, Rgba bottom) {
  // One pixel of margin, because the soft edge reaches half a pixel beyond the shape.
  const int x0 = std::max(0, static_cast<int>(std::floor(x)) - 1),
            x1 = std::min(w_, static_cast<int>(std::ceil(x + w)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(y)) - 1),
            y1 = std::min(h_, static_cast<int>(std::ceil(y + h)) + 1);
  for (int j = y0; j < y1; ++j) {
    const Rgba c = Mix(top, bottom, h > 1 ? Clamp01((j + 0.5f - y) / h) : 0.f);
    // Coverage is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside.
    for (int i = x0; i < x1; ++i) blend(i, j, c, Clamp01(0.5f - RoundRectDistance(i + 0.5f, j + 0.5f, x, y, w, h, r)));
  }
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float r, float width, Rgba c) {
  const int x0 = std::max(0, static_cast<int>(std::floor(x - width)) - 1);
  const int x1 = std::min(w_, static_cast<int>(std::ceil(x + w + width)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(y - width)) - 1);
  const int y1 = std::min(h_, static_cast<int>(std::ceil(y + h + width)) + 1);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      const float d = RoundRectDistance(i + 0.5f, j + 0.5f, x, y, w, h, r);
      // The stroke lies inside the outline, where d runs from -width to 0. With width 2, d = -1 is
      // fully covered, and d = 0 and d = -2 are half covered.
      blend(i, j, c, Clamp01(0.5f - (std::fabs(d + width / 2) - width / 2)));
    }
}

// A square whose corner radius is half its side is a disc.
void Canvas::fillCircle(float cx, float cy, float r, Rgba c) { fillRoundRect(cx - r, cy - r, 2 * r, 2 * r, r, c); }

void Canvas::strokeCircle(float cx, float cy, float r, float width, Rgba c) {
  strokeRoundRect(cx - r, cy - r, 2 * r, 2 * r, r, width, c);
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  const float hw = width / 2;
  const int bx0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - hw)) - 1);
  const int bx1 = std::min(w_, static_cast<int>(std::ceil(std::max(x0, x1) + hw)) + 1);
  const int by0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - hw)) - 1);
  const int by1 = std::min(h_, static_cast<int>(std::ceil(std::max(y0, y1) + hw)) + 1);
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int j = by0; j < by1; ++j)
    for (int i = bx0; i < bx1; ++i) {
      const float px = i + 0.5f - x0, py = j + 0.5f - y0;
      // Position of the nearest point along the segment. Clamping it gives round ends, and a
      // segment of no length becomes a dot.
      const float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0.f;
      const float ex = px - t * dx, ey = py - t * dy;
      blend(i, j, c, Clamp01(hw + 0.5f - std::sqrt(ex * ex + ey * ey)));
    }
}

void Canvas::fillPolygon(const std::vector<Pt>& pts, Rgba c) {
  if (pts.size() < 3) return;
  float minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
  for (const Pt& p : pts) {
    minx = std::min(minx, p.x);
    maxx = std::max(maxx, p.x);
    miny = std::min(miny, p.y);
    maxy = std::max(maxy, p.y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(minx))), x1 = std::min(w_, static_cast<int>(std::ceil(maxx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(miny))), y1 = std::min(h_, static_cast<int>(std::ceil(maxy)));
  if (x0 >= x1 || y0 >= y1) return;
  constexpr int kRows = 4;
  // Gathers the coverage of one pixel row so that each pixel is blended once. Blending four
  // quarter layers one after another would reach about 0.68 instead of 1.
  std::vector<float> acc(static_cast<size_t>(x1 - x0));
  std::vector<float> xs;
  for (int j = y0; j < y1; ++j) {
    std::fill(acc.begin(), acc.end(), 0.f);
    for (int s = 0; s < kRows; ++s) {
      // Four sample lines per pixel row, taken at 0.125, 0.375, 0.625 and 0.875.
      const float sy = j + (s + 0.5f) / kRows;
      xs.clear();
      for (size_t e = 0; e < pts.size(); ++e) {
        const Pt& a = pts[e];
        const Pt& b = pts[(e + 1) % pts.size()];
        // The half-open test counts a corner shared by two edges once and skips level edges, which
        // would divide by zero. Crossings therefore come in pairs.
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
          xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(xs.begin(), xs.end());
      // Fills between the first and second crossing, the third and fourth, and so on, so the
      // direction of the points does not matter.
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        const float xa = std::max(xs[k], static_cast<float>(x0)), xb = std::min(xs[k + 1], static_cast<float>(x1));
        for (int i = static_cast<int>(std::floor(xa)); i < xb && i < x1; ++i) {
          // Across a sample line the overlap is exact: a span from 2.25 to 4.5 adds 0.75, 1 and
          // 0.5 to pixels 2, 3 and 4, each divided by kRows.
          const float ov = std::min(i + 1.f, xb) - std::max(static_cast<float>(i), xa);
          if (ov > 0) acc[static_cast<size_t>(i - x0)] += ov / kRows;
        }
      }
    }
    for (int i = x0; i < x1; ++i) blend(i, j, c, acc[static_cast<size_t>(i - x0)]);
  }
}

void Canvas::blit(const Canvas& src, int dx, int dy, float alpha) {
  for (int j = 0; j < src.h_; ++j)
    for (int i = 0; i < src.w_; ++i) {
      const Rgba c = src.at(i, j);
      if (c.a) blend(dx + i, dy + j, c, alpha);
    }
}

void Canvas::blitPart(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy) {
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sw; ++i) {
      const Rgba c = src.at(sx + i, sy + j);
      if (c.a) blend(dx + i, dy + j, c);
    }
}

namespace {

// Bilinear sample with premultiplied weights, so transparent edges do not darken.
Rgba Sample(const Canvas& src, float u, float v) {
  // Moves from pixel centres to indices: u = 2.5 reads column 2 alone, while u = 3 mixes columns 2
  // and 3 equally.
  const float fx = u - 0.5f, fy = v - 0.5f;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - ix, ty = fy - iy;
  float r = 0, g = 0, b = 0, a = 0;
  for (int k = 0; k < 4; ++k) {
    // Bit 0 of k picks the column and bit 1 the row of the four neighbours.
    const int x = ix + (k & 1), y = iy + (k >> 1);
    const float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
    const Rgba c = src.at(x, y);
    const float ca = c.a / 255.f * w;
    r += c.r * ca;
    g += c.g * ca;
    b += c.b * ca;
    a += ca;
  }
  if (a <= 0.f) return {0, 0, 0, 0};
  // Dividing by a undoes the alpha weighting of the colours. The weights add up to 1, so a itself
  // is the mean alpha.
  return {ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a * 255.f)};
}

}  // namespace

void Canvas::blitScaled(const Canvas& src, float dx, float dy, float dw, float dh, float alpha) {
  if (dw <= 0 || dh <= 0) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(dx))), x1 = std::min(w_, static_cast<int>(std::ceil(dx + dw)));
  const int y0 = std::max(0, static_cast<int>(std::floor(dy))), y1 = std::min(h_, static_cast<int>(std::ceil(dy + dh)));
  // Source pixels per destination pixel. Shrinking 100 pixels to 40 gives 2.5, so n becomes 3 and
  // nine samples go into a pixel.
  const float sx = src.w_ / dw, sy = src.h_ / dh;
  // Averages several samples per pixel when shrinking, so small copies stay smooth.
  const int n = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 4);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int q = 0; q < n * n; ++q) {
        const float px = i + (q % n + 0.5f) / n, py = j + (q / n + 0.5f) / n;
        if (px < dx || py < dy || px > dx + dw || py > dy + dh) continue;
        const Rgba c = Sample(src, (px - dx) * sx, (py - dy) * sy);
        const float ca = c.a / 255.f;
        r += c.r * ca;
        g += c.g * ca;
        b += c.b * ca;
        a += ca;
      }
      if (a <= 0.f) continue;
      // The colour is divided by the gathered alpha, but the alpha by the full sample count.
      // Samples skipped outside the rectangle thus thin out its border pixels.
      blend(i, j, {ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a / (n * n) * 255.f)}, alpha);
    }
}

void Canvas::blitQuad(const Canvas& src, float sx, float sy, float sw, float sh, const Quad& q) {
  const Pt uv[4] = {{sx, sy}, {sx + sw, sy}, {sx + sw, sy + sh}, {sx, sy + sh}};
  const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& t : tris) {
    const Pt a = q[t[0]], b = q[t[1]], c = q[t[2]];
    // Twice the signed area of the triangle. Dividing by it makes both windings work, and a
    // collapsed triangle is skipped before the division.
    const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(det) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int j = y0; j < y1; ++j)
      for (int i = x0; i < x1; ++i) {
        const float px = i + 0.5f, py = j + 0.5f;
        const float l1 = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / det;
        const float l2 = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / det;
        const float l0 = 1 - l1 - l2;
        // The small tolerance keeps rounding from leaving holes along the diagonal that both
        // triangles share.
        if (l0 < -1e-4f || l1 < -1e-4f || l2 < -1e-4f) continue;
        const float u = l0 * uv[t[0]].x + l1 * uv[t[1]].x + l2 * uv[t[2]].x;
        const float v = l0 * uv[t[0]].y + l1 * uv[t[1]].y + l2 * uv[t[2]].y;
        // Staying half a pixel inside the part keeps the bilinear sample from picking up its
        // neighbours in a sheet. This needs sw and sh of at least 1, or the clamp bounds cross.
        const Rgba k = Sample(src, std::clamp(u, sx + 0.5f, sx + sw - 0.5f), std::clamp(v, sy + 0.5f, sy + sh - 0.5f));
        if (k.a) blend(i, j, k);
      }
  }
}

void Canvas::blitRotated(const Canvas& src, float cx, float cy, float angle, float scale, float alpha) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Half the scaled diagonal reaches the corners at any angle.
  const float half = std::sqrt(static_cast<float>(src.w_ * src.w_ + src.h_ * src.h_)) * scale / 2 + 1;
  const int x0 = std::max(0, static_cast<int>(cx - half)), x1 = std::min(w_, static_cast<int>(cx + half) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - half)), y1 = std::min(h_, static_cast<int>(cy + half) + 1);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      const float px = i + 0.5f - cx, py = j + 0.5f - cy;
      // Turns the offset back and divides by scale, so scale must not be 0. At angle 0 and scale
      // 2, a pixel 10 to the right of the centre reads 5 to the right in the source. A positive
      // angle turns the picture clockwise, as y points down.
      const float u = (c * px + s * py) / scale + src.w_ / 2.f, v = (-s * px + c * py) / scale + src.h_ / 2.f;
      if (u < -1 || v < -1 || u > src.w_ + 1 || v > src.h_ + 1) continue;
      const Rgba k = Sample(src, u, v);
      if (k.a) blend(i, j, k, alpha);
    }
}

int Canvas::text(FontBook& fonts, int face, int size, const char* utf8, float x, float y, Rgba c, Align align,
                 int outlinePx, Rgba outline, bool bold) {
  TTF_Font* font = fonts.get(face, size);
  if (!font || !utf8 || !*utf8) return 0;
  // Set before measuring, since bold changes the width that the alignment uses.
  TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  int tw = 0, th = 0;
  TTF_SizeUTF8(font, utf8, &tw, &th);
  const float left = align == Align::kLeft ? x : (align == Align::kCentre ? x - tw / 2.f : x - tw);
  auto draw = [&](int outlineSize, Rgba col, float ox, float oy) {
    TTF_SetFontOutline(font, outlineSize);
    // Rendered in white because the loop below reads just the alpha, as coverage for col.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
    // Put back before any return, so the font does not leave this lambda with an outline set.
    TTF_SetFontOutline(font, 0);
    if (!raw) return;
    // A fixed byte order, with alpha in the fourth byte, whatever format the renderer returned.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    const int ix = static_cast<int>(std::lround(ox)), iy = static_cast<int>(std::lround(oy));
    for (int j = 0; j < s->h; ++j) {
      const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(j) * s->pitch;
      for (int i = 0; i < s->w; ++i)
        if (row[i * 4 + 3]) blend(ix + i, iy + j, col, row[i * 4 + 3] / 255.f);
    }
    SDL_FreeSurface(s);
  };
  // The outlined rendering is larger by outlinePx on each side, so it starts that much further up
  // and left. The fill comes second and covers its middle.
  if (outlinePx > 0) draw(outlinePx, outline, left - outlinePx, y - outlinePx);
  draw(0, c, left, y);
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  return tw;
}

void Canvas::textIn(FontBook& fonts, int face, int size, const char* utf8, float x, float y, float w, float h, Rgba c,
                    int outlinePx, Rgba outline, bool bold) {
  TTF_Font* font = fonts.get(face, size);
  if (!font) return;
  // Centres on the glyphs' ink (ascent to baseline) rather than the line box.
  const int ascent = TTF_FontAscent(font);
  // Raised by a quarter of the space below the baseline: with y = 0, h = 40, ascent 20 and font
  // height 26, top is 10 - 1.5 = 8.5.
  const float top = y + (h - ascent) / 2.f - (TTF_FontHeight(font) - ascent) * 0.25f;
  text(fonts, face, size, utf8, x + w / 2.f, top, c, Align::kCentre, outlinePx, outline, bold);
}

bool Canvas::savePng(const std::string& path) const {
  if (!MakeParent(path)) return false;
  // The surface borrows px_ without copying it, so freeing the surface leaves the pixels alone.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px_.data()), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

bool Canvas::saveJpg(const std::string& path, int quality) const {
  if (!MakeParent(path)) return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px_.data()), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
  // JPEG holds no alpha, so it is dropped here, and pixels that were not drawn on come out black.
  SDL_Surface* rgb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  const bool ok = rgb && IMG_SaveJPG(rgb, path.c_str(), quality) == 0;
  if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(s);
  return ok;
}

bool Canvas::loadPng(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  // A failed load leaves the canvas as it was and, unlike the save methods, prints nothing.
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  *this = Canvas(s->w, s->h);
  // Copied row by row because the surface's pitch may be wider than w * 4, while px_ has no
  // padding.
  for (int j = 0; j < s->h; ++j)
    std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(j) * s->pitch, s->w * 4,
                &px_[static_cast<size_t>(j) * w_ * 4]);
  SDL_FreeSurface(s);
  return true;
}
