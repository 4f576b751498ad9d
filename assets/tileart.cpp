#include "assets/tileart.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "assets/fontbook.h"
#include "assets/tilelayout.h"

namespace {

const Rgba kIvory{246, 241, 226, 255};
const Rgba kIvoryEdge{150, 138, 112, 255};
const Rgba kIvorySide{222, 212, 186, 255};
const Rgba kGreen{46, 140, 88, 255};
const Rgba kGreenEdge{18, 78, 46, 255};
const Rgba kGreenSide{34, 112, 68, 255};
const Rgba kLight{255, 238, 150, 255};
const Rgba kLightEdge{214, 150, 20, 255};
const Rgba kLightSide{236, 206, 120, 255};

const Rgba kInk{22, 30, 86, 255};
const Rgba kRed{200, 24, 32, 255};
const Rgba kBambooGreen{24, 128, 58, 255};
const Rgba kDotBlue{28, 76, 176, 255};
const Rgba kBlack{24, 24, 32, 255};

const char* const kNumerals[9] = {u8"一", u8"二", u8"三", u8"四", u8"五", u8"六", u8"七", u8"八", u8"九"};
const char* const kHonours[6] = {u8"东", u8"南", u8"西", u8"北", u8"中", u8"發"};

std::string Join(const std::string& root, const char* rel) { return root + "/" + rel; }

}  // namespace

void TileArt::DrawBody(Canvas& c, const Quad& face, Pt depth, Look look) {
  Rgba top = kIvory, edge = kIvoryEdge, nearSide = kIvorySide, farSide = kGreenSide;
  float nearFrac = 0.6f;
  if (look == Look::kFaceDown) {
    top = kGreen;
    edge = kGreenEdge;
    nearSide = kGreenSide;
    farSide = kIvorySide;
    nearFrac = 0.42f;
  } else if (look == Look::kMarked) {
    top = kLight;
    edge = kLightEdge;
    nearSide = kLightSide;
  }
  auto sides = [&c](const Quad& q, Pt v, Rgba col) {
    for (int e = 0; e < 4; ++e) {
      const Pt a = q[e], b = q[(e + 1) % 4];
      const float nx = b.y - a.y, ny = -(b.x - a.x);
      const float len = std::sqrt(nx * nx + ny * ny);
      if (len <= 0.f || nx * v.x + ny * v.y <= 0.f) continue;
      // Sides facing up or down are lit more than the lateral ones.
      const float f = 0.72f + 0.22f * std::fabs(ny / len);
      const Pt b2{b.x + v.x, b.y + v.y}, a2{a.x + v.x, a.y + v.y};
      c.fillPolygon({a, b, b2, a2}, Shade(col, f));
      // Thin seams at the ends of each side, so tiles side by side stay apart.
      const Rgba seam = WithAlpha(Shade(col, 0.5f), 170);
      c.line(a.x, a.y, a2.x, a2.y, 0.9f, seam);
      c.line(b.x, b.y, b2.x, b2.y, 0.9f, seam);
      c.line(a2.x, a2.y, b2.x, b2.y, 0.9f, seam);
    }
  };
  const Pt vNear{depth.x * nearFrac, depth.y * nearFrac};
  const Pt vFar{depth.x - vNear.x, depth.y - vNear.y};
  sides(OffsetQuad(face, vNear.x, vNear.y), vFar, farSide);
  sides(face, vNear, nearSide);
  c.fillQuad(face, edge);
  // The big side inset by about a pixel and a half, lighter toward its top.
  Pt centre{0, 0};
  for (const Pt& p : face) {
    centre.x += p.x / 4;
    centre.y += p.y / 4;
  }
  Quad inner = face;
  for (Pt& p : inner) {
    const float dx = centre.x - p.x, dy = centre.y - p.y, d = std::sqrt(dx * dx + dy * dy);
    if (d > 0) {
      p.x += dx / d * 1.6f;
      p.y += dy / d * 1.6f;
    }
  }
  c.fillQuad(inner, top);
}

void TileArt::drawStick(Canvas& c, float cx, float cy, float w, float h, Rgba col) {
  c.fillRoundRect(cx - w / 2, cy - h / 2, w, h, w / 2, Shade(col, 0.7f));
  c.fillRoundRect(cx - w / 2 + 1.2f, cy - h / 2 + 1.2f, w - 2.4f, h - 2.4f, w / 2 - 1, col);
  c.line(cx, cy - h / 2 + 3, cx, cy + h / 2 - 3, std::max(1.f, w / 5), Mix(col, Rgba{255, 255, 255, 255}, 0.45f));
  for (float t : {-0.18f, 0.18f})
    c.line(cx - w / 2 + 1, cy + t * h, cx + w / 2 - 1, cy + t * h, 1.6f, Shade(col, 0.55f));
}

void TileArt::drawDot(Canvas& c, float cx, float cy, float r, Rgba col) {
  c.fillCircle(cx, cy, r, col);
  c.fillCircle(cx, cy, r * 0.68f, kIvory);
  c.fillCircle(cx, cy, r * 0.48f, col);
  c.fillCircle(cx - r * 0.15f, cy - r * 0.15f, r * 0.14f, Mix(col, kIvory, 0.7f));
}

void TileArt::drawFace(Canvas& c, int index, int x, int y) {
  const float ox = static_cast<float>(x), oy = static_cast<float>(y);
  const int suit = index / 9, n = index % 9 + 1;
  if (suit == 0) {
    c.textIn(fonts_, FontBook::kHei, 30, kNumerals[n - 1], ox, oy + 2, kFaceW, 34, kInk, 0, {}, true);
    c.textIn(fonts_, FontBook::kHei, 36, u8"万", ox, oy + 36, kFaceW, 40, kRed, 0, {}, true);
    return;
  }
  if (suit == 1) {
    struct S {
      float x, y;
      bool red;
    };
    float w = 10, h = 28;
    switch (n) {
      case 1:
        w = 14;
        h = 62;
        break;
      case 5:
        w = 9;
        h = 26;
        break;
      case 6:
        w = 9;
        break;
      case 7:
        w = 9;
        h = 20;
        break;
      case 8:
        w = 8;
        break;
      case 9:
        w = 9;
        h = 21;
        break;
      default:
        break;
    }
    const std::vector<S> s = [n]() -> std::vector<S> {
      switch (n) {
        case 1:
          return {{30.5f, 39.5f, false}};
        case 2:
          return {{30.5f, 22, false}, {30.5f, 57, false}};
        case 3:
          return {{30.5f, 22, false}, {18, 57, false}, {43, 57, false}};
        case 4:
          return {{18, 22, false}, {43, 22, false}, {18, 57, false}, {43, 57, false}};
        case 5:
          return {{14, 21, false}, {47, 21, false}, {30.5f, 39.5f, true}, {14, 58, false}, {47, 58, false}};
        case 6:
          return {{14, 22, false}, {30.5f, 22, false}, {47, 22, false},
                  {14, 57, false}, {30.5f, 57, false}, {47, 57, false}};
        case 7:
          return {{30.5f, 15, true}, {14, 40, false},    {30.5f, 40, false}, {47, 40, false},
                  {14, 63, false},   {30.5f, 63, false}, {47, 63, false}};
        case 8:
          return {{11, 22, false}, {23.5f, 22, false}, {37.5f, 22, false}, {50, 22, false},
                  {11, 57, false}, {23.5f, 57, false}, {37.5f, 57, false}, {50, 57, false}};
        default:
          return {{14, 16, false},    {30.5f, 16, true}, {47, 16, false},   {14, 39.5f, false}, {30.5f, 39.5f, true},
                  {47, 39.5f, false}, {14, 63, false},   {30.5f, 63, true}, {47, 63, false}};
      }
    }();
    for (const S& k : s) drawStick(c, ox + k.x, oy + k.y, w, h, k.red ? kRed : kBambooGreen);
    return;
  }
  if (suit == 2) {
    struct D {
      float x, y;
      Rgba col;
    };
    const Rgba b = kDotBlue, g = kBambooGreen, r = kRed;
    static const float kRadius[9] = {24, 14, 11.5f, 11.5f, 10, 9.5f, 8.5f, 8.5f, 9};
    const float rad = kRadius[n - 1];
    const std::vector<D> d = [n, b, g, r]() -> std::vector<D> {
      switch (n) {
        case 1:
          return {{30.5f, 39.5f, r}};
        case 2:
          return {{30.5f, 21, g}, {30.5f, 58, b}};
        case 3:
          return {{15, 16, b}, {30.5f, 39.5f, r}, {46, 63, g}};
        case 4:
          return {{18, 24, b}, {43, 24, g}, {18, 55, g}, {43, 55, b}};
        case 5:
          return {{16, 19, b}, {45, 19, g}, {30.5f, 39.5f, r}, {16, 60, g}, {45, 60, b}};
        case 6:
          return {{18, 15, g}, {43, 15, g}, {18, 42, r}, {43, 42, r}, {18, 64, r}, {43, 64, r}};
        case 7:
          return {{13, 11, g}, {30.5f, 19, g}, {48, 27, g}, {18, 47, r}, {43, 47, r}, {18, 66, r}, {43, 66, r}};
        case 8:
          return {{19, 12, b}, {42, 12, b}, {19, 30, b}, {42, 30, b},
                  {19, 49, b}, {42, 49, b}, {19, 67, b}, {42, 67, b}};
        default:
          return {{14, 16, b},    {30.5f, 16, b}, {47, 16, b},    {14, 39.5f, r}, {30.5f, 39.5f, r},
                  {47, 39.5f, r}, {14, 63, g},    {30.5f, 63, g}, {47, 63, g}};
      }
    }();
    for (const D& k : d) drawDot(c, ox + k.x, oy + k.y, rad, k.col);
    return;
  }
  if (n <= 6) {
    const Rgba col = n <= 4 ? kBlack : (n == 5 ? kRed : kBambooGreen);
    c.textIn(fonts_, FontBook::kHei, 48, kHonours[n - 1], ox, oy + 4, kFaceW, kFaceH - 8, col, 0, {}, true);
    return;
  }
  // The white dragon: a blue frame.
  c.strokeRoundRect(ox + 9, oy + 10, kFaceW - 18, kFaceH - 20, 4, 4.5f, kDotBlue);
  c.strokeRoundRect(ox + 16, oy + 17, kFaceW - 32, kFaceH - 34, 2, 2, kDotBlue);
}

Canvas TileArt::faceSheet() {
  Canvas sheet(9 * kFaceW, 4 * kFaceH);
  for (int i = 0; i < 34; ++i) drawFace(sheet, i, (i % 9) * kFaceW, (i / 9) * kFaceH);
  return sheet;
}

bool TileArt::write(const std::string& root) {
  bool ok = true;
  // A body that leaves its cell would show in the neighbouring cell: refuse it.
  auto inCell = [&ok](const char* strip, const Quad& q, Pt depth, float x0, float y0, float w, float h) {
    for (const Pt& p : q)
      for (const Pt& e : {p, Pt{p.x + depth.x, p.y + depth.y}})
        if (e.x < x0 || e.x > x0 + w || e.y < y0 || e.y > y0 + h) {
          std::fprintf(stderr, "assetgen: a tile body leaves its cell in %s (cell at %.0f, %.0f)\n", strip, x0, y0);
          ok = false;
          return;
        }
  };
  const Canvas sheet = faceSheet();
  ok &= sheet.savePng(Join(root, "vask/Image//majiang//images//specialcardnum.png"));
  ok &= sheet.savePng(Join(root, "vask/Image//majiang//images//zuhe.png"));

  // Own hand: 13 slots 61 px apart from x 184 and the drawn tile at 184 + 804;
  // each face (61 x 79, drawn full size) sits at +20/+17/+16, y +17, so faces
  // stand edge to edge and the cell adds the tile's top seen from above,
  // leaning toward the middle of the hand (x 615).
  {
    constexpr int kW = 90, kH = 97;
    Canvas plain(14 * kW, kH), light(14 * kW, kH);
    for (int s = 0; s < 14; ++s) {
      const float fx = s <= 6 ? 20.f : (s <= 12 ? 17.f : 16.f);
      const float screen = 184.f + (s < 13 ? 61.f * s : 804.f) + fx + 30.5f;
      const Pt depth{(615.f - screen) * 0.02f, -14.f};
      const Quad face = RectQuad(s * kW + fx, 17, kFaceW, kFaceH);
      inCell("sendcard.png", face, depth, s * kW, 0, kW, kH);
      DrawBody(plain, face, depth, Look::kFaceUp);
      DrawBody(light, face, depth, Look::kMarked);
    }
    ok &= plain.savePng(Join(root, "vask/Image/majiang/images/sendcard.png"));
    ok &= light.savePng(Join(root, "vask/Image/majiang/images/sendcardlight.png"));
  }

  // Opponent's standing tiles: backs 32 px wide, slot i (cell i + 1) at
  // 415 + 32 i, the drawn tile (cell 0) 50 px left of slot 0.
  {
    constexpr int kW = 42, kH = 43;
    Canvas c(14 * kW, kH);
    for (int k = 0; k < 14; ++k) {
      const float screen = (k == 0 ? 365.f : 415.f + 32.f * (k - 1)) + 5 + 16;
      const Quad back = RectQuad(k * kW + 5.f, 6, 32, 36);
      const Pt depth{(623.f - screen) * 0.02f, -6.f};
      inCell("uphandcard.png", back, depth, k * kW, 0, kW, kH);
      DrawBody(c, back, depth, Look::kFaceDown);
    }
    ok &= c.savePng(Join(root, "vask/Image/majiang/images/uphandcard.png"));
  }

  // Far lying tiles (top open row, far melds face up and face down): cell s is
  // slot s of the top row, 32 px apart, its face on the row's face quad.
  {
    constexpr int kW = 48, kH = 34;
    Canvas up(14 * kW, kH), down(14 * kW, kH);
    for (int s = 0; s < 14; ++s) {
      const float base = s * kW - static_cast<float>(kTopRowStep) * s;
      const float* x = kTopRowFaceX[s];
      const Quad q{Pt{base + x[0], kTopRowFaceTop}, Pt{base + x[1], kTopRowFaceTop}, Pt{base + x[2], kTopRowFaceBottom},
                   Pt{base + x[3], kTopRowFaceBottom}};
      inCell("upspecialcard.png", q, Pt{0, 9}, s * kW, 0, kW, kH);
      DrawBody(up, q, Pt{0, 9}, Look::kFaceUp);
      DrawBody(down, q, Pt{0, 9}, Look::kFaceDown);
    }
    ok &= up.savePng(Join(root, "vask/Image/majiang/images/upspecialcard.png"));
    ok &= down.savePng(Join(root, "vask/Image/majiang/images/angang_houd.png"));
  }

  // Near lying tiles (near melds face up and face down, the bottom open row):
  // cell m * 3 + p is position p of meld slot m, on that meld's face quad
  // (bodies at 60 p + 10 for slots 0 and 1, 60 p for slots 2 and 3); cells 12
  // and 13 repeat the shapes of slot 3.
  {
    constexpr int kW = 96, kH = 64;
    Canvas up(14 * kW, kH), down(14 * kW, kH);
    for (int cell = 0; cell < 14; ++cell) {
      const int m = cell < 12 ? cell / 3 : 3, p = cell < 12 ? cell % 3 : cell - 11;
      const float body = static_cast<float>(NearMeldBodyX(m, p));
      Quad q;
      const float* v = kNearMeldFaces[m][p];
      for (int k = 0; k < 4; ++k) q[k] = Pt{cell * kW + v[2 * k] - body, v[2 * k + 1]};
      inCell("myspecialcard.png", q, Pt{0, 12}, cell * kW, 0, kW, kH);
      DrawBody(up, q, Pt{0, 12}, Look::kFaceUp);
      DrawBody(down, q, Pt{0, 12}, Look::kFaceDown);
    }
    ok &= up.savePng(Join(root, "vask/Image/majiang/images/myspecialcard.png"));
    ok &= down.savePng(Join(root, "vask/Image/majiang/images/angang_qiand.png"));
  }

  // Near discards: 11 x 2 cells; column k is table column k (k <= 5) or k + 2
  // (k >= 6, column 5 shaped as table column 6); strip row 1 is table row 0.
  // Faces on the discard quads, bodies drawn 9 px right of the quads' base.
  {
    constexpr int kW = 74, kH = 52;
    Canvas c(11 * kW, 2 * kH);
    for (int row = 0; row < 2; ++row)
      for (int k = 0; k < 11; ++k) {
        const int tc = k <= 4 ? k : (k == 5 ? 6 : k + 2);
        const float x0 = k * kW - static_cast<float>(kDiscardBodyShift), y0 = row * kH;
        const Quad q = DiscardFace(true, 1 - row, tc, x0, y0);
        inCell("OutCardBottom.png", q, Pt{0, 10}, k * kW, y0, kW, kH);
        DrawBody(c, q, Pt{0, 10}, Look::kFaceUp);
      }
    ok &= c.savePng(Join(root, "vask/Image/majiang/images/OutCardBottom.png"));
  }

  // Far discards: column k is table column 10 - k (k >= 6), 6 (k = 5) or
  // 12 - k (k <= 4); strip row r is table row r.
  {
    constexpr int kW = 62, kH = 40;
    Canvas c(11 * kW, 2 * kH);
    for (int row = 0; row < 2; ++row)
      for (int k = 0; k < 11; ++k) {
        const int tc = k >= 6 ? 10 - k : (k == 5 ? 6 : 12 - k);
        const float x0 = k * kW - static_cast<float>(kDiscardBodyShift), y0 = row * kH;
        const Quad q = DiscardFace(false, row, tc, x0, y0);
        inCell("OutCardTop.png", q, Pt{0, 8}, k * kW, y0, kW, kH);
        DrawBody(c, q, Pt{0, 8}, Look::kFaceUp);
      }
    ok &= c.savePng(Join(root, "vask/Image/majiang/images/OutCardTop.png"));
  }

  // Walls: 17 x 2 cells of face-down tiles whose fronts stand edge to edge
  // (50 px near, 35 px far) and whose tops lean toward the wall's middle;
  // column k stands for screen position k (k <= 7), 9 (k = 8) or k + 2.
  // A lower tile is drawn one tile front lower than its upper tile. The near
  // wall starts a few pixels down its cells, clear of the discards' faces.
  auto wall = [&](const char* rel, float step, float front, float top, float margin, float drop) {
    const int w = static_cast<int>(margin * 2 + step), h = static_cast<int>(drop + top + front + 1);
    Canvas c(17 * w, 2 * h);
    const float centre = 9 * step + step / 2;
    for (int row = 0; row < 2; ++row)
      for (int k = 0; k < 17; ++k) {
        const int pos = k <= 7 ? k : (k == 8 ? 9 : k + 2);
        const float sx = pos * step, x0 = k * w + margin, y0 = row * h + drop;
        const float lean0 = (centre - sx) * 0.035f, lean1 = (centre - sx - step) * 0.035f;
        const Quad q{Pt{x0 + lean0, y0}, Pt{x0 + step + lean1, y0}, Pt{x0 + step, y0 + top}, Pt{x0, y0 + top}};
        inCell(rel, q, Pt{0, front}, k * w, row * h, w, h);
        DrawBody(c, q, Pt{0, front}, Look::kFaceDown);
      }
    return c.savePng(Join(root, rel));
  };
  ok &= wall("vask/Image/majiang/images/myback.png", 50, 32, 18, 17, 6);
  ok &= wall("vask/Image/majiang/images/upbackup.png", 35, 22, 12, 12, 0);

  // Chooser tile of the action window: face quad at (+5..+42, +3..+53).
  {
    Canvas c(47, 60);
    DrawBody(c, RectQuad(4, 2, 39, 52), Pt{3, 5}, Look::kFaceUp);
    ok &= c.savePng(Join(root, "vask/Image/majiang/images/chipenggang.png"));
  }
  // Flat tile of the score panel: face quad at (+2..+32, +6..+46).
  {
    Canvas c(34, 50);
    DrawBody(c, RectQuad(1, 4, 32, 43), Pt{0, 3}, Look::kFaceUp);
    ok &= c.savePng(Join(root, "vask/Image/majiang/images/EndCard.png"));
  }
  // The same tile face down: a concealed kong on the score panel.
  {
    Canvas c(34, 50);
    DrawBody(c, RectQuad(1, 4, 32, 43), Pt{0, 3}, Look::kFaceDown);
    ok &= c.savePng(Join(root, "vask/Image/majiang/images/EndCardBack.png"));
  }
  // Treasure-tile item: left half an empty place, right half a tile whose face
  // quad is at (+6..+53, +10..+70) of the half.
  {
    Canvas c(120, 78);
    c.strokeRoundRect(5, 9, 50, 64, 6, 2, Rgba{230, 210, 150, 220});
    c.textIn(fonts_, FontBook::kHei, 34, "?", 5, 9, 50, 64, Rgba{230, 210, 150, 230}, 0, {}, true);
    DrawBody(c, RectQuad(64, 8, 51, 64), Pt{0, 5}, Look::kFaceUp);
    ok &= c.savePng(Join(root, "vask/Image/majiang/images/GameBaoPai.png"));
  }
  // The treasure tile picture (loaded, never drawn).
  {
    Canvas c(60, 78);
    DrawBody(c, RectQuad(4, 6, 52, 66), Pt{0, 5}, Look::kFaceUp);
    c.textIn(fonts_, FontBook::kHei, 34, u8"宝", 4, 6, 52, 66, kRed, 0, {}, true);
    ok &= c.savePng(Join(root, "vask/Image/baopai.png"));
  }
  // Tile backs of the treasure-tile draw, 60 px apart.
  {
    Canvas c(14 * 60, 80);
    for (int k = 0; k < 14; ++k) DrawBody(c, RectQuad(k * 60 + 2.f, 8, 56, 70), Pt{0, -6}, Look::kFaceDown);
    ok &= c.savePng(Join(root, "vask/Image/baopaiback.png"));
  }
  return ok;
}
