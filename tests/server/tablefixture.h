// The local table under test: every message it sends is recorded, time is
// the test's, walls are written in the rules tests' hand notation, and any
// assertion report of the rules engine fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "server/localtable.h"
#include "tests/rules/hand.h"
#include "tests/support/assertcapture.h"

struct SentMessage {
  WORD wChairID;
  WORD wSubCmdID;
  std::vector<BYTE> data;
};

class RecordingOutput : public TableOutput {
 public:
  void SendGame(WORD wChairID, WORD wSubCmdID, const void* pData, size_t wDataSize) override {
    const BYTE* bytes = static_cast<const BYTE*>(pData);
    sent.push_back({wChairID, wSubCmdID, std::vector<BYTE>(bytes, bytes + wDataSize)});
  }
  void SendSystemMessage(WORD wChairID, const std::string& strText) override { lines.push_back({wChairID, strText}); }
  void OnUserStatusChanged(WORD) override {}

  std::vector<SentMessage> sent;
  std::vector<std::pair<WORD, std::string>> lines;
};

// The tiles of "123m 55z": groups in the hand notation, in order.
inline std::vector<BYTE> TileList(const std::string& text) {
  std::vector<BYTE> tiles;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    for (BYTE tile : hand::Tiles(text.substr(pos, end - pos))) tiles.push_back(tile);
    pos = end + 1;
  }
  return tiles;
}

// A whole wall: `head` from its start (the banker's 13, the other chair's 13,
// the banker's 14th, then the draws), `tail` from its end (the first kong
// replacement first), the rest of the set in between.
inline std::vector<BYTE> BuildWall(const std::string& head, const std::string& tail = "") {
  CGameLogic logic;
  int left[34];
  for (int& n : left) n = 4;
  std::vector<BYTE> front = TileList(head);
  std::vector<BYTE> back = TileList(tail);
  for (BYTE tile : front) --left[logic.SwitchToCardIndex(tile)];
  for (BYTE tile : back) --left[logic.SwitchToCardIndex(tile)];
  std::vector<BYTE> wall = front;
  for (int index = 0; index < 34; ++index) {
    for (int n = 0; n < left[index]; ++n) wall.push_back(logic.SwitchToCardData(static_cast<BYTE>(index)));
  }
  for (auto it = back.rbegin(); it != back.rend(); ++it) wall.push_back(*it);
  return wall;
}

class TableTest : public ::testing::Test, protected AssertCapture {
 protected:
  TableTest() : table(output, 7) {}

  // Both chairs ready: the hand is dealt (from `wall` when given).
  void Deal(const std::vector<BYTE>& wall = {}, WORD wBanker = 0) {
    if (!wall.empty()) {
      ASSERT_EQ(wall.size(), 136u);
      table.SetNextWall(wall, 0x0304);
    }
    table.SetBanker(wBanker);
    table.OnUserReady(0, now);
    table.OnUserReady(1, now);
  }
  // Both chairs report the end of the deal animation.
  void DealAndShow(const std::vector<BYTE>& wall = {}, WORD wBanker = 0) {
    Deal(wall, wBanker);
    ASSERT_EQ(Send(0, SUB_C_DEAL_FINISH), "");
    ASSERT_EQ(Send(1, SUB_C_DEAL_FINISH), "");
  }

  std::string Send(WORD chair, WORD sub, const void* data = nullptr, size_t size = 0) {
    return table.OnGameMessage(chair, sub, data, size, now);
  }
  std::string Discard(WORD chair, BYTE tile) {
    CMD_C_OutCard out{tile};
    return Send(chair, SUB_C_OUT_CARD, &out, sizeof out);
  }
  std::string Operate(WORD chair, WORD code, BYTE tile = 0) {
    CMD_C_OperateCard operate{};
    operate.wOperateCode = code;
    operate.cbOperateCard = tile;
    return Send(chair, SUB_C_OPERATE_CARD, &operate, sizeof operate);
  }

  // The records of one kind sent to one chair, in order.
  template <class Record>
  std::vector<Record> Records(WORD chair, WORD sub) const {
    std::vector<Record> records;
    for (const SentMessage& message : output.sent) {
      if (message.wChairID != chair || message.wSubCmdID != sub) continue;
      EXPECT_EQ(message.data.size(), sizeof(Record)) << "message " << sub;
      Record record{};
      std::memcpy(&record, message.data.data(), std::min(sizeof record, message.data.size()));
      records.push_back(record);
    }
    return records;
  }
  template <class Record>
  Record Last(WORD chair, WORD sub) const {
    std::vector<Record> records = Records<Record>(chair, sub);
    EXPECT_FALSE(records.empty()) << "no message " << sub << " to chair " << chair;
    return records.empty() ? Record{} : records.back();
  }
  CMD_S_StatusPlay PlayScene(WORD chair) {
    std::vector<BYTE> record;
    EXPECT_EQ(table.GetScene(chair, record), GS_PLAYING);
    CMD_S_StatusPlay play{};
    EXPECT_EQ(record.size(), sizeof play);
    std::memcpy(&play, record.data(), std::min(sizeof play, record.size()));
    return play;
  }

  RecordingOutput output;
  LocalTable table;
  uint64_t now = 1000;
};
