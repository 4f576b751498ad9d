// Composes the generated tile pictures into one sheet for a person to check:
// a table laid out as the tile widgets place their tiles, the 34 faces at both
// show sizes, and every body strip as it is.
//   varn_contactsheet BUILD_FOLDER OUTPUT.png
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/fontbook.h"
#include "assets/tileart.h"
#include "assets/tilelayout.h"
#include "platform/win/viewsize.h"

namespace {

const Rgba kLabel{255, 244, 200, 255};

struct Pictures {
  Canvas sheet, send, light, uphand, upspecial, houd, myspecial, qiand, outTop, outBottom, myback, upback, endCard,
      chooser, table, disc, selfInfo, otherInfo;
  bool load(const std::string& root) {
    const std::string d = root + "/vask/Image/majiang/images/";
    bool ok = sheet.loadPng(root + "/vask/Image//majiang//images//zuhe.png");
    // The && stops at the first failure of a pair, while &= still lets the later lines try their
    // own files, so after a false result some canvases may be unloaded.
    ok &= send.loadPng(d + "sendcard.png") && light.loadPng(d + "sendcardlight.png");
    ok &= uphand.loadPng(d + "uphandcard.png") && upspecial.loadPng(d + "upspecialcard.png");
    ok &= houd.loadPng(d + "angang_houd.png") && myspecial.loadPng(d + "myspecialcard.png");
    ok &= qiand.loadPng(d + "angang_qiand.png") && outTop.loadPng(d + "OutCardTop.png");
    ok &= outBottom.loadPng(d + "OutCardBottom.png") && myback.loadPng(d + "myback.png");
    ok &= upback.loadPng(d + "upbackup.png") && endCard.loadPng(d + "EndCard.png");
    ok &= chooser.loadPng(d + "chipenggang.png") && disc.loadPng(d + "Disc.png");
    ok &= selfInfo.loadPng(root + "/vask/Image/selfInfo_bg.png") &&
          otherInfo.loadPng(root + "/vask/Image/other_info.png");
    // A missing table picture is no error: a gradient of the view's size takes its place and ok
    // keeps its value.
    if (!table.loadPng(root + "/vask/Image/changjing.jpg")) {
      table = Canvas(kViewWidth, kViewHeight);
      table.fillRectV(0, 0, kViewWidth, kViewHeight, Rgba{28, 74, 104, 255}, Rgba{16, 46, 70, 255});
    }
    return ok;
  }
};

// The high four bits pick a row of nine and the low four count from 1, so 0x35 gives 3 * 9 + 5 - 1
// = 31.
int FaceIndex(int tile) { return (tile >> 4) * 9 + (tile & 0x0F) - 1; }

// A tile byte for a running number, walking through all 34 kinds.
int TileOf(int k) {
  // The inverse of FaceIndex: 33 becomes 3 << 4 | 7 = 0x37, and 34 wraps round to 0x01. k must not
  // be negative, as % would keep the sign.
  const int i = k % 34;
  return (i / 9) << 4 | (i % 9 + 1);
}

void Cell(Canvas& dst, const Canvas& strip, int cols, int rows, int col, int row, float x, float y) {
  const int w = strip.width() / cols, h = strip.height() / rows;
  dst.blitPart(strip, col * w, row * h, w, h, static_cast<int>(x), static_cast<int>(y));
}

// Sheet cells are 61 x 79, nine to a row: 0x21 has index 18 and is read from (0, 158). The quad
// need not be a rectangle, so one flat sheet also serves slanted tiles.
void FaceQuad(Canvas& dst, const Pictures& p, int tile, const Quad& q) {
  const int i = FaceIndex(tile);
  dst.blitQuad(p.sheet, (i % 9) * 61.f, (i / 9) * 79.f, 61, 79, q);
}

Quad Corners(const float c[8], float x, float y) {
  return {Pt{x + c[0], y + c[1]}, Pt{x + c[2], y + c[3]}, Pt{x + c[4], y + c[5]}, Pt{x + c[6], y + c[7]}};
}

// Slots run from 0 to 12, and a shorter hand keeps the right end: count 7 gives first = 6 and
// draws slots 6 to 12. Slot 6 is painted last, so it lies over its neighbours where they overlap.
void OwnHand(Canvas& c, const Pictures& p, int ax, int ay, int count) {
  const int first = 13 - count;
  auto item = [&](int s) {
    const bool raised = s == 9, marked = s == 5;
    const float x = ax + 61.f * s, y = ay + (raised ? 0.f : 10.f);
    Cell(c, marked ? p.light : p.send, 14, 1, s, 0, x, y);
    const int i = FaceIndex(TileOf(s * 3 + 1));
    c.blitPart(p.sheet, (i % 9) * 61, (i / 9) * 79, 61, 79, static_cast<int>(x + (s <= 6 ? 20 : 17)),
               static_cast<int>(y + 17));
  };
  for (int s = 12; s >= 7 && s >= first; --s) item(s);
  for (int s = first; s <= 6; ++s) item(s);
  // The fourteenth tile stands apart: slot 13 would be at 61 * 13 = 793, so +804 leaves a gap of
  // 11 px.
  Cell(c, p.send, 14, 1, 13, 0, ax + 804.f, ay + 10.f);
  const int i = FaceIndex(0x35);
  c.blitPart(p.sheet, (i % 9) * 61, (i / 9) * 79, 61, 79, ax + 804 + 16, ay + 10 + 17);
}

void OpponentHand(Canvas& c, const Pictures& p, int ax, int ay, int count) {
  Cell(c, p.uphand, 14, 1, 0, 0, ax - 50.f, ay);
  for (int s = 0; s <= 5 && s < count; ++s) Cell(c, p.uphand, 14, 1, s + 1, 0, ax + 32.f * s, ay);
  for (int s = count - 1; s >= 6; --s) Cell(c, p.uphand, 14, 1, s + 1, 0, ax + 32.f * s, ay);
}

// With more than five tiles, slot 5 is drawn by both loops and ends up over slots 4 and 6 alike.
// The faces wait until the bodies are done; otherwise a later body could cover a face.
void TopRow(Canvas& c, const Pictures& p, int ax, int ay, int count, int tile0) {
  const float step = kTopRowStep;
  for (int s = 0; s <= 5 && s < count; ++s) Cell(c, p.upspecial, 14, 1, s, 0, ax + step * s, ay);
  for (int s = count - 1; s >= 5; --s) Cell(c, p.upspecial, 14, 1, s, 0, ax + step * s, ay);
  for (int s = 0; s < count; ++s) {
    const float* x = kTopRowFaceX[s];
    FaceQuad(c, p, TileOf(tile0 + s),
             {Pt{ax + x[0], ay + kTopRowFaceTop}, Pt{ax + x[1], ay + kTopRowFaceTop},
              Pt{ax + x[2], ay + kTopRowFaceBottom}, Pt{ax + x[3], ay + kTopRowFaceBottom}});
  }
}

// ax and ay are the row's centre: 14 tiles span 840 px, so the first one starts 420 px left of ax.
// With more than eight tiles, slot 8 is drawn by both loops and ends on top.
void BottomRow(Canvas& c, const Pictures& p, int ax, int ay, int count) {
  const int half = count * 60 / 2, h = p.qiand.height();
  auto body = [&](int s) { Cell(c, p.qiand, 14, 1, s, 0, ax + 60.f * s - half, ay - h / 2.f); };
  for (int s = 0; s <= 8 && s < count; ++s) body(s);
  for (int s = count - 1; s >= 8; --s) body(s);
}

// Meld m takes three neighbouring strip cells from m * 3. Below 0x30 the faces form a run, so 0x07
// shows 7, 8, 9 and a face-up tile needs a low half of at most 7; from 0x30 on the same face
// repeats.
void NearMeld(Canvas& c, const Pictures& p, int ax, int ay, int m, int tile, bool faceUp, bool four) {
  const Canvas& strip = faceUp ? p.myspecial : p.qiand;
  const int order[2][3] = {{0, 1, 2}, {2, 1, 0}};
  for (int k = 0; k < 3; ++k) {
    const int pos = order[m >= 2][k];
    const float bx = ax + static_cast<float>(NearMeldBodyX(m, pos));
    Cell(c, strip, 14, 1, m * 3 + pos, 0, bx, ay);
    if (faceUp) FaceQuad(c, p, tile + (tile < 0x30 ? pos : 0), Corners(kNearMeldFaces[m][pos], ax, ay));
  }
  // The fourth tile lies over the middle one, 35 px higher, and is face up even when the other
  // three are backs. It has to come last, or the row would cover it.
  if (four) {
    Cell(c, p.myspecial, 14, 1, m * 3 + 1, 0, ax + (m < 2 ? 67.f : 59.f) + m, ay - 35.f);
    FaceQuad(c, p, tile, Corners(kNearMeldFaces[m][3], ax, ay));
  }
}

// Unlike in NearMeld, the cells count down with m (m = 0 uses 11 to 13), and runs read from right
// to left: 0x05 shows 7, 6, 5 from the left. The fourth tile follows faceUp here.
void FarMeld(Canvas& c, const Pictures& p, int ax, int ay, int m, int tile, bool faceUp, bool four) {
  const Canvas& strip = faceUp ? p.upspecial : p.houd;
  const int order[2][3] = {{2, 1, 0}, {0, 1, 2}};
  for (int k = 0; k < 3; ++k) {
    const int pos = order[m >= 2][k];
    Cell(c, strip, 14, 1, (3 - m) * 3 + 2 + pos, 0, ax + 33.f * pos, ay);
    if (faceUp) FaceQuad(c, p, tile + (tile < 0x30 ? 2 - pos : 0), Corners(kFarMeldFaces[m][pos], ax, ay));
  }
  if (four) {
    Cell(c, strip, 14, 1, (3 - m) * 3 + 3, 0, ax + 33.f, ay - 20.f);
    if (faceUp) FaceQuad(c, p, tile, Corners(kFarMeldFaces[m][3], ax, ay));
  }
}

// Discards in the widget's order: bodies far row first, outer tiles before
// inner ones, then the faces.
void Discards(Canvas& c, const Pictures& p, int ax, int ay, bool nearSeat, int count, int tile0) {
  // Row 0 is the lower row for the near seat and the upper one for the far seat. The far seat's
  // columns run leftwards, in row 0 from +234 to 234 - 41 * 12 = -258.
  auto offset = [&](int r, int col, float& dx, float& dy) {
    if (nearSeat) {
      dx = r == 0 ? 52.f * col - 210 : 50.f * col - (col <= 5 ? 199 : 197);
      dy = r == 0 ? 20.f : -16.f;
    } else {
      dx = r == 0 ? 234.f - 41 * col : 240.f - 42 * col;
      dy = r == 0 ? -15.f : 12.f;
    }
  };
  auto body = [&](int i) {
    const int r = i / 13, col = i % 13;
    float dx, dy;
    offset(r, col, dx, dy);
    int sc, sr;
    if (nearSeat) {
      // Thirteen columns share eleven strip cells: cell 5 serves columns 5, 6 and 7, and column 12
      // gets cell 10. The far seat counts the same cells backwards.
      sc = col <= 5 ? col : (col == 6 ? 5 : col - 2);
      sr = r == 0 ? 1 : 0;
    } else {
      sc = col <= 5 ? 10 - col : (col == 6 ? 5 : 12 - col);
      sr = r;
    }
    Cell(c, nearSeat ? p.outBottom : p.outTop, 11, 2, sc, sr, ax + dx + kDiscardBodyShift, ay + dy);
  };
  const int shown = count < 26 ? count : 26;
  for (int rr = 0; rr < 2; ++rr) {
    const int r = nearSeat ? 1 - rr : rr;
    // With count 24 the second row has n = 24 - 13 = 11 tiles, columns 0 to 10. Up to 13 discards
    // leave that row empty, and for the near seat it is the first one visited.
    const int lo = r * 13, n = shown - lo;
    if (n <= 0) continue;
    auto present = [&](int col) { return col < n; };
    if (nearSeat) {
      for (int col = 12; col >= 7; --col)
        if (present(col)) body(lo + col);
      if (present(6)) body(lo + 6);
      for (int col = 0; col <= 5; ++col)
        if (present(col)) body(lo + col);
    } else {
      for (int col = 0; col <= 5; ++col)
        if (present(col)) body(lo + col);
      if (present(6)) body(lo + 6);
      for (int col = 12; col >= 7; --col)
        if (present(col)) body(lo + col);
    }
  }
  for (int i = 0; i < shown; ++i) {
    const int r = i / 13, col = i % 13;
    float dx, dy;
    offset(r, col, dx, dy);
    const float bx = ax + dx, by = ay + dy;
    const Quad q = DiscardFace(nearSeat, r, col, bx, by);
    // 5 and 34 have no common factor, so the up to 26 discards all show different faces.
    FaceQuad(c, p, TileOf(tile0 + i * 5), q);
  }
}

// A whole wall of 19 stacks, lower tiles before upper ones, outer stacks before
// inner ones (the widget's nudges of a pixel are left out).
void Wall(Canvas& c, const Pictures& p, int ax, int ay, bool nearSeat) {
  const Canvas& strip = nearSeat ? p.myback : p.upback;
  const float x0 = nearSeat ? ax - 175.f : ax - 50.f, step = nearSeat ? 50.f : 35.f, low = nearSeat ? 32.f : 22.f;
  // Nineteen stacks share 17 strip cells: stacks 8, 9 and 10 all use cell 8, and stack 18 ends at
  // cell 16.
  auto column = [](int s) { return s <= 8 ? s : (s == 9 ? 8 : s - 2); };
  for (int row = 1; row >= 0; --row) {
    const float y = ay + (row == 1 ? low : 0.f);
    for (int s = 0; s <= 9; ++s) Cell(c, strip, 17, 2, column(s), row, x0 + step * s, y);
    for (int s = 18; s >= 10; --s) Cell(c, strip, 17, 2, column(s), row, x0 + step * s, y);
  }
}

void Heading(Canvas& c, FontBook& f, const char* text, int x, int y) {
  c.text(f, FontBook::kHei, 16, text, static_cast<float>(x), static_cast<float>(y), kLabel, Align::kLeft, 1,
         Rgba{0, 0, 0, 200});
}

int Run(char** argv) {
  FontBook fonts;
  Pictures p;
  if (!fonts.open() || !p.load(argv[1])) {
    std::fprintf(stderr, "contactsheet: the tile pictures of %s/vask are missing (build varn_assets first)\n", argv[1]);
    return 1;
  }
  const std::vector<std::pair<const char*, const Canvas*>> strips = {
      {"sendcard.png", &p.send},           {"sendcardlight.png", &p.light}, {"uphandcard.png", &p.uphand},
      {"upspecialcard.png", &p.upspecial}, {"angang_houd.png", &p.houd},    {"myspecialcard.png", &p.myspecial},
      {"angang_qiand.png", &p.qiand},      {"OutCardTop.png", &p.outTop},   {"OutCardBottom.png", &p.outBottom},
      {"myback.png", &p.myback},           {"upbackup.png", &p.upback},     {"EndCard.png", &p.endCard},
      {"chipenggang.png", &p.chooser}};
  int stripsHeight = 0;
  // 28 is the 24 px heading plus the 4 px gap that the closing loop steps over, so both places
  // must change together.
  for (const auto& s : strips) stripsHeight += s.second->height() + 28;
  // Wide enough for the table and for the widest strip, each strip whole.
  int width = 1380;
  for (const auto& s : strips) width = std::max(width, 10 + s.second->width() + 10);
  // The strips start at y 1208 plus the height of p.qiand, so the 1280 fixed pixels suffice while
  // that picture is at most 72 px high.
  Canvas c(width, 730 + 420 + 110 + stripsHeight + 20);
  c.fillRect(0, 0, static_cast<float>(c.width()), static_cast<float>(c.height()), Rgba{40, 44, 52, 255});

  // The table, at the view's coordinates.
  Canvas table = p.table;
  // Everything is drawn on a copy of the table first, which keeps the coordinates below free of
  // the sheet's offset; the final blit adds it once.
  OpponentHand(table, p, 415, 145, 7);
  FarMeld(table, p, 795, 150, 0, 0x05, true, false);
  FarMeld(table, p, 685, 150, 1, 0x31, true, true);
  Wall(table, p, 323, 180, false);
  Discards(table, p, 607, 236, false, 24, 3);
  Discards(table, p, 485, 382, true, 24, 0);
  Wall(table, p, 275, 438, true);
  NearMeld(table, p, 125, 540, 0, 0x12, true, false);
  NearMeld(table, p, 318, 540, 1, 0x29, false, true);
  // The view's own info bar, the opponent's panel and the discard marker, in the view's order.
  table.blit(p.selfInfo, 0, 720 - p.selfInfo.height() + 2);
  table.blit(p.otherInfo, 425, 80);
  table.blit(p.disc, 602, 218);
  FaceQuad(table, p, 0x21, {Pt{617, 238}, Pt{663, 238}, Pt{663, 298}, Pt{617, 298}});
  OwnHand(table, p, 184, 506, 7);
  c.blit(table, 10, 34);
  Heading(c, fonts, "Table at 1280 x 720: opponent, far melds, walls, discards, discard marker, near melds, own hand",
          10, 8);

  // Faces at both show sizes, on plain tile bodies.
  int y = 34 + 720 + 16;
  Heading(c, fonts, "Faces, large show size 61 x 79 (zuhe.png / specialcardnum.png)", 10, y);
  Heading(c, fonts, "Small show size 24 x 35", 640, y);
  Heading(c, fonts, "Top open row, chooser and score-panel tiles", 900, y);
  y += 26;
  for (int i = 0; i < 34; ++i) {
    const int x = 10 + (i % 9) * 68, yy = y + (i / 9) * 88;
    TileArt::DrawBody(c, RectQuad(static_cast<float>(x), static_cast<float>(yy) + 4, 61, 79), Pt{0, -4},
                      TileArt::Look::kFaceUp);
    c.blitPart(p.sheet, (i % 9) * 61, (i / 9) * 79, 61, 79, x, yy + 4);
    const int sx = 640 + (i % 9) * 28, sy = y + (i / 9) * 42;
    TileArt::DrawBody(c, RectQuad(static_cast<float>(sx), static_cast<float>(sy) + 2, 24, 35), Pt{0, -2},
                      TileArt::Look::kFaceUp);
    // This call takes a whole canvas and no source rectangle, so the face is first cut out into a
    // 61 x 79 canvas of its own. A sheet of width 0 gives an empty canvas instead.
    c.blitScaled(p.sheet.width() ? [&] {
      Canvas one(61, 79);
      one.blitPart(p.sheet, (i % 9) * 61, (i / 9) * 79, 61, 79, 0, 0);
      return one;
    }() : Canvas(), static_cast<float>(sx), static_cast<float>(sy) + 2, 24, 35);
  }
  TopRow(c, p, 900, y + 10, 14, 9);
  for (int j = 0; j < 3; ++j) {
    const float x = 900 + 20 + 60.f * j, yy = y + 60.f;
    c.blit(p.chooser, static_cast<int>(x), static_cast<int>(yy));
    FaceQuad(c, p, TileOf(20 + j), {Pt{x + 5, yy + 3}, Pt{x + 42, yy + 3}, Pt{x + 42, yy + 53}, Pt{x + 5, yy + 53}});
  }
  for (int j = 0; j < 5; ++j) {
    const float x = 900 + 35.f * j, yy = y + 140.f;
    c.blit(p.endCard, static_cast<int>(x), static_cast<int>(yy));
    FaceQuad(c, p, TileOf(27 + j), {Pt{x + 2, yy + 6}, Pt{x + 32, yy + 6}, Pt{x + 32, yy + 46}, Pt{x + 2, yy + 46}});
  }
  NearMeld(c, p, 880, y + 260, 2, 0x07, true, true);
  FarMeld(c, p, 1130, y + 250, 2, 0x23, false, true);

  // The bottom seat's open row: 14 lying backs centred on the anchor, 60 px apart.
  y += 4 * 88 + 20;
  Heading(c, fonts, "Bottom open row (angang_qiand.png), 14 tiles", 10, y);
  BottomRow(c, p, 10 + 420, y + 24 + p.qiand.height() / 2, 14);
  y += 24 + p.qiand.height() + 16;

  // Every body strip as it is.
  for (const auto& s : strips) {
    Heading(c, fonts, s.first, 10, y);
    y += 24;
    c.fillRect(10, static_cast<float>(y), static_cast<float>(s.second->width()), static_cast<float>(s.second->height()),
               Rgba{26, 66, 94, 255});
    c.blit(*s.second, 10, y);
    y += s.second->height() + 4;
  }
  return c.savePng(argv[2]) ? 0 : 1;
}

}  // namespace

// Exit status 2 means wrong arguments, 1 a failure and 0 a saved sheet.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BUILD_FOLDER OUTPUT.png\n", argv[0]);
    return 2;
  }
  if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0 || TTF_Init() != 0) return 1;
  // Run owns the FontBook, whose destructor closes the fonts on return. That has to happen before
  // TTF_Quit, so the FontBook must not move into this scope.
  const int rc = Run(argv);
  TTF_Quit();
  IMG_Quit();
  return rc;
}
