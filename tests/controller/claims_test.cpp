// Claims, kongs, ready hands, trusteeship and the end of a hand on the
// scripted room, with the exact bytes the client sends: after each operate
// result the melds the table holds and the own hand, and the hand seen again
// through the next discard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/gameframe/varnhgeimage.h"
#include "tests/controller/handsession.h"
#include "tests/support/assetimageres.h"
#include "tests/support/recordinggraphics.h"
#include "widgets/gameimageres.h"

namespace {

using Strings = std::vector<std::string>;

// One operate result on my hand or hers, from a game start in which she is
// banker and has just discarded (or I have, for her claims).
struct OperateCase {
  const char* name;
  std::vector<BYTE> myTiles;  // my 13 tiles
  std::string before;         // lines after the game start, ending with the discard claimed
  std::string result;         // the operate result
  Strings myMelds, herMelds;  // the table's melds after it
  std::string counts;         // my hand after it
  WORD current;               // the status record's current chair after it
  std::string replacement;    // a tail draw for me after a kong, or empty
  BYTE nextDiscard;           // what I discard next (0: nothing), seen on the wire
};

void PrintTo(const OperateCase& c, std::ostream* out) { *out << c.name; }

class OperateResult : public TableSession, public ::testing::WithParamInterface<OperateCase> {};

TEST_P(OperateResult, TheTableAndMyHandAfterIt) {
  const OperateCase& c = GetParam();
  At(3, [this, &c] {
    EXPECT_EQ(Melds(1), c.myMelds);
    EXPECT_EQ(Melds(0), c.herMelds);
    EXPECT_EQ(Counts(), c.counts);
    EXPECT_EQ(Status().GetCurrentUser(), c.current);
    EXPECT_EQ(Status().GetOutCardData(), 0) << "a claimed discard never reaches a discard row";
    EXPECT_EQ(Status().GetOutCardUser(), INVALID_CHAIR);
    EXPECT_EQ(Status().GetShowCardViewChair(), INVALID_CHAIR);
    EXPECT_FALSE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
    if (c.current != INVALID_CHAIR) {
      EXPECT_EQ(m_dlg->GetUserTimerByView(c.current == 0 ? 1 : 0), 12u);
    }
  });
  At(4, [this, &c] {
    if (c.nextDiscard != 0) {
      EXPECT_EQ(m_dlg->m_GameClientView.m_HandCardControl.GetCurrentCard(), c.nextDiscard);
      m_dlg->SendMessage(IDM_OUT_CARD, c.nextDiscard, 1);
    }
  });
  const std::string discard = c.nextDiscard ? "expect game 1 " + U(8, c.nextDiscard) + "\n" : "";
  StartTable(GameStartLine(0x0304, 1, 1, 0, c.myTiles) + c.before + kSyncLine + c.result + kSyncLine + c.replacement +
             kSyncLine + discard);
  Finish();
}

const std::vector<BYTE> kSequenceHand = {0x11, 0x12, 0x14, 0x15, 0x21, 0x21, 0x21, 0x31, 0x31, 0x05, 0x06, 0x07, 0x09};
const std::vector<BYTE> kKongHand = {0x21, 0x21, 0x21, 0x21, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x01, 0x09};
const std::vector<BYTE> kSpecialHand = {0x01, 0x11, 0x21, 0x09, 0x19, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37};

std::string HerDiscard(BYTE tile) { return OutCardLine(1, tile); }

const OperateCase kOperateCases[] = {
    {"MySequenceWithTheClaimedTileLowest",
     kSequenceHand,
     HerDiscard(0x13),
     OperateResultLine(0, 1, ACT_LEFT, 0x13),
     {"[0] 0001 13 open by 1: 15 13 14 00 (0 0 0 0)"},
     {},
     "05 06 07 09 11 12 21 21 21 31 31",
     0,
     "",
     0x31},
    {"MySequenceWithTheClaimedTileInTheMiddle",
     kSequenceHand,
     HerDiscard(0x13),
     OperateResultLine(0, 1, ACT_CENTER, 0x13),
     {"[0] 0002 13 open by 1: 12 13 14 00 (0 0 0 0)"},
     {},
     "05 06 07 09 11 15 21 21 21 31 31",
     0,
     "",
     0x31},
    {"MySequenceWithTheClaimedTileHighest",
     kSequenceHand,
     HerDiscard(0x13),
     OperateResultLine(0, 1, ACT_RIGHT, 0x13),
     {"[0] 0004 13 open by 1: 12 13 11 00 (0 0 0 0)"},
     {},
     "05 06 07 09 14 15 21 21 21 31 31",
     0,
     "",
     0x31},
    {"MyTriplet",
     kSequenceHand,
     HerDiscard(0x31),
     OperateResultLine(0, 1, ACT_PENG, 0x31),
     {"[0] 0008 31 open by 1: 31 31 31 00 (0 0 0 0)"},
     {},
     "05 06 07 09 11 12 14 15 21 21 21",
     0,
     "",
     0x21},
    {"MyKongOnHerDiscard",
     kSequenceHand,
     HerDiscard(0x21),
     OperateResultLine(0, 1, ACT_GANG, 0x21),
     {"[0] 0010 21 open by 1: 21 21 21 21 (0 0 0 0)"},
     {},
     "05 06 07 09 11 12 14 15 31 31",
     INVALID_CHAIR,
     SendCardLine(0x27, 0, 0, 0, 1),
     0x27},
    {"MyConcealedKong",
     kKongHand,
     HerDiscard(0x27) + SendCardLine(0x29, 0, 0),
     OperateResultLine(0, 0, ACT_GANG, 0x21),
     {"[0] 0010 21 closed by 0: 21 21 21 21 (0 0 0 0)"},
     {},
     "01 09 29 31 32 33 34 35 36 37",
     INVALID_CHAIR,
     SendCardLine(0x28, 0, 0, 0, 1),
     0x28},
    {"MyKongOverMyTriplet",
     kSequenceHand,
     HerDiscard(0x31) + OperateResultLine(0, 1, ACT_PENG, 0x31) + OutCardLine(0, 0x05) + SendCardLine(0x31, 0, 0),
     OperateResultLine(0, 0, ACT_GANG, 0x31),
     {"[0] 0010 31 open by 0: 31 31 31 31 (0 0 0 0)"},
     {},
     "06 07 09 11 12 14 15 21 21 21",
     INVALID_CHAIR,
     SendCardLine(0x27, 0, 0, 0, 1),
     0x27},
    {"MyWindKong",
     kSpecialHand,
     HerDiscard(0x27) + SendCardLine(0x28, 0, 0),
     OperateResultLine(0, 0, ACT_WIND_GANG, 0x31),
     {"[0] 0200 31 open by 0: 31 32 33 34 (1 1 1 1)"},
     {},
     "01 09 11 19 21 28 29 35 36 37",
     0,
     "",
     0x37},
    {"MyDragonKong",
     kSpecialHand,
     HerDiscard(0x27) + SendCardLine(0x28, 0, 0),
     OperateResultLine(0, 0, ACT_DRAGON_GANG, 0x35),
     {"[0] 0400 35 open by 0: 35 36 37 00 (1 1 1 0)"},
     {},
     "01 09 11 19 21 28 29 31 32 33 34",
     0,
     "",
     0x34},
    {"MyOnesKong",
     kSpecialHand,
     HerDiscard(0x27) + SendCardLine(0x28, 0, 0),
     OperateResultLine(0, 0, ACT_ONES_GANG, 0x01),
     {"[0] 0080 01 open by 0: 01 11 21 00 (1 1 1 0)"},
     {},
     "09 19 28 29 31 32 33 34 35 36 37",
     0,
     "",
     0x37},
    {"MyNinesKong",
     kSpecialHand,
     HerDiscard(0x27) + SendCardLine(0x28, 0, 0),
     OperateResultLine(0, 0, ACT_NINES_GANG, 0x09),
     {"[0] 0100 09 open by 0: 09 19 29 00 (1 1 1 0)"},
     {},
     "01 11 21 28 31 32 33 34 35 36 37",
     0,
     "",
     0x37},
    // A second 1 of bamboo on the kong of 1s: one more copy on it, one tile
    // less in the hand, and the replacement draw follows.
    {"ATileAddedToMyOnesKong",
     kSpecialHand,
     HerDiscard(0x27) + SendCardLine(0x11, 0, 0) + OperateResultLine(0, 0, ACT_ONES_GANG, 0x01),
     OperateResultLine(0, 0, ACT_ONES_GANG, 0x11),
     {"[0] 0080 01 open by 0: 01 11 21 00 (1 2 1 0)"},
     {},
     "09 19 29 31 32 33 34 35 36 37",
     INVALID_CHAIR,
     SendCardLine(0x26, 0, 0, 0, 1),
     0x26},
    {"HerTripletOnMyDiscard",
     kSequenceHand,
     SendCardLine(0x07, 0, 0) + OutCardLine(0, 0x07),
     OperateResultLine(1, 0, ACT_PENG, 0x07),
     {},
     {"[0] 0008 07 open by 0: 07 07 07 00 (0 0 0 0)"},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     1,
     "",
     0},
    {"HerKongOnMyDiscard",
     kSequenceHand,
     SendCardLine(0x07, 0, 0) + OutCardLine(0, 0x07),
     OperateResultLine(1, 0, ACT_GANG, 0x07),
     {},
     {"[0] 0010 07 open by 0: 07 07 07 07 (0 0 0 0)"},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     INVALID_CHAIR,
     "",
     0},
    {"HerConcealedKong",
     kSequenceHand,
     "",
     OperateResultLine(1, 1, ACT_GANG, 0x35),
     {},
     {"[0] 0010 35 closed by 1: 35 35 35 35 (0 0 0 0)"},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     INVALID_CHAIR,
     "",
     0},
    {"HerKongOverHerTriplet",
     kSequenceHand,
     SendCardLine(0x07, 0, 0) + OutCardLine(0, 0x07) + OperateResultLine(1, 0, ACT_PENG, 0x07) +
         OperateResultLine(1, 0, ACT_CENTER, 0x25),
     OperateResultLine(1, 1, ACT_GANG, 0x07),
     {},
     {"[1] 0002 25 open by 0: 24 25 26 00 (0 0 0 0)", "[0] 0010 07 open by 1: 07 07 07 07 (0 0 0 0)"},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     INVALID_CHAIR,
     "",
     0},
    {"HerDragonKong",
     kSequenceHand,
     "",
     OperateResultLine(1, 1, ACT_DRAGON_GANG, 0x35),
     {},
     {"[0] 0400 35 open by 1: 35 36 37 00 (1 1 1 0)"},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     1,
     "",
     0},
    // A triplet robbed from her: the marker off, the triplet laid.
    {"MyRobbedTriplet",
     kSequenceHand,
     HerDiscard(0x31),
     OperateResultLine(0, 1, ACT_PENG | ACT_QIANG, 0x31),
     {"[0] 0008 31 open by 1: 31 31 31 00 (0 0 0 0)"},
     {},
     "05 06 07 09 11 12 14 15 21 21 21",
     0,
     "",
     0x21},
    // Codes that lay nothing: my turn, my hand as it was.
    {"MyKongWithSpecialKongsLaysNothing",
     kSequenceHand,
     HerDiscard(0x31),
     OperateResultLine(0, 1, ACT_GANG_WITH_SPECIAL, 0x31),
     {},
     {},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     0,
     "",
     0},
    {"MyWinLaysNothing",
     kSequenceHand,
     HerDiscard(0x31),
     OperateResultLine(0, 1, ACT_CHI_HU, 0x31),
     {},
     {},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     0,
     "",
     0},
    {"MyRobbingWinLaysNothing",
     kSequenceHand,
     HerDiscard(0x31),
     OperateResultLine(0, 1, ACT_CHI_HU | ACT_QIANG, 0x31),
     {},
     {},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     0,
     "",
     0},
    {"HerFurtherWinLaysNothing",
     kSequenceHand,
     OutCardLine(0, 0x05),
     OperateResultLine(1, 0, ACT_LB, 0x05),
     {},
     {},
     "06 07 09 11 12 14 15 21 21 21 31 31",
     1,
     "",
     0},
    // Her concealed kong comes without its tile: four backs on her side.
    {"HerConcealedKongWithoutItsTile",
     kSequenceHand,
     HerDiscard(0x27) + SendCardLine(0x29, 0, 1),
     OperateResultLine(1, 1, ACT_GANG, 0x00),
     {},
     {"[0] 0010 00 closed by 1: 00 00 00 00 (0 0 0 0)"},
     "05 06 07 09 11 12 14 15 21 21 21 31 31",
     INVALID_CHAIR,
     "",
     0},
};

INSTANTIATE_TEST_SUITE_P(Claims, OperateResult, ::testing::ValuesIn(kOperateCases),
                         [](const ::testing::TestParamInfo<OperateCase>& info) { return info.param.name; });

// Results the hand or the table cannot take change nothing: a tile my hand
// does not hold, a kind that is no meld, a sequence that leaves its suit or
// is of honours, a fifth meld, a chair that is none.
TEST_F(TableSession, OperateResultsThatCannotBeTakenChangeNothing) {
  size_t verdicts = 0;
  At(2, [&] { verdicts = m_dlg->commands.size(); });
  At(3, [&] {
    EXPECT_EQ(Melds(1).size(), 0u);
    EXPECT_EQ(Melds(0).size(), 4u) << "her four melds";
    EXPECT_EQ(Counts(), "05 06 07 09 11 12 14 15 21 21 21 31 31");
    ASSERT_EQ(m_dlg->commands.size(), verdicts + 13);
    for (size_t i = verdicts; i < verdicts + 9; ++i) EXPECT_FALSE(m_dlg->commands[i].result) << i - verdicts;
    for (size_t i = verdicts + 9; i < verdicts + 13; ++i) EXPECT_TRUE(m_dlg->commands[i].result) << i - verdicts;
  });
  At(4, [&] {
    EXPECT_EQ(Melds(0).size(), 4u) << "no fifth meld";
    EXPECT_FALSE(m_dlg->commands.back().result);
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kSequenceHand) + kSyncLine +  // 2
             OperateResultLine(0, 1, ACT_PENG, 0x05) +                    // one 05 only
             OperateResultLine(0, 1, ACT_LEFT, 0x16) +                    // no 17 and 18
             OperateResultLine(0, 1, 0x0800, 0x21) +                      // no meld kind
             OperateResultLine(0, 0, ACT_GANG, 0x00) +                    // my kong without its tile
             OperateResultLine(1, 0, ACT_LEFT, 0x18) +                    // 18 19 1A
             OperateResultLine(1, 0, ACT_CENTER, 0x35) +                  // honours
             OperateResultLine(1, 0, ACT_PENG, 0x00) +                    // no tile
             OperateResultLine(2, 0, ACT_PENG, 0x21) +                    // no chair
             OperateResultLine(1, 0xFFFF, ACT_PENG, 0x21) +               // no provider
             OperateResultLine(1, 0, ACT_PENG, 0x22) + OperateResultLine(1, 0, ACT_PENG, 0x23) +
             OperateResultLine(1, 0, ACT_PENG, 0x24) + OperateResultLine(1, 0, ACT_PENG, 0x25) + kSyncLine +  // 3
             OperateResultLine(1, 0, ACT_PENG, 0x26) + kSyncLine);                                            // 4
  Finish();
  EXPECT_EQ(DialogLogs().size(), 10u);
}

// A ready hand that waits on the red dragon alone: 01 01 01, 02 03 04,
// 05 06 07, 21 22 23, 35.
const std::vector<BYTE> kReadyHand = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35};

// Declaring a ready hand, then the discards a listening player may and may
// not make: right after declaring any tile that keeps the hand ready, later
// only the drawn tile; refusals send nothing.
TEST_F(TableSession, DiscardsWhileListening) {
  At(2, [this] {
    NewSounds();
    // Not my turn: refused.
    m_dlg->SendMessage(IDM_OUT_CARD, 0x29, 1);
  });
  At(3, [this] {
    EXPECT_EQ(m_dlg->m_GameClientView.m_ControlWnd.GetActionMask(), ACT_LISTEN) << "the ready-hand offer";
    m_dlg->SendMessage(IDM_LISTEN_CARD);
  });
  At(4, [this] {
    EXPECT_TRUE(m_dlg->m_GameClientView.IsUserListen(1));
    EXPECT_EQ(NewSounds(), Strings{"vask/Sounds/boy/TING.mp3"});
    EXPECT_EQ(m_dlg->m_bJustListened, 1);
    m_dlg->SendMessage(IDM_OUT_CARD, 0x01, 1);  // breaks the ready hand: refused
    m_dlg->SendMessage(IDM_OUT_CARD, 0x35, 1);  // keeps it (waiting on 29), though not the drawn tile
  });
  At(5, [this] {
    EXPECT_EQ(m_dlg->m_bJustListened, 0);
    m_dlg->SendMessage(IDM_OUT_CARD, 0x05, 1);  // not the drawn tile: refused
    m_dlg->SendMessage(IDM_OUT_CARD, 0x27, 1);
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x28) + kSyncLine +            // 2
             SendCardLine(0x29, ACT_LISTEN, 0) + kSyncLine +                                            // 3
             "expect game 2\n" + GameLine(SUB_S_LISTEN_CARD, "u16:0 zero:576") + kSyncLine +            // 4
             "expect game 1 u8:0x35\n" + OutCardLine(0, 0x35) + SendCardLine(0x27, 0, 0) + kSyncLine +  // 5
             "expect game 1 u8:0x27\n");
  Finish();
}

// The listening test itself: a hand of 13 is tested as it stands, one of 14
// without the discard.
TEST_F(TableSession, TheReadyHandDiscardTest) {
  At(2, [this] {
    RecordingDlg& dlg = *m_dlg;
    EXPECT_TRUE(dlg.CanOutCard(0x01)) << "not listening: anything goes";
    dlg.m_GameClientView.SetUserListen(1, true);
    EXPECT_TRUE(dlg.CanOutCard(0x01)) << "13 tiles are tested as they stand";
    dlg.m_cbCardIndex[dlg.m_GameLogic.SwitchToCardIndex(0x29)] = 1;
    EXPECT_TRUE(dlg.CanOutCard(0x29));
    EXPECT_TRUE(dlg.CanOutCard(0x35));
    EXPECT_FALSE(dlg.CanOutCard(0x01));
    EXPECT_FALSE(dlg.CanOutCard(0x02));
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + kSyncLine);
  Finish();
}

// Discards refused: her turn, the last tiles; and a spectator's.
TEST_F(TableSession, DiscardsOutOfTurnOrInTheLastTilesAreRefused) {
  At(2, [this] { m_dlg->SendMessage(IDM_OUT_CARD, 0x01, 1); });
  At(3, [this] {
    m_dlg->SendMessage(IDM_OUT_CARD, 0x27, 1);
    // Giving up is sent in the last tiles, even on my own turn.
    m_dlg->SendMessage(IDM_CARD_OPERATE, ACT_NULL, 0);
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + kSyncLine + SendCardLine(0x27, 0, 0, 1) + kSyncLine +
             ExpectOperate(ACT_NULL, 0));
  Finish();
}

TEST_F(TableSession, ASpectatorDiscardsNothing) {
  At(2, [this] { m_dlg->SendMessage(IDM_OUT_CARD, 0x27, 1); });
  StartTable(GameStartLine(0x0304, 1, 0, 0, kReadyHand) + SendCardLine(0x27, 0, 0) + kSyncLine,
             "me chair=0 lookon=1\n");
  Finish();
}

// A give-up on my own turn outside the last tiles only closes the offer.
TEST_F(TableSession, AGiveUpOnMyOwnTurnOnlyClosesTheOffer) {
  At(2, [this] {
    EXPECT_EQ(m_dlg->m_GameClientView.m_ControlWnd.GetActionMask(), ACT_GANG);
    m_dlg->m_GameClientView.m_ControlWnd.setVisible(true);
    m_dlg->SendMessage(IDM_CARD_OPERATE, ACT_NULL, 0);
    EXPECT_FALSE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
    // A claim on her discard is answered.
    m_dlg->SendMessage(IDM_CARD_OPERATE, ACT_GANG, 0x21);
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kKongHand) + OutCardLine(1, 0x29) + SendCardLine(0x29, ACT_GANG, 0) +
             kSyncLine + ExpectOperate(ACT_GANG, 0x21));
  Finish();
}

// The kong on a discard has one option of kind kong on the discarded tile,
// so the kong button sends a kong.
TEST_F(TableSession, TheKongOnADiscardHasOneKongOption) {
  At(2, [this] {
    tagGangCardResult result;
    m_dlg->AnalyseOfferGang(ACT_GANG, 0x21, result);
    EXPECT_EQ(result.cbCardCount, 1);
    EXPECT_EQ(result.wGangKind[0], ACT_GANG);
    EXPECT_EQ(
        Tiles({result.cbCardData[0][0], result.cbCardData[0][1], result.cbCardData[0][2], result.cbCardData[0][3]}),
        "21 00 00 00");
    EXPECT_EQ(m_dlg->m_GameClientView.m_ControlWnd.GetActionMask(), ACT_GANG | ACT_PENG);
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kKongHand) + OutCardLine(1, 0x21) +
             OperateNotifyLine(0, ACT_GANG | ACT_PENG, 0x21) + kSyncLine);
  Finish();
}

// Robbing banners follow the offer's bits and go with the answer.
TEST_F(TableSession, RobbingBannersShowWithTheOfferAndGoWithTheAnswer) {
  At(2, [this] {
    CVarnGameClientView& view = m_dlg->m_GameClientView;
    EXPECT_TRUE(view.m_bShowQiangPeng);
    EXPECT_FALSE(view.m_bShowQiangGang);
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 12u);
    m_dlg->SendMessage(IDM_CARD_OPERATE, ACT_NULL, 0);
    EXPECT_FALSE(view.m_bShowQiangPeng);
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 0u);
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kSequenceHand) + OutCardLine(1, 0x31) +
             OperateNotifyLine(0, ACT_QIANG | ACT_PENG | ACT_GANG, 0x31) + kSyncLine + ExpectOperate(ACT_NULL, 0));
  Finish();
}

// Trusteeship on and off, mine on the wire and hers from the room; in
// trusteeship an offered win is declared once, after the offer's handler.
TEST_F(TableSession, TrusteeshipAndTheWinItDeclares) {
  At(2, [this] {
    m_dlg->SendMessage(IDM_TRUSTEE, 1);
    EXPECT_TRUE(m_dlg->m_GameClientView.IsUserTrustee(1));
  });
  At(3, [this] {
    EXPECT_TRUE(m_dlg->m_GameClientView.IsUserTrustee(0));
    EXPECT_TRUE(UiLoop::Main().HasPosted()) << "the win waits for the handler to end";
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 12u);
    UiLoop::Main().PumpUntilIdle();
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 0u) << "the answer stops the clock it started";
    EXPECT_FALSE(m_dlg->m_GameClientView.m_bShowQiangHu);
  });
  At(4, [this] {
    m_dlg->SendMessage(IDM_TRUSTEE, 0);
    EXPECT_FALSE(m_dlg->m_GameClientView.IsUserTrustee(1));
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + kSyncLine + "expect game 4 u8:1\n" +
             GameLine(SUB_S_TRUSTEE, "u8:1 u8:0 u16:1") + OutCardLine(1, 0x35) +
             OperateNotifyLine(0, ACT_CHI_HU | ACT_QIANG, 0x35) + kSyncLine + ExpectOperate(ACT_CHI_HU, 0) + kSyncLine +
             "expect game 4 u8:0\n");
  Finish();
}

// The automatic win on an offer: the tile shows, a second passes, the whole
// offer is sent; no turn clock.
TEST_F(TableSession, TheAutomaticWinOnAnOffer) {
  At(2, [this] {
    EXPECT_EQ(m_sleeps, std::vector<DWORD>{1000});
    EXPECT_EQ(m_dlg->m_GameClientView.m_HandCardControl.GetCurrentCard(), 0x35);
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 0u);
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x35) +
             OperateNotifyLine(0, ACT_BZB | ACT_CHI_HU, 0x35) + ExpectOperate(ACT_BZB | ACT_CHI_HU, 0) + kSyncLine);
  Finish();
}

// The small commands on the wire.
TEST_F(TableSession, TheSmallCommands) {
  At(2, [this] {
    m_dlg->SendMessage(IDM_DIAOYU, 5);
    m_dlg->SendMessage(IDM_DIAOYU, 0);
    m_dlg->SendMessage(IDM_QUERY_TING);
    m_dlg->SendMessage(IDM_GUESS_BAOPAI, 3);
    EXPECT_FALSE(m_dlg->m_GameClientView.m_bShowDiaoYu);
  });
  StartTable(GameLine(SUB_S_BANKER_USER, "u16:1") + kSyncLine + "expect game 7 u16:0 u16:5\n" +
             "expect game 7 u16:0 u16:0\nexpect game 9\nexpect game 10 u16:3\n");
  Finish();
}

}  // namespace

namespace {

std::string LookTingLine(int count, const std::vector<std::vector<BYTE>>& entries) {
  std::vector<BYTE> bytes;
  for (const std::vector<BYTE>& entry : entries) bytes.insert(bytes.end(), entry.begin(), entry.end());
  bytes.resize(55, 0);
  return GameLine(SUB_S_LOOK_TING, "i32:" + std::to_string(count) + " " + Hex(bytes) + " u8:0");
}

std::string LookTingText(const tagLookTing& t) {
  return Tiles({t.cbOutCardData, t.cbTingCount}) + " | " +
         Tiles({t.cbTingCard[0], t.cbTingCard[1], t.cbTingCard[2], t.cbTingCard[3]}) + " | " +
         Tiles({t.cbLeftCount[0], t.cbLeftCount[1], t.cbLeftCount[2], t.cbLeftCount[3]});
}

// The ready-hand list answers the request: its entries replace the hints, the
// panel takes the first and shows; an empty list shows the panel as it was;
// a list longer than its record, or an entry waiting on more than four tiles,
// is cut at the record with a log line.
TEST_F(TableSession, TheReadyHandList) {
  At(2, [this] {
    const std::vector<tagLookTing>& hints = m_dlg->m_GameClientView.m_vecLookTing;
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(LookTingText(hints[0]), "35 02 | 29 26 00 00 | 03 01 00 00");
    EXPECT_EQ(LookTingText(hints[1]), "01 01 | 35 00 00 00 | 02 00 00 00");
    EXPECT_EQ(LookTingText(*m_dlg->m_GameClientView.m_ListenCheck.GetListenData()), LookTingText(hints[0]));
    EXPECT_TRUE(m_dlg->m_GameClientView.m_ListenCheck.IsShow());
    m_dlg->m_GameClientView.m_ListenCheck.SetShow(false);
  });
  At(3, [this] {
    EXPECT_EQ(m_dlg->m_GameClientView.m_vecLookTing.size(), 2u) << "an empty list keeps the hints";
    EXPECT_TRUE(m_dlg->m_GameClientView.m_ListenCheck.IsShow());
  });
  At(4, [this] {
    const std::vector<tagLookTing>& hints = m_dlg->m_GameClientView.m_vecLookTing;
    ASSERT_EQ(hints.size(), 5u);
    for (const tagLookTing& t : hints) EXPECT_EQ(t.cbTingCount, 4);
    EXPECT_EQ(DialogLogs().size(), 6u) << "one line for the count, one per entry";
  });
  const std::vector<BYTE> wide = {0x01, 0, 9, 0x02, 0x03, 0x04, 0x05, 1, 1, 1, 1};
  At(1, [this] { m_dlg->SendMessage(IDM_QUERY_TING); });
  StartTable(
      GameStartLine(0x0304, 1, 1, 0, kReadyHand) + "expect game 9\n" +
          LookTingLine(2, {{0x35, 0, 2, 0x29, 0x26, 0, 0, 3, 1, 0, 0}, {0x01, 0, 1, 0x35, 0, 0, 0, 2, 0, 0, 0}}) +
          kSyncLine + LookTingLine(0, {}) + kSyncLine + LookTingLine(7, {wide, wide, wide, wide, wide}) + kSyncLine,
      "me chair=0\n");
  Finish();
}

// The table with the generated tile set, for the own hand as it is drawn.
class DrawnTable : public TableSession {
 protected:
  void SetUp() override {
    TableSession::SetUp();
    SetAppGameImageRes(&AssetImageRes());
  }
  void TearDown() override {
    TableSession::TearDown();
    SetAppGameImageRes(nullptr);
  }

  // The own hand as it is drawn, left to right: each tile's face, in
  // brackets when its body is cut from the highlighted strip.
  std::string DrawnHand() {
    const CGameImageRes& res = *GetAppGameImageRes();
    RecordingGraphics g;
    m_dlg->m_GameClientView.m_HandCardControl.Draw(&g);
    const std::vector<DrawCall> parts = g.Of(DrawCall::kImagePart);
    std::vector<std::pair<float, std::string>> tiles;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      const bool bLight = parts[i].image == res.m_pImageSendCardLight;
      if (!bLight && parts[i].image != res.m_pImageSendCard) continue;
      // The face follows its body; the sheet holds 9 columns by 4 rows.
      const DrawCall& face = parts[i + 1];
      const int column = face.source.x / (face.image->getWidth() / 9);
      const int row = face.source.y / (face.image->getHeight() / 4);
      const std::string tile = Tiles({static_cast<BYTE>(row << 4 | (column + 1))});
      tiles.emplace_back(parts[i].fx, bLight ? "[" + tile + "]" : tile);
    }
    std::sort(tiles.begin(), tiles.end());
    std::string text;
    for (const auto& tile : tiles) text += (text.empty() ? "" : " ") + tile.second;
    return text;
  }
};

// The list's discards are marked in the own hand: drawn from the
// highlighted strip, the drawn tile as well as a standing one.
TEST_F(DrawnTable, TheReadyHandListMarksItsDiscardsInTheHand) {
  const std::vector<BYTE> tiles = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35, 0x29};
  StartTable(std::string("timeout 60000\n") + GameStartLine(0x0304, 0, 0, 0, tiles) + kSyncLine + "expect game 8\n" +
             LookTingLine(2, {{0x35, 0, 1, 0x29, 0, 0, 0, 3, 0, 0, 0}, {0x29, 0, 1, 0x35, 0, 0, 0, 3, 0, 0, 0}}) +
             kSyncLine);
  PumpUntilSync(2);
  DealToTheEnd();
  EXPECT_EQ(DrawnHand(), "01 01 01 02 03 04 05 06 07 21 22 23 35 29");
  PumpUntilSync(3);
  EXPECT_EQ(DrawnHand(), "01 01 01 02 03 04 05 06 07 21 22 23 [35] [29]");
  Finish();
}

}  // namespace
