#include "assets/matchart.h"

#include <cmath>

#include "platform/win/viewsize.h"

namespace {

const Rgba kPanelTop{40, 54, 90, 235};
const Rgba kPanelBottom{20, 28, 50, 235};

// A full-screen dimmed backdrop with a panel in the middle.
Canvas Backdrop(float x, float y, float w, float h, Rgba top, Rgba bottom) {
  Canvas c(kViewWidth, kViewHeight);
  c.fillRectV(0, 0, kViewWidth, kViewHeight, Rgba{12, 20, 34, 255}, Rgba{6, 10, 20, 255});
  ArtKit::Panel(c, x, y, w, h, top, bottom, kFrame, 16);
  return c;
}

// The ten digits in narrow cells: each drawn in a wider cell and squeezed
// into its own but its last column, so that five digits of a rank or a count
// fit the rank row and no digit touches the next.
Canvas NarrowDigits(FontBook& f, int cellW, int cellH, Rgba fill, Rgba outline) {
  constexpr int kDrawnW = 10;
  Canvas c(10 * cellW, cellH);
  for (int d = 0; d < 10; ++d) {
    Canvas digit(kDrawnW, cellH);
    const char label[2] = {static_cast<char>('0' + d), '\0'};
    digit.textIn(f, FontBook::kHei, 14, label, 0, 0, kDrawnW, static_cast<float>(cellH), fill, outline.a ? 1 : 0,
                 outline, true);
    c.blitScaled(digit, static_cast<float>(d * cellW), 0, static_cast<float>(cellW - 1), static_cast<float>(cellH));
  }
  return c;
}

}  // namespace

void MatchArt::write() {
  FontBook& f = kit_.fonts();
  // Award letter: the greeting at (425, 255), the text from (425, 285) 224 px
  // wide, prize rows from (465, 365), the close button at (704, 549).
  Canvas award = Backdrop(390, 170, 420, 440, Rgba{250, 242, 222, 255}, Rgba{230, 214, 180, 255});
  award.textIn(f, FontBook::kHei, 30, u8"获奖通知", 390, 184, 420, 50, Rgba{172, 45, 54, 255}, 0, {}, true);
  award.line(420, 238, 780, 238, 1.5f, Rgba{172, 45, 54, 160});
  kit_.save(award, "vask/Image/match/awards_win.jpg");
  // Round results: name at (580, 210), rows from (490, 293), message at (580, 469)
  // or (560, 469). The longest message, 31 characters of 18 px, spans 281 to 859.
  Canvas round = Backdrop(240, 180, 680, 330, kPanelTop, kPanelBottom);
  kit_.save(round, "vask/Image/match/round_bg.jpg");

  // Prize icons: gold, diamonds, goods, goods.
  Canvas icons(4 * 24, 24);
  icons.fillCircle(12, 12, 10, Rgba{240, 190, 40, 255});
  icons.textIn(f, FontBook::kHei, 12, u8"金", 0, 0, 24, 24, Rgba{120, 70, 0, 255}, 0, {}, true);
  icons.fillPolygon({Pt{36, 3}, Pt{45, 12}, Pt{36, 21}, Pt{27, 12}}, Rgba{90, 200, 250, 255});
  for (int k = 2; k < 4; ++k) {
    icons.fillRoundRect(k * 24 + 3.f, 7, 18, 14, 2, Rgba{200, 80, 60, 255});
    icons.fillRect(k * 24 + 11.f, 7, 2, 14, kGold);
    icons.fillRect(k * 24 + 2.f, 5, 20, 4, Rgba{230, 100, 80, 255});
  }
  kit_.save(icons, "vask/Image/match/awards_icon.png");

  // Waiting panel at (520, 330) with the countdown at (636, 342), two narrow
  // digits before the word for seconds.
  Canvas wait(240, 44);
  ArtKit::Panel(wait, 0, 0, 240, 44, kPanelTop, kPanelBottom, kFrame, 10);
  wait.text(f, FontBook::kHei, 16, u8"比赛即将开始", 14, 12, kWhite);
  wait.text(f, FontBook::kHei, 16, u8"秒", 132, 12, kWhite);
  kit_.save(wait, "vask/Image/match/match_Waitting.png");

  Canvas name(96, 22);
  name.textIn(f, FontBook::kHei, 17, u8"比赛信息", 0, 0, 96, 22, kGold, 1, Rgba{60, 30, 0, 255}, true);
  kit_.save(name, "vask/Image/match/match_name.png");
  // Info panel at (1073, 0), 207 wide: the ranking list below it at (1081, 252).
  Canvas info(207, 252);
  ArtKit::Panel(info, 0, 0, 207, 252, kPanelTop, kPanelBottom, kFrame, 10);
  kit_.save(info, "vask/Image/match/matchInfoBg.png");
  // Ranking list: ten rows 20 px apart from +20, the page text at +227,
  // the page buttons below it.
  Canvas list(199, 250);
  ArtKit::Panel(list, 0, 0, 199, 250, kPanelTop, kPanelBottom, kFrame, 10);
  for (int r = 0; r < 10; r += 2) list.fillRect(6, 20 + 20.f * r, 187, 20, Rgba{255, 255, 255, 18});
  kit_.save(list, "vask/Image/match/match_list.png");

  kit_.strip("vask/Image/match/MatchNameR.png", 44, 22, {"", u8"初赛", "", u8"决赛"}, kGold, Rgba{80, 20, 0, 255},
             FontBook::kHei, 16);
  // Hover descriptions, drawn with their top-right corner at the info panel's left.
  Canvas prize(240, 180), rules(240, 180);
  ArtKit::Panel(prize, 0, 0, 240, 180, kPanelTop, kPanelBottom, kFrame, 10);
  ArtKit::Panel(rules, 0, 0, 240, 180, kPanelTop, kPanelBottom, kFrame, 10);
  prize.textIn(f, FontBook::kHei, 18, u8"奖励说明", 0, 8, 240, 30, kGold, 0, {}, true);
  rules.textIn(f, FontBook::kHei, 18, u8"赛制说明", 0, 8, 240, 30, kGold, 0, {}, true);
  const char* const prizeLines[3] = {u8"冠军：金币与钻石", u8"第二至第四名：金币", u8"其余名次：参与奖"};
  const char* const ruleLines[3] = {u8"初赛：积分低于淘汰分出局", u8"前32名晋级决赛", u8"决赛：每轮末位淘汰"};
  for (int i = 0; i < 3; ++i) {
    prize.text(f, FontBook::kSong, 14, prizeLines[i], 16, 56 + 30.f * i, kWhite);
    rules.text(f, FontBook::kSong, 14, ruleLines[i], 16, 56 + 30.f * i, kWhite);
  }
  kit_.save(prize, "vask/Image/match/jiangli_35.png");
  kit_.save(rules, "vask/Image/match/saizhi_35.png");

  // Two icons stacked: the rules icon on top, the prize icon below.
  Canvas tips(80, 56);
  ArtKit::Panel(tips, 0, 0, 80, 28, Rgba{60, 110, 170, 255}, Rgba{30, 70, 120, 255}, kFrame, 8);
  ArtKit::Panel(tips, 0, 28, 80, 28, Rgba{190, 120, 40, 255}, Rgba{140, 80, 20, 255}, kFrame, 8);
  tips.textIn(f, FontBook::kHei, 15, u8"赛制", 0, 0, 80, 28, kWhite, 0, {}, true);
  tips.textIn(f, FontBook::kHei, 15, u8"奖励", 0, 28, 80, 28, kWhite, 0, {}, true);
  kit_.save(tips, "vask/Image/match/tips_icon.png");
  // Info-panel labels, 5 frames of 150 x 20. The panel draws numbers into
  // their gaps: frame 0 at +30 and +101 (round, hand), frame 1 at +35 and +95,
  // frame 2 a score centred at +103, frame 3 at +108 and +159 (rank / players).
  // Every label stays inside its own frame: the last one of frame 0 ends near +142.
  {
    constexpr int kW = 150, kH = 20;
    Canvas tips(5 * kW, kH);
    struct Word {
      int frame;
      float x;
      const char* text;
    };
    const Word words[] = {{0, 12, u8"第"},      {0, 56, u8"轮"},       {0, 84, u8"第"},
                          {0, 128, u8"局"},     {1, 2, u8"桌数"},      {1, 76, "/"},
                          {2, 2, u8"淘汰分："}, {3, 10, u8"当前排名"}, {4, 2, u8"积分"}};
    for (const Word& w : words)
      tips.text(f, FontBook::kHei, 14, w.text, w.frame * kW + w.x, 1, kWhite, Align::kLeft, 1, Rgba{0, 0, 0, 160});
    kit_.save(tips, "vask/Image/match/txt_tip.png");
  }
  // The rank row: the rank's digits from +118, the slash picture at +137 and
  // b + 19, the count's digits from +169, both numbers at b + 29. Five digits
  // of 6 px end at +148, before the slash, which stands in the right part of
  // its picture (its ink from +155 to +161), level with the digits 10 px below
  // the picture's top; the count's five end at +199, inside the panel.
  Canvas slash(28, 36);
  slash.textIn(f, FontBook::kHei, 16, "/", 14, 10, 14, 16, kWhite, 0, {}, true);
  kit_.save(slash, "vask/Image/match/xiegang.png");
  kit_.digits("vask/Image/match/number_white1.png", 12, 16, kWhite, Rgba{0, 0, 0, 150});
  kit_.save(NarrowDigits(f, 6, 16, kWhite, Rgba{0, 0, 0, 150}), "vask/Image/match/number_white.png");
  kit_.digits("vask/Image/match/number_yellow.png", 12, 16, kGold, Rgba{60, 30, 0, 200});
  kit_.save(NarrowDigits(f, 6, 16, Rgba{255, 240, 140, 255}, Rgba{0, 0, 0, 0}), "vask/Image/match/number_yellow1.png");
  kit_.digits("vask/Image/match/number_red.png", 12, 16, Rgba{255, 90, 70, 255}, Rgba{60, 0, 0, 200});

  Canvas notice(300, 24);
  notice.fillRoundRect(0, 0, 300, 24, 6, Rgba{0, 0, 0, 120});
  notice.textIn(f, FontBook::kHei, 15, u8"比赛公告：祝各位选手取得好成绩", 0, 0, 300, 24, kGold);
  kit_.save(notice, "vask/Image/match/rool_notice.png");

  kit_.button("vask/Image/match/btn-match-left.png", 24, 20, "<", Rgba{60, 100, 160, 255}, false, 14);
  kit_.button("vask/Image/match/btn-match-right.png", 24, 20, ">", Rgba{60, 100, 160, 255}, false, 14);
  kit_.button("vask/Image/match/btn_close.png", 96, 36, u8"确定", Rgba{190, 60, 50, 255}, false, 18);
}
