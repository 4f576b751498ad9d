// The mahjong rules engine: tiles, hand counts, melds, kong options, hand
// decomposition, the win test and the ready-hand analyses. It keeps no state
// between calls and depends on no drawing code.
//
// Tile byte: suit in the high four bits (0 characters, 1 bamboo, 2 dots,
// 3 honours), value in the low four (1..9; honours 1..7: east, south, west,
// north, red, green, white); 0 means no tile. Tile index: suit * 9 + value - 1,
// 0 to 33. A count array holds 34 counts, one per tile index.
#pragma once

#include <vector>

#include "platform/mfc/cstring.h"
#include "platform/win/wintypes.h"
#include "templates/array.h"
#include "widgets/weavecard.h"

//////////////////////////////////////////////////////////////////////////////
// Action bits: offers from the server, the client's operate code and the kind
// of a declared meld share one numbering.

constexpr WORD ACT_NULL = 0x0000;               // give up
constexpr WORD ACT_LEFT = 0x0001;               // sequence, the claimed tile lowest
constexpr WORD ACT_CENTER = 0x0002;             // sequence, the claimed tile in the middle
constexpr WORD ACT_RIGHT = 0x0004;              // sequence, the claimed tile highest
constexpr WORD ACT_PENG = 0x0008;               // triplet
constexpr WORD ACT_GANG = 0x0010;               // kong
constexpr WORD ACT_LISTEN = 0x0020;             // declare a ready hand
constexpr WORD ACT_CHI_HU = 0x0040;             // declare a win
constexpr WORD ACT_ONES_GANG = 0x0080;          // special kong 1万 1索 1同, or a 1 added to it
constexpr WORD ACT_NINES_GANG = 0x0100;         // special kong 9万 9索 9同
constexpr WORD ACT_WIND_GANG = 0x0200;          // special kong 东 南 西 北
constexpr WORD ACT_DRAGON_GANG = 0x0400;        // special kong 中 发 白
constexpr WORD ACT_GANG_WITH_SPECIAL = 0x1000;  // offer only: search kongs including special kongs
constexpr WORD ACT_LB = 0x2000;                 // a further win kind
constexpr WORD ACT_BZB = 0x4000;                // a further win kind, declared automatically
constexpr WORD ACT_QIANG = 0x8000;              // marks a robbing offer

// The special kongs' kinds together.
constexpr WORD SPECIAL_KONG_MASK = ACT_ONES_GANG | ACT_NINES_GANG | ACT_WIND_GANG | ACT_DRAGON_GANG;

// A special kong's family: its kind and the tile indices of its positions,
// three, or four for the winds.
struct SpecialFamily {
  WORD wKind;
  BYTE cbCount;
  BYTE cbIndex[4];
};
inline constexpr SpecialFamily kSpecialFamilies[4] = {
    {ACT_ONES_GANG, 3, {0, 9, 18, 0}},      // the three 1s
    {ACT_NINES_GANG, 3, {8, 17, 26, 0}},    // the three 9s
    {ACT_WIND_GANG, 4, {27, 28, 29, 30}},   // the four winds
    {ACT_DRAGON_GANG, 3, {31, 32, 33, 0}},  // the three dragons
};

// The family of a special kong's kind; null for any other kind.
constexpr const SpecialFamily* FindSpecialFamily(WORD wKind) {
  for (const SpecialFamily& family : kSpecialFamilies) {
    if (family.wKind == wKind) return &family;
  }
  return nullptr;
}

//////////////////////////////////////////////////////////////////////////////
// Win-kind bits. The engine sets the first nine; the server also reports the
// last three, which the score panel shows.

constexpr DWORD CHK_HAS_SEQUENCE = 0x00000002;  // some decomposition holds a sequence (kind word only)
constexpr DWORD CHK_CONCEALED = 0x00000080;     // no exposed declared meld, 1 fan
constexpr DWORD CHK_MIDDLE_WAIT = 0x00000200;   // won on the middle of a sequence, 1 fan
constexpr DWORD CHK_ALL_PENG = 0x00000400;      // triplets and no sequence, 2 fan
constexpr DWORD CHK_ALL_SUITS = 0x00020000;     // characters, bamboo and dots all present, 1 fan
constexpr DWORD CHK_SINGLE_WAIT = 0x00040000;   // won on the pair's tile, 1 fan
constexpr DWORD CHK_EDGE_WAIT = 0x00080000;     // won on the 3 of 1-2-3 or the 7 of 7-8-9, 1 fan
constexpr DWORD CHK_SEVEN_PAIRS = 0x00200000;   // seven pairs, 2 fan
constexpr DWORD CHK_ONE_SUIT = 0x00400000;      // one suit only, 2 fan
constexpr DWORD CHK_ZI_MO = 0x00000100;         // self-drawn (server only)
constexpr DWORD CHK_LB = 0x00002000;            // win kind matching ACT_LB (server only)
constexpr DWORD CHK_BZB = 0x00004000;           // win kind matching ACT_BZB (server only)

//////////////////////////////////////////////////////////////////////////////
// Analysis records

// Kong options. Each option's four bytes: for ACT_GANG the tile four times (a
// concealed kong) or the tile then zeros (adding to a declared triplet); for a
// special kind a 1 at every family position the option lays down.
struct tagGangCardResult {
  BYTE cbCardCount;        // number of options, at most 11
  BYTE cbCardData[11][4];  // the option's four bytes
  WORD wGangKind[11];      // ACT_GANG or one of the four special kinds
};

// A meld candidate found in the hand.
struct tagKindItem {
  WORD wWeaveKind;      // ACT_LEFT or ACT_PENG
  BYTE cbCenterCard;    // lowest tile of a sequence, the tile of a triplet
  BYTE cbCardIndex[3];  // the tile indices it takes
};

// One decomposition: declared melds first, then the melds found in the hand.
struct tagAnalyseItem {
  BYTE cbPairCard;       // tile of the pair
  WORD wWeaveKind[4];    // kinds of the four melds
  BYTE cbCenterCard[4];  // their centre tiles
  BYTE bFromWeave[4];    // 1 for a declared meld, 0 for one found in the hand
};

// Result of the win test.
struct tagChiHuResult {
  DWORD dwChiHuKind;  // bits found, CHK_HAS_SEQUENCE included, OR the caller's extra bits
  DWORD dwWinFlags;   // the caller's extra bits OR the bits found, without CHK_HAS_SEQUENCE
  LONG lFanCount;     // fan
  BYTE bMiddleWait;   // 1 when the middle wait was counted
};

typedef CArrayTemplate<tagAnalyseItem, tagAnalyseItem&> CAnalyseItemArray;

//////////////////////////////////////////////////////////////////////////////

class CGameLogic {
 public:
  CGameLogic() = default;
  virtual ~CGameLogic() = default;

  // Tiles and hand counts
  bool IsValidCard(BYTE cbCardData);
  BYTE SwitchToCardIndex(BYTE cbCardData);
  BYTE SwitchToCardData(BYTE cbCardIndex);
  // Tile list to count array; returns cbCardCount. Invalid tiles are not counted.
  BYTE SwitchToCardIndex(const BYTE cbCardData[], BYTE cbCardCount, BYTE cbCardIndex[34]);
  // Count array to a sorted tile list of at most 14; returns the tiles written.
  BYTE SwitchToCardData(const BYTE cbCardIndex[34], BYTE cbCardData[14]);
  bool RemoveCard(BYTE cbCardIndex[34], BYTE cbRemoveCard);
  // All or none.
  bool RemoveCard(BYTE cbCardIndex[34], const BYTE cbRemoveCard[], BYTE cbRemoveCount);
  // All or none; the caller's new count is cbCardCount - cbRemoveCount.
  bool RemoveCard(BYTE cbCardData[], BYTE cbCardCount, const BYTE cbRemoveCard[], BYTE cbRemoveCount);
  BYTE GetCardCount(const BYTE cbCardIndex[34]);
  // A shuffled draw of the first cbMaxCount tiles of the full set (1 to 136).
  void RandCardData(BYTE cbCardData[], BYTE cbMaxCount);
  // Shuffles a list of 1 to 14 tiles in place.
  void RandCardList(BYTE cbCardData[], BYTE cbCardCount);
  // GBK name of the tile, empty for anything else.
  CString GetCardName(BYTE cbCardData);

  // Melds and kong options
  // Tiles of a meld; returns 3 or 4, 0 for an unknown kind.
  BYTE GetWeaveCard(WORD wWeaveKind, BYTE cbCenterCard, BYTE cbCardBuffer[4]);
  WORD AnalyseGangCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                       tagGangCardResult& GangCardResult);
  WORD AnalyseGangCardWithSpecial(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                                  tagGangCardResult& GangCardResult);
  WORD AnalyseSpecialGang(const BYTE cbCardIndex[34], tagGangCardResult& GangCardResult);
  // Add-ons to declared special kongs; cbFilterCard 0 means every held family tile.
  WORD AnalyseSpecialBuGang(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                            tagGangCardResult& GangCardResult, BYTE cbFilterCard);

  // Decomposition and win test
  // cbCardIndex is the hand without the tested tile cbCurrentCard (0 for none).
  WORD AnalyseChiHuCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard, BYTE cbCurrentCard,
                        DWORD dwExtraKind, tagChiHuResult& ChiHuResult);
  // Appends every decomposition of the whole hand; true when the array holds any.
  bool AnalyseCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                   CAnalyseItemArray& AnalyseItemArray);
  bool HasAllThreeSuits(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard);
  bool IsOneSuit(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard);
  bool IsSevenPairs(const BYTE cbCardIndex[34], const tagWeaveItem WeaveItem[], BYTE cbWeaveCount);

  // Claim options, ranks and ready hands
  BYTE GetActionRank(BYTE cbUserAction);
  BYTE GetChiHuRank(DWORD dwChiHuKind);
  BYTE GetEatAction(const BYTE cbCardIndex[34], BYTE cbCurrentCard);
  BYTE GetPengAction(const BYTE cbCardIndex[34], BYTE cbCurrentCard);
  BYTE GetGangAction(const BYTE cbCardIndex[34], BYTE cbCurrentCard);
  WORD AnalyseTingCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard, DWORD dwExtraKind);
  int GetTingCardCount(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard);
  bool HasTerminalOrHonor(const BYTE cbCardIndex[34], const tagWeaveItem WeaveItem[], BYTE cbWeaveCount);
  bool IsThirteenOrphans(const BYTE cbCardIndex[34], const tagWeaveItem WeaveItem[], BYTE cbWeaveCount);
};
