#include "assets/viewart.h"

#include <cmath>
#include <vector>

#include "assets/tileart.h"
#include "platform/win/viewsize.h"

namespace {

// A speech bubble over the whole picture: the body with a 1.5 px frame and,
// in a 10 px band on the top or bottom edge, a tail pointing away from it.
void SeatBubble(Canvas& c, bool tailUp, Rgba fill, Rgba frame) {
  const float band = 10, w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float top = tailUp ? band + 1 : 1, bottom = tailUp ? h - 1 : h - band - 1;
  c.fillRoundRect(1, top, w - 2, bottom - top, 9, fill);
  c.strokeRoundRect(1, top, w - 2, bottom - top, 9, 1.5f, frame);
  // The tail covers the frame where it joins the body, then gets its sides.
  const float edge = tailUp ? top : bottom, inside = tailUp ? top + 1.5f : bottom - 1.5f;
  const float tip = tailUp ? 1.f : h - 1;
  c.fillPolygon({{22, inside}, {42, inside}, {28, tip}}, fill);
  c.line(22, edge, 28, tip, 1.5f, frame);
  c.line(28, tip, 42, edge, 1.5f, frame);
}

const Rgba kRed{196, 40, 36, 255};
const Rgba kBlue{40, 96, 190, 255};
const Rgba kGreen{40, 140, 80, 255};
const Rgba kOrange{220, 120, 30, 255};
const Rgba kPanelTop{46, 62, 92, 235};
const Rgba kPanelBottom{24, 34, 56, 235};
constexpr float kPi = 3.14159265f;

// Pips of a die face 1..6 in a square of side s at (x, y).
void DieFace(Canvas& c, float x, float y, float s, int face, Rgba body) {
  c.fillRoundRect(x, y, s, s, s * 0.18f, Shade(body, 0.6f));
  c.fillRoundRectV(x + 1, y + 1, s - 2, s - 3, s * 0.16f, kWhite, body);
  static const float kPips[6][6][2] = {
      {{.5f, .5f}},
      {{.27f, .27f}, {.73f, .73f}},
      {{.25f, .25f}, {.5f, .5f}, {.75f, .75f}},
      {{.27f, .27f}, {.73f, .27f}, {.27f, .73f}, {.73f, .73f}},
      {{.25f, .25f}, {.75f, .25f}, {.5f, .5f}, {.25f, .75f}, {.75f, .75f}},
      {{.28f, .22f}, {.72f, .22f}, {.28f, .5f}, {.72f, .5f}, {.28f, .78f}, {.72f, .78f}}};
  const Rgba pip = (face == 1 || face == 4) ? Rgba{200, 20, 30, 255} : Rgba{20, 20, 30, 255};
  for (int i = 0; i < face; ++i)
    c.fillCircle(x + kPips[face - 1][i][0] * s, y + kPips[face - 1][i][1] * s, s * (face == 1 ? 0.15f : 0.095f), pip);
}

// An ellipse as a polygon of 48 points.
std::vector<Pt> Ellipse(float cx, float cy, float rx, float ry) {
  std::vector<Pt> pts;
  for (int i = 0; i < 48; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 48;
    pts.push_back(Pt{cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return pts;
}

// A player's portrait, head and shoulders in a framed box: a man with short
// hair in a blue jacket, or a woman with long hair in a rose blouse.
Canvas Portrait(bool female) {
  constexpr float kSize = 64;
  Canvas c(static_cast<int>(kSize), static_cast<int>(kSize));
  const Rgba sky = female ? Rgba{250, 226, 222, 255} : Rgba{214, 232, 246, 255};
  c.fillRoundRectV(1, 1, kSize - 2, kSize - 2, 9, sky, Shade(sky, 0.82f));
  const Rgba skin{246, 208, 170, 255};
  const Rgba skinShade{226, 178, 138, 255};
  const Rgba hair = female ? Rgba{58, 34, 26, 255} : Rgba{34, 30, 32, 255};
  const Rgba cloth = female ? Rgba{206, 76, 112, 255} : Rgba{46, 86, 160, 255};
  // Long hair falls behind the shoulders.
  if (female) c.fillPolygon({{17, 26}, {47, 26}, {50, 52}, {14, 52}}, hair);
  // Shoulders and chest, then the neck.
  c.fillPolygon({{8, 63}, {12, 50}, {22, 45}, {42, 45}, {52, 50}, {56, 63}}, cloth);
  c.fillRect(27, 38, 10, 9, skinShade);
  if (female) {
    c.fillPolygon({{25, 45}, {39, 45}, {32, 53}}, skin);
  } else {
    // Collar and shirt.
    c.fillPolygon({{25, 45}, {39, 45}, {32, 55}}, kWhite);
    c.fillPolygon({{22, 45}, {27, 45}, {32, 55}, {26, 52}}, Shade(cloth, 0.8f));
    c.fillPolygon({{42, 45}, {37, 45}, {32, 55}, {38, 52}}, Shade(cloth, 0.8f));
  }
  // Ears, face, hair on top.
  c.fillCircle(19.5f, 29, 3, skinShade);
  c.fillCircle(44.5f, 29, 3, skinShade);
  c.fillPolygon(Ellipse(32, 27, 12.5f, 14.5f), skin);
  if (female) {
    c.fillPolygon({{19, 26},
                   {20, 16},
                   {26, 11},
                   {34, 10},
                   {42, 13},
                   {46, 20},
                   {45.5f, 28},
                   {41, 19},
                   {31, 18},
                   {24, 21},
                   {20.5f, 28}},
                  hair);
  } else {
    c.fillPolygon({{19.5f, 25},
                   {20, 16},
                   {26, 11},
                   {34, 10},
                   {41, 12},
                   {45, 18},
                   {44.5f, 25},
                   {42, 19},
                   {34, 17},
                   {25, 18},
                   {21.5f, 25}},
                  hair);
  }
  // Eyes, brows, cheeks and a smile.
  const Rgba eye{40, 30, 30, 255};
  c.fillCircle(27, 28.5f, 1.6f, eye);
  c.fillCircle(37, 28.5f, 1.6f, eye);
  c.line(24.5f, 24.5f, 29, 24, 1.1f, hair);
  c.line(35, 24, 39.5f, 24.5f, 1.1f, hair);
  c.fillCircle(24.5f, 33, 2.2f, Rgba{240, 150, 140, 110});
  c.fillCircle(39.5f, 33, 2.2f, Rgba{240, 150, 140, 110});
  c.line(28.5f, 35.5f, 32, 37.2f, 1.2f, Rgba{170, 70, 60, 255});
  c.line(32, 37.2f, 35.5f, 35.5f, 1.2f, Rgba{170, 70, 60, 255});
  c.strokeRoundRect(1, 1, kSize - 2, kSize - 2, 9, 2, kFrame);
  return c;
}

}  // namespace

void ViewArt::write() {
  table();
  icons();
  clocks();
  dice();
  banners();
  buttons();
  animations();
  listenPanel();
  actionWindow();
  chat();
  guess();
  coin();
}

void ViewArt::table() {
  FontBook& f = kit_.fonts();
  // The table at the view's size: blue felt, a lighter play area, a wooden rim.
  Canvas back(kViewWidth, kViewHeight);
  back.fillRectV(0, 0, kViewWidth, kViewHeight, Rgba{70, 44, 26, 255}, Rgba{44, 26, 14, 255});
  back.fillRoundRectV(14, 12, 1252, 696, 26, Rgba{26, 78, 110, 255}, Rgba{16, 50, 76, 255});
  for (int r = 0; r < 8; ++r) {
    const float t = r / 8.f;
    back.fillRoundRect(100 + 40 * t, 120 + 24 * t, 1080 - 80 * t, 420 - 48 * t, 60, Rgba{60, 130, 160, 10});
  }
  back.strokeRoundRect(20, 18, 1240, 684, 22, 2, Rgba{200, 170, 110, 120});
  // A pale wooden ledge in front of the player: the copy counts of the own
  // special kongs (in dark brown, 62 px below the melds' top at 540) are
  // written on its top, and the own tiles stand on it.
  // Its top runs from y 598 to 614, its front face below.
  back.fillRoundRectV(104, 598, 960, 26, 5, Rgba{168, 128, 80, 255}, Rgba{118, 82, 46, 255});
  back.fillRoundRectV(104, 598, 960, 16, 5, Rgba{240, 228, 198, 255}, Rgba{226, 208, 168, 255});
  back.line(109, 598.5f, 1059, 598.5f, 1, Rgba{252, 246, 230, 255});
  back.strokeRoundRect(104, 598, 960, 26, 5, 1, Rgba{84, 56, 30, 220});
  kit_.save(back, "vask/Image/changjing.jpg");

  // Own info bar at the bottom: name and score on the left, the cell score
  // field from x 236 (width 240).
  // The view draws it 2 px below the window's edge: its frame ends above
  // the last two rows, so that it shows all round.
  Canvas self(470, 82);
  ArtKit::Panel(self, 0, 0, 470, 80, kPanelTop, kPanelBottom, kFrame, 12);
  self.fillCircle(26, 38, 17, Rgba{70, 110, 160, 255});
  self.textIn(f, FontBook::kHei, 18, u8"我", 9, 21, 34, 34, kWhite, 0, {}, true);
  self.line(232, 8, 232, 74, 1.5f, WithAlpha(kFrame, 150));
  self.text(f, FontBook::kHei, 13, u8"底分", 351, 7, kGold, Align::kCentre);
  self.fillRoundRect(262, 26, 178, 24, 6, Rgba{0, 0, 0, 110});
  kit_.save(self, "vask/Image/selfInfo_bg.png");

  // The portraits of the game frame's seats, 64 x 64: one for each gender.
  kit_.save(Portrait(false), "vask/Image/RoleHead/man.png");
  kit_.save(Portrait(true), "vask/Image/RoleHead/woman.png");

  // Opponent panel: name at (+30, +10), score at (+30, +32).
  Canvas other(200, 58);
  ArtKit::Panel(other, 0, 0, 200, 58, kPanelTop, kPanelBottom, kFrame, 10);
  other.fillCircle(16, 29, 10, Rgba{160, 80, 70, 255});
  kit_.save(other, "vask/Image/other_info.png");

  // Pictures the view loads but never draws.
  kit_.plate("vask/Image/user_status.png", 60, 24, u8"状态", kBlue, kWhite);
  kit_.badge("vask/Image/Jetton.png", 30, "$", kOrange);
  kit_.plate("vask/Image/difen_bg.png", 120, 30, u8"底分", kBlue, kWhite);
  kit_.digits("vask/Image/difen_number.png", 12, 16, kGold, Rgba{60, 30, 0, 255});
  kit_.plate("vask/Image/baopai_tip.png", 120, 30, u8"宝牌", kRed, kWhite);

  // Discard marker: a glowing frame round a tile whose face quad is (+15..+61, +20..+80).
  Canvas disc(76, 92);
  disc.fillRoundRect(2, 6, 72, 84, 12, Rgba{255, 220, 80, 90});
  disc.strokeRoundRect(4, 8, 68, 80, 10, 3, Rgba{255, 210, 60, 230});
  TileArt::DrawBody(disc, RectQuad(13, 18, 50, 64), Pt{0, -6}, TileArt::Look::kFaceUp);
  kit_.save(disc, "vask/Image/majiang/images/Disc.png");
}

void ViewArt::icons() {
  kit_.badge("vask/Image/zhuang.png", 30, u8"庄", kRed);
  kit_.badge("vask/Image/listen.png", 30, u8"听", kBlue);
  kit_.plate("vask/Image/zhunbeihaole.png", 96, 32, u8"已准备", kGreen, kWhite, 18);
  kit_.plate("vask/Image/tuanguanzhong.png", 84, 28, u8"托管中", kOrange, kWhite, 16);
  // Three dots frames stacked vertically: one, two, three dots.
  Canvas dots(30, 42);
  for (int k = 0; k < 3; ++k)
    for (int d = 0; d <= k; ++d) dots.fillCircle(6 + 9.f * d, 14 * k + 9.f, 3, kGold);
  kit_.save(dots, "vask/Image/pointAnim.png");
  kit_.banner("vask/Image/txt_dengdai.png", 240, 44, u8"等待开始", kWhite, Rgba{20, 40, 80, 255});
}

void ViewArt::clocks() {
  // Dial of the fishing clock: digits at (+11, +6) and (+24, +6), 13 x 18 each.
  Canvas dial(48, 46);
  dial.fillCircle(24, 24, 21, Rgba{120, 60, 20, 255});
  dial.fillCircle(24, 24, 19, Rgba{250, 236, 200, 255});
  dial.fillRoundRect(9, 4, 30, 22, 4, Rgba{40, 30, 20, 230});
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    dial.line(24 + std::cos(a) * 15, 24 + std::sin(a) * 15, 24 + std::cos(a) * 18, 24 + std::sin(a) * 18, 1.5f,
              Rgba{120, 60, 20, 255});
  }
  dial.fillCircle(8, 5, 5, Rgba{190, 60, 40, 255});
  dial.fillCircle(40, 5, 5, Rgba{190, 60, 40, 255});
  kit_.save(dial, "vask/Image/zhong.png");

  kit_.digits("vask/Image/clock_number.png", 13, 18, kGold, Rgba{60, 20, 0, 255});
  kit_.digits("vask/Image/time.png", 27, 36, Rgba{255, 236, 120, 255}, Rgba{120, 30, 0, 255});
  kit_.digits("vask/Image/shuzi_dengdai.png", 20, 28, kWhite, Rgba{20, 40, 80, 255});

  // Turn pointer: points up; its hot spot is the middle of the bottom edge.
  Canvas spot(16, 44);
  spot.fillPolygon({Pt{8, 0}, Pt{16, 14}, Pt{10.5f, 14}, Pt{10.5f, 44}, Pt{5.5f, 44}, Pt{5.5f, 14}, Pt{0, 14}},
                   Rgba{120, 40, 0, 255});
  spot.fillPolygon(
      {Pt{8, 2.5f}, Pt{13.5f, 12.5f}, Pt{9.3f, 12.5f}, Pt{9.3f, 42}, Pt{6.7f, 42}, Pt{6.7f, 12.5f}, Pt{2.5f, 12.5f}},
      kGold);
  kit_.save(spot, "vask/Image/spot.png");
}

void ViewArt::dice() {
  const Rgba ivory{250, 244, 230, 255}, blue{226, 236, 250, 255};
  Canvas one(6 * 40, 40), two(6 * 40, 40);
  for (int k = 0; k < 6; ++k) {
    DieFace(one, k * 40 + 1.f, 1, 38, k + 1, ivory);
    DieFace(two, k * 40 + 1.f, 1, 38, k + 1, blue);
  }
  kit_.save(one, "vask/Image/sezione.png");
  kit_.save(two, "vask/Image/sezitwo.png");

  // Dice rolling down the frame to where the view then draws the faces: the
  // first at (+15, +215), the second at (+98, +220) (a single die: +89, +218).
  auto rolling = [&](const char* rel, const std::vector<Pt>& ends, const Rgba* colours) {
    kit_.animation(rel, 9, 9, 1, 190, 270, [&](Canvas& c, int k, int n, int x, int y) {
      const float t = k / static_cast<float>(n - 1);
      for (size_t d = 0; d < ends.size(); ++d) {
        const float sx = 40.f + 70.f * d, sy = 10;
        const float px = sx + (ends[d].x - sx) * t, py = sy + (ends[d].y - sy) * (t * t * 0.6f + t * 0.4f);
        const float bounce = k < n - 1 ? -std::fabs(std::sin(t * kPi * 2.5f)) * 30 * (1 - t) : 0.f;
        Canvas die(40, 40);
        DieFace(die, 1, 1, 38, (k * 5 + static_cast<int>(d) * 2) % 6 + 1, colours[d]);
        const float angle = k < n - 1 ? (1 - t) * kPi * 2.2f + d : 0.f;
        const float scale = 0.8f + 0.2f * t;
        c.fillRoundRect(x + px + 4, y + py + 34 + 3, 32, 6, 3, Rgba{0, 0, 0, 70});
        c.blitRotated(die, x + px + 20, y + py + bounce + 20, angle, scale);
      }
    });
  };
  const Rgba pair[2] = {ivory, blue};
  rolling("vask/Image/touzi.png", {Pt{15, 215}, Pt{98, 220}}, pair);
  rolling("vask/Image/touzi_one.png", {Pt{89, 218}}, pair);

  // Glow over a tile back, four frames.
  kit_.animation("vask/Image/faguang.png", 4, 4, 1, 60, 80, [](Canvas& c, int k, int, int x, int y) {
    const float a = 0.35f + 0.2f * k;
    c.strokeRoundRect(x + 3.f, y + 3.f, 54, 74, 8, 4, Rgba{255, 230, 100, static_cast<uint8_t>(255 * a)});
    c.fillRoundRect(x + 6.f, y + 6.f, 48, 68, 6, Rgba{255, 240, 160, static_cast<uint8_t>(70 * a)});
  });
}

void ViewArt::banners() {
  const Rgba outline{120, 20, 0, 255};
  struct B {
    const char* rel;
    const char* text;
  };
  const B list[] = {{"vask/Image/txt_huanbao.png", u8"换宝"},    {"vask/Image/txt_qiangpeng.png", u8"抢碰"},
                    {"vask/Image/txt_qianggang.png", u8"抢杠"},  {"vask/Image/txt_qianghu.png", u8"抢胡"},
                    {"vask/Image/txt_fenzhang.png", u8"分张"},   {"vask/Image/txt_huangbao.png", u8"荒宝"},
                    {"vask/Image/txt_huangzhuang.png", u8"荒庄"}};
  for (const B& b : list) kit_.banner(b.rel, 150, 54, b.text, kGold, outline);
}

void ViewArt::buttons() {
  kit_.button("vask/Image/tuoguan.png", 84, 36, u8"托管", kBlue);
  kit_.button("vask/Image/tuoguanquxiao.png", 84, 36, u8"取消托管", kOrange, false, 15);
  kit_.button("vask/Image/bt_diaoYu.png", 110, 44, u8"钓鱼", kGreen);
  kit_.button("vask/Image/bt_diaoYu_cancel.png", 110, 44, u8"不钓", Rgba{140, 90, 60, 255});
  kit_.button("vask/Image/ScoreView/ReStart.png", 120, 42, u8"继续游戏", kGreen, false, 18);
  kit_.button("vask/Image/ScoreView/tuiChu.png", 120, 42, u8"退出", kRed, false, 18);
  kit_.button("vask/Image/start.png", 84, 40, u8"开始", kGreen);
  kit_.button("vask/Image/Listen/chating.png", 80, 32, u8"查听", kBlue, false, 16);
}

void ViewArt::animations() {
  const Rgba gold{255, 220, 80, 255}, deep{140, 30, 0, 255};
  kit_.textBurst("vask/Image/listenAni.png", 15, 5, 3, 180, 80, u8"听牌", Rgba{120, 220, 255, 255},
                 Rgba{10, 40, 110, 255});
  kit_.textBurst("vask/Image/ani_hu.png", 15, 3, 5, 200, 120, u8"胡", gold, deep);
  kit_.textBurst("vask/Image/dianpao.png", 15, 3, 5, 200, 120, u8"点炮", Rgba{255, 150, 120, 255}, deep);
  kit_.textBurst("vask/Image/ani_zimu.png", 15, 5, 3, 240, 140, u8"自摸", gold, deep);
  kit_.textBurst("vask/Image/BZB.png", 15, 5, 3, 260, 140, u8"宝中宝", gold, deep);
  kit_.textBurst("vask/Image/LB.png", 15, 5, 3, 240, 140, u8"亮宝", gold, deep);
  kit_.textBurst("vask/Image/ani_peng.png", 15, 5, 3, 200, 120, u8"碰", Rgba{140, 230, 140, 255}, Rgba{0, 70, 20, 255});
  kit_.textBurst("vask/Image/ani_gang.png", 15, 5, 3, 200, 120, u8"杠", Rgba{255, 170, 90, 255}, deep);
  kit_.textBurst("vask/Image/ani_chi.png", 15, 5, 3, 200, 120, u8"吃", Rgba{150, 210, 255, 255},
                 Rgba{10, 40, 110, 255});
  kit_.textBurst("vask/Image/duibao.png", 20, 4, 5, 200, 120, u8"对宝", gold, deep);

  // Turn clock: a ring whose light runs round once over the 19 frames; the
  // digits are drawn over its middle (+14..+40, +16..+34).
  kit_.animation("vask/Image/CrazyAnim.png", 19, 4, 5, 54, 52, [](Canvas& c, int k, int n, int x, int y) {
    const float cx = x + 27.f, cy = y + 25.f;
    c.fillCircle(cx, cy, 23, Rgba{20, 30, 50, 210});
    c.strokeCircle(cx, cy, 21, 2.5f, Rgba{214, 178, 96, 255});
    for (int i = 0; i < 12; ++i) {
      const float a = i * kPi / 6 - kPi / 2;
      const float lit = std::fmod(i / 12.f - k / static_cast<float>(n) + 1.f, 1.f);
      const Rgba col = Mix(Rgba{255, 230, 90, 255}, Rgba{90, 80, 60, 255}, lit);
      c.fillCircle(cx + std::cos(a) * 18, cy + std::sin(a) * 18, 2, col);
    }
  });
}

void ViewArt::listenPanel() {
  FontBook& f = kit_.fonts();
  Canvas bg(215, 140);
  ArtKit::Panel(bg, 0, 0, 215, 140, Rgba{40, 60, 96, 230}, Rgba{20, 30, 52, 230}, kFrame, 12);
  kit_.save(bg, "vask/Image/Listen/bg.png");
  Canvas name(110, 28);
  name.textIn(f, FontBook::kHei, 20, u8"听牌提示", 0, 0, 110, 28, kGold, 2, Rgba{60, 30, 0, 255}, true);
  kit_.save(name, "vask/Image/Listen/name.png");
  // Tile frame: face quad at (+8..+55, +15..+75).
  Canvas pai(63, 82);
  TileArt::DrawBody(pai, RectQuad(6, 13, 51, 64), Pt{0, -6}, TileArt::Look::kFaceUp);
  kit_.save(pai, "vask/Image/Listen/pai.png");
  kit_.badge("vask/Image/Listen/circle.png", 22, "", kRed);
  kit_.badge("vask/Image/Listen/watchful.png", 22, "!", Rgba{120, 120, 120, 255});
}

void ViewArt::actionWindow() {
  // Option backgrounds: three tiles at +20 + 60 j (bodies 47 x 60 at y + 12)
  // on the wide one, one tile at +10 on the narrow one; hover frames 5 px out.
  Canvas wide(207, 84), narrow(67, 84);
  ArtKit::Panel(wide, 0, 0, 207, 84, Rgba{250, 240, 210, 210}, Rgba{214, 196, 150, 210}, Rgba{150, 110, 50, 255}, 10);
  ArtKit::Panel(narrow, 0, 0, 67, 84, Rgba{250, 240, 210, 210}, Rgba{214, 196, 150, 210}, Rgba{150, 110, 50, 255}, 10);
  kit_.save(wide, "vask/Image/control_bk.png");
  kit_.save(narrow, "vask/Image/bugang_bg.png");
  Canvas sel(217, 92), bsel(77, 92);
  sel.strokeRoundRect(2, 2, 213, 88, 12, 4, Rgba{255, 200, 40, 255});
  bsel.strokeRoundRect(2, 2, 73, 88, 12, 4, Rgba{255, 200, 40, 255});
  kit_.save(sel, "vask/Image/select.png");
  kit_.save(bsel, "vask/Image/bugang_select.png");

  kit_.button("vask/Image/bt_hu.png", 60, 60, u8"胡", Rgba{210, 50, 40, 255}, true);
  kit_.button("vask/Image/bt_ting.png", 60, 60, u8"听", kBlue, true);
  kit_.button("vask/Image/bt_qi.png", 60, 60, u8"过", Rgba{110, 110, 120, 255}, true);
  kit_.button("vask/Image/eat.png", 60, 60, u8"吃", Rgba{40, 150, 170, 255}, true);
  kit_.button("vask/Image/peng.png", 60, 60, u8"碰", kGreen, true);
  kit_.button("vask/Image/gang.png", 60, 60, u8"杠", kOrange, true);
}

void ViewArt::chat() {
  // Chat panel at the bottom-right: tabs at the top, the lines at (15, 30)
  // 175 x 130, the input line at the bottom.
  // 212 wide: the send button (30 wide, 5 from the right edge) clears the
  // 165 px input line at x 12, and the panel clears the own hand's drawn tile.
  Canvas view(212, 200);
  ArtKit::Panel(view, 0, 0, 212, 200, Rgba{30, 40, 60, 220}, Rgba{18, 24, 38, 220}, kFrame, 8);
  // The message area nearly black and opaque: the lines' three colours (a
  // pink, a mid blue, a cyan) and the grey notice all stand out best on it.
  view.fillRoundRect(11, 27, 190, 138, 4, Rgba{5, 7, 10, 255});
  view.fillRoundRect(10, 172, 167, 22, 4, Rgba{250, 250, 250, 230});
  kit_.save(view, "vask/Image/scroll/chatView.png");
  kit_.button("vask/Image/scroll/chat_button.png", 56, 22, u8"聊天", kBlue, false, 13);
  kit_.button("vask/Image/scroll/gonggao.png", 56, 22, u8"公告", kBlue, false, 13);
  kit_.button("vask/Image/scroll/BtSendTalk.png", 30, 22, u8"发送", kGreen, false, 11);
  kit_.button("vask/Image/scroll/BtQuickTalk.png", 64, 28, u8"快捷语", kBlue, false, 14);
  // The chat base's own pieces: its two buttons and the speech bubbles; the
  // panel's "chat forbidden" notice sits base1 + bubble1 - bubble2 + 7 = 49
  // px down, inside the message area.
  kit_.button("vask/Image/scroll/chat_base1.png", 40, 22, u8"表情", kBlue, false, 12);
  kit_.button("vask/Image/scroll/chat_base2.png", 40, 22, u8"清屏", kBlue, false, 12);
  // The seats' bubbles, stretched to their text: a 10 px band for the tail
  // (on top of bubble1, below bubble2), the tail within 48 px of the left
  // edge, corners within 12 px; between them every row and every column is
  // the same, so the middle stretches evenly.
  Canvas bubble1(200, 60), bubble2(200, 40);
  SeatBubble(bubble1, true, Rgba{252, 249, 238, 255}, Rgba{176, 140, 72, 255});
  SeatBubble(bubble2, false, Rgba{234, 245, 255, 255}, Rgba{84, 132, 196, 255});
  kit_.save(bubble1, "vask/Image/scroll/chat_bubble1.png");
  kit_.save(bubble2, "vask/Image/scroll/chat_bubble2.png");
}

void ViewArt::coin() {
  // 6 x 2 cells of 32 x 40, each a round coin with a square hole; the flight
  // draws the one inset at (7, 44), 28 x 28, in the first cell of the lower row.
  Canvas coins(192, 80);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 6; ++col) {
      const float cx = col * 32 + 21.f, cy = row * 40 + 18.f;
      coins.fillCircle(cx, cy, 13.5f, Rgba{150, 100, 20, 255});
      coins.fillCircle(cx, cy, 12, Rgba{250, 200, 60, 255});
      coins.strokeCircle(cx, cy, 9, 1.2f, Rgba{170, 120, 30, 255});
      coins.fillRect(cx - 3.5f, cy - 3.5f, 7, 7, Rgba{120, 70, 10, 255});
    }
  }
  kit_.save(coins, "vask/Image/coin.png");
}

void ViewArt::guess() {
  FontBook& f = kit_.fonts();
  const Rgba chipColours[5] = {
      {200, 40, 40, 255}, {40, 110, 200, 255}, {40, 150, 70, 255}, {140, 60, 170, 255}, {30, 30, 30, 255}};
  const char* const chipText[5] = {"1", "5", "10", "50", "100"};
  Canvas chips(5 * 32, 32);
  for (int k = 0; k < 5; ++k) {
    chips.fillCircle(k * 32 + 16.f, 16, 15, chipColours[k]);
    chips.strokeCircle(k * 32 + 16.f, 16, 11, 2.5f, Rgba{255, 255, 255, 200});
    chips.textIn(f, FontBook::kHei, 11, chipText[k], k * 32.f, 0, 32, 32, kWhite, 0, {}, true);
  }
  kit_.save(chips, "vask/Image/guess/chouma.png");
  // The panel is as wide as its title (300) and as high as title and body; the
  // body is drawn at x 18 below the title, so it is 18 narrower, and tall
  // enough for the result line at y 342 (16 high).
  Canvas bg(282, 330), title(300, 40);
  ArtKit::Panel(bg, 0, -10, 282, 340, kPanelTop, kPanelBottom, kFrame, 10);
  ArtKit::Panel(title, 0, 0, 300, 50, Rgba{150, 40, 30, 240}, Rgba{100, 20, 16, 240}, kFrame, 10);
  title.textIn(f, FontBook::kHei, 20, u8"猜宝牌", 0, 0, 300, 40, kGold, 1, Rgba{60, 0, 0, 255}, true);
  kit_.save(bg, "vask/Image/guess/bg.png");
  kit_.save(title, "vask/Image/guess/title.png");
  kit_.digits("vask/Image/guess/number.png", 12, 16, kGold, Rgba{60, 30, 0, 255}, {"+", "-"});
  // Suit buttons end above the bet drawn 36 px below their top, which the
  // buttons, drawn after it, would hide.
  kit_.button("vask/Image/guess/tiao.png", 60, 34, u8"条", kGreen, false, 20);
  kit_.button("vask/Image/guess/tong.png", 60, 34, u8"筒", kBlue, false, 20);
  kit_.button("vask/Image/guess/wan.png", 60, 34, u8"万", kRed, false, 20);
  kit_.button("vask/Image/guess/zi.png", 60, 34, u8"字", Rgba{120, 80, 160, 255}, false, 20);
  kit_.button("vask/Image/guess/shouqi.png", 20, 20, "-", Rgba{110, 110, 120, 255}, false, 16);
  kit_.button("vask/Image/guess/zhankai.png", 20, 20, "+", Rgba{110, 110, 120, 255}, false, 16);
  kit_.textBurst("vask/Image/guess/guess_win.png", 29, 5, 6, 120, 80, u8"猜中", kGold, Rgba{140, 30, 0, 255});
}
