#include "assets/scoreart.h"

#include "assets/tileart.h"

namespace {

// Names of the win kinds by cell of the 2 x 11 name grid (column, row); the
// panel leaves 45, 65 or 85 px for a name of two, three or four characters.
const char* const kKindNames[11][2] = {{u8"平胡", u8"单钓"},       {u8"夹胡", nullptr},        {u8"边张", u8"门清"},
                                       {u8"对宝", u8"三门齐"},     {u8"换宝胡牌", u8"摸宝胡"}, {u8"七小对", u8"清一色"},
                                       {u8"亮宝", u8"宝中宝"},     {u8"碰碰胡", u8"杠上花"},   {nullptr, u8"海底"},
                                       {u8"抢杠胡牌", u8"一条龙"}, {u8"天地胡", u8"十三幺"}};

// The score strips' cells and their digits' size: 13 px cells fit a sign and
// ten digits in the row, which ends short of the countdown and the buttons
// beside the lower row (x 770); 22 px high, they centre the digits in the
// row's 32 px boxes, as a number's bottom edge lies 6 px above a box's bottom.
constexpr int kScoreCellW = 13;
constexpr int kScoreCellH = 22;
constexpr int kScoreDigitSize = 16;

}  // namespace

void ScoreArt::write() {
  FontBook& f = kit_.fonts();
  // Row background: seat at (+16, +6), banker mark at +50, winner and
  // discarder marks at +140; the three numbers end at y +78, +128, +178 from x
  // +100 and hold the longest score there is, a sign and ten digits.
  const int nRowW = 100 + 11 * kScoreCellW + 7;
  Canvas row(nRowW, 190);
  ArtKit::Panel(row, 0, 0, static_cast<float>(nRowW), 190, Rgba{36, 52, 84, 215}, Rgba{20, 28, 48, 215}, kFrame, 12);
  const char* const labels[3] = {u8"总分", u8"胡分", u8"杠分"};
  for (int i = 0; i < 3; ++i) {
    row.fillRoundRect(8, 52 + 50.f * i, nRowW - 16.f, 32, 6, Rgba{0, 0, 0, 80});
    row.text(f, FontBook::kHei, 17, labels[i], 24, 58 + 50.f * i, kGold);
  }
  kit_.save(row, "vask/Image/ScoreView/ditu.png");
  Canvas win(nRowW, 190);
  win.fillRoundRect(0, 0, static_cast<float>(nRowW), 190, 12, Rgba{255, 200, 60, 200});
  kit_.save(win, "vask/Image/ScoreView/zhuangWin_zt.png");

  Canvas frame(38, 54);
  frame.strokeRoundRect(1.5f, 1.5f, 35, 51, 5, 3, Rgba{255, 200, 40, 255});
  kit_.save(frame, "vask/Image/ScoreView/xuankuang.png");
  // Its size is the win-kind grid's cell.
  Canvas kindCell(110, 26);
  kindCell.fillRoundRect(0, 0, 110, 26, 5, Rgba{0, 0, 0, 60});
  kit_.save(kindCell, "vask/Image/ScoreView/zibeijing.png");

  kit_.digits("vask/Image/ScoreView/ClockNO.png", 22, 30, kGold, Rgba{90, 30, 0, 255});
  kit_.badge("vask/Image/ScoreView/winIcon.png", 40, u8"胜", Rgba{210, 50, 40, 255});
  kit_.badge("vask/Image/ScoreView/Zhuang.png", 32, u8"庄", Rgba{200, 120, 20, 255});
  kit_.plate("vask/Image/ScoreView/DianPao.png", 56, 28, u8"点炮", Rgba{110, 110, 120, 255}, kWhite, 16);

  Canvas cardBack(560, 88);
  ArtKit::Panel(cardBack, 0, 0, 560, 88, Rgba{30, 90, 70, 200}, Rgba{16, 60, 46, 200}, kFrame, 10);
  kit_.save(cardBack, "vask/Image/ScoreView/CardBack.png");

  // The heading at (370, 370) is the backing of the win-kind grid too: the
  // grid's four columns of cells from (437, 373), three lines of them down to
  // the lower player row at y 450, stand on it, not on the dimmed table.
  constexpr int kFanBackW = 437 - 370 + 4 * 110 + 9;
  constexpr int kFanBackH = 450 - 370;
  Canvas fanTitle(kFanBackW, kFanBackH);
  ArtKit::Panel(fanTitle, 0, 0, kFanBackW, kFanBackH, Rgba{30, 76, 62, 240}, Rgba{18, 50, 42, 240}, kFrame, 10);
  fanTitle.textIn(f, FontBook::kHei, 18, u8"番型", 4, 2, 60, 26, kGold, 1, Rgba{60, 30, 0, 255}, true);
  kit_.save(fanTitle, "vask/Image/ScoreView/Fangshu.png");
  // Multipliers: digits 0 to 9, cell 10 unused, cell 11 the sign.
  kit_.strip("vask/Image/ScoreView/FangsuNum.png", 8, 14, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "", "x"},
             Rgba{255, 236, 140, 255}, Rgba{0, 0, 0, 0}, FontBook::kHei, 13);
  Canvas names(2 * 80, 11 * 24);
  for (int r = 0; r < 11; ++r)
    for (int col = 0; col < 2; ++col)
      if (kKindNames[r][col])
        names.text(f, FontBook::kHei, 17, kKindNames[r][col], col * 80.f + 1, r * 24.f + 2, kWhite, Align::kLeft, 1,
                   Rgba{0, 0, 0, 200});
  kit_.save(names, "vask/Image/ScoreView/FangsuName.png");

  Canvas title(120, 44);
  title.textIn(f, FontBook::kHei, 32, u8"结算", 0, 0, 120, 44, kGold, 2, Rgba{100, 30, 0, 255}, true);
  kit_.save(title, "vask/Image/ScoreView/JieSuan.png");

  // Score numbers: 0 to 9, cell 10 unused, 11 plus, 12 minus; narrow cells,
  // so that a sign and ten digits fit the row.
  const std::vector<const char*> cells = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "", "+", "-"};
  kit_.strip("vask/Image/ScoreView/WinLossNum.png", kScoreCellW, kScoreCellH, cells, kWhite, Rgba{30, 30, 40, 255},
             FontBook::kHei, kScoreDigitSize);
  kit_.strip("vask/Image/ScoreView/WinLossNum_green.png", kScoreCellW, kScoreCellH, cells, Rgba{110, 230, 120, 255},
             Rgba{0, 50, 10, 255}, FontBook::kHei, kScoreDigitSize);
  kit_.strip("vask/Image/ScoreView/WinLossNum_red.png", kScoreCellW, kScoreCellH, cells, Rgba{255, 110, 90, 255},
             Rgba{80, 0, 0, 255}, FontBook::kHei, kScoreDigitSize);
  // Seats east, south, west, north.
  Canvas seats(4 * 36, 36);
  const char* const seat[4] = {u8"东", u8"南", u8"西", u8"北"};
  for (int k = 0; k < 4; ++k) {
    seats.fillCircle(k * 36 + 18.f, 18, 17, Rgba{60, 90, 140, 255});
    seats.textIn(f, FontBook::kHei, 22, seat[k], k * 36.f, 0, 36, 36, kWhite, 0, {}, true);
  }
  kit_.save(seats, "vask/Image/ScoreView/DNXB.png");
  kit_.banner("vask/Image/ScoreView/huangzhuang.png", 120, 50, u8"荒庄", kGold, Rgba{100, 30, 0, 255});
}
