// The ready-hand hint panel as the player sees it: every picture, face and
// count it draws for one to four waiting tiles, from test pictures of known
// sizes; nothing for a record that claims more waiting tiles than it holds;
// and a golden picture from the generated assets.
#include "view/listencheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gameframe/varnhgeimage.h"
#include "tests/support/golden.h"
#include "tests/support/recordinggraphics.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"
#include "tests/view/drawlist.h"
#include "tests/view/viewsession.h"
#include "widgets/gameimageres.h"

namespace {

using Lines = std::vector<std::string>;

// Test pictures: the background 200 x 150 (half of it 100), the tile frame
// 64 x 80, the badge and the mark 20 x 20, the title 90 x 30.
struct TestPicture {
  const char* name;
  int width, height;
};
constexpr TestPicture kListenPictures[] = {
    {"bg.png", 200, 150}, {"name.png", 90, 30}, {"pai.png", 64, 80}, {"circle.png", 20, 20}, {"watchful.png", 20, 20},
};

// A panel whose pictures come from the vask/ tree under folder; kept, as the
// view keeps its pictures until the program ends.
CListenCheck& NewPanel(const std::string& folder) {
  static std::vector<CListenCheck*>* kept = new std::vector<CListenCheck*>;
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  kept->push_back(new CListenCheck);
  kept->back()->InitResource();
  std::filesystem::current_path(home);
  kept->back()->SetPosition(750, 252);
  return *kept->back();
}

CListenCheck& NewTestPanel() {
  static bool written = [] {
    const std::string folder = ScratchDir() + "/vask/Image/Listen";
    std::filesystem::create_directories(folder);
    for (const TestPicture& p : kListenPictures) {
      WritePicture(folder + "/" + p.name, p.width, p.height, [](int, int) { return 0xFF808080u; });
    }
    return true;
  }();
  (void)written;
  return NewPanel(ScratchDir());
}

// A face sheet of 9 x 4 cells of 61 x 79.
CGameImageRes& FaceSheet() {
  static CGameImageRes* res = [] {
    auto* r = new CGameImageRes;
    r->m_CardNumImage.LoadImage(
        WritePicture(ScratchDir() + "/faces.png", 549, 316, [](int, int) { return 0xFF808080u; }).c_str(), 61, 79, 1);
    return r;
  }();
  return *res;
}

tagLookTing Record(BYTE out, const std::vector<BYTE>& tiles, const std::vector<BYTE>& left) {
  tagLookTing record{};
  record.cbOutCardData = out;
  record.cbTingCount = static_cast<BYTE>(tiles.size());
  for (size_t i = 0; i < tiles.size() && i < 4; ++i) record.cbTingCard[i] = tiles[i];
  for (size_t i = 0; i < left.size() && i < 4; ++i) record.cbLeftCount[i] = left[i];
  return record;
}

class ListenCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAppGameImageRes(&FaceSheet()); }
  void TearDown() override { SetAppGameImageRes(nullptr); }

  Lines Draw() {
    RecordingGraphics g;
    panel.Draw(&g);
    return Describe(g);
  }

  CListenCheck& panel = NewTestPanel();
};

// One waiting tile of each count: the frame, the face, and the badge with the
// count, or the mark when none is left. Each next tile 64 + 29 to the right.
struct WaitCase {
  const char* name;
  tagLookTing record;
  Lines drawn;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class ListenCheckWaits : public ListenCheckTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ListenCheckWaits, DrawsEachWaitingTileInItsFrame) {
  panel.SetListenData(&GetParam().record);
  panel.SetShow(true);
  EXPECT_EQ(Draw(), GetParam().drawn);
}

// The face sheet's cells: 3 of characters 2, 9 of bamboo 17, red dragon 31,
// white dragon 33.
INSTANTIATE_TEST_SUITE_P(
    OneToFour, ListenCheckWaits,
    ::testing::Values(WaitCase{"One",
                               Record(0x11, {0x35}, {3}),
                               {"quad bg.png src (0, 0, 200, 150) to (750, 252) (950, 252) (950, 402) (750, 402)",
                                "image name.png (805, 262)", "image pai.png (779, 297)",
                                "quad faces.png src (244, 237, 61, 79) to (787, 312) (834, 312) (834, 372) (787, 372)",
                                "image circle.png (819, 297)", u8"text 宋体 16 #fffbf0 \"3\" at (827, 299) align 0"}},
                      WaitCase{"TwoTheSecondGone",
                               Record(0x11, {0x03, 0x06}, {1, 0}),
                               {"quad bg.png src (0, 0, 200, 150) to (750, 252) (950, 252) (950, 402) (750, 402)",
                                "image name.png (805, 262)", "image pai.png (779, 297)",
                                "quad faces.png src (122, 0, 61, 79) to (787, 312) (834, 312) (834, 372) (787, 372)",
                                "image circle.png (819, 297)", u8"text 宋体 16 #fffbf0 \"1\" at (827, 299) align 0",
                                "image pai.png (872, 297)",
                                "quad faces.png src (305, 0, 61, 79) to (880, 312) (927, 312) (927, 372) (880, 372)",
                                "image watchful.png (912, 297)"}},
                      // Three: half a background wider, to the left.
                      WaitCase{"Three",
                               Record(0x21, {0x01, 0x04, 0x07}, {2, 4, 0}),
                               {"quad bg.png src (0, 0, 200, 150) to (650, 252) (950, 252) (950, 402) (650, 402)",
                                "image name.png (755, 262)", "image pai.png (679, 297)",
                                "quad faces.png src (0, 0, 61, 79) to (687, 312) (734, 312) (734, 372) (687, 372)",
                                "image circle.png (719, 297)", u8"text 宋体 16 #fffbf0 \"2\" at (727, 299) align 0",
                                "image pai.png (772, 297)",
                                "quad faces.png src (183, 0, 61, 79) to (780, 312) (827, 312) (827, 372) (780, 372)",
                                "image circle.png (812, 297)", u8"text 宋体 16 #fffbf0 \"4\" at (820, 299) align 0",
                                "image pai.png (865, 297)",
                                "quad faces.png src (366, 0, 61, 79) to (873, 312) (920, 312) (920, 372) (873, 372)",
                                "image watchful.png (905, 297)"}},
                      // Four: a whole background wider.
                      WaitCase{"Four",
                               Record(0x21, {0x12, 0x15, 0x18, 0x37}, {1, 2, 3, 4}),
                               {"quad bg.png src (0, 0, 200, 150) to (550, 252) (950, 252) (950, 402) (550, 402)",
                                "image name.png (705, 262)", "image pai.png (579, 297)",
                                "quad faces.png src (61, 79, 61, 79) to (587, 312) (634, 312) (634, 372) (587, 372)",
                                "image circle.png (619, 297)", u8"text 宋体 16 #fffbf0 \"1\" at (627, 299) align 0",
                                "image pai.png (672, 297)",
                                "quad faces.png src (244, 79, 61, 79) to (680, 312) (727, 312) (727, 372) (680, 372)",
                                "image circle.png (712, 297)", u8"text 宋体 16 #fffbf0 \"2\" at (720, 299) align 0",
                                "image pai.png (765, 297)",
                                "quad faces.png src (427, 79, 61, 79) to (773, 312) (820, 312) (820, 372) (773, 372)",
                                "image circle.png (805, 297)", u8"text 宋体 16 #fffbf0 \"3\" at (813, 299) align 0",
                                "image pai.png (858, 297)",
                                "quad faces.png src (366, 237, 61, 79) to (866, 312) (913, 312) (913, 372) (866, 372)",
                                "image circle.png (898, 297)", u8"text 宋体 16 #fffbf0 \"4\" at (906, 299) align 0"}}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(ListenCheckTest, NoWaitingTileShowsTheBackgroundAndTitle) {
  const tagLookTing record = Record(0x11, {}, {});
  panel.SetListenData(&record);
  panel.SetShow(true);
  EXPECT_EQ(Draw(), (Lines{"quad bg.png src (0, 0, 200, 150) to (750, 252) (950, 252) (950, 402) (750, 402)",
                           "image name.png (805, 262)"}));
}

// The record holds four waiting tiles: a count above four draws nothing at
// all, and the panel stays shown.
TEST_F(ListenCheckTest, MoreWaitingTilesThanTheRecordHoldsDrawNothing) {
  for (BYTE count : {5, 6, 255}) {
    tagLookTing record = Record(0x11, {0x01, 0x02, 0x03, 0x04}, {1, 1, 1, 1});
    record.cbTingCount = count;
    panel.SetListenData(&record);
    panel.SetShow(true);
    EXPECT_TRUE(Draw().empty()) << int(count) << " waiting tiles";
    EXPECT_TRUE(panel.IsShow());
  }
}

// Hidden it draws nothing and keeps its record; shown before any record it
// draws the empty record: background and title.
TEST_F(ListenCheckTest, HiddenOrNeverGivenARecord) {
  CListenCheck& fresh = NewTestPanel();
  RecordingGraphics g;
  fresh.Draw(&g);
  EXPECT_TRUE(g.calls.empty()) << "hidden from construction";
  fresh.SetShow(true);
  fresh.Draw(&g);
  EXPECT_EQ(Describe(g), (Lines{"quad bg.png src (0, 0, 200, 150) to (750, 252) (950, 252) (950, 402) (750, 402)",
                                "image name.png (805, 262)"}));

  const tagLookTing record = Record(0x11, {0x35}, {3});
  panel.SetListenData(&record);
  panel.SetShow(false);
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(panel.GetListenData()->cbTingCard[0], 0x35);
}

// The panel from the generated assets over the table: four waiting tiles,
// the last of which none is left.
class ListenCheckGolden : public GraphicsScreenTest {
 protected:
  ListenCheckGolden() : GraphicsScreenTest(1280, 720) {}
  void SetUp() override {
    GraphicsScreenTest::SetUp();
    SetAppGameImageRes(&AssetImageRes());
  }
  void TearDown() override {
    SetAppGameImageRes(nullptr);
    GraphicsScreenTest::TearDown();
  }
};

TEST_F(ListenCheckGolden, FourWaitingTilesOverTheTable) {
  static VarnHgeImage* table = new VarnHgeImage("vask/Image/changjing.jpg", false);
  mG.drawImage(table, 0, 0);
  CListenCheck& panel = NewPanel(".");
  const tagLookTing record = Record(0x21, {0x03, 0x16, 0x29, 0x35}, {2, 4, 1, 0});
  panel.SetListenData(&record);
  panel.SetShow(true);
  panel.Draw(&mG);

  EXPECT_GOLDEN(Shot(), std::string(VARN_VIEW_GOLDEN_DIR) + "/listen_check.png", "");
}

}  // namespace
