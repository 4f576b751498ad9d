// The end-of-hand records that the game dialog builds at the game end and the
// score panel shows. Arrays of two are indexed by view chair. Both start zeroed.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// The hand's scores and the first winner's standing tiles.
struct tagScoreInfo {
  BYTE cbCardCount;        // the first winner's standing tiles; 0 when nobody won
  BYTE cbCardData[14];     // those tiles, the winning tile moved to the end
  LONG lScoreExtra[2];     // extra score
  WORD wBankerViewChair;   // the banker's view chair
  WORD wProvideViewChair;  // who provided the winning tile; 0xFFFF for a drawn game
  BYTE cbChiHuCard;        // the winning tile
  LONG lGameScore[2];      // hand score
  LONG lGangScore[2];      // kong score
  LONG lDiaoYuScore[2];    // fishing score
  LONG lZongScore[2];      // total score
  DWORD dwChiHuKind[2];    // win-kind bits (CHK_)
};
static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4, "32-bit score fields");
static_assert(offsetof(tagScoreInfo, cbCardData) == 1, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, lScoreExtra) == 16, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, wBankerViewChair) == 24, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, wProvideViewChair) == 26, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, cbChiHuCard) == 28, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, lGameScore) == 32, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, lGangScore) == 40, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, lDiaoYuScore) == 48, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, lZongScore) == 56, "tagScoreInfo layout");
static_assert(offsetof(tagScoreInfo, dwChiHuKind) == 64, "tagScoreInfo layout");
static_assert(sizeof(tagScoreInfo) == 72, "tagScoreInfo size");

// The first winner's melds.
struct tagWeaveInfo {
  BYTE cbWeaveCount;      // melds, at most 4
  BYTE cbCardCount[4];    // tiles per meld
  BYTE cbPublicCard[4];   // exposed flag per meld
  BYTE cbCardData[4][4];  // each meld's tiles
  BYTE cbCardNum[4][4];   // each meld's copies per tile
  BYTE cbBaoPaiCard;      // the treasure tile
};
static_assert(offsetof(tagWeaveInfo, cbCardCount) == 1, "tagWeaveInfo layout");
static_assert(offsetof(tagWeaveInfo, cbPublicCard) == 5, "tagWeaveInfo layout");
static_assert(offsetof(tagWeaveInfo, cbCardData) == 9, "tagWeaveInfo layout");
static_assert(offsetof(tagWeaveInfo, cbCardNum) == 25, "tagWeaveInfo layout");
static_assert(offsetof(tagWeaveInfo, cbBaoPaiCard) == 41, "tagWeaveInfo layout");
static_assert(sizeof(tagWeaveInfo) == 42, "tagWeaveInfo size");
