// Every file the client reads under "vask/" exists in the build folder (the
// working folder of the test), loads, and divides into its cells.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A picture and the grid it is cut into: cols x rows equal cells (1 x 1 for a
// whole picture). Button pictures hold 4 state frames side by side.
struct Picture {
  const char* path;
  int cols;
  int rows;
};

constexpr int kButton = 4;

const Picture kPictures[] = {
    // Tile image set.
    {"vask/Image/majiang/images/chipenggang.png", 1, 1},
    {"vask/Image/majiang/images/uphandcard.png", 14, 1},
    {"vask/Image/majiang/images/sendcardlight.png", 14, 1},
    {"vask/Image/majiang/images/sendcard.png", 14, 1},
    {"vask/Image//majiang//images//specialcardnum.png", 9, 4},
    {"vask/Image/majiang/images/upspecialcard.png", 14, 1},
    {"vask/Image//majiang//images//zuhe.png", 9, 4},
    {"vask/Image/majiang/images/myspecialcard.png", 14, 1},
    {"vask/Image/majiang/images/angang_houd.png", 14, 1},
    {"vask/Image/majiang/images/angang_qiand.png", 14, 1},
    {"vask/Image/majiang/images/OutCardTop.png", 11, 2},
    {"vask/Image/majiang/images/OutCardBottom.png", 11, 2},
    {"vask/Image/majiang/images/myback.png", 17, 2},
    {"vask/Image/majiang/images/upbackup.png", 17, 2},
    {"vask/Image/baopai.png", 1, 1},
    {"vask/Image/majiang/images/GameBaoPai.png", 2, 1},
    {"vask/Image/majiang/images/EndCard.png", 1, 1},
    {"vask/Image/majiang/images/EndCardBack.png", 1, 1},
    // Table view.
    {"vask/Image/changjing.jpg", 1, 1},
    {"vask/Image/user_status.png", 1, 1},
    {"vask/Image/zhuang.png", 1, 1},
    {"vask/Image/listen.png", 1, 1},
    {"vask/Image/Jetton.png", 1, 1},
    {"vask/Image/selfInfo_bg.png", 1, 1},
    {"vask/Image/other_info.png", 1, 1},
    {"vask/Image/difen_bg.png", 1, 1},
    {"vask/Image/difen_number.png", 10, 1},
    {"vask/Image/majiang/images/Disc.png", 1, 1},
    {"vask/Image/zhong.png", 1, 1},
    {"vask/Image/clock_number.png", 10, 1},
    {"vask/Image/spot.png", 1, 1},
    {"vask/Image/zhunbeihaole.png", 1, 1},
    {"vask/Image/txt_dengdai.png", 1, 1},
    {"vask/Image/shuzi_dengdai.png", 10, 1},
    {"vask/Image/txt_huanbao.png", 1, 1},
    {"vask/Image/sezione.png", 6, 1},
    {"vask/Image/sezitwo.png", 6, 1},
    {"vask/Image/baopaiback.png", 14, 1},
    {"vask/Image/txt_qiangpeng.png", 1, 1},
    {"vask/Image/txt_qianggang.png", 1, 1},
    {"vask/Image/txt_qianghu.png", 1, 1},
    {"vask/Image/txt_fenzhang.png", 1, 1},
    {"vask/Image/txt_huangbao.png", 1, 1},
    {"vask/Image/txt_huangzhuang.png", 1, 1},
    {"vask/Image/time.png", 10, 1},
    {"vask/Image/tuanguanzhong.png", 1, 1},
    {"vask/Image/pointAnim.png", 1, 3},
    {"vask/Image/baopai_tip.png", 1, 1},
    {"vask/Image/tuoguan.png", kButton, 1},
    {"vask/Image/tuoguanquxiao.png", kButton, 1},
    {"vask/Image/bt_diaoYu.png", kButton, 1},
    {"vask/Image/bt_diaoYu_cancel.png", kButton, 1},
    {"vask/Image/ScoreView/ReStart.png", kButton, 1},
    {"vask/Image/ScoreView/tuiChu.png", kButton, 1},
    {"vask/Image/start.png", kButton, 1},
    {"vask/Image/Listen/chating.png", kButton, 1},
    // Animation strips: frames in a grid of columns x rows.
    {"vask/Image/listenAni.png", 5, 3},
    {"vask/Image/ani_hu.png", 3, 5},
    {"vask/Image/dianpao.png", 3, 5},
    {"vask/Image/ani_zimu.png", 5, 3},
    {"vask/Image/BZB.png", 5, 3},
    {"vask/Image/LB.png", 5, 3},
    {"vask/Image/ani_peng.png", 5, 3},
    {"vask/Image/ani_gang.png", 5, 3},
    {"vask/Image/ani_chi.png", 5, 3},
    {"vask/Image/touzi.png", 9, 1},
    {"vask/Image/faguang.png", 4, 1},
    {"vask/Image/touzi_one.png", 9, 1},
    {"vask/Image/duibao.png", 4, 5},
    {"vask/Image/CrazyAnim.png", 4, 5},
    // Ready-hand panel and action window.
    {"vask/Image/Listen/bg.png", 1, 1},
    {"vask/Image/Listen/name.png", 1, 1},
    {"vask/Image/Listen/pai.png", 1, 1},
    {"vask/Image/Listen/circle.png", 1, 1},
    {"vask/Image/Listen/watchful.png", 1, 1},
    {"vask/Image/control_bk.png", 1, 1},
    {"vask/Image/bugang_bg.png", 1, 1},
    {"vask/Image/select.png", 1, 1},
    {"vask/Image/bugang_select.png", 1, 1},
    {"vask/Image/bt_hu.png", kButton, 1},
    {"vask/Image/bt_ting.png", kButton, 1},
    {"vask/Image/bt_qi.png", kButton, 1},
    {"vask/Image/eat.png", kButton, 1},
    {"vask/Image/peng.png", kButton, 1},
    {"vask/Image/gang.png", kButton, 1},
    // Score panel.
    {"vask/Image/ScoreView/ditu.png", 1, 1},
    {"vask/Image/ScoreView/zhuangWin_zt.png", 1, 1},
    {"vask/Image/ScoreView/xuankuang.png", 1, 1},
    {"vask/Image/ScoreView/zibeijing.png", 1, 1},
    {"vask/Image/ScoreView/ClockNO.png", 10, 1},
    {"vask/Image/ScoreView/winIcon.png", 1, 1},
    {"vask/Image/ScoreView/Zhuang.png", 1, 1},
    {"vask/Image/ScoreView/CardBack.png", 1, 1},
    {"vask/Image/ScoreView/DianPao.png", 1, 1},
    {"vask/Image/ScoreView/Fangshu.png", 1, 1},
    {"vask/Image/ScoreView/FangsuNum.png", 12, 1},
    {"vask/Image/ScoreView/FangsuName.png", 2, 11},
    {"vask/Image/ScoreView/JieSuan.png", 1, 1},
    {"vask/Image/ScoreView/WinLossNum.png", 13, 1},
    {"vask/Image/ScoreView/WinLossNum_green.png", 13, 1},
    {"vask/Image/ScoreView/WinLossNum_red.png", 13, 1},
    {"vask/Image/ScoreView/DNXB.png", 4, 1},
    {"vask/Image/ScoreView/huangzhuang.png", 1, 1},
    // Chat views.
    {"vask/Image/scroll/chatView.png", 1, 1},
    {"vask/Image/scroll/chat_button.png", kButton, 1},
    {"vask/Image/scroll/gonggao.png", kButton, 1},
    {"vask/Image/scroll/BtSendTalk.png", kButton, 1},
    {"vask/Image/scroll/BtQuickTalk.png", kButton, 1},
    {"vask/Image/scroll/chat_base1.png", kButton, 1},
    {"vask/Image/scroll/chat_base2.png", kButton, 1},
    {"vask/Image/scroll/chat_bubble1.png", 1, 1},
    {"vask/Image/scroll/chat_bubble2.png", 1, 1},
    // The game frame's portraits.
    {"vask/Image/RoleHead/man.png", 1, 1},
    {"vask/Image/RoleHead/woman.png", 1, 1},
    // The flying coin: 6 x 2 cells.
    {"vask/Image/coin.png", 6, 2},
    // Treasure-tile guess panel.
    {"vask/Image/guess/chouma.png", 5, 1},
    {"vask/Image/guess/bg.png", 1, 1},
    {"vask/Image/guess/title.png", 1, 1},
    {"vask/Image/guess/number.png", 12, 1},
    {"vask/Image/guess/tiao.png", kButton, 1},
    {"vask/Image/guess/tong.png", kButton, 1},
    {"vask/Image/guess/wan.png", kButton, 1},
    {"vask/Image/guess/zi.png", kButton, 1},
    {"vask/Image/guess/shouqi.png", kButton, 1},
    {"vask/Image/guess/zhankai.png", kButton, 1},
    {"vask/Image/guess/guess_win.png", 5, 6},
    // Match overlay.
    {"vask/Image/match/awards_win.jpg", 1, 1},
    {"vask/Image/match/round_bg.jpg", 1, 1},
    {"vask/Image/match/awards_icon.png", 4, 1},
    {"vask/Image/match/match_Waitting.png", 1, 1},
    {"vask/Image/match/match_name.png", 1, 1},
    {"vask/Image/match/matchInfoBg.png", 1, 1},
    {"vask/Image/match/match_list.png", 1, 1},
    {"vask/Image/match/MatchNameR.png", 4, 1},
    {"vask/Image/match/jiangli_35.png", 1, 1},
    {"vask/Image/match/saizhi_35.png", 1, 1},
    {"vask/Image/match/tips_icon.png", 1, 2},
    {"vask/Image/match/txt_tip.png", 5, 1},
    {"vask/Image/match/xiegang.png", 1, 1},
    {"vask/Image/match/number_white1.png", 10, 1},
    {"vask/Image/match/number_white.png", 10, 1},
    {"vask/Image/match/number_yellow.png", 10, 1},
    {"vask/Image/match/number_yellow1.png", 10, 1},
    {"vask/Image/match/number_red.png", 10, 1},
    {"vask/Image/match/rool_notice.png", 1, 1},
    {"vask/Image/match/btn-match-left.png", kButton, 1},
    {"vask/Image/match/btn-match-right.png", kButton, 1},
    {"vask/Image/match/btn_close.png", kButton, 1},
};

const char* const kEffects[] = {
    "vask/Sounds/GAME_WARN.mp3", "vask/Sounds/ShaiZi.mp3",   "vask/Sounds/GAME_START.mp3",
    "vask/Sounds/give.mp3",      "vask/Sounds/GAME_WIN.mp3", "vask/Sounds/GAME_LOST.mp3",
    "vask/Sounds/GAME_END.mp3",  "vask/Sounds/mopai.wav",    "vask/Sounds/OutCard.wav",
};

// The voice files of one folder, named as the controller builds the names.
std::vector<std::string> VoiceNames() {
  std::vector<std::string> names;
  for (const char* suit : {"W_", "S_", "T_"})
    for (int v = 1; v <= 9; ++v) names.push_back(suit + std::to_string(v) + ".mp3");
  for (int v = 1; v <= 7; ++v) names.push_back("F_" + std::to_string(v) + ".mp3");
  for (const char* action : {"CHI", "PENG", "GANG", "TING", "CHI_HU", "zimo"})
    names.push_back(std::string(action) + ".mp3");
  return names;
}

std::string Head(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(&bytes[0], static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// An MP3 starts with an ID3 tag or an MPEG audio frame header.
bool LooksLikeMp3(const std::string& head) {
  if (head.size() >= 3 && head.compare(0, 3, "ID3") == 0) return true;
  return head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
         (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
}

bool LooksLikeWav(const std::string& head) {
  return head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
}

struct Size {
  int w = 0, h = 0;
};

Size PictureSize(const char* path) {
  SDL_Surface* s = IMG_Load(path);
  if (!s) return {};
  const Size size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

// The picture as 8-bit RGBA pixels (alpha at byte 3 of each pixel), or null.
SDL_Surface* LoadRgba(const char* path) {
  SDL_Surface* raw = IMG_Load(path);
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

class AssetTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

// The list the generator leaves in the tree, which the client checks a tree
// against, names exactly the files it wrote, and among them every file the
// client reads.
TEST_F(AssetTree, TheListNamesEveryFileTheGeneratorWrote) {
  std::ifstream in("vask/files.txt");
  ASSERT_TRUE(in.good());
  std::vector<std::string> listed;
  for (std::string line; std::getline(in, line);) listed.push_back(line);
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("vask")) {
    const std::string path = entry.path().generic_string();
    // The list itself, and the build's stamp, written after it.
    if (entry.is_regular_file() && path != "vask/files.txt" && path != "vask/.generated") written.push_back(path);
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(listed, written);
  std::vector<std::string> read;
  for (const Picture& p : kPictures) read.push_back(std::filesystem::path(p.path).lexically_normal().generic_string());
  read.insert(read.end(), std::begin(kEffects), std::end(kEffects));
  for (const char* folder : {"vask/Sounds/boy/", "vask/Sounds/girl/"})
    for (const std::string& name : VoiceNames()) read.push_back(folder + name);
  read.push_back("vask/config/backmusic.xml");
  for (const std::string& path : read) {
    EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), path)) << path << " is not on the list";
  }
}

TEST_F(AssetTree, EveryPictureLoadsInItsFormatAndDividesIntoItsCells) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.path);
    const std::string path = p.path;
    const std::string head = Head(path, 8);
    ASSERT_FALSE(head.empty()) << "missing";
    SDL_Surface* s = IMG_Load(p.path);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    if (EndsWith(path, ".png")) {
      EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
      EXPECT_NE(s->format->Amask, 0u) << "a .png picture carries alpha";
    } else {
      EXPECT_EQ(head.substr(0, 2), "\xFF\xD8") << "a .jpg picture is JPEG";
    }
    EXPECT_GT(s->w, 0);
    EXPECT_EQ(s->w % p.cols, 0) << s->w << " wide in " << p.cols << " columns";
    EXPECT_EQ(s->h % p.rows, 0) << s->h << " high in " << p.rows << " rows";
    SDL_FreeSurface(s);
  }
}

TEST_F(AssetTree, FaceSheetsHoldCellsOfTheLargeShowSize) {
  for (const char* sheet :
       {"vask/Image//majiang//images//specialcardnum.png", "vask/Image//majiang//images//zuhe.png"}) {
    SCOPED_TRACE(sheet);
    const Size s = PictureSize(sheet);
    EXPECT_EQ(s.w, 549);
    EXPECT_EQ(s.h, 316);
  }
}

// The seats' chat bubbles are stretched to their text: the tail lies in a
// 10 px band (above the body of bubble1, below that of bubble2) within 48 px
// of the left edge, the corners within 12 px. Between those insets every
// column is the same, and every row, so the middle stretches evenly; the
// middle is opaque, so that the text stands on the body alone.
TEST_F(AssetTree, ChatBubblesStretchEvenlyBetweenTheirCornersAndTail) {
  struct Bubble {
    const char* path;
    int w, h, top, bottom;  // insets of the tail's edge included
  };
  const Bubble bubbles[] = {{"vask/Image/scroll/chat_bubble1.png", 200, 60, 22, 12},
                            {"vask/Image/scroll/chat_bubble2.png", 200, 40, 12, 22}};
  for (const Bubble& b : bubbles) {
    SCOPED_TRACE(b.path);
    SDL_Surface* s = LoadRgba(b.path);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, b.w);
    ASSERT_EQ(s->h, b.h);
    auto pixel = [s](int x, int y) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      return static_cast<Uint32>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<Uint32>(p[3]) << 24;
    };
    int uneven = 0;
    for (int y = 0; y < b.h; ++y) {
      for (int x = 48; x < b.w - 12; ++x) uneven += pixel(x, y) != pixel(48, y);
    }
    for (int y = b.top; y < b.h - b.bottom; ++y) {
      for (int x = 0; x < b.w; ++x) uneven += pixel(x, y) != pixel(x, b.top);
    }
    EXPECT_EQ(uneven, 0);
    EXPECT_EQ(pixel(b.w / 2, b.h / 2) >> 24, 255u);
    // The tail: body colour in its band, nothing beside it.
    const int band = b.top > b.bottom ? 5 : b.h - 6;
    EXPECT_GT(pixel(29, band) >> 24, 200u);
    EXPECT_EQ(pixel(100, band) >> 24, 0u);
    SDL_FreeSurface(s);
  }
}

TEST_F(AssetTree, FullScreenPicturesHaveTheViewSize) {
  for (const char* picture :
       {"vask/Image/changjing.jpg", "vask/Image/match/awards_win.jpg", "vask/Image/match/round_bg.jpg"}) {
    SCOPED_TRACE(picture);
    const Size s = PictureSize(picture);
    EXPECT_EQ(s.w, 1280);
    EXPECT_EQ(s.h, 720);
  }
}

// The round result's messages are centred at x 580 or 560 from y 469 in an
// 18 px font; the longest, 31 characters, spans x 281 to 859. Along that line
// the picture must show the panel: brighter than the backdrop beside it, darker
// than the panel's frame.
TEST_F(AssetTree, RoundResultPanelHoldsTheLongestMessage) {
  SDL_Surface* s = LoadRgba("vask/Image/match/round_bg.jpg");
  ASSERT_NE(s, nullptr);
  auto brightness = [s](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return p[0] + p[1] + p[2];
  };
  for (int y = 470; y < 487; y += 4) {
    const int backdrop = brightness(40, y);
    for (int x = 281; x <= 859; ++x) {
      const int b = brightness(x, y);
      if (b < backdrop + 30 || b > 300) {
        ADD_FAILURE() << "(" << x << ", " << y << ") is not on the panel: " << b << ", backdrop " << backdrop;
        break;
      }
    }
  }
  SDL_FreeSurface(s);
}

// Each of the 34 faces shows its sign (a face whose glyph is missing from the
// font would be blank); the two cells after the white dragon stay empty.
TEST_F(AssetTree, EveryFaceCellHoldsASignAndTheUnusedCellsAreEmpty) {
  for (const char* sheet :
       {"vask/Image//majiang//images//specialcardnum.png", "vask/Image//majiang//images//zuhe.png"}) {
    SCOPED_TRACE(sheet);
    SDL_Surface* s = LoadRgba(sheet);
    ASSERT_NE(s, nullptr);
    const int cw = s->w / 9, ch = s->h / 4;
    for (int cell = 0; cell < 36; ++cell) {
      int opaque = 0;
      for (int y = (cell / 9) * ch; y < (cell / 9 + 1) * ch; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = (cell % 9) * cw; x < (cell % 9 + 1) * cw; ++x) opaque += row[x * 4 + 3] > 128;
      }
      if (cell < 34)
        EXPECT_GT(opaque, 150) << "face " << cell << " is (nearly) blank";
      else
        EXPECT_EQ(opaque, 0) << "unused cell " << cell;
    }
    SDL_FreeSurface(s);
  }
}

// A label or digit that runs over the edge of its cell is cut there and shows a
// sliver beside the next cell's label: no cell boundary may have ink on both sides.
TEST_F(AssetTree, LabelStripsKeepEachLabelInsideItsCell) {
  const std::pair<const char*, int> strips[] = {
      {"vask/Image/match/txt_tip.png", 5},
      {"vask/Image/match/MatchNameR.png", 4},
      {"vask/Image/match/awards_icon.png", 4},
      {"vask/Image/ScoreView/DNXB.png", 4},
      {"vask/Image/ScoreView/FangsuName.png", 2},
      {"vask/Image/guess/chouma.png", 5},
      {"vask/Image/difen_number.png", 10},
      {"vask/Image/clock_number.png", 10},
      {"vask/Image/shuzi_dengdai.png", 10},
      {"vask/Image/time.png", 10},
      {"vask/Image/ScoreView/ClockNO.png", 10},
      {"vask/Image/ScoreView/WinLossNum.png", 13},
      {"vask/Image/ScoreView/WinLossNum_green.png", 13},
      {"vask/Image/ScoreView/WinLossNum_red.png", 13},
      {"vask/Image/guess/number.png", 12},
      {"vask/Image/match/number_white1.png", 10},
      {"vask/Image/match/number_white.png", 10},
      {"vask/Image/match/number_yellow.png", 10},
      {"vask/Image/match/number_yellow1.png", 10},
      {"vask/Image/match/number_red.png", 10},
      {"vask/Image/sezione.png", 6},
      {"vask/Image/sezitwo.png", 6},
  };
  for (const auto& strip : strips) {
    SCOPED_TRACE(strip.first);
    SDL_Surface* s = LoadRgba(strip.first);
    ASSERT_NE(s, nullptr);
    const int cw = s->w / strip.second;
    auto alpha = [s](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    for (int cell = 1; cell < strip.second; ++cell) {
      int both = 0;
      for (int y = 0; y < s->h; ++y) both += alpha(cell * cw - 1, y) > 40 && alpha(cell * cw, y) > 40;
      EXPECT_EQ(both, 0) << "ink across the edge between cells " << cell - 1 << " and " << cell;
    }
    SDL_FreeSurface(s);
  }
}

// The guess panel is as wide as its title and as high as title and body, and
// clips what it draws to that: the body drawn at x 18 must fit beside the title's
// width, the result line at y 342 must lie on it, and each suit button (drawn
// after the bets) must end above its bet, 36 px below the button's top.
TEST_F(AssetTree, GuessPanelHoldsWhatItDrawsAndLeavesTheBetsInSight) {
  const Size title = PictureSize("vask/Image/guess/title.png"), body = PictureSize("vask/Image/guess/bg.png");
  const Size number = PictureSize("vask/Image/guess/number.png");
  ASSERT_GT(title.w, 0);
  ASSERT_GT(body.w, 0);
  EXPECT_LE(18 + body.w, title.w);
  EXPECT_GE(title.h + body.h, 342 + number.h);
  for (const char* button : {"vask/Image/guess/tiao.png", "vask/Image/guess/tong.png", "vask/Image/guess/wan.png",
                             "vask/Image/guess/zi.png"}) {
    SCOPED_TRACE(button);
    const Size s = PictureSize(button);
    EXPECT_GT(s.h, 0);
    EXPECT_LE(s.h, 36);
  }
}

// Strips that the widgets cut with another strip's cell size must match it.
TEST_F(AssetTree, StripsCutWithAnotherStripsCellsMatchIt) {
  const std::pair<const char*, const char*> pairs[] = {
      {"vask/Image/majiang/images/sendcardlight.png", "vask/Image/majiang/images/sendcard.png"},
      {"vask/Image/majiang/images/angang_houd.png", "vask/Image/majiang/images/upspecialcard.png"},
      {"vask/Image/majiang/images/angang_qiand.png", "vask/Image/majiang/images/myspecialcard.png"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.first);
    const Size a = PictureSize(pair.first), b = PictureSize(pair.second);
    EXPECT_GT(a.w, 0);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
  }
}

// The own hand draws each face 61 x 79 at +20 (or +17, +16) and +17 of its
// body cell: the body cell must hold the whole face.
TEST_F(AssetTree, OwnHandCellsHoldAFullSizeFace) {
  const Size s = PictureSize("vask/Image/majiang/images/sendcard.png");
  EXPECT_GE(s.w / 14, 20 + 61);
  EXPECT_GE(s.h, 17 + 79);
}

TEST_F(AssetTree, EverySoundHasTheFormatOfItsName) {
  std::vector<std::string> sounds(std::begin(kEffects), std::end(kEffects));
  for (const char* folder : {"vask/Sounds/boy/", "vask/Sounds/girl/"})
    for (const std::string& name : VoiceNames()) sounds.push_back(folder + name);
  ASSERT_EQ(sounds.size(), 9u + 2 * 40u);
  for (const std::string& path : sounds) {
    SCOPED_TRACE(path);
    const std::string head = Head(path, 12);
    ASSERT_FALSE(head.empty()) << "missing";
    if (EndsWith(path, ".mp3"))
      EXPECT_TRUE(LooksLikeMp3(head));
    else
      EXPECT_TRUE(LooksLikeWav(head));
  }
}

TEST_F(AssetTree, BothVoiceFoldersSpeakWithDifferentVoices) {
  for (const std::string& name : VoiceNames()) {
    SCOPED_TRACE(name);
    const std::string boy = Head("vask/Sounds/boy/" + name, 1 << 20), girl = Head("vask/Sounds/girl/" + name, 1 << 20);
    EXPECT_FALSE(boy.empty());
    EXPECT_NE(boy, girl);
  }
}

TEST_F(AssetTree, MusicListNamesFilesThatExist) {
  std::ifstream in("vask/config/backmusic.xml");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  EXPECT_NE(xml.find("<backmusic>"), std::string::npos);
  const std::regex entry("<music file=\"([^\"]+)\"\\s*/>");
  int count = 0;
  for (std::sregex_iterator it(xml.begin(), xml.end(), entry), end; it != end; ++it) {
    const std::string path = (*it)[1];
    SCOPED_TRACE(path);
    EXPECT_TRUE(LooksLikeMp3(Head(path, 4)));
    ++count;
  }
  EXPECT_GE(count, 1);
}

}  // namespace
