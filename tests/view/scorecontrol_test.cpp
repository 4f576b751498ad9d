// The score panel as the player sees it: every picture it draws, with the
// cell cut and the place on the screen, from test pictures of known sizes;
// the number painters; the records it refuses to read past; dragging; the
// treasure-tile item.
#include "view/scorecontrol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/gameframe/varnhgeimage.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/cwnd.h"
#include "protocol/gamedialog.h"
#include "rules/gamelogic.h"
#include "tests/support/assertcapture.h"
#include "tests/support/assetimageres.h"
#include "tests/support/golden.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"
#include "view/baopaishow.h"
#include "widgets/gameimageres.h"

namespace {

// --- Hands at their end ---

// A two-player score record: the standing tiles (the winning tile last), the
// banker's and the provider's view chairs, row 0's game and kong scores (row
// 1's are their negatives; a total is the sum) and each row's win kinds.
tagScoreInfo Score(const std::vector<BYTE>& hand, WORD banker, WORD provider, LONG game0, LONG kong0, DWORD kinds0,
                   DWORD kinds1) {
  tagScoreInfo s{};
  s.cbCardCount = static_cast<BYTE>(hand.size());
  std::copy(hand.begin(), hand.end(), s.cbCardData);
  s.wBankerViewChair = banker;
  s.wProvideViewChair = provider;
  s.cbChiHuCard = hand.empty() ? 0 : hand.back();
  for (int p = 0; p < 2; ++p) {
    const LONG sign = p == 0 ? 1 : -1;
    s.lGameScore[p] = sign * game0;
    s.lGangScore[p] = sign * kong0;
    s.lZongScore[p] = sign * (game0 + kong0);
  }
  s.dwChiHuKind[0] = kinds0;
  s.dwChiHuKind[1] = kinds1;
  return s;
}

// The first winner's melds: tiles, tile count and exposed flag of each, and copies per tile.
struct Meld {
  std::vector<BYTE> tiles;
  BYTE exposed;
  std::vector<BYTE> copies;
};
tagWeaveInfo Weaves(const std::vector<Meld>& melds) {
  tagWeaveInfo w{};
  w.cbWeaveCount = static_cast<BYTE>(melds.size());
  for (size_t i = 0; i < melds.size(); ++i) {
    w.cbCardCount[i] = static_cast<BYTE>(melds[i].tiles.size());
    w.cbPublicCard[i] = melds[i].exposed;
    std::copy(melds[i].tiles.begin(), melds[i].tiles.end(), w.cbCardData[i]);
    std::copy(melds[i].copies.begin(), melds[i].copies.end(), w.cbCardNum[i]);
  }
  return w;
}

// Row 1 (the local player) wins on the discard of row 0, the banker, with
// three melds, the kong concealed, and five standing tiles, the winning 9 of
// dots last: totals -14 and +14.
tagScoreInfo WinOnDiscardScore() {
  return Score({0x16, 0x17, 0x18, 0x29, 0x29}, 0, 0, -12, -2, 0, CHK_SINGLE_WAIT | CHK_ALL_SUITS);
}
tagWeaveInfo WinOnDiscardWeaves() {
  return Weaves({{{0x01, 0x02, 0x03}, 1, {}}, {{0x25, 0x25, 0x25}, 1, {}}, {{0x33, 0x33, 0x33, 0x33}, 0, {}}});
}

// Nobody won; row 1 is the banker; only the kongs scored.
tagScoreInfo DrawnGameScore() { return Score({}, 1, 0xFFFF, 0, -2, 0, 0); }

// Row 1, the banker, draws its own winning tile with the three 1s (the
// bamboo 1 added to), the four winds and the three dragons laid as special kongs.
tagScoreInfo SelfDrawnScore() {
  return Score({0x07, 0x08, 0x09, 0x14, 0x14}, 1, 1, -32, -6, 0,
               CHK_ZI_MO | CHK_SINGLE_WAIT | CHK_ALL_SUITS | 0x4000000);
}
tagWeaveInfo SelfDrawnWeaves() {
  return Weaves({{{0x01, 0x11, 0x21}, 1, {1, 2, 1}},
                 {{0x31, 0x32, 0x33, 0x34}, 1, {1, 1, 1, 1}},
                 {{0x35, 0x36, 0x37}, 1, {1, 1, 1}}});
}

// The opponent, the banker, draws her own winning tile with a concealed kong
// whose tiles the room never sent and a triplet of 9 characters.
tagScoreInfo HiddenKongScore() {
  return Score({0x12, 0x13, 0x31, 0x31, 0x35, 0x35, 0x35, 0x11}, 0, 0, 8, 2, CHK_ZI_MO, 0);
}
tagWeaveInfo HiddenKongWeaves() { return Weaves({{{0, 0, 0, 0}, 0, {}}, {{0x09, 0x09, 0x09}, 1, {}}}); }

// The opponent, the banker, wins seven pairs on the local player's discard.
tagScoreInfo SevenPairsScore() {
  return Score({0x01, 0x01, 0x09, 0x09, 0x13, 0x13, 0x22, 0x22, 0x27, 0x27, 0x31, 0x31, 0x35, 0x35}, 0, 1, 24, 0,
               CHK_SEVEN_PAIRS | CHK_SINGLE_WAIT | CHK_CONCEALED, 0);
}

// One picture drawn: its file, the part cut from it and the screen rectangle it
// covers (a quad: its top-left and bottom-right corners).
struct Drawn {
  std::string picture;
  int srcX, srcY, srcW, srcH;
  float left, top, right, bottom;

  bool operator==(const Drawn& o) const {
    return picture == o.picture && srcX == o.srcX && srcY == o.srcY && srcW == o.srcW && srcH == o.srcH &&
           left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

void PrintTo(const Drawn& d, std::ostream* os) {
  *os << d.picture << " (" << d.srcX << ", " << d.srcY << ", " << d.srcW << " x " << d.srcH << ") at (" << d.left
      << ", " << d.top << ")-(" << d.right << ", " << d.bottom << ")";
}

std::string FileName(const gcn::Image* image) {
  const VarnHgeImage* picture = dynamic_cast<const VarnHgeImage*>(image);
  if (picture == nullptr) return "?";
  const std::string& path = picture->GetPath();
  return path.substr(path.rfind('/') + 1);
}

// The pictures of a recording in drawing order, placed on the screen: the
// clip area's origin added and, for an image part, the hot spot taken off.
std::vector<Drawn> Drawns(const RecordingGraphics& g) {
  std::vector<Drawn> out;
  for (const DrawCall& c : g.calls) {
    Drawn d{FileName(c.image), c.source.x, c.source.y, c.source.width, c.source.height, 0, 0, 0, 0};
    if (c.kind == DrawCall::kImage) {
      d.srcX = c.x1;
      d.srcY = c.y1;
      d.srcW = c.rect.width;
      d.srcH = c.rect.height;
      d.left = static_cast<float>(c.originX + c.rect.x);
      d.top = static_cast<float>(c.originY + c.rect.y);
    } else if (c.kind == DrawCall::kImagePart) {
      d.left = c.originX + c.fx - c.hotX;
      d.top = c.originY + c.fy - c.hotY;
    } else if (c.kind == DrawCall::kImageQuad) {
      d.left = c.originX + c.quad[0];
      d.top = c.originY + c.quad[1];
      d.right = c.originX + c.quad[4];
      d.bottom = c.originY + c.quad[5];
      out.push_back(d);
      continue;
    } else {
      continue;
    }
    d.right = d.left + d.srcW;
    d.bottom = d.top + d.srcH;
    out.push_back(d);
  }
  return out;
}

// Only the draws of one picture.
std::vector<Drawn> Of(const std::vector<Drawn>& all, const std::string& picture) {
  std::vector<Drawn> out;
  for (const Drawn& d : all) {
    if (d.picture == picture) out.push_back(d);
  }
  return out;
}

// The first draw of one picture; none when it is not drawn.
std::vector<Drawn> FirstOf(const std::vector<Drawn>& all, const std::string& picture) {
  std::vector<Drawn> out = Of(all, picture);
  out.resize(std::min<size_t>(out.size(), 1));
  return out;
}

std::vector<std::string> Pictures(const std::vector<Drawn>& all) {
  std::vector<std::string> out;
  for (const Drawn& d : all) out.push_back(d.picture);
  return out;
}

Drawn Pic(const std::string& picture, int sx, int sy, int sw, int sh, float left, float top) {
  return {picture, sx, sy, sw, sh, left, top, left + sw, top + sh};
}

// A whole test picture at its top-left.
Drawn Whole(const std::string& picture, float left, float top);

// A face of the test sheet (cells of 61 x 79) on a 30 x 40 quad.
Drawn Face(BYTE tile, float left, float top) {
  const int index = (tile >> 4) * 9 + (tile & 0x0F) - 1;
  return {"faces.png", index % 9 * 61, index / 9 * 79, 61, 79, left, top, left + 30, top + 40};
}

// One tile on the panel: the flat body and its face.
void Tile(std::vector<Drawn>& out, BYTE tile, float left, float top) {
  out.push_back(Pic("EndCard.png", 0, 0, 34, 50, left, top));
  out.push_back(Face(tile, left + 2, top + 6));
}

// Cells of the test strips.
constexpr int kNumW = 10, kNumH = 16;      // WinLossNum*.png: 13 cells
constexpr int kFanNumWidth = 100;          // FangsuNum.png: 12 cells of 8 (100 / 12), 14 high
constexpr int kNameW = 50, kNameH = 20;    // FangsuName.png: 2 x 11 cells
constexpr int kKindW = 100, kKindH = 30;   // zibeijing.png: the grid cell
constexpr int kClockW = 12, kClockH = 18;  // ClockNO.png: 10 cells

struct TestPicture {
  const char* name;
  int width, height;
};
constexpr TestPicture kPanelPictures[] = {
    {"ditu.png", 240, 190},
    {"zhuangWin_zt.png", 236, 186},
    {"xuankuang.png", 38, 54},
    {"zibeijing.png", kKindW, kKindH},
    {"ClockNO.png", 10 * kClockW, kClockH},
    {"winIcon.png", 40, 40},
    {"Zhuang.png", 32, 32},
    {"CardBack.png", 560, 88},
    {"DianPao.png", 56, 28},
    {"Fangshu.png", 60, 26},
    {"FangsuNum.png", kFanNumWidth, 14},
    {"FangsuName.png", 2 * kNameW, 11 * kNameH},
    {"JieSuan.png", 120, 44},
    {"WinLossNum.png", 13 * kNumW, kNumH},
    {"WinLossNum_green.png", 13 * kNumW, kNumH},
    {"WinLossNum_red.png", 13 * kNumW, kNumH},
    {"DNXB.png", 4 * 30, 30},
    {"huangzhuang.png", 120, 50},
};

Drawn Whole(const std::string& picture, float left, float top) {
  for (const TestPicture& p : kPanelPictures) {
    if (picture == p.name) return Pic(picture, 0, 0, p.width, p.height, left, top);
  }
  ADD_FAILURE() << "no test picture " << picture;
  return {};
}

// Source x of multiplier cell k, as the panel cuts a strip whose width is not a multiple of 12.
int FanCell(int k) { return kFanNumWidth * k / 12; }

// The panel's pictures under a scratch folder that stands in for the working
// folder, and a tile set with the flat tile, the face sheet and the treasure picture.
void WritePanelPictures() {
  static bool written = [] {
    const std::string folder = ScratchDir() + "/vask/Image/ScoreView";
    std::filesystem::create_directories(folder);
    for (const TestPicture& p : kPanelPictures) {
      WritePicture(folder + "/" + p.name, p.width, p.height, [](int, int) { return 0xFF808080u; });
    }
    return true;
  }();
  (void)written;
}

CGameImageRes& PanelTileSet() {
  static CGameImageRes* res = [] {
    auto* r = new CGameImageRes;
    const auto grey = [](int, int) { return 0xFF808080u; };
    r->m_pImageEndCard = new VarnHgeImage(WritePicture(ScratchDir() + "/EndCard.png", 34, 50, grey).c_str(), false);
    r->m_pImageEndCardBack =
        new VarnHgeImage(WritePicture(ScratchDir() + "/EndCardBack.png", 34, 50, grey).c_str(), false);
    r->m_pImageGameBaoPai =
        new VarnHgeImage(WritePicture(ScratchDir() + "/GameBaoPai.png", 120, 70, grey).c_str(), false);
    r->m_CardNumImage.LoadImage(WritePicture(ScratchDir() + "/faces.png", 549, 316, grey).c_str(), 61, 79, 1);
    return r;
  }();
  return *res;
}

// Creates the panel's pictures from the vask/ tree under folder.
void InitPanel(CScoreControl& panel, const std::string& folder) {
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  panel.InitResource();
  std::filesystem::current_path(home);
}

// The application's main window when it is the game dialog.
class TestDialogWnd : public CWnd, public IGameDialog {
 public:
  explicit TestDialogWnd(int nMatchMode) : m_nMatchMode(nMatchMode) {}
  void RedrawHeaps() override {}
  int GetMatchMode() override { return m_nMatchMode; }
  void OnMatchStart() override {}
  void OnMatchAwardLetter() override {}

 private:
  int m_nMatchMode;
};

// Any debug assertion (a meld widget given more tiles than it holds, say) fails the test.
class ScoreControlTest : public ::testing::Test, public AssertCapture {
 protected:
  void SetUp() override {
    SetAppGameImageRes(&PanelTileSet());
    WritePanelPictures();
    InitPanel(panel, ScratchDir());
    SetPlatformLogHook([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    SetPlatformLogHook(nullptr);
    SetAppGameImageRes(nullptr);
  }

  std::vector<Drawn> DrawPanel() {
    RecordingGraphics g;
    panel.Draw(&g);
    return Drawns(g);
  }

  CScoreControl panel;
  std::vector<std::string> log;
};

// --- The number painters ---

TEST_F(ScoreControlTest, PainterLaysOutSignAndDigitsByMode) {
  // At x 200, y 100 with cells of 10 x 16: the bottom edge lies on 100.
  const float x = 200, y = 100, top = y - kNumH, w = kNumW;
  auto digit = [&](int d, float left) { return Pic("WinLossNum.png", d * kNumW, 0, kNumW, kNumH, left, top); };
  auto plus = [&](float left) { return Pic("WinLossNum.png", 11 * kNumW, 0, kNumW, kNumH, left, top); };
  auto minus = [&](float left) { return Pic("WinLossNum.png", 12 * kNumW, 0, kNumW, kNumH, left, top); };
  const struct {
    int mode, value;
    std::vector<Drawn> cells;  // in drawing order: least significant digit first, the sign last
  } cases[] = {
      {0, 0, {digit(0, x + w)}},  // the sign cell stays empty
      {0, -25, {digit(5, x + 2 * w), digit(2, x + w), minus(x)}},
      {0, 1234, {digit(4, x + 4 * w), digit(3, x + 3 * w), digit(2, x + 2 * w), digit(1, x + w), plus(x)}},
      {1, 7, {digit(7, x - w), plus(x - 2 * w)}},
      {2, 123, {digit(3, x + w), digit(2, x), digit(1, x - w), plus(x - 2 * w)}},  // x - 2w to x + 2w
      {2, -5, {digit(5, x), minus(x - w)}},
      {0,
       INT_MIN,  // -2147483648: the sign stays, all ten digits
       {digit(8, x + 10 * w), digit(4, x + 9 * w), digit(6, x + 8 * w), digit(3, x + 7 * w), digit(8, x + 6 * w),
        digit(4, x + 5 * w), digit(7, x + 4 * w), digit(4, x + 3 * w), digit(1, x + 2 * w), digit(2, x + w), minus(x)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", value " + std::to_string(c.value));
    RecordingGraphics g;
    panel.DrawWinLossNumber(&g, x, y, c.value, c.mode);
    EXPECT_EQ(Drawns(g), c.cells);
  }
}

TEST_F(ScoreControlTest, EachPainterCutsItsOwnStrip) {
  RecordingGraphics g;
  panel.DrawWinLossNumberRed(&g, 0, 16, 3, 0);
  panel.DrawWinLossNumberGreen(&g, 0, 16, -3, 0);
  panel.DrawWinLossNumber(&g, 0, 16, 3, 0);
  EXPECT_EQ(Pictures(Drawns(g)),
            (std::vector<std::string>{"WinLossNum_red.png", "WinLossNum_red.png", "WinLossNum_green.png",
                                      "WinLossNum_green.png", "WinLossNum.png", "WinLossNum.png"}));
}

// --- The layout ---

TEST_F(ScoreControlTest, HiddenPanelDrawsNothing) {
  panel.SetScoreInfo(WinOnDiscardScore(), WinOnDiscardWeaves(), 2);
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_TRUE(DrawPanel().empty());
}

// Row 1 wins on row 0's discard with three melds (the kong concealed) and
// five standing tiles; row 0 is the banker; 27 seconds left.
TEST_F(ScoreControlTest, WinOnADiscardDrawsEveryPictureInPlaceAndOrder) {
  panel.SetScoreInfo(WinOnDiscardScore(), WinOnDiscardWeaves(), 2);
  panel.SetClockTime(27);
  panel.ShowScoreControl(true);

  std::vector<Drawn> want = {
      Whole("JieSuan.png", 600, 20),           Whole("CardBack.png", 352, 280),
      Whole("Fangshu.png", 370, 370),          Whole("ditu.png", 518, 70),  // row 0 has no win kind: no highlight
      Whole("zhuangWin_zt.png", 520, 452),     Whole("ditu.png", 518, 450),
      Pic("DNXB.png", 90, 0, 30, 30, 534, 76),  // seat cell 3 on row 0, cell 0 on row 1
      Pic("DNXB.png", 0, 0, 30, 30, 534, 456),
  };
  // Melds 111 apart from x 380 at y 310; the kong's fourth tile on top, 45 higher.
  const BYTE melds[3][3] = {{0x01, 0x02, 0x03}, {0x25, 0x25, 0x25}, {0x33, 0x33, 0x33}};
  for (int m = 0; m < 3; ++m) {
    for (int p = 0; p < 3; ++p) {
      Tile(want, melds[m][p], 380.f + 111 * m + 35 * p, 310);
    }
  }
  want.push_back(Pic("EndCard.png", 0, 0, 34, 50, 637, 265));
  want.push_back(Face(0x33, 639, 270));
  // The hand from 713, 32 apart; the winning tile 10 further, in its frame.
  Tile(want, 0x16, 713, 310);
  Tile(want, 0x17, 745, 310);
  Tile(want, 0x18, 777, 310);
  Tile(want, 0x29, 809, 310);
  Tile(want, 0x29, 851, 310);
  want.push_back(Whole("xuankuang.png", 849, 309));
  // The grid: the base entry, then row 1's single wait and all three suits.
  const struct {
    float left;
    int multiple, offset, column, row;
  } cells[] = {{437, 4, 45, 0, 0}, {537, 2, 45, 1, 0}, {637, 2, 65, 1, 3}};
  for (const auto& c : cells) {
    want.push_back(Pic("FangsuNum.png", FanCell(11), 0, 8, 14, c.left + c.offset - 5, 376));
    want.push_back(Pic("FangsuNum.png", FanCell(c.multiple), 0, 8, 14, c.left + c.offset + 3, 376));
    want.push_back(Pic("FangsuName.png", c.column * kNameW, c.row * kNameH, kNameW, kNameH, c.left, 373));
  }
  // Row 0: banker and discarder; total -14 in green, game -12 and kong -2 plain.
  auto num = [](const char* strip, int cell, float left, float top) {
    return Pic(strip, cell * kNumW, 0, kNumW, kNumH, left, top);
  };
  const std::vector<Drawn> rows = {
      Whole("Zhuang.png", 584, 76),
      Whole("DianPao.png", 674, 73),
      num("WinLossNum_green.png", 4, 638, 132),
      num("WinLossNum_green.png", 1, 628, 132),
      num("WinLossNum_green.png", 12, 618, 132),
      num("WinLossNum.png", 2, 638, 182),
      num("WinLossNum.png", 1, 628, 182),
      num("WinLossNum.png", 12, 618, 182),
      num("WinLossNum.png", 2, 628, 232),
      num("WinLossNum.png", 12, 618, 232),
      // Row 1: total +14 in red, game +12 and kong +2 plain, the win icon.
      num("WinLossNum_red.png", 4, 638, 512),
      num("WinLossNum_red.png", 1, 628, 512),
      num("WinLossNum_red.png", 11, 618, 512),
      num("WinLossNum.png", 2, 638, 562),
      num("WinLossNum.png", 1, 628, 562),
      num("WinLossNum.png", 11, 618, 562),
      num("WinLossNum.png", 2, 628, 612),
      num("WinLossNum.png", 11, 618, 612),
      Whole("winIcon.png", 674, 455),
      // The countdown: units at 815, tens at 792.
      Pic("ClockNO.png", 7 * kClockW, 0, kClockW, kClockH, 815, 480),
      Pic("ClockNO.png", 2 * kClockW, 0, kClockW, kClockH, 792, 480),
  };
  want.insert(want.end(), rows.begin(), rows.end());
  EXPECT_EQ(DrawPanel(), want);
  EXPECT_TRUE(log.empty());
}

// Every score is drawn whole from its row's number anchor, the longest
// (a sign and ten digits) too: nothing clips it.
TEST_F(ScoreControlTest, EveryScoreIsDrawnWholeFromItsRowsAnchor) {
  tagScoreInfo score = WinOnDiscardScore();
  score.lZongScore[1] = 3200000;
  score.lGangScore[0] = INT_MIN;
  panel.SetScoreInfo(score, WinOnDiscardWeaves(), 2);
  panel.ShowScoreControl(true);
  RecordingGraphics g;
  panel.Draw(&g);
  EXPECT_TRUE(g.Of(DrawCall::kPushClip).empty());
  auto cells = [](const std::vector<Drawn>& drawn, float top) {
    std::vector<std::pair<int, float>> out;  // (cell, left), least significant first
    for (const Drawn& d : drawn) {
      if (d.top == top) out.emplace_back(d.srcX / kNumW, d.left);
    }
    return out;
  };
  const std::vector<Drawn> drawn = Drawns(g);
  EXPECT_EQ(cells(Of(drawn, "WinLossNum_red.png"), 512),
            (std::vector<std::pair<int, float>>{
                {0, 688}, {0, 678}, {0, 668}, {0, 658}, {0, 648}, {2, 638}, {3, 628}, {11, 618}}));
  // clang-format off
  EXPECT_EQ(cells(Of(drawn, "WinLossNum.png"), 232),
            (std::vector<std::pair<int, float>>{{8, 718},
                                                {4, 708},
                                                {6, 698},
                                                {3, 688},
                                                {8, 678},
                                                {4, 668},
                                                {7, 658},
                                                {4, 648},
                                                {1, 638},
                                                {2, 628},
                                                {12, 618}}));
  // clang-format on
}

TEST_F(ScoreControlTest, DrawnGameShowsRowsAndTheDrawnGamePictureOnly) {
  panel.SetScoreInfo(DrawnGameScore(), tagWeaveInfo{}, 2);
  panel.SetClockTime(5);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> drawn = DrawPanel();
  EXPECT_EQ(Pictures(drawn),
            (std::vector<std::string>{
                "JieSuan.png", "CardBack.png", "ditu.png", "ditu.png", "DNXB.png", "DNXB.png", "huangzhuang.png",
                // row 0: total -2, game 0, kong -2
                "WinLossNum_green.png", "WinLossNum_green.png", "WinLossNum.png", "WinLossNum.png", "WinLossNum.png",
                // row 1, the banker: total +2, game 0, kong +2
                "Zhuang.png", "WinLossNum_red.png", "WinLossNum_red.png", "WinLossNum.png", "WinLossNum.png",
                "WinLossNum.png", "ClockNO.png", "ClockNO.png"}));
  EXPECT_EQ(Of(drawn, "huangzhuang.png"), std::vector<Drawn>{Whole("huangzhuang.png", 610, 360)});
  EXPECT_EQ(Of(drawn, "Zhuang.png"), std::vector<Drawn>{Whole("Zhuang.png", 584, 456)});
}

TEST_F(ScoreControlTest, SelfDrawnWinMarksNoDiscarderAndAddsNoGridCell) {
  tagScoreInfo score = WinOnDiscardScore();
  score.wProvideViewChair = 1;
  score.dwChiHuKind[1] = CHK_ZI_MO | CHK_CONCEALED;
  panel.SetScoreInfo(score, WinOnDiscardWeaves(), 2);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> drawn = DrawPanel();
  EXPECT_TRUE(Of(drawn, "DianPao.png").empty());
  EXPECT_EQ(Of(drawn, "FangsuName.png"),
            (std::vector<Drawn>{Pic("FangsuName.png", 0, 0, kNameW, kNameH, 437, 373),
                                Pic("FangsuName.png", kNameW, 2 * kNameH, kNameW, kNameH, 537, 373)}));
  EXPECT_TRUE(log.empty());
}

TEST_F(ScoreControlTest, WinKindsFillTheGridFourToALineInTableOrder) {
  tagScoreInfo score = WinOnDiscardScore();
  // Set in reverse of the table's order; drawn in its order.
  score.dwChiHuKind[1] = CHK_SINGLE_WAIT | 0x10000 | CHK_EDGE_WAIT | CHK_MIDDLE_WAIT | CHK_ONE_SUIT;
  panel.SetScoreInfo(score, WinOnDiscardWeaves(), 2);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> drawn = DrawPanel();
  auto name = [](int column, int row, float left, float top) {
    return Pic("FangsuName.png", column * kNameW, row * kNameH, kNameW, kNameH, left, top);
  };
  EXPECT_EQ(Of(drawn, "FangsuName.png"),
            (std::vector<Drawn>{name(0, 0, 437, 373), name(0, 1, 537, 373), name(0, 2, 637, 373), name(0, 3, 737, 373),
                                name(1, 0, 437, 403),  // the second line
                                name(1, 5, 537, 403)}));
  // Cell 1 (middle wait): x 2 at offset 45; cell 5 (one suit): x 4 at offset 65.
  const std::vector<Drawn> numbers = Of(drawn, "FangsuNum.png");
  ASSERT_EQ(numbers.size(), 12u);
  EXPECT_EQ(numbers[2], Pic("FangsuNum.png", FanCell(11), 0, 8, 14, 537 + 40, 376));
  EXPECT_EQ(numbers[3], Pic("FangsuNum.png", FanCell(2), 0, 8, 14, 537 + 48, 376));
  EXPECT_EQ(numbers[10], Pic("FangsuNum.png", FanCell(11), 0, 8, 14, 537 + 60, 406));
  EXPECT_EQ(numbers[11], Pic("FangsuNum.png", FanCell(4), 0, 8, 14, 537 + 68, 406));
}

TEST_F(ScoreControlTest, EveryWinKindHasItsNameCellMultiplierAndOffset) {
  const struct {
    DWORD bit;
    int column, row;
    std::vector<int> digits;
    int offset;
  } kinds[] = {
      {0x200, 0, 1, {2}, 45},      {0x80000, 0, 2, {2}, 45},       {0x10000, 0, 3, {2}, 45},
      {0x40000, 1, 0, {2}, 45},    {0x2000, 0, 6, {2}, 45},        {0x4000, 1, 6, {4}, 65},
      {0x400, 0, 7, {4}, 65},      {0x80, 1, 2, {2}, 45},          {0x100000, 1, 4, {4}, 65},
      {0x20000, 1, 3, {2}, 65},    {0x8000, 0, 4, {2}, 85},        {0x200000, 0, 5, {4}, 65},
      {0x400000, 1, 5, {4}, 65},   {0x800000, 1, 7, {2}, 65},      {0x1000000, 1, 8, {2}, 45},
      {0x2000000, 0, 9, {2}, 85},  {0x4000000, 0, 10, {1, 6}, 65}, {0x8000000, 1, 10, {8}, 65},
      {0x10000000, 1, 9, {2}, 65},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE("bit " + std::to_string(k.bit));
    tagScoreInfo score = WinOnDiscardScore();
    score.dwChiHuKind[1] = k.bit;
    panel.SetScoreInfo(score, tagWeaveInfo{}, 2);
    panel.ShowScoreControl(true);
    const std::vector<Drawn> drawn = DrawPanel();
    // Cell 1, after the base entry, at x 537.
    std::vector<Drawn> want = {Pic("FangsuNum.png", FanCell(11), 0, 8, 14, 537.f + k.offset - 5, 376)};
    for (size_t i = 0; i < k.digits.size(); ++i) {
      want.push_back(Pic("FangsuNum.png", FanCell(k.digits[i]), 0, 8, 14, 537.f + k.offset + 3 + 8 * i, 376));
    }
    const std::vector<Drawn> numbers = Of(drawn, "FangsuNum.png");
    ASSERT_EQ(numbers.size(), 2 + want.size());
    EXPECT_EQ(std::vector<Drawn>(numbers.begin() + 2, numbers.end()), want);
    EXPECT_EQ(Of(drawn, "FangsuName.png").back(),
              Pic("FangsuName.png", k.column * kNameW, k.row * kNameH, kNameW, kNameH, 537, 373));
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(ScoreControlTest, TotalsTakeTheirColourAndOtherScoresThePlainStrip) {
  const struct {
    LONG total, game, kong;
    std::vector<std::string> strips;  // the row's number cells, in drawing order
  } cases[] = {
      {12,
       12,
       0,
       {"WinLossNum_red.png", "WinLossNum_red.png", "WinLossNum_red.png", "WinLossNum.png", "WinLossNum.png",
        "WinLossNum.png", "WinLossNum.png"}},
      {-12,
       -10,
       -2,
       {"WinLossNum_green.png", "WinLossNum_green.png", "WinLossNum_green.png", "WinLossNum.png", "WinLossNum.png",
        "WinLossNum.png", "WinLossNum.png", "WinLossNum.png"}},
      {0, 0, 0, {"WinLossNum.png", "WinLossNum.png", "WinLossNum.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("total " + std::to_string(c.total));
    tagScoreInfo score = DrawnGameScore();
    score.lZongScore[0] = c.total;
    score.lGameScore[0] = c.game;
    score.lGangScore[0] = c.kong;
    panel.SetScoreInfo(score, tagWeaveInfo{}, 1);
    panel.ShowScoreControl(true);
    std::vector<std::string> strips;
    for (const std::string& picture : Pictures(DrawPanel())) {
      if (picture.rfind("WinLossNum", 0) == 0) strips.push_back(picture);
    }
    EXPECT_EQ(strips, c.strips);
  }
}

TEST_F(ScoreControlTest, CountdownShowsTwoDigitsOutsideMatchRooms) {
  panel.SetScoreInfo(DrawnGameScore(), tagWeaveInfo{}, 2);
  panel.SetClockTime(7);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> twoDigits = {Pic("ClockNO.png", 7 * kClockW, 0, kClockW, kClockH, 815, 480),
                                        Pic("ClockNO.png", 0, 0, kClockW, kClockH, 792, 480)};
  EXPECT_EQ(Of(DrawPanel(), "ClockNO.png"), twoDigits);  // no main window: an ordinary room

  CWinApp app;
  CWnd plainWindow;  // a main window that is not the game dialog
  app.m_pMainWnd = &plainWindow;
  EXPECT_EQ(Of(DrawPanel(), "ClockNO.png"), twoDigits);
  TestDialogWnd ordinaryRoom(0);
  app.m_pMainWnd = &ordinaryRoom;
  EXPECT_EQ(Of(DrawPanel(), "ClockNO.png"), twoDigits);
  TestDialogWnd matchRoom(1);
  app.m_pMainWnd = &matchRoom;
  EXPECT_TRUE(Of(DrawPanel(), "ClockNO.png").empty());
  app.m_pMainWnd = nullptr;
}

// --- The records ---

TEST_F(ScoreControlTest, MeldsOfAnEarlierHandAreNotDrawnWhenTheNextHasNone) {
  panel.SetScoreInfo(WinOnDiscardScore(), WinOnDiscardWeaves(), 2);
  tagScoreInfo score = WinOnDiscardScore();
  score.cbCardCount = 2;
  panel.SetScoreInfo(score, tagWeaveInfo{}, 2);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> tiles = Of(DrawPanel(), "EndCard.png");
  EXPECT_EQ(tiles, (std::vector<Drawn>{Pic("EndCard.png", 0, 0, 34, 50, 380, 310),
                                       Pic("EndCard.png", 0, 0, 34, 50, 422, 310)}));
}

// A kong whose tiles the table never saw keeps its place among the melds, as
// four backs laid like a kong; the next meld and the hand follow it.
TEST_F(ScoreControlTest, AKongOfUnknownTilesShowsFourBacksInItsPlace) {
  panel.SetScoreInfo(HiddenKongScore(), HiddenKongWeaves(), 2);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> drawn = DrawPanel();
  EXPECT_EQ(Of(drawn, "EndCardBack.png"),
            (std::vector<Drawn>{
                Pic("EndCardBack.png", 0, 0, 34, 50, 380, 310), Pic("EndCardBack.png", 0, 0, 34, 50, 415, 310),
                Pic("EndCardBack.png", 0, 0, 34, 50, 450, 310), Pic("EndCardBack.png", 0, 0, 34, 50, 415, 265)}));
  const std::vector<Drawn> tiles = Of(drawn, "EndCard.png");
  ASSERT_EQ(tiles.size(), 3u + 8);
  EXPECT_EQ(tiles[0], Pic("EndCard.png", 0, 0, 34, 50, 491, 310));
  EXPECT_EQ(tiles[3], Pic("EndCard.png", 0, 0, 34, 50, 602, 310));
  // Only the faces of the triplet and the hand, none blank.
  EXPECT_EQ(Of(drawn, "faces.png").size(), 3u + 8);
}

TEST_F(ScoreControlTest, ShowingTwiceChangesNothingAndResetKeepsThePanelShown) {
  panel.SetScoreInfo(WinOnDiscardScore(), WinOnDiscardWeaves(), 2);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> once = DrawPanel();
  panel.ShowScoreControl(true);
  EXPECT_EQ(DrawPanel(), once);

  panel.ResetScore();
  EXPECT_TRUE(panel.IsVisible());
  // An empty record: no rows, no tiles, no win kinds; provider view chair 0 keeps the heading.
  EXPECT_EQ(Pictures(DrawPanel()), (std::vector<std::string>{"JieSuan.png", "CardBack.png", "Fangshu.png", "DNXB.png",
                                                             "DNXB.png", "ClockNO.png", "ClockNO.png"}));
  panel.ShowScoreControl(false);
  EXPECT_TRUE(DrawPanel().empty());
}

TEST_F(ScoreControlTest, WinKindsWithoutAPictureAreDrawnAsNothingAndLoggedOnce) {
  tagScoreInfo score = WinOnDiscardScore();
  score.dwChiHuKind[1] = CHK_SINGLE_WAIT | CHK_HAS_SEQUENCE | CHK_ZI_MO | 0x1 | 0x40000000;
  panel.SetScoreInfo(score, WinOnDiscardWeaves(), 2);
  panel.ShowScoreControl(true);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Of(DrawPanel(), "FangsuName.png").size(), 2u);  // the base entry and the single wait
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("0x40000001"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("row 1"), std::string::npos) << log[0];
}

TEST_F(ScoreControlTest, CountsBeyondTheRecordsArraysAreCutAtTheBound) {
  tagScoreInfo score = WinOnDiscardScore();
  score.cbCardCount = 200;
  for (BYTE& tile : score.cbCardData) tile = 0x05;
  tagWeaveInfo weaves = WinOnDiscardWeaves();
  weaves.cbWeaveCount = 9;
  for (int i = 0; i < 4; ++i) {
    weaves.cbCardCount[i] = 6;  // the record holds four tiles a meld
    for (BYTE& tile : weaves.cbCardData[i]) tile = 0x11;
  }
  panel.SetScoreInfo(score, weaves, 3);
  panel.ShowScoreControl(true);
  const std::vector<Drawn> drawn = DrawPanel();
  // Four melds of four tiles (three flat and one on top), then fourteen standing tiles.
  EXPECT_EQ(Of(drawn, "EndCard.png").size(), 4u * 4 + 14);
  EXPECT_EQ(Of(drawn, "EndCard.png").back(), Pic("EndCard.png", 0, 0, 34, 50, 380 + 4 * 111 + 13 * 32 + 10, 310));
  EXPECT_EQ(Of(drawn, "ditu.png").size(), 2u);
  ASSERT_EQ(log.size(), 1u);
  for (const char* cut :
       {"players 3 cut to 2", "hand tiles 200 cut to 14", "melds 9 cut to 4", "tiles of meld 3 6 cut to 4"}) {
    EXPECT_NE(log[0].find(cut), std::string::npos) << log[0];
  }

  log.clear();
  panel.SetScoreInfo(score, tagWeaveInfo{}, -1);
  EXPECT_TRUE(Of(DrawPanel(), "ditu.png").empty());
  EXPECT_EQ(log.size(), 1u);
}

// Records of any bytes, as a broken room could end a hand: the panel draws
// within its bounds (at most four melds of four tiles, fourteen standing tiles,
// two rows and a grid cell per known kind) and raises no assertion.
TEST_F(ScoreControlTest, RecordsOfAnyBytesDrawWithinTheirBounds) {
  std::mt19937 random(19);
  panel.ShowScoreControl(true);
  for (int round = 0; round < 500; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    tagScoreInfo score;
    tagWeaveInfo weaves;
    for (size_t i = 0; i < sizeof(score); ++i) reinterpret_cast<BYTE*>(&score)[i] = static_cast<BYTE>(random());
    for (size_t i = 0; i < sizeof(weaves); ++i) reinterpret_cast<BYTE*>(&weaves)[i] = static_cast<BYTE>(random());
    if (round % 2 == 0) score.wProvideViewChair = static_cast<WORD>(random() % 3);  // a win now and then
    panel.SetScoreInfo(score, weaves, static_cast<int>(random() % 9) - 3);
    panel.SetClockTime(static_cast<WORD>(random() % 100));
    const std::vector<Drawn> drawn = DrawPanel();
    EXPECT_LE(Of(drawn, "EndCard.png").size(), 4u * 4 + 14);
    EXPECT_LE(Of(drawn, "ditu.png").size(), 2u);
    EXPECT_LE(Of(drawn, "FangsuName.png").size(), 1u + 2 * 19);
  }
  log.clear();
}

TEST_F(ScoreControlTest, ChairFlagOfASeatBeyondFourIsRefused) {
  panel.SetChairFlag(3, 1);
  EXPECT_TRUE(log.empty());
  panel.SetChairFlag(4, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("seat 4"), std::string::npos) << log[0];
}

// --- Dragging ---

TEST_F(ScoreControlTest, DraggingMovesTilesGridAndCountdownButNotTheFixedPictures) {
  panel.SetScoreInfo(WinOnDiscardScore(), WinOnDiscardWeaves(), 2);
  panel.SetClockTime(7);
  panel.ShowScoreControl(true);
  EXPECT_FALSE(panel.OnDragMove(50, 50));  // no drag started
  panel.OnDragStart(241, 100);             // outside the row background's size from the origin
  EXPECT_FALSE(panel.OnDragMove(260, 110));
  panel.OnDragStart(240, 190);  // its corner is inside
  EXPECT_TRUE(panel.OnDragMove(270, 200));
  EXPECT_EQ(panel.GetPosition(), CPoint(30, 10));
  panel.OnDragEnd(0, 0);
  EXPECT_FALSE(panel.OnDragMove(300, 300));
  EXPECT_EQ(panel.GetPosition(), CPoint(30, 10));

  const std::vector<Drawn> drawn = DrawPanel();
  EXPECT_EQ(Of(drawn, "JieSuan.png"), std::vector<Drawn>{Whole("JieSuan.png", 600, 20)});
  EXPECT_EQ(FirstOf(drawn, "ditu.png"), std::vector<Drawn>{Whole("ditu.png", 518, 70)});
  EXPECT_EQ(Of(drawn, "DianPao.png"), std::vector<Drawn>{Whole("DianPao.png", 674, 73)});
  EXPECT_EQ(FirstOf(drawn, "EndCard.png"), std::vector<Drawn>{Pic("EndCard.png", 0, 0, 34, 50, 410, 320)});
  EXPECT_EQ(Of(drawn, "xuankuang.png"), std::vector<Drawn>{Whole("xuankuang.png", 879, 319)});
  EXPECT_EQ(FirstOf(drawn, "FangsuName.png"),
            std::vector<Drawn>{Pic("FangsuName.png", 0, 0, kNameW, kNameH, 467, 383)});
  EXPECT_EQ(FirstOf(drawn, "ClockNO.png"),
            std::vector<Drawn>{Pic("ClockNO.png", 7 * kClockW, 0, kClockW, kClockH, 845, 490)});
}

TEST_F(ScoreControlTest, HiddenPanelCannotBeDragged) {
  panel.OnDragStart(10, 10);
  EXPECT_FALSE(panel.OnDragMove(20, 20));
  EXPECT_EQ(panel.GetPosition(), CPoint(0, 0));
}

// --- The treasure-tile item ---

TEST_F(ScoreControlTest, TreasureTileItemDrawsItsHalfAndTheFace) {
  CBaoPaiShow item;
  RecordingGraphics g;
  item.SetCardData(0x35);
  item.Draw(&g);
  EXPECT_TRUE(g.calls.empty());  // not shown

  item.SetShow(true);
  item.Draw(&g);
  const Drawn face = {"faces.png", 4 * 61, 3 * 79, 61, 79, 36, 64, 83, 124};
  EXPECT_EQ(Drawns(g), (std::vector<Drawn>{Pic("GameBaoPai.png", 60, 0, 60, 70, 30, 54), face}));

  g.Clear();
  item.SetCardData(0);
  item.Draw(&g);
  EXPECT_EQ(Drawns(g), std::vector<Drawn>{Pic("GameBaoPai.png", 0, 0, 60, 70, 30, 54)});
}

// --- Goldens: the panel from the generated assets, drawn by the software renderer ---

class ScorePanelGoldenTest : public GraphicsScreenTest {
 protected:
  ScorePanelGoldenTest() : GraphicsScreenTest(1280, 720) {}

  void SetUp() override {
    GraphicsScreenTest::SetUp();
    SetAppGameImageRes(&AssetImageRes());
    InitPanel(panel, ".");
  }
  void TearDown() override {
    SetAppGameImageRes(nullptr);
    GraphicsScreenTest::TearDown();
  }

  // The panel over the dimmed table, as the view draws it.
  void DrawOverTable(const tagScoreInfo& score, const tagWeaveInfo& weaves, WORD wSeconds) {
    static VarnHgeImage* table = new VarnHgeImage("vask/Image/changjing.jpg", false);
    mG.drawImage(table, 0, 0);
    mG.setColor(gcn::Color(0, 0, 0, 200));
    mG.fillRectangle(gcn::Rectangle(0, 0, 1280, 720));
    panel.SetScoreInfo(score, weaves, 2);
    panel.SetClockTime(wSeconds);
    panel.ShowScoreControl(true);
    panel.Draw(&mG);
  }

  // The frame against the golden picture of that name; VARN_UPDATE_GOLDEN=1
  // rewrites it (and the copy in docs/, when there is one).
  void ExpectGolden(const std::string& name, const std::string& docsCopy = "") {
    EXPECT_GOLDEN(Shot(), std::string(VARN_VIEW_GOLDEN_DIR) + "/" + name, docsCopy);
  }

  CScoreControl panel;
};

TEST_F(ScorePanelGoldenTest, WinOnADiscard) {
  DrawOverTable(WinOnDiscardScore(), WinOnDiscardWeaves(), 27);
  ExpectGolden("score_discard.png", std::string(VARN_VIEW_DOCS_DIR) + "/score-panel.png");
}

TEST_F(ScorePanelGoldenTest, SelfDrawnWinWithSpecialKongs) {
  DrawOverTable(SelfDrawnScore(), SelfDrawnWeaves(), 9);
  ExpectGolden("score_selfdrawn.png");
}

TEST_F(ScorePanelGoldenTest, SelfDrawnWinWithAKongOfUnknownTiles) {
  DrawOverTable(HiddenKongScore(), HiddenKongWeaves(), 12);
  ExpectGolden("score_hidden_kong.png");
}

TEST_F(ScorePanelGoldenTest, DrawnGame) {
  DrawOverTable(DrawnGameScore(), tagWeaveInfo{}, 30);
  ExpectGolden("score_drawn.png");
}

TEST_F(ScorePanelGoldenTest, MatchRoomShowsNoCountdown) {
  CWinApp app;
  TestDialogWnd matchRoom(1);
  app.m_pMainWnd = &matchRoom;
  DrawOverTable(SevenPairsScore(), tagWeaveInfo{}, 27);
  app.m_pMainWnd = nullptr;
  ExpectGolden("score_match.png");
}

// The win kinds stand on the panel's own backing: whatever the dimmed table
// shows beneath them (black, then white), the grid's first line of four
// cells, from (437, 373) to (877, 399), looks the same.
TEST_F(ScorePanelGoldenTest, TheWinKindsStandOnThePanelsBacking) {
  auto frame = [this](const gcn::Color& table) {
    mG.setColor(table);
    mG.fillRectangle(gcn::Rectangle(0, 0, 1280, 720));
    mG.setColor(gcn::Color(0, 0, 0, 200));
    mG.fillRectangle(gcn::Rectangle(0, 0, 1280, 720));
    panel.SetScoreInfo(SevenPairsScore(), tagWeaveInfo{}, 2);
    panel.ShowScoreControl(true);
    panel.Draw(&mG);
    return Shot();
  };
  const Pixels overBlack = frame(gcn::Color(0, 0, 0, 255));
  const Pixels overWhite = frame(gcn::Color(255, 255, 255, 255));
  int showThrough = 0;
  for (int y = 373; y < 399; ++y) {
    for (int x = 437; x < 877; ++x) {
      const DWORD a = overBlack.At(x, y), b = overWhite.At(x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 8 || d < -8) {
          ++showThrough;
          break;
        }
      }
    }
  }
  EXPECT_EQ(showThrough, 0) << "pixels of the win-kind line where the table shows through";
}

// A total of millions reads whole, in its colour, with its sign.
TEST_F(ScorePanelGoldenTest, SevenDigitScoresReadWhole) {
  tagScoreInfo score = WinOnDiscardScore();
  score.lZongScore[0] = -3200000;
  score.lGameScore[0] = -3000000;
  score.lGangScore[0] = -200000;
  score.lZongScore[1] = 3200000;
  score.lGameScore[1] = 3000000;
  score.lGangScore[1] = 200000;
  DrawOverTable(score, WinOnDiscardWeaves(), 27);
  ExpectGolden("score_seven_digits.png");
}

// The longest scores there are, a sign and ten digits, lie inside their row
// to the last digit, and the row with its highlight ends where the restart
// and exit buttons begin (x 770), before the countdown.
TEST_F(ScorePanelGoldenTest, TheLongestScoresLieInsideTheirRow) {
  auto frame = [this](LONG lTotal, LONG lGame, LONG lKong) {
    tagScoreInfo score = WinOnDiscardScore();
    score.lZongScore[0] = lTotal;
    score.lGameScore[0] = lGame;
    score.lGangScore[0] = lKong;
    mG.setColor(gcn::Color(0, 0, 0, 255));
    mG.fillRectangle(gcn::Rectangle(0, 0, 1280, 720));
    panel.SetScoreInfo(score, WinOnDiscardWeaves(), 2);
    panel.ShowScoreControl(true);
    panel.Draw(&mG);
    return Shot();
  };
  const Pixels longest = frame(INT_MAX, INT_MIN, INT_MIN);
  const Pixels zero = frame(0, 0, 0);
  const VarnHgeImage row("vask/Image/ScoreView/ditu.png", false);
  const VarnHgeImage strip("vask/Image/ScoreView/WinLossNum.png", false);
  const int nRowRight = 518 + row.getWidth();
  const int nLastCell = 618 + 10 * (strip.getWidth() / 13);
  EXPECT_LE(nRowRight + 2, 770);
  int past = 0, lastCell = 0;
  for (int y = 100; y < 260; ++y) {
    for (int x = 618; x < 1280; ++x) {
      if (x >= nRowRight) past += longest.At(x, y) != kBlack;
      if (x >= nLastCell) lastCell += longest.At(x, y) != zero.At(x, y);
    }
  }
  EXPECT_EQ(past, 0) << "ink right of the row background (x " << nRowRight << ")";
  EXPECT_GT(lastCell, 0) << "the tenth digit (from x " << nLastCell << ") is not drawn";
}

}  // namespace
