// The match messages that the room server sends on the game channel in a
// match room, and their records. Little-endian, read from the start of the
// message data; the texts are GBK and end at their first zero or at the end
// of their field, whichever comes first.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// Sub-commands of the match messages.
#define SUB_S_MATCH_SCORE 120         // CMD_GR_Match_Score
#define SUB_S_MATCH_OUT_SCORE 121     // one LONG: the elimination score
#define SUB_GR_MATCH_PLAYING 654      // nothing read
#define SUB_GR_MATCH_PROMOTE 680      // one int: tables still playing
#define SUB_GR_MATCH_ROUND_OVER 681   // one int: tables still playing
#define SUB_GR_MATCH_INFO 682         // CMD_GR_Match_Info
#define SUB_GR_MATCH_AWARD 683        // CMD_GR_Match_Award
#define SUB_GR_MATCH_LIST_BEGIN 684   // nothing read
#define SUB_GR_MATCH_LIST 685         // whole CMD_GR_Match_List rows
#define SUB_GR_MATCH_LIST_END 686     // nothing read
#define SUB_GR_MATCH_RANK 687         // one int: the final rank
#define SUB_GR_MATCH_WAIT_TABLES 688  // one int: tables still playing
#define SUB_GR_MATCH_IGNORED_689 689  // nothing read
#define SUB_GR_MATCH_IGNORED_690 690  // nothing read

// The record of the messages that carry one 32-bit value.
typedef int32_t CMD_GR_Match_Value;
static_assert(sizeof(CMD_GR_Match_Value) == 4, "CMD_GR_Match_Value size");

// The match cell score and both players' match scores.
struct CMD_GR_Match_Score {
  LONG lCellScore;  // shown in place of the room's cell score
  LONG lScore[2];   // by server chair
};

// The match's progress as the info panel shows it.
struct CMD_GR_Match_Info {
  int nRound;        // round number
  int nCounter1;     // first number row, left
  int nCounter2;     // beside the round number
  int nCounter3;     // first number row, right
  int nRank;         // the player's overall rank
  int nPlayerCount;  // players ranked
  int nPhase;        // 1 preliminary, 2 final
  int nReserved[2];  // not read
  char szLine1[64];  // first text line
  char szLine2[32];  // second text line
};

// What the player won at the end of the match.
struct CMD_GR_Match_Award {
  int nRank;           // final rank; 1 is the champion
  LONG lGold;          // gold coins, shown when above 0
  DWORD dwGoodsID[2];  // goods by id, each shown when above 0
  int nGoodsCount[2];  // count of each goods; a goods shows only when its count is above 0
  LONG lDiamond;       // diamonds, shown when above 0
};

// One row of the ranking list.
struct CMD_GR_Match_List {
  int nRank;        // shown as it comes
  LONG lScore;      // shown as it comes
  char szName[32];  // the player's name
};

static_assert(sizeof(CMD_GR_Match_Score) == 12, "CMD_GR_Match_Score size");
static_assert(offsetof(CMD_GR_Match_Score, lScore) == 4, "lScore offset");

static_assert(sizeof(CMD_GR_Match_Info) == 132, "CMD_GR_Match_Info size");
static_assert(offsetof(CMD_GR_Match_Info, nCounter1) == 4, "nCounter1 offset");
static_assert(offsetof(CMD_GR_Match_Info, nCounter2) == 8, "nCounter2 offset");
static_assert(offsetof(CMD_GR_Match_Info, nCounter3) == 12, "nCounter3 offset");
static_assert(offsetof(CMD_GR_Match_Info, nRank) == 16, "nRank offset");
static_assert(offsetof(CMD_GR_Match_Info, nPlayerCount) == 20, "nPlayerCount offset");
static_assert(offsetof(CMD_GR_Match_Info, nPhase) == 24, "nPhase offset");
static_assert(offsetof(CMD_GR_Match_Info, szLine1) == 36, "szLine1 offset");
static_assert(offsetof(CMD_GR_Match_Info, szLine2) == 100, "szLine2 offset");

static_assert(sizeof(CMD_GR_Match_Award) == 28, "CMD_GR_Match_Award size");
static_assert(offsetof(CMD_GR_Match_Award, lGold) == 4, "lGold offset");
static_assert(offsetof(CMD_GR_Match_Award, dwGoodsID) == 8, "dwGoodsID offset");
static_assert(offsetof(CMD_GR_Match_Award, nGoodsCount) == 16, "nGoodsCount offset");
static_assert(offsetof(CMD_GR_Match_Award, lDiamond) == 24, "lDiamond offset");

static_assert(sizeof(CMD_GR_Match_List) == 40, "CMD_GR_Match_List size");
static_assert(offsetof(CMD_GR_Match_List, lScore) == 4, "lScore offset");
static_assert(offsetof(CMD_GR_Match_List, szName) == 8, "szName offset");

// The most rows one ranking holds: every rank a 16-bit count numbers, more
// than any tournament has players, in as many list messages as it takes (a
// frame carries 409 rows). The bound stands against a room that never ends
// its list; rows beyond it are dropped and logged.
constexpr size_t MATCH_LIST_MAX_ROWS = 0xFFFF;
