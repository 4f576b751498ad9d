/*
 * Builds message records byte by byte, runs a match overlay against a real dialog and an
 * in-process room, and turns recorded draw calls into text that tests can compare. SetUp wires the
 * dialog, clock and log hook to the fixture before the overlay is switched on, and TearDown undoes
 * this. Each frame runs the overlay's update and then its drawing into m_Graphics, which Drawn
 * reads back through Describe.
 */
#include "tests/match/matchfixture.h"

#include <SDL.h>

#include <cstring>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/hge/sdlinputevents.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/ctime.h"
#include "platform/room/inprocessroom.h"
#include "platform/room/roomframe.h"
#include "platform/room/roomrecords.h"

// The 64-bit parameter takes both negative scores and full DWORD ids; the cast keeps the low 32
// bits, so -300 goes out as D4 FE FF FF.
Bytes& Bytes::i32(int64_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) m_data.push_back(static_cast<BYTE>(v >> (8 * i)));
  return *this;
}

// The length check does not stop the test: a text that is too long is cut at nSize, so the fields
// after it keep their offsets.
Bytes& Bytes::text(size_t nSize, const std::string& value, bool bTerminate) {
  EXPECT_LE(value.size() + (bTerminate ? 1 : 0), nSize) << "the text does not fit its field";
  for (size_t i = 0; i < nSize; ++i) m_data.push_back(i < value.size() ? static_cast<BYTE>(value[i]) : 0);
  return *this;
}

Bytes& Bytes::zero(size_t nCount) {
  m_data.insert(m_data.end(), nCount, 0);
  return *this;
}

Bytes& Bytes::raw(const std::vector<BYTE>& bytes) {
  m_data.insert(m_data.end(), bytes.begin(), bytes.end());
  return *this;
}

Bytes ScoreRecord(int cell, int score0, int score1) { return Bytes().i32(cell).i32(score0).i32(score1); }

// Seven values, 8 zero bytes and the two texts make 28 + 8 + 64 + 32 = 132 bytes.
Bytes InfoRecord(int round, int counter1, int counter2, int counter3, int rank, int players, int phase,
                 const std::string& line1, const std::string& line2) {
  return Bytes()
      .i32(round)
      .i32(counter1)
      .i32(counter2)
      .i32(counter3)
      .i32(rank)
      .i32(players)
      .i32(phase)
      .zero(8)
      .text(64, line1)
      .text(32, line2);
}

Bytes AwardRecord(int rank, int gold, DWORD goods0, DWORD goods1, int count0, int count1, int diamond) {
  return Bytes().i32(rank).i32(gold).i32(goods0).i32(goods1).i32(count0).i32(count1).i32(diamond);
}

// Rows are 40 bytes each and scores fall as ranks rise: ListRows(1, 2) gives ranks 1 and 2 with
// scores 999 and 998.
Bytes ListRows(int first, int count) {
  Bytes rows;
  for (int i = first; i < first + count; ++i) rows.i32(i).i32(1000 - i).text(32, "P" + std::to_string(i));
  return rows;
}

Bytes Value(int value) { return Bytes().i32(value); }

void MatchTest::SetUp() {
  GraphicsScreenTest::SetUp();
  m_App.m_pMainWnd = &m_Dlg;
  AfxSetCurrentTimeSource([this] { return m_Now; });
  SetPlatformLogHook([this](const std::string& line) { m_Logs.push_back(line); });
  // Refusals fold afresh in each test, whatever the tests before it refused.
  SetPlatformLogClock(nullptr);
  SeatMe(0);
  {
    // The countdown's second is shared by every overlay: start each test on
    // the same one.
    CClientMatch primer;
    primer.InitMatch(35, "primer");
    primer.Draw(&m_Graphics);
  }
  m_Match.InitMatch(35, "测试赛");
  // Drop what the primer and the switch-on drew and logged, so that a test counts only its own.
  m_Graphics.Clear();
  m_Logs.clear();
}

// The time source and log hook capture this, and a test's log clock may capture its own locals, so
// none of them may outlive the test.
void MatchTest::TearDown() {
  m_App.m_pMainWnd = nullptr;
  AfxSetCurrentTimeSource(nullptr);
  SetPlatformLogHook(nullptr);
  SetPlatformLogClock(nullptr);
  MouseAt(0, 0);
  GraphicsScreenTest::TearDown();
}

void MatchTest::MouseAt(int x, int y) {
  SDL_Event event = MouseMotionEvent(x, y);
  SDL_PushEvent(&event);
  mHge->System_Frame();
}

// May be called again within a test: each call makes a new link, and polling it here lets the
// dialog take the new chair before the next record is sent.
void MatchTest::SeatMe(WORD wMeChair) {
  auto ends = MakeInProcessRoomLink();
  m_pRoom = std::move(ends.second);
  m_Dlg.AttachRoomLink(std::move(ends.first));
  tagRoomLocalUser local{};
  local.wMeChairID = wMeChair;
  m_pRoom->Send(ROOM_MAIN_FRAME, ROOM_SUB_LOCAL_USER, &local, sizeof local);
  m_Dlg.PollRoomLink();
}

void MatchTest::Frame() {
  m_Graphics.Clear();
  m_Match.Update();
  m_Match.Draw(&m_Graphics);
}

// Steps one second at a time, because a countdown drops once per new second seen by a frame:
// Seconds(5) takes 6 to 1.
void MatchTest::Seconds(int nSeconds) {
  for (int i = 0; i < nSeconds; ++i) {
    ++m_Now;
    Frame();
  }
}

std::vector<std::string> MatchTest::Drawn() const { return Describe(m_Graphics.calls); }

namespace {

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
std::string FileOf(const gcn::Image* image) {
  const VarnHgeImage* picture = dynamic_cast<const VarnHgeImage*>(image);
  if (picture == nullptr) return "?";
  const std::string& path = picture->GetPath();
  return path.substr(path.find_last_of('/') + 1);
}

// Whole values lose their decimals: 83.0 gives "83", 80.5 gives "80.500000".
std::string Num(float v) {
  const long n = static_cast<long>(v);
  return static_cast<float>(n) == v ? std::to_string(n) : std::to_string(v);
}

}  // namespace

std::vector<std::string> Describe(const std::vector<DrawCall>& calls) {
  std::vector<std::string> lines;
  for (const DrawCall& call : calls) {
    switch (call.kind) {
      case DrawCall::kImage:
        lines.push_back("image " + FileOf(call.image) + " " + std::to_string(call.x1) + "," + std::to_string(call.y1) +
                        " " + std::to_string(call.rect.width) + "x" + std::to_string(call.rect.height) + " @" +
                        std::to_string(call.rect.x) + "," + std::to_string(call.rect.y));
        break;
      case DrawCall::kImagePart:
        lines.push_back("image " + FileOf(call.image) + " " + std::to_string(call.source.x) + "," +
                        std::to_string(call.source.y) + " " + std::to_string(call.source.width) + "x" +
                        std::to_string(call.source.height) + " @" + Num(call.fx) + "," + Num(call.fy));
        break;
      case DrawCall::kFontString: {
        static const char kAlign[] = "lcr";
        // An align value outside 0 to 2 is shown as l, which keeps the index inside kAlign.
        lines.push_back("text " + std::to_string(call.font->GetSize()) + " '" + call.text + "' @" +
                        std::to_string(call.x1) + "," + std::to_string(call.y1) + " " +
                        kAlign[call.align >= 0 && call.align <= 2 ? call.align : 0]);
        break;
      }
      default:
        // Other kinds still add a line, so line i describes call i.
        lines.push_back("other");
    }
  }
  return lines;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}
