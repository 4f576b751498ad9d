// The game dialog: the controller that the game-frame library drives. It owns
// the table view and the rules engine, receives every game message and scene
// from the room, keeps the controller's side of a hand and turns the player's
// window messages into game messages.
#pragma once

#include <vector>

#include "controller/oldgameframeview.h"
#include "platform/gameframe/gameframedlg.h"
#include "protocol/cmd_game.h"
#include "protocol/gamedialog.h"
#include "protocol/scorerecords.h"
#include "protocol/windowmessages.h"
#include "rules/gamelogic.h"
#include "view/varngameclientview.h"

class VarnHgeAnimation;

// Game timers of the dialog.
#define IDT_START_GAME 200    // the ready countdown
#define IDT_OPERATE_CARD 201  // the turn clock
#define IDT_AUTO_READY 202    // readies the player at 0; nothing starts it

// Window timers of the dialog.
#define IDT_SHOW_SCORE 202        // shows the score panel
#define IDT_SHOW_HUANGZHUANG 203  // shows the drawn-game banner
#define IDT_SHOW_DICE 205         // plays the dice animation
#define IDT_AUTO_HU 206           // declares the automatic win; nothing starts it
#define IDT_HIDE_SCORE 207        // the score panel gives way to the award letter

class CGameClientDlg : public CGameFrameDlg, public IGameDialog {
 public:
  CGameClientDlg();
  ~CGameClientDlg() override;

  // --- the library's hooks, in slot order ---
  void OnInitTwoChairFinish(int nValue) override;
  CChatWiew* CreateChatWiew() override;
  void OnNetInitFinish() override;
  bool InitGameClient() override;
  void ResetGameClient() override;
  void OnFrameNotify() override;
  bool OnGameTimer(WORD wChairID, UINT nElapse, UINT nTimerID) override;
  void OnFrameDataNotify(DWORD dwParam1, DWORD dwParam2, DWORD dwParam3) override;
  bool OnGameCommand(WORD wSubCmdID, const void* pBuffer, WORD wDataSize) override;
  bool OnGameScene(BYTE cbGameStatus, DWORD dwParam, const void* pBuffer, WORD wDataSize) override;
  void OnEventUserEnter(tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;
  void OnEventUserLeave(tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;
  // True when the dialog object's memory is valid and writable.
  bool IsValid() override;
  void OnRoomLinkLost() override;

  // The start routine, as the match overlay runs it.
  void OnMatchStart() override { OnStart(0, 0); }
  // The match is over: the last hand's panel gives way to the award letter.
  void OnMatchAwardLetter() override { GiveWayToAwardLetter(); }
  // 0 in an ordinary room (or without room attributes); 2 for room type 9 and
  // 4 for room type 3, the match rooms.
  int GetMatchMode() override;
  // Pushes every wall's counters to its widget.
  void RedrawHeaps() override;
  // Opens a console for the standard output; nothing calls it.
  void OpenDebugConsole();

 protected:
  // The start routine (IDM_START): resets the client and the table and, outside
  // match rooms, reports the player ready. Returns 0.
  afx_msg LRESULT OnStart(WPARAM wParam, LPARAM lParam);

  // Player commands (window messages); each returns 0.
  // wParam low byte: the tile; lParam low byte nonzero: check the discard.
  afx_msg LRESULT OnOutCard(WPARAM wParam, LPARAM lParam);
  // wParam low word: the ACT_ code (0 gives up); lParam low byte: the tile.
  afx_msg LRESULT OnCardOperate(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListenCard(WPARAM wParam, LPARAM lParam);
  // wParam nonzero: trusteeship on.
  afx_msg LRESULT OnTrustee(WPARAM wParam, LPARAM lParam);
  // wParam low word: 5 takes the fishing choice, 0 declines.
  afx_msg LRESULT OnDiaoYu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryTing(WPARAM wParam, LPARAM lParam);
  // wParam low word: the guessed suit, 0 to 3.
  afx_msg LRESULT OnGuessBaoPai(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDiceFinish(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDealFinish(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);

  // Offers the actions of the mask on the own hand in the action window.
  void ShowActionOptions(WORD wActionMask);
  // While listening: true when discarding the tile keeps a ready hand.
  bool CanOutCard(BYTE cbCardData);
  // Kong options for an operate notify on tile cbActionCard (0: the own hand).
  void AnalyseOfferGang(WORD wActionMask, BYTE cbActionCard, tagGangCardResult& GangCardResult);
  // Kong options of an offer restored by a play scene: the kong (on the
  // pending discard or of the hand), the add-ons to declared special kongs,
  // then the kongs with special kongs of the hand.
  void AnalyseSceneGang(WORD wActionMask, BYTE cbActionCard, tagGangCardResult& GangCardResult);
  // The ordinary kong of an offer: on the pending discard its one option, on
  // my own turn the kongs of the hand (then true).
  bool AnalyseOrdinaryGang(BYTE cbActionCard, const std::vector<CWeaveCard>& vecWeaveCard,
                           tagGangCardResult& GangCardResult);

  // Wall bookkeeping: where the deal of cbTakenCount tiles leaves the walls
  // for the dice pair (die 1 in the high byte), and one tile taken from the
  // head or, for a kong replacement, the tail.
  void DistributeHeap(WORD wDicePair, BYTE cbTakenCount);
  void TakeHeapCard(bool bTail);

  // The tile's name in the voice of the chair's player.
  void PlayCardSound(WORD wChairID, BYTE cbCardData);
  // The action's word in the voice of the chair's player.
  void PlayActionSound(WORD wChairID, WORD wOperateCode);

  // Game messages, one handler per sub-command, each given its record of the
  // exact size (OnGameCommand reads it).
  bool OnSubGameStart(const CMD_S_GameStart& GameStart);
  bool OnSubOutCard(const CMD_S_OutCard& OutCard);
  bool OnSubSendCard(const CMD_S_SendCard& SendCard);
  bool OnSubListenCard(const CMD_S_ListenCard& ListenCard);
  bool OnSubOperateNotify(const CMD_S_OperateNotify& OperateNotify);
  bool OnSubOperateResult(const CMD_S_OperateResult& OperateResult);
  bool OnSubGameEnd(const CMD_S_GameEnd& GameEnd);
  bool OnSubTrustee(const CMD_S_Trustee& Trustee);
  // Sub-command 108: any size, no effect.
  bool OnSubIgnored(const void* pBuffer, WORD wDataSize);
  bool OnSubRemoveCard(const CMD_S_RemoveCard& RemoveCard);
  bool OnSubBankerUser(const CMD_S_BankerUser& BankerUser);
  bool OnSubUserValue(const CMD_S_UserValue& UserValue);
  bool OnSubLookTing(const CMD_S_LookTing& LookTing);

  // Scenes, by game status, each given its record of the exact size
  // (OnGameScene reads it).
  bool OnSceneFree(const CMD_S_StatusFree& StatusFree);
  bool OnScenePlay(const CMD_S_StatusPlay& StatusPlay);

  DECLARE_MESSAGE_MAP()

 public:
  COldGameFrameView m_OldFrameView;      // handed to the base
  CVarnGameClientView m_GameClientView;  // the table view
  CGameLogic m_GameLogic;                // the rules engine

  // Own turns that ran out outside trusteeship and ready hand, since the last
  // reset or trusteeship switch.
  WORD m_wTimeOutCount;
  // 1 after every reset until the listening player's next discard or draw.
  BYTE m_bJustListened;
  // Wall counters, four per view chair (chairs 0 and 1 are used).
  BYTE m_cbHeapCardInfo[4][4];
  WORD m_wHeapTail;  // view chair whose wall the tail draws come from
  WORD m_wHeapHead;  // view chair whose wall the deal started in
  // The own standing tiles as counts per tile index (0 to 33).
  BYTE m_cbCardIndex[34];
  // The last game start.
  CMD_S_GameStart m_GameStart;
  // 1 from a game start until the next reset.
  BOOL m_bGameStartValid;
  // 1 until the first free scene, which readies the player once.
  BYTE m_bFirstEnter;

 private:
  // Reads a game message's record and hands it to its handler; a message of
  // another size is refused with a logged line and an assertion report.
  template <typename Record>
  bool OnGameRecord(WORD wSubCmdID, const void* pBuffer, WORD wDataSize,
                    bool (CGameClientDlg::*pHandler)(const Record&));
  // True when the own hand counts hold every tile of the list.
  bool HoldsCards(const BYTE cbCardData[], BYTE cbCardCount);
  // A valid tile out of the own hand counts; one that they do not hold is
  // logged and changes nothing.
  void RemoveHandCard(BYTE cbCardData, const char* pszWhat);
  // The own hand widget refilled from m_cbCardIndex: with no drawn tile, or
  // with the last tile of the sorted list set apart as the drawn tile.
  void RefillHandCard(bool bLastAsCurrent);
  // A draw: the chair checked and a byte that is no tile taken as no tile;
  // then the last tiles' phase, the turn, the pending discard laid down and
  // the tile into the hand and out of the wall.
  bool CheckSendCard(const CMD_S_SendCard& SendCard, BYTE& cbCardData);
  void ApplySendCard(const CMD_S_SendCard& SendCard, BYTE cbCardData);
  // The offer on my own draw; false when the automatic win has answered it.
  bool OfferOnDraw(const CMD_S_SendCard& SendCard, BYTE cbCardData);
  // An operate result checked against the table before anything changes:
  // what the action lays down and what leaves the own hand.
  struct tagOperateMeld {
    enum class Kind { Kong, SpecialAddOn, SpecialKong, Meld, NoMeld };
    Kind kind;
    WORD wOperateKind;     // the code without the robbing marker
    bool bMe;              // the own chair acts
    int nViewChair;        // the acting chair's view chair
    bool bOverPeng;        // a kong laid over the chair's own pung
    BYTE cbCardIndex;      // the tile's index; 0 without a meld or for four backs
    BYTE cbWeaveCard[4];   // the meld's tiles
    BYTE cbWeaveCount;     // 3 or 4; 0 without a meld
    BYTE cbRemoveCard[4];  // what leaves the own hand, all or none
    BYTE cbRemoveCount;
  };
  bool CheckOperateResult(const CMD_S_OperateResult& OperateResult, tagOperateMeld& Meld);
  // The kind of meld an operate code lays down; false for no action.
  static bool JudgeOperateKind(WORD wOperateKind, tagOperateMeld::Kind& kind);
  // What the meld takes from the own hand, given the chair's melds; a special
  // kong of a declared family becomes an add-on. False when the hand lacks a
  // special kong's tile.
  bool JudgeOperateRemoval(const CMD_S_OperateResult& OperateResult, const std::vector<CWeaveCard>& vecWeaveCard,
                           bool bHiddenKong, tagOperateMeld& Meld);
  // The status record, the meld on the table and the own hand's counts.
  void ApplyOperateResult(const CMD_S_OperateResult& OperateResult, const tagOperateMeld& Meld);
  // The hand, the action window, the word, the turn clock and the animation.
  void ShowOperateResult(const CMD_S_OperateResult& OperateResult, const tagOperateMeld& Meld);
  // The end of a hand: the provider checked and each hand cut to what a hand
  // holds; the hand stopped and the match scores counted; then the table, the
  // score panel, the sounds and the win's animation.
  bool CheckGameEnd(CMD_S_GameEnd& GameEnd);
  void ApplyGameEnd(const CMD_S_GameEnd& GameEnd);
  void ShowGameEnd(const CMD_S_GameEnd& GameEnd);
  // A hand's dice and deal, wherever they stand, stopped for good.
  void StopDeal();
  // The chairs that the end of a hand reports on.
  int EndChairCount();
  // The score panel's records; bPanelHand marks the winner whose hand they show.
  void FillScoreRecords(const CMD_S_GameEnd& GameEnd, tagScoreInfo& ScoreInfo, tagWeaveInfo& WeaveInfo,
                        bool bPanelHand[TABLE_CHAIR_COUNT]);
  // The opponent's tiles laid open, and every seat out of trusteeship.
  void LayDownEndHands(const CMD_S_GameEnd& GameEnd, const bool bPanelHand[TABLE_CHAIR_COUNT]);
  // The sound of my result and the winner's word.
  void PlayGameEndSounds(const CMD_S_GameEnd& GameEnd);
  // The first chair with a positive score; -1 for none.
  int EndWinnerChair(const CMD_S_GameEnd& GameEnd);
  void PlayWinAnimation(const CMD_S_GameEnd& GameEnd);
  // Kong options of the own hand for an offer on a draw or after the deal.
  void AnalyseHandGang(WORD wActionMask, tagGangCardResult& GangCardResult);
  // The action window with its offer, from inside a game-message handler or
  // the deal's end: an answer that the view sends back at once is posted to
  // run after it.
  void ShowOfferFromHandler(BYTE cbActionCard, WORD wActionMask, const tagGangCardResult& GangCardResult);
  // Plays "vask/Sounds/" + the voice folder of the seat's player + file.
  void PlayVoice(WORD wViewChair, const char* pszFile);
  // Plays a sound file once.
  void PlayGameSound(const char* pszPath);
  // The tiles of a meld of that kind on that tile (3 or 4), or 0 when the
  // two make no meld.
  BYTE MeldCards(WORD wWeaveKind, BYTE cbCenterCard, BYTE cbCardBuffer[4]);
  // Moves an animation and starts it with the seat's portrait act unless it
  // plays already.
  void PlayActionAnimation(VarnHgeAnimation* pAnimation, int nViewChair, int x, int y);
  // Pushes one wall's counters to its widget.
  void PushHeap(WORD wViewChair);
  // One second of my own turn clock: the warnings, the automatic answers and
  // the switch to trusteeship after repeated time-outs.
  void OnTurnClockTick(UINT nElapse);
  // After repeated time-outs: trusteeship on, unless it is on already for a
  // player who is not listening.
  void SwitchToTrustee(bool bListen);
  // The tile that the turn clock discards for me: the drawn tile, else the
  // first of the hand, that keeps a ready hand; 0 for none.
  BYTE ChooseAutoOutCard();
  // True when a play scene describes a table: chairs, counts within their
  // arrays, tiles and melds; a refusal is logged.
  bool CheckScenePlay(const CMD_S_StatusPlay& StatusPlay);
  // The discards and melds of one chair of a play scene; a refusal is logged.
  bool CheckSceneSeat(const CMD_S_StatusPlay& StatusPlay, WORD wChairID);
  // A play scene, once checked: the status record, the own hand's counts and
  // the walls' counters; then the seats, the own hand, the walls, the offer
  // and the turn clock.
  void ApplyScenePlay(const CMD_S_StatusPlay& StatusPlay);
  void ShowScenePlay(const CMD_S_StatusPlay& StatusPlay);
  // Each seat's trusteeship, value, ready hand, discards, melds and standing
  // tiles.
  void ShowSceneSeats(const CMD_S_StatusPlay& StatusPlay);
  // The own hand widget, the drawn tile set apart on the own turn.
  void ShowSceneHand(const CMD_S_StatusPlay& StatusPlay);
  // The walls' widgets, with the split stack while the deal's part is left.
  void ShowSceneWalls(const CMD_S_StatusPlay& StatusPlay);
  // The last hand's panel and banner, waiting for their timers or shown,
  // dropped.
  void DropLastScore();
  // In the match's award state the last hand's panel, once shown, gives way
  // to the award letter 6 s later.
  void GiveWayToAwardLetter();
  // The own hand shows its faces to the player, and to a watcher only where
  // the room or the watched player allows watching.
  bool IsHandFaceShown();

  // A hand is in play: from its game start or play scene to its game end or
  // the next reset.
  bool m_bHandInPlay;
  // Set while a game-message handler shows the action window.
  bool m_bInOfferHandler;
  // The last hand's score panel records; the panel waits for its timer while
  // m_bScoreWaiting is set, and a match room's start routine gives them back
  // to the panel still waiting that its reset emptied.
  tagScoreInfo m_ScoreInfo;
  tagWeaveInfo m_WeaveInfo;
  bool m_bScoreWaiting;
};
