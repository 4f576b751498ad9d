/*
 * Checks the room's wire format from both ends: EncodeRoomFrame builds frames, and RoomFrameReader
 * cuts a byte stream back into them for a given direction. The tests join frames into one stream,
 * feed it in chosen pieces, then compare the delivered frames or search the reader's error text.
 * Feed appends to the vector it is given, so frames gather over several calls. Finish comes after
 * the last Feed and tells whether the stream stopped inside a frame.
 */
#include "platform/room/roomframe.h"

#include <gtest/gtest.h>

#include "platform/room/roomframereader.h"
#include "platform/room/roomrecords.h"

namespace {

// Writes a bare header by hand, so a test can claim a size or a command that EncodeRoomFrame would
// not produce. The total counts the 6 header bytes too, and nothing here checks it against what
// follows. Each word goes low byte first: 16384 (0x4000) becomes 0x00, 0x40.
std::vector<BYTE> Header(WORD total, WORD mainCmd, WORD subCmd) {
  return {LOBYTE(total), HIBYTE(total), LOBYTE(mainCmd), HIBYTE(mainCmd), LOBYTE(subCmd), HIBYTE(subCmd)};
}

// The first vector is taken by value, so the caller's own stays unchanged and can be joined again.
std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RoomFrameTest, HeaderIsSizeMainSubLittleEndian) {
  const BYTE payload[3] = {7, 8, 9};
  // The size field is 6 header bytes plus 3 of payload, hence 9, 0. The sub command 0x0102 has two
  // different bytes, so a swapped order would show: it must go out as 2, 1.
  const std::vector<BYTE> bytes = EncodeRoomFrame(ROOM_MAIN_GAME, 0x0102, payload, 3);
  EXPECT_EQ(bytes, (std::vector<BYTE>{9, 0, 100, 0, 2, 1, 7, 8, 9}));
}

TEST(RoomFrameTest, PayloadOverTheLimitIsNotEncoded) {
  // Both sides of the edge: one byte too many gives an empty vector rather than a cut frame, and
  // one byte less gives the largest frame there is.
  std::vector<BYTE> big(kRoomFrameMaxPayload + 1);
  EXPECT_TRUE(EncodeRoomFrame(ROOM_MAIN_GAME, 1, big.data(), big.size()).empty());
  EXPECT_EQ(EncodeRoomFrame(ROOM_MAIN_GAME, 1, big.data(), big.size() - 1).size(), size_t(kRoomFrameMaxSize));
}

// A stream fed one byte at a time gives the same frames as fed whole.
TEST(RoomFrameTest, FramesSurviveAnySplitOfTheStream) {
  tagServerAttribute attribute{};
  attribute.lCellScore = 100;
  std::vector<BYTE> stream = EncodeRoomFrame(ROOM_MAIN_FRAME, ROOM_SUB_SERVER_ATTRIBUTE, &attribute, sizeof attribute);
  // A frame without payload is complete with its header, so the reader must deliver it without
  // waiting for more bytes.
  stream = Concat(stream, EncodeRoomFrame(ROOM_MAIN_FRAME, ROOM_SUB_NET_INIT_FINISH, nullptr, 0));
  const BYTE game[4] = {1, 2, 3, 4};
  stream = Concat(stream, EncodeRoomFrame(ROOM_MAIN_GAME, 101, game, 4));

  RoomFrameReader whole(RoomDirection::kToClient);
  std::vector<RoomFrame> all;
  ASSERT_TRUE(whole.Feed(stream.data(), stream.size(), all));
  ASSERT_EQ(all.size(), 3u);

  RoomFrameReader bytewise(RoomDirection::kToClient);
  std::vector<RoomFrame> pieces;
  // Fed like this, the reader has to keep a partial header as well as a partial payload from one
  // call to the next.
  for (BYTE b : stream) ASSERT_TRUE(bytewise.Feed(&b, 1, pieces));
  ASSERT_TRUE(bytewise.Finish());
  ASSERT_EQ(pieces.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pieces[i].wMainCmdID, all[i].wMainCmdID);
    EXPECT_EQ(pieces[i].wSubCmdID, all[i].wSubCmdID);
    EXPECT_EQ(pieces[i].data, all[i].data);
  }
  // The loop above only compares the two readers with each other; these checks tie the result to
  // what was sent, so a mistake shared by both readers does not pass.
  EXPECT_EQ(all[2].data, (std::vector<BYTE>{1, 2, 3, 4}));
  EXPECT_EQ(all[0].data.size(), sizeof(tagServerAttribute));
}

// The match messages ride the game channel with whatever size they have.
TEST(RoomFrameTest, MatchSubCommandsPassUntouched) {
  const WORD subs[] = {100, 120, 121, 654, 680, 681, 682, 683, 684, 685, 686, 687, 688, 689, 690};
  for (WORD sub : subs) {
    // The sizes vary with the sub command: 100 gives an empty payload, 121 gives 21 bytes, 690
    // gives 40, and 685 alone gets 400.
    std::vector<BYTE> payload(sub == 685 ? 400 : sub % 50);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<BYTE>(i * 7 + sub);
    const std::vector<BYTE> bytes = EncodeRoomFrame(ROOM_MAIN_GAME, sub, payload.data(), payload.size());
    RoomFrameReader reader(RoomDirection::kToClient);
    std::vector<RoomFrame> frames;
    ASSERT_TRUE(reader.Feed(bytes.data(), bytes.size(), frames)) << sub;
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].wMainCmdID, ROOM_MAIN_GAME);
    EXPECT_EQ(frames[0].wSubCmdID, sub);
    EXPECT_EQ(frames[0].data, payload) << sub;
  }
}

// The documented limit is a frame of 16384 bytes, header included: a frame of
// exactly that size is taken whole in either direction, and so is the frame
// after it.
TEST(RoomFrameTest, AFrameOfExactlyTheLimitIsTaken) {
  struct Case {
    const char* name;
    RoomDirection direction;
    WORD wMainCmdID;
    WORD wSubCmdID;
  } cases[] = {
      {"a game message to the client", RoomDirection::kToClient, ROOM_MAIN_GAME, 101},
      {"a game message to the room", RoomDirection::kToRoom, ROOM_MAIN_GAME, 1},
      {"a chat line to the client", RoomDirection::kToClient, ROOM_MAIN_FRAME, ROOM_SUB_CHAT_LINE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit is written out as numbers, 16378 bytes of payload after 6 of header, so a change
    // to kRoomFrameMaxSize would not move this test along with it.
    std::vector<BYTE> payload(16384 - 6);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<BYTE>(i * 13 + 1);
    const std::vector<BYTE> big = Concat(Header(16384, c.wMainCmdID, c.wSubCmdID), payload);
    const std::vector<BYTE> after = EncodeRoomFrame(ROOM_MAIN_GAME, 1, "z", 1);
    const std::vector<BYTE> stream = Concat(big, after);
    RoomFrameReader reader(c.direction);
    std::vector<RoomFrame> frames;
    // In two pieces, split inside the big frame's payload.
    ASSERT_TRUE(reader.Feed(stream.data(), 9000, frames)) << reader.Error();
    // Nothing may come out before the frame is whole. The second piece then holds the 7384 bytes
    // still owed to the big frame and the 7 bytes of the small one, so a single call must deliver
    // both.
    EXPECT_TRUE(frames.empty());
    ASSERT_TRUE(reader.Feed(stream.data() + 9000, stream.size() - 9000, frames)) << reader.Error();
    ASSERT_TRUE(reader.Finish());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].wMainCmdID, c.wMainCmdID);
    EXPECT_EQ(frames[0].wSubCmdID, c.wSubCmdID);
    EXPECT_EQ(frames[0].data, payload);
    EXPECT_EQ(frames[1].data, std::vector<BYTE>{'z'});
  }
}

struct BadStream {
  const char* name;
  RoomDirection direction;
  std::vector<BYTE> bytes;  // after one good frame
  bool endsHere;            // Finish() is what refuses it
  const char* reason;       // part of the refusal
};

// Each bad stream follows a good frame: the good one is delivered, nothing
// of or after the bad one is, and the reader stays refused.
TEST(RoomFrameTest, BadFramesAreRefusedWithTheirReason) {
  // Only its size is used, for the truncated body row.
  const tagRoomLocalUser me{};
  const std::vector<BYTE> good = EncodeRoomFrame(ROOM_MAIN_GAME, 101, "ab", 2);
  // The size field agrees with the bytes that follow, so the framing is right and only the
  // record's length, 111 instead of 112, can be refused.
  std::vector<BYTE> attribute111 =
      Concat(Header(6 + 111, ROOM_MAIN_FRAME, ROOM_SUB_SERVER_ATTRIBUTE), std::vector<BYTE>(111));
  // The rows over the limit carry a header alone: with the good frame behind it, only 14 bytes
  // follow the first frame, so the refusal must come from the size field and not wait for the
  // payload. In the rows with a wrong direction the payload size is one the kind allows, so the
  // direction alone is at fault.
  const BadStream cases[] = {
      {"longer than the limit", RoomDirection::kToClient, Header(kRoomFrameMaxSize + 1, ROOM_MAIN_GAME, 100), false,
       "exceeds the limit of 16384"},
      {"size field 0xFFFF", RoomDirection::kToClient, Header(0xFFFF, ROOM_MAIN_GAME, 100), false, "exceeds the limit"},
      {"shorter than its header", RoomDirection::kToClient, Header(5, ROOM_MAIN_GAME, 100), false,
       "shorter than its header"},
      {"unknown main command", RoomDirection::kToClient, Header(6, 7, 1), false, "unknown main command 7"},
      {"unknown frame kind", RoomDirection::kToClient, Header(6, ROOM_MAIN_FRAME, 99), false, "unknown frame kind 99"},
      {"client kind sent to the client", RoomDirection::kToClient, Header(6, ROOM_MAIN_FRAME, ROOM_SUB_USER_READY),
       false, "unknown frame kind 102"},
      {"room kind sent to the room", RoomDirection::kToRoom, Header(6, ROOM_MAIN_FRAME, ROOM_SUB_NET_INIT_FINISH),
       false, "unknown frame kind 6"},
      {"attribute one byte short", RoomDirection::kToClient, attribute111, false,
       "server attribute payload of 111 bytes, expected 112"},
      {"net init with a payload", RoomDirection::kToClient,
       Concat(Header(7, ROOM_MAIN_FRAME, ROOM_SUB_NET_INIT_FINISH), {0}), false, "expected 0"},
      {"empty scene", RoomDirection::kToClient, Header(6, ROOM_MAIN_FRAME, ROOM_SUB_SCENE), false,
       "scene payload of 0"},
      {"chat line with no text", RoomDirection::kToClient,
       Concat(Header(6 + 36, ROOM_MAIN_FRAME, ROOM_SUB_CHAT_LINE), std::vector<BYTE>(36)), false,
       "chat line payload of 36 bytes, expected 37 to 16378"},
      {"empty chat sent", RoomDirection::kToRoom, Header(6, ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND), false,
       "chat send payload of 0 bytes, expected 1 to 255"},
      {"chat sent over its bound", RoomDirection::kToRoom,
       Concat(Header(6 + 256, ROOM_MAIN_FRAME, ROOM_SUB_CHAT_SEND), std::vector<BYTE>(256, 'a')), false,
       "chat send payload of 256 bytes, expected 1 to 255"},
      {"chat line sent to the room", RoomDirection::kToRoom,
       Concat(Header(6 + 37, ROOM_MAIN_FRAME, ROOM_SUB_CHAT_LINE), std::vector<BYTE>(37)), false,
       "unknown frame kind 9"},
      {"truncated header", RoomDirection::kToClient, {10, 0, 100}, true, "3 bytes of it received"},
      {"truncated body", RoomDirection::kToClient,
       Concat(Header(6 + sizeof me, ROOM_MAIN_FRAME, ROOM_SUB_LOCAL_USER), {0, 0, 0}), true, "9 bytes of it received"},
  };
  for (const BadStream& c : cases) {
    SCOPED_TRACE(c.name);
    RoomFrameReader reader(c.direction);
    std::vector<RoomFrame> frames;
    std::vector<BYTE> first = good;
    // The leading frame matches the direction under test, so that the refusal comes from the bad
    // bytes and not from the frame before them.
    if (c.direction == RoomDirection::kToRoom) first = EncodeRoomFrame(ROOM_MAIN_GAME, 1, "a", 1);
    // A good frame after the bad one must never come out.
    const std::vector<BYTE> stream = Concat(Concat(first, c.bytes), c.endsHere ? std::vector<BYTE>() : good);
    const bool fed = reader.Feed(stream.data(), stream.size(), frames);
    // A stream cut short looks like one still on its way, so Feed must accept it and only Finish
    // can refuse it. No good frame is appended to these rows, since its bytes would be taken as
    // the missing part.
    if (c.endsHere) {
      ASSERT_TRUE(fed);
      EXPECT_FALSE(reader.Finish());
    } else {
      EXPECT_FALSE(fed);
    }
    // The good frame stays delivered even when the same call to Feed returns false for the bytes
    // behind it.
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_NE(reader.Error().find(c.reason), std::string::npos) << reader.Error();
    // A refusal by Finish must last just as one by Feed does: a valid frame fed on its own is
    // turned away, and the count stays at 1.
    EXPECT_FALSE(reader.Feed(good.data(), good.size(), frames));
    EXPECT_EQ(frames.size(), 1u);
  }
}

}  // namespace
