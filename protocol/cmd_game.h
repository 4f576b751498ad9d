// Game messages between the client and the room server, both directions, and
// the scenes sent on entering a table. Little-endian, natural alignment: every
// record below is laid out by the compiler exactly as it travels, which the
// static_asserts at the end of each record pin down. Fields marked "unread"
// carry data the client does not look at; padding the client sends is zero
// (send value-initialised records).
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// The records are copied to and from the wire as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the game records are little-endian on the wire");

// Main command of every game record the client sends.
constexpr WORD MAIN_CMD_GAME = 100;

//////////////////////////////////////////////////////////////////////////////
// Shared records

// A declared meld, in scenes and in the client's meld bookkeeping.
struct tagWeaveItem {
  WORD wWeaveKind;    // the ACT_ code that made the meld
  BYTE cbCenterCard;  // the claimed or centre tile
  BYTE cbPublicCard;  // nonzero for an exposed meld
  WORD wProvideUser;  // the providing chair
  BYTE cbCardNum[4];  // copies of each of the meld's tiles (special kongs grow)
};
static_assert(sizeof(tagWeaveItem) == 10, "tagWeaveItem size");
static_assert(offsetof(tagWeaveItem, wWeaveKind) == 0, "tagWeaveItem layout");
static_assert(offsetof(tagWeaveItem, cbCenterCard) == 2, "tagWeaveItem layout");
static_assert(offsetof(tagWeaveItem, cbPublicCard) == 3, "tagWeaveItem layout");
static_assert(offsetof(tagWeaveItem, wProvideUser) == 4, "tagWeaveItem layout");
static_assert(offsetof(tagWeaveItem, cbCardNum) == 6, "tagWeaveItem layout");

// One ready-hand hint: a discard that leaves a ready hand and its waits.
struct tagLookTing {
  BYTE cbOutCardData;   // the tile whose discard leaves a ready hand
  BYTE cbUnread;        // unread
  BYTE cbTingCount;     // number of waiting tiles, at most 4
  BYTE cbTingCard[4];   // the waiting tiles
  BYTE cbLeftCount[4];  // copies left of each waiting tile
};
static_assert(sizeof(tagLookTing) == 11, "tagLookTing size");
static_assert(offsetof(tagLookTing, cbOutCardData) == 0, "tagLookTing layout");
static_assert(offsetof(tagLookTing, cbTingCount) == 2, "tagLookTing layout");
static_assert(offsetof(tagLookTing, cbTingCard) == 3, "tagLookTing layout");
static_assert(offsetof(tagLookTing, cbLeftCount) == 7, "tagLookTing layout");

//////////////////////////////////////////////////////////////////////////////
// Server to client: sub-commands

constexpr WORD SUB_S_GAME_START = 100;      // CMD_S_GameStart
constexpr WORD SUB_S_OUT_CARD = 101;        // CMD_S_OutCard
constexpr WORD SUB_S_SEND_CARD = 102;       // CMD_S_SendCard
constexpr WORD SUB_S_LISTEN_CARD = 103;     // CMD_S_ListenCard
constexpr WORD SUB_S_OPERATE_NOTIFY = 104;  // CMD_S_OperateNotify
constexpr WORD SUB_S_OPERATE_RESULT = 105;  // CMD_S_OperateResult
constexpr WORD SUB_S_GAME_END = 106;        // CMD_S_GameEnd
constexpr WORD SUB_S_TRUSTEE = 107;         // CMD_S_Trustee
constexpr WORD SUB_S_IGNORED_108 = 108;     // any size, no effect
constexpr WORD SUB_S_REMOVE_CARD = 109;     // CMD_S_RemoveCard
constexpr WORD SUB_S_BANKER_USER = 110;     // CMD_S_BankerUser
constexpr WORD SUB_S_USER_VALUE = 111;      // CMD_S_UserValue
constexpr WORD SUB_S_IGNORED_112 = 112;     // any size, no effect
constexpr WORD SUB_S_IGNORED_113 = 113;     // any size, no effect
constexpr WORD SUB_S_IGNORED_114 = 114;     // exactly SIZE_S_IGNORED_114 bytes, no effect
constexpr WORD SUB_S_LOOK_TING = 115;       // CMD_S_LookTing, the answer to SUB_C_QUERY_TING

// The one ignored message that still has a fixed size.
constexpr WORD SIZE_S_IGNORED_114 = 8;

//////////////////////////////////////////////////////////////////////////////
// Server to client: records

struct CMD_S_GameStart {
  WORD wDicePair;       // die 1 in the high byte, die 2 in the low byte, 1..6 each
  WORD wBankerUser;     // banker's chair
  WORD wCurrentUser;    // chair to act first
  WORD wActionMask;     // actions offered for the first turn
  BYTE cbCardData[14];  // 13 tiles, a 14th for the banker
  BYTE cbUnread[2];     // unread
};
static_assert(sizeof(CMD_S_GameStart) == 24, "CMD_S_GameStart size");
static_assert(offsetof(CMD_S_GameStart, wDicePair) == 0, "CMD_S_GameStart layout");
static_assert(offsetof(CMD_S_GameStart, wBankerUser) == 2, "CMD_S_GameStart layout");
static_assert(offsetof(CMD_S_GameStart, wCurrentUser) == 4, "CMD_S_GameStart layout");
static_assert(offsetof(CMD_S_GameStart, wActionMask) == 6, "CMD_S_GameStart layout");
static_assert(offsetof(CMD_S_GameStart, cbCardData) == 8, "CMD_S_GameStart layout");
static_assert(offsetof(CMD_S_GameStart, cbUnread) == 22, "CMD_S_GameStart layout");

struct CMD_S_OutCard {
  WORD wOutCardUser;   // the discarding chair
  BYTE cbOutCardData;  // the tile
};
static_assert(sizeof(CMD_S_OutCard) == 4, "CMD_S_OutCard size");
static_assert(offsetof(CMD_S_OutCard, wOutCardUser) == 0, "CMD_S_OutCard layout");
static_assert(offsetof(CMD_S_OutCard, cbOutCardData) == 2, "CMD_S_OutCard layout");

struct CMD_S_SendCard {
  BYTE cbCardData;    // the drawn tile, 0 for none
  WORD wActionMask;   // actions offered to the drawing player
  WORD wCurrentUser;  // the chair that draws and acts next
  BYTE bFenZhang;     // nonzero during the last-tiles phase
  BYTE bTail;         // nonzero when the tile comes from the wall's tail
};
static_assert(sizeof(CMD_S_SendCard) == 8, "CMD_S_SendCard size");
static_assert(offsetof(CMD_S_SendCard, cbCardData) == 0, "CMD_S_SendCard layout");
static_assert(offsetof(CMD_S_SendCard, wActionMask) == 2, "CMD_S_SendCard layout");
static_assert(offsetof(CMD_S_SendCard, wCurrentUser) == 4, "CMD_S_SendCard layout");
static_assert(offsetof(CMD_S_SendCard, bFenZhang) == 6, "CMD_S_SendCard layout");
static_assert(offsetof(CMD_S_SendCard, bTail) == 7, "CMD_S_SendCard layout");

struct CMD_S_ListenCard {
  WORD wListenUser;    // the chair that declared a ready hand
  BYTE cbUnread[576];  // unread
};
static_assert(sizeof(CMD_S_ListenCard) == 578, "CMD_S_ListenCard size");
static_assert(offsetof(CMD_S_ListenCard, wListenUser) == 0, "CMD_S_ListenCard layout");
static_assert(offsetof(CMD_S_ListenCard, cbUnread) == 2, "CMD_S_ListenCard layout");

struct CMD_S_OperateNotify {
  WORD wTimerUser;    // the chair whose turn clock starts
  WORD wActionMask;   // actions offered to the receiving player
  BYTE cbActionCard;  // the tile the actions refer to, 0 for the own hand
  BYTE cbUnread[3];   // unread
};
static_assert(sizeof(CMD_S_OperateNotify) == 8, "CMD_S_OperateNotify size");
static_assert(offsetof(CMD_S_OperateNotify, wTimerUser) == 0, "CMD_S_OperateNotify layout");
static_assert(offsetof(CMD_S_OperateNotify, wActionMask) == 2, "CMD_S_OperateNotify layout");
static_assert(offsetof(CMD_S_OperateNotify, cbActionCard) == 4, "CMD_S_OperateNotify layout");
static_assert(offsetof(CMD_S_OperateNotify, cbUnread) == 5, "CMD_S_OperateNotify layout");

struct CMD_S_OperateResult {
  WORD wOperateUser;   // the chair that acted
  WORD wProvideUser;   // the chair that provided the tile
  WORD wOperateCode;   // one ACT_ code, with the robbing marker where it applies
  BYTE cbOperateCard;  // the claimed or centre tile
};
static_assert(sizeof(CMD_S_OperateResult) == 8, "CMD_S_OperateResult size");
static_assert(offsetof(CMD_S_OperateResult, wOperateUser) == 0, "CMD_S_OperateResult layout");
static_assert(offsetof(CMD_S_OperateResult, wProvideUser) == 2, "CMD_S_OperateResult layout");
static_assert(offsetof(CMD_S_OperateResult, wOperateCode) == 4, "CMD_S_OperateResult layout");
static_assert(offsetof(CMD_S_OperateResult, cbOperateCard) == 6, "CMD_S_OperateResult layout");

// Arrays are indexed by server chair.
struct CMD_S_GameEnd {
  LONG lScoreExtra[2];     // extra score
  WORD wProvideUser;       // chair that provided the winning tile, 0xFFFF for a drawn game
  BYTE cbChiHuCard;        // the winning tile
  BOOL bChiHu[2];          // nonzero for a chair that won
  DWORD dwChiHuKind[2];    // win-kind bits (CHK_)
  LONG lGameScore[2];      // hand score
  BYTE cbCardCount[2];     // standing tiles, at most 14
  BYTE cbCardData[2][14];  // standing tiles
  BYTE cbBaoPaiCard;       // the treasure tile
  LONG lGangScore[2];      // kong score
  LONG lDiaoYuScore[2];    // fishing score
  LONG lZongScore[2];      // total score
  BYTE cbLastCard[2];      // each chair's last tile (for a drawn game)
  BYTE cbUnread[50];       // unread
};
static_assert(sizeof(CMD_S_GameEnd) == 144, "CMD_S_GameEnd size");
static_assert(offsetof(CMD_S_GameEnd, lScoreExtra) == 0, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, wProvideUser) == 8, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, cbChiHuCard) == 10, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, bChiHu) == 12, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, dwChiHuKind) == 20, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, lGameScore) == 28, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, cbCardCount) == 36, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, cbCardData) == 38, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, cbBaoPaiCard) == 66, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, lGangScore) == 68, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, lDiaoYuScore) == 76, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, lZongScore) == 84, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, cbLastCard) == 92, "CMD_S_GameEnd layout");
static_assert(offsetof(CMD_S_GameEnd, cbUnread) == 94, "CMD_S_GameEnd layout");

struct CMD_S_Trustee {
  BYTE bTrustee;  // nonzero: trusteeship on
  WORD wChairID;
};
static_assert(sizeof(CMD_S_Trustee) == 4, "CMD_S_Trustee size");
static_assert(offsetof(CMD_S_Trustee, bTrustee) == 0, "CMD_S_Trustee layout");
static_assert(offsetof(CMD_S_Trustee, wChairID) == 2, "CMD_S_Trustee layout");

struct CMD_S_RemoveCard {
  WORD wChairID;
  BYTE cbCardData;  // a tile to take out of that chair's hand
};
static_assert(sizeof(CMD_S_RemoveCard) == 4, "CMD_S_RemoveCard size");
static_assert(offsetof(CMD_S_RemoveCard, wChairID) == 0, "CMD_S_RemoveCard layout");
static_assert(offsetof(CMD_S_RemoveCard, cbCardData) == 2, "CMD_S_RemoveCard layout");

struct CMD_S_BankerUser {
  WORD wBankerUser;
};
static_assert(sizeof(CMD_S_BankerUser) == 2, "CMD_S_BankerUser size");

struct CMD_S_UserValue {
  WORD wChairID;
  WORD wValue;  // a per-player value the client stores and does not show
};
static_assert(sizeof(CMD_S_UserValue) == 4, "CMD_S_UserValue size");
static_assert(offsetof(CMD_S_UserValue, wChairID) == 0, "CMD_S_UserValue layout");
static_assert(offsetof(CMD_S_UserValue, wValue) == 2, "CMD_S_UserValue layout");

struct CMD_S_LookTing {
  INT nCount;  // valid entries, at most 5
  tagLookTing LookTing[5];
};
static_assert(sizeof(CMD_S_LookTing) == 60, "CMD_S_LookTing size");
static_assert(offsetof(CMD_S_LookTing, nCount) == 0, "CMD_S_LookTing layout");
static_assert(offsetof(CMD_S_LookTing, LookTing) == 4, "CMD_S_LookTing layout");

//////////////////////////////////////////////////////////////////////////////
// Scenes, by game status

// The game states that the game-frame library keeps for the game
// (SetGameStatus), and the status of each scene.
constexpr BYTE GS_FREE = 0;       // waiting for a hand
constexpr BYTE GS_PLAYING = 101;  // a hand is in play

// Game status GS_FREE.
struct CMD_S_StatusFree {
  LONG lCellScore;
  WORD wBankerUser;
  DWORD dwUnused;    // unused
  BYTE bTrustee[2];  // trusteeship per chair
};
static_assert(sizeof(CMD_S_StatusFree) == 16, "CMD_S_StatusFree size");
static_assert(offsetof(CMD_S_StatusFree, lCellScore) == 0, "CMD_S_StatusFree layout");
static_assert(offsetof(CMD_S_StatusFree, wBankerUser) == 4, "CMD_S_StatusFree layout");
static_assert(offsetof(CMD_S_StatusFree, dwUnused) == 8, "CMD_S_StatusFree layout");
static_assert(offsetof(CMD_S_StatusFree, bTrustee) == 12, "CMD_S_StatusFree layout");

// Game status GS_PLAYING. Arrays are indexed by server chair.
struct CMD_S_StatusPlay {
  LONG lCellScore;
  WORD wDicePair;  // dice as in the game start
  WORD wBankerUser;
  WORD wCurrentUser;                  // 0xFFFF when a discard awaits claims
  BYTE cbActionCard;                  // tile of the pending offer
  WORD wActionMask;                   // actions offered to the receiving player
  BYTE cbListenStatus[2];             // nonzero for a chair that declared a ready hand
  BYTE cbLeftCardCount;               // tiles left in the wall
  BYTE bTrustee[2];                   // trusteeship per chair
  DWORD dwUserValue[2];               // per-player value as in CMD_S_UserValue
  WORD wOutCardUser;                  // chair of the pending discard, 0xFFFF none
  BYTE cbOutCardData;                 // the pending discard
  BYTE cbDiscardCount[2];             // discards per chair, at most 55
  BYTE cbDiscardCard[2][55];          // discards per chair
  BYTE cbCardCount;                   // the receiving player's standing tiles, 1 to 14
  BYTE cbCardData[14];                // those tiles
  BYTE cbSendCardData;                // the tile just drawn, 0 for none
  BYTE cbPadding;                     // padding, stated because bytes need no alignment
  BYTE cbWeaveCount[2];               // melds per chair, at most 4
  tagWeaveItem WeaveItemArray[2][4];  // melds per chair
  DWORD dwUnused;                     // unused
  BYTE cbUnread[24];                  // unread
};
static_assert(sizeof(CMD_S_StatusPlay) == 272, "CMD_S_StatusPlay size");
static_assert(offsetof(CMD_S_StatusPlay, lCellScore) == 0, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, wDicePair) == 4, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, wBankerUser) == 6, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, wCurrentUser) == 8, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbActionCard) == 10, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, wActionMask) == 12, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbListenStatus) == 14, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbLeftCardCount) == 16, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, bTrustee) == 17, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, dwUserValue) == 20, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, wOutCardUser) == 28, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbOutCardData) == 30, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbDiscardCount) == 31, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbDiscardCard) == 33, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbCardCount) == 143, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbCardData) == 144, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbSendCardData) == 158, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbWeaveCount) == 160, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, WeaveItemArray) == 162, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, dwUnused) == 244, "CMD_S_StatusPlay layout");
static_assert(offsetof(CMD_S_StatusPlay, cbUnread) == 248, "CMD_S_StatusPlay layout");

//////////////////////////////////////////////////////////////////////////////
// Client to server (main command MAIN_CMD_GAME)

constexpr WORD SUB_C_OUT_CARD = 1;       // CMD_C_OutCard
constexpr WORD SUB_C_LISTEN_CARD = 2;    // no data: declare a ready hand
constexpr WORD SUB_C_OPERATE_CARD = 3;   // CMD_C_OperateCard
constexpr WORD SUB_C_TRUSTEE = 4;        // CMD_C_Trustee
constexpr WORD SUB_C_DIAOYU = 7;         // CMD_C_DiaoYu
constexpr WORD SUB_C_DEAL_FINISH = 8;    // no data: the deal animation has ended
constexpr WORD SUB_C_QUERY_TING = 9;     // no data: asks for the ready-hand list
constexpr WORD SUB_C_GUESS_BAOPAI = 10;  // data: one WORD, the guessed suit (0 to 3)

struct CMD_C_OutCard {
  BYTE cbCardData;  // the discarded tile
};
static_assert(sizeof(CMD_C_OutCard) == 1, "CMD_C_OutCard size");

struct CMD_C_OperateCard {
  WORD wOperateCode;   // the chosen ACT_ code; 0 gives up
  BYTE cbOperateCard;  // the tile
  BYTE cbPadding;      // named so that a value-initialised record sends it as 0
};
static_assert(sizeof(CMD_C_OperateCard) == 4, "CMD_C_OperateCard size");
static_assert(offsetof(CMD_C_OperateCard, wOperateCode) == 0, "CMD_C_OperateCard layout");
static_assert(offsetof(CMD_C_OperateCard, cbOperateCard) == 2, "CMD_C_OperateCard layout");
static_assert(offsetof(CMD_C_OperateCard, cbPadding) == 3, "CMD_C_OperateCard layout");

struct CMD_C_Trustee {
  BYTE bTrustee;  // 1 on, 0 off
};
static_assert(sizeof(CMD_C_Trustee) == 1, "CMD_C_Trustee size");

struct CMD_C_DiaoYu {
  WORD wChairID;  // the own chair
  WORD wDiaoYu;   // 5 takes the fishing choice, 0 declines
};
static_assert(sizeof(CMD_C_DiaoYu) == 4, "CMD_C_DiaoYu size");
static_assert(offsetof(CMD_C_DiaoYu, wChairID) == 0, "CMD_C_DiaoYu layout");
static_assert(offsetof(CMD_C_DiaoYu, wDiaoYu) == 2, "CMD_C_DiaoYu layout");

// The exact size of each message the client sends; -1 for a message the
// client never sends.
constexpr int ClientMessageSize(WORD wSubCmdID) {
  switch (wSubCmdID) {
    case SUB_C_OUT_CARD:
      return sizeof(CMD_C_OutCard);
    case SUB_C_OPERATE_CARD:
      return sizeof(CMD_C_OperateCard);
    case SUB_C_TRUSTEE:
      return sizeof(CMD_C_Trustee);
    case SUB_C_DIAOYU:
      return sizeof(CMD_C_DiaoYu);
    case SUB_C_GUESS_BAOPAI:
      return sizeof(WORD);  // the guessed suit
    case SUB_C_LISTEN_CARD:
    case SUB_C_DEAL_FINISH:
    case SUB_C_QUERY_TING:
      return 0;
    default:
      return -1;
  }
}
