// Whole hands at the local table as a player in trusteeship plays them: the
// client program's own dialog on its frame loop, headless, against the table
// and its computer opponent, clicking trusteeship and restart whenever they
// show. Every frame's table is drawn with a recording drawing object: no
// wall tile lies outside its wall, and once the deal is shown the walls show
// exactly the tiles still in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/gameclientdlg.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/log/platformlog.h"
#include "platform/scripted/scriptedrun.h"
#include "program/localtablewnd.h"
#include "tests/support/clientapp.h"
#include "tests/support/recordinggraphics.h"
#include "widgets/gameimageres.h"

namespace {

constexpr int kWallTiles = 2 * 38;
constexpr int kDealt = 2 * 13 + 1;
constexpr int kFullSet = 136;
constexpr int kRaise = 10;  // a raised stack of the deal stands this much higher
// A hand takes about two minutes on the client's clock; one whose offers wait
// for the table's clock takes longer.
constexpr long kFramesPerHand = 600L * 60;

// Where a wall's tiles may lie: the box of the whole wall as first drawn.
struct Box {
  float left, top, right, bottom;
  bool Holds(const DrawCall& d) const {
    return d.fx >= left && d.fx <= right && d.fy >= top - kRaise && d.fy <= bottom;
  }
};

struct HandRecord {
  int framesChecked = 0;  // frames whose wall tiles were counted against the tiles left
  int splitWallFrames = 0;
  std::vector<std::string> faults;
};

class TableWalls : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatformLogHook([this](const std::string& line) {
      if (line.rfind("local table: hand ", 0) == 0) ++m_nHandsEnded;
    });
  }
  void TearDown() override {
    m_pApp.reset();
    SetPlatformLogHook(nullptr);
  }

  // Plays the table's first hand of the seed, checking every frame.
  HandRecord PlayHand(uint32_t seed) {
    TableHostConfig config;
    config.seed = seed;
    LocalTableWnd table(config);
    GameFrameOptions options;
    options.headless = true;
    HandRecord record;
    // An application of the hand's own: each start loads the tile set anew.
    m_pApp.reset();
    m_pApp = std::make_unique<ClientApp>();
    ScriptedRun run(m_pApp->GetFrameLoop());
    ScriptedRunOptions runOptions;
    runOptions.clickWhenever = {104, 101};
    run.SetOptions(runOptions);
    if (!m_pApp->StartGameFrame(options, table.Connect())) {
      record.faults.push_back("the client did not start");
      return record;
    }
    table.Start();
    CGameClientDlg* pDlg = dynamic_cast<CGameClientDlg*>(m_pApp->GetGameFrameDlg());
    const CGameImageRes* pRes = GetAppGameImageRes();
    std::map<const gcn::Image*, Box> walls;
    for (long frame = 0; frame < kFramesPerHand && m_nHandsEnded == 0; ++frame) {
      if (!m_pApp->GetFrameLoop().RunFrame(false)) break;
      CVarnGameClientView& view = pDlg->m_GameClientView;
      RecordingGraphics g;
      g.pushClipArea(view.getDimension());
      view.draw(&g);
      g.popClipArea();
      std::map<const gcn::Image*, std::vector<DrawCall>> tiles;
      for (const DrawCall& d : g.calls) {
        const bool bWall = d.image == static_cast<const gcn::Image*>(pRes->m_pImageMyBack) ||
                           d.image == static_cast<const gcn::Image*>(pRes->m_pImageUpBack);
        if (d.kind == DrawCall::kImagePart && bWall) tiles[d.image].push_back(d);
      }
      int shown = 0;
      for (const auto& wall : tiles) {
        shown += static_cast<int>(wall.second.size());
        auto box = walls.find(wall.first);
        if (box == walls.end()) {
          if (wall.second.size() != 38) continue;  // the box is taken from the whole wall
          Box whole{1e9f, 1e9f, -1e9f, -1e9f};
          for (const DrawCall& d : wall.second) {
            whole = {std::min(whole.left, d.fx), std::min(whole.top, d.fy), std::max(whole.right, d.fx),
                     std::max(whole.bottom, d.fy)};
          }
          walls[wall.first] = whole;
          continue;
        }
        for (const DrawCall& d : wall.second) {
          if (!box->second.Holds(d)) {
            record.faults.push_back("frame " + std::to_string(frame) + ": a wall tile at (" +
                                    std::to_string(static_cast<int>(d.fx)) + ", " +
                                    std::to_string(static_cast<int>(d.fy)) + ") outside its wall");
          }
        }
      }
      for (int i = 0; i < 2; ++i) {
        const CWallCard* pWall = view.GetUserWallCard(i);
        if (pWall != nullptr && pWall->GetExtraStack() != 0) ++record.splitWallFrames;
      }
      // From the first draw after the deal until the game end.
      const int left = view.m_GameStatusData.GetLeftCardCount();
      const int taken = kFullSet - left;
      if (view.m_bTableInPlay && taken > kDealt) {
        ++record.framesChecked;
        const int expected = std::max(0, kWallTiles - taken);
        if (shown != expected) {
          record.faults.push_back("frame " + std::to_string(frame) + ": " + std::to_string(shown) +
                                  " wall tiles shown with " + std::to_string(expected) + " left in the walls");
        }
      }
      if (record.faults.size() > 10) break;
    }
    if (m_nHandsEnded == 0 && record.faults.empty()) record.faults.push_back("the hand did not end");
    if (walls.size() != 2) record.faults.push_back("the walls were never drawn whole");
    m_pApp->EndGameFrame();
    return record;
  }

  std::unique_ptr<ClientApp> m_pApp;
  int m_nHandsEnded = 0;
};

TEST_F(TableWalls, NoWallTileLeavesItsWallInWholeHands) {
  int splitHands = 0;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    m_nHandsEnded = 0;
    const HandRecord record = PlayHand(seed);
    std::string faults;
    for (const std::string& fault : record.faults) faults += fault + "\n";
    EXPECT_TRUE(record.faults.empty()) << "seed " << seed << ":\n" << faults;
    EXPECT_GT(record.framesChecked, 0) << "seed " << seed;
    if (record.splitWallFrames > 0) ++splitHands;
  }
  // The seeds hold hands whose deal stayed inside one wall.
  EXPECT_GE(splitHands, 3);
}

}  // namespace
