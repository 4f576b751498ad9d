// The client program, headless, with an offer open: the action window's
// buttons take clicks on frames that are not drawn, as they do in a window
// (which draws every frame). A headless run draws only the frames a snapshot
// asks for, so each case also plays once with a snapshot of the open offer
// and must leave the same trace.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/controller/clientrun.h"

namespace {

// A hand in play, chair 1 to move, 80 tiles left, my 13 tiles from `hand`
// (26 hex digits); chair 1 then discards `discard` and the room offers me
// `mask` on it.
std::string Offer(const std::string& hand, const std::string& discard, const std::string& mask) {
  return "expect hello\n"
         "me chair=0\n"
         "enter chair=0 id=1 name=\"A\" status=2\n"
         "enter chair=1 id=2 name=\"B\" status=2\n"
         "netinit\n"
         "expect ready\n"
         "scene 101 i32:1 u16:0x0304 u16:1 u16:1 u8:0 u8:0 u16:0 zero:2 u8:80 zero:3 zero:8 u16:0xFFFF u8:0 zero:2 "
         "zero:110 u8:13 hex:" +
         hand +
         "00 zero:2 zero:2 zero:80 zero:30\n"
         "wait 1000\n"
         "game 101 u16:1 u8:" +
         discard +
         " u8:0\n"
         "game 104 u16:0 u16:" +
         mask + " u8:" + discard + " zero:3\n";
}

const char kHand[] = "11121324252603040531312829";      // two 0x31, 0x28 0x29
const char kKongHand[] = "11121324252603040531313129";  // three 0x31

struct OfferCase {
  const char* name;
  const char* hand;
  const char* discard;
  const char* mask;
  int button;
  const char* answer;  // what the client sends for the click
};

const OfferCase kCases[] = {
    {"win", kHand, "0x27", "0x0040", 166, "expect game 3 u16:0x0040 u8:0 u8:0"},
    {"ready", kHand, "0x27", "0x0020", 179, "expect game 2"},
    {"sequence", kHand, "0x27", "0x0001", 180, "expect game 3 u16:0x0001 u8:0x27 u8:0"},
    {"triplet", kHand, "0x31", "0x0008", 181, "expect game 3 u16:0x0008 u8:0x31 u8:0"},
    {"kong", kKongHand, "0x31", "0x0018", 182, "expect game 3 u16:0x0010 u8:0x31 u8:0"},
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class OfferButtons : public ClientHand, public ::testing::WithParamInterface<OfferCase> {};

// The offer slides in within a second; the player clicks 2.5 s after it came
// (apart from the turn clock's ticks), with no frame drawn meanwhile.
TEST_P(OfferButtons, ClickedOnFramesNotDrawnAsInAWindow) {
  const OfferCase& c = GetParam();
  const std::string offer = Offer(c.hand, c.discard, c.mask);
  const std::string click = "click " + std::to_string(c.button) + "\n" + c.answer + " within 500\n";
  ASSERT_TRUE(Run(std::string(c.name) + "-undrawn", offer + "wait 2500\n" + click)) << m_log;
  const std::vector<TraceLine> undrawn = m_trace;

  // The same with the open offer looked at: a drawn frame changes nothing.
  ASSERT_TRUE(Run(std::string(c.name) + "-drawn",
                  offer + "wait 1500\n" + Snapshot(std::string(c.name) + ".png") + "wait 1000\n" + click))
      << m_log;
  ASSERT_EQ(m_trace.size(), undrawn.size());
  for (size_t i = 0; i < undrawn.size(); ++i) {
    EXPECT_EQ(m_trace[i].ms, undrawn[i].ms) << i;
    EXPECT_EQ(m_trace[i].what, undrawn[i].what) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EachButton, OfferButtons, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// A player who leaves the win to the program (--click-whenever 166) has it
// clicked as soon as the button shows, with no frame drawn.
TEST_F(ClientHand, TheWinButtonIsClickedWheneverItShows) {
  const std::string scenario = Offer(kHand, "0x27", "0x0040") + "expect game 3 u16:0x0040 u8:0 u8:0 within 2000\n";
  ASSERT_TRUE(Run("whenever", scenario, "--click-whenever 166")) << m_log;
}

}  // namespace
