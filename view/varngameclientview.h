// The table view: the game-frame library's game view in which the whole table
// is drawn and through which the player acts. The game dialog owns it by
// value, registers it with the library and drives it through its public
// services and members; the library calls InitResource once, then logic, draw
// and drawExLayer every frame, and the button, timer, mouse and animation
// callbacks.
//
// View chairs: 0 the opponent at the top, 1 the local player at the bottom.
// Every per-player service looks its view chair up in m_mapPlayer; a chair
// without a tile area changes nothing and answers false, 0, -1 or null.
#pragma once

#include <map>
#include <vector>

#include "match/clientmatch.h"
#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/gameframe/handtilelookup.h"
#include "platform/gameframe/varngameframeview.h"
#include "platform/mfc/cpoint.h"
#include "platform/room/roomrecords.h"
#include "platform/win/wintypes.h"
#include "protocol/cmd_game.h"
#include "rules/gamelogic.h"
#include "view/coinaction.h"
#include "view/controlwnd.h"
#include "view/gamestatusdata.h"
#include "view/listencheck.h"
#include "view/scorecontrol.h"
#include "view/viewids.h"
#include "widgets/playerdata.h"
#include "widgets/selfcard.h"

class HGE;
class VarnHgeAnimation;
class VarnHgeButton;
class VarnHgeFont;
class VarnHgeImage;

// The last base lets a scripted player point at a tile of the own hand.
class CVarnGameClientView : public CVarnGameFrameView, public IAnimationSink, public IHandTileLookup {
 public:
  CVarnGameClientView();
  // Frees no picture, button, animation, font or tile area: they last as long
  // as the process.
  ~CVarnGameClientView() override;

  // --- the game view's slots, in the base's order ---
  void draw(gcn::Graphics* graphics) override;
  void logic() override;
  void OnCommand(int nID) override;
  void OnTimer(UINT nIDEvent) override;
  void drawExLayer(gcn::Graphics* graphics) override;
  void InitResource() override;
  void ResetGameView() override;
  int GetMeViewChair() override;
  // The own hand's item showing the tile, in view coordinates.
  bool FindHandTile(BYTE cbCardData, gcn::Rectangle& rect) override;
  void OnViewNotify(DWORD dwParam1, DWORD dwParam2) override;

  // --- mouse ---
  void mouseExited(gcn::MouseEvent& mouseEvent) override;
  void mousePressed(gcn::MouseEvent& mouseEvent) override;
  void mouseReleased(gcn::MouseEvent& mouseEvent) override;
  void mouseClicked(gcn::MouseEvent& mouseEvent) override;
  void mouseMoved(gcn::MouseEvent& mouseEvent) override;
  void mouseDragged(gcn::MouseEvent& mouseEvent) override;

  bool IsValid() override;

  // --- animation sink ---
  void OnAnimationEvent(DWORD dwParam1, DWORD dwParam2) override;
  void OnAnimationFinish(VarnHgeAnimation* pAnimation) override;

  // --- frame ---
  // Tile areas: 0 before CreatePlayers, 2 afterwards.
  int GetPlayerCount();
  // Offers the seven cell-score choices to the frame's chooser.
  void SetFreeCellScore();

  // --- per-player services ---
  void SetUserValue(int nViewChair, DWORD dwValue);
  void SetUserListen(int nViewChair, bool bListen);
  // Replaces the player's discards.
  void SetUserOutCard(int nViewChair, const BYTE* cbCardData, WORD wCardCount);
  // Appends a meld in slot nIndex (-1: the next free slot).
  void AddUserWeave(int nViewChair, const tagWeaveItem& WeaveItem, const BYTE* cbCardData, BYTE cbCardCount,
                    int nIndex);
  bool AddUserSpecialWeaveCard(int nViewChair, WORD wWeaveKind, BYTE cbCardIndex);
  // The slot of the removed triplet, or -1.
  int RemoveUserPengWeave(int nViewChair, BYTE cbCardData);
  // The hand laid open, the winning tile last when bHuCard.
  void SetUserTableCard(int nViewChair, const BYTE* cbCardData, WORD wCardCount, bool bHuCard);
  void SetUserSendCard(int nViewChair, BYTE cbCardData);
  BYTE GetUserSendCard(int nViewChair);
  // The wall's five counters, in the wall widget's order.
  void SetUserWallCard(int nViewChair, WORD wLowTaken, WORD wHighTaken, WORD wLowTaken2, WORD wHighTaken2,
                       WORD wFullCount);
  CWallCard* GetUserWallCard(int nViewChair);
  // Copies the player's melds into WeaveCards; false (untouched) without an area.
  bool GetUserWeaves(int nViewChair, std::vector<CWeaveCard>& WeaveCards);
  bool IsUserTrustee(int nViewChair);
  bool IsUserListen(int nViewChair);
  // The point where the player's action animations play.
  bool GetUserPosition(int nViewChair, POINT* pPoint);
  // Every meld face up (end of a hand).
  void ShowAllUserWeaves();

  // --- other services ---
  // Creates the two tile areas, once; a second call keeps the first ones.
  void CreatePlayers();
  // A user sat down at server chair wChairID, shown at view chair wViewChair;
  // bSelf for the local player. False when that seat has no tile area.
  bool OnUserEnter(const tagUserData* pUserData, WORD wChairID, WORD wViewChair, bool bLookonUser, bool bSelf);
  // Places the seat's portrait and chat bubble.
  void SetRoleHeadLayout(int nViewChair);
  // Sets the seat's trusteeship; for the own seat also swaps the two
  // trusteeship buttons.
  void SetUserTrustee(int nViewChair, bool bTrustee);
  // The opponent's standing backs (the own seat's hand is the hand widget's).
  void SetUserHandCard(int nViewChair, bool bCurrentCard, bool bEmpty);
  // Moves the pending discard into its player's discards; the marker stays.
  void CommitOutCard();
  // The own hand: at most 13 tiles and the drawn tile.
  void SetHandCardData(const BYTE* cbCardData, WORD wCardCount, BYTE cbCurrentCard);
  // Shows the action window with an offer; in trusteeship an offered win is
  // declared at once.
  void ShowOperateControl(BYTE cbActionCard, WORD wActionMask, const tagGangCardResult* pGangCardResult);
  void PlayDiceAnimation();
  // Starts the deal from stack nStack (1-based) of view chair nViewChair's wall.
  void StartDealAnimation(int nViewChair, int nStack);
  // Ends the deal animation where it stands (game end, reset): its timer
  // stops and the walls leave deal mode.
  void StopDealAnimation();
  void ShowFenZhangTip();
  void ShowHuangBaoTip();
  void ShowHuanBaoTip();
  void ShowHuangZhuangTip();
  void StartWaitClock(int nSeconds);
  void StopWaitClock();
  void ShowDiaoYuButtons();
  void HideDiaoYuButtons();
  void SetUserListenMark(WORD wViewChair);
  // Does nothing.
  void NotifyChair(WORD wViewChair);
  // Forgets the seat's tile area (the area itself stays allocated).
  bool RemovePlayer(WORD wViewChair);
  void SetMeViewChair(int nViewChair);
  // Sample content for trying the drawing.
  void FillTestData();

 protected:
  // --- resources, the steps of InitResource ---
  void LoadImages();
  void CreateButtons();
  void CreateAnimations();
  void InitControls();

  // --- drawing steps of draw ---
  void DrawTipTexts(gcn::Graphics* graphics);
  void DrawDiaoYuClock(gcn::Graphics* graphics);
  void DrawUserInfo(gcn::Graphics* graphics);
  // What the seats' clocks change besides pixels: the own seconds go to the
  // score panel, and a turn clock keeps its animation playing.
  void UpdateUserClocks();
  // The restart and exit buttons show with the score panel and hide without
  // it; over the panel in a match room they keep their visibility.
  void ShowScoreButtons();
  void DrawDice(gcn::Graphics* graphics);
  void DrawWaitClock(gcn::Graphics* graphics);
  void DrawBaoPaiDice(gcn::Graphics* graphics);
  // The treasure-tile draw's steps: the row's count cleared while it does not
  // run, the single die rolled once the row is long enough, and the glow kept
  // over the drawn tile back.
  void UpdateBaoPaiDice();
  void DrawActionAnimations(gcn::Graphics* graphics);
  // Face nValue (1 to 6) of a die strip, its top-left corner at (x, y).
  void DrawDiceFace(gcn::Graphics* graphics, int x, int y, int nValue, VarnHgeImage* pStrip);

 public:
  // The tile area of a view chair, null when it has none.
  CPlayerData* FindPlayer(int nViewChair) const;

  CControlWnd m_ControlWnd;      // the action window
  CScoreControl m_ScoreControl;  // the end-of-hand score panel

  VarnHgeFont* m_pFontScore;      // scores in both player panels
  VarnHgeFont* m_pFontName;       // player names
  VarnHgeFont* m_pFontCellScore;  // the cell score in the own panel

  // The two tile areas are drawn and the turn clock replaces the ready
  // countdown.
  bool m_bTableInPlay;

  // Pictures (the comment names the drawing step that uses each).
  VarnHgeImage* m_pImageBack;            // table background
  VarnHgeImage* m_pImageUserStatus;      // not drawn
  VarnHgeImage* m_pImageBanker;          // banker icon
  VarnHgeImage* m_pImageListen;          // ready-hand icon
  VarnHgeImage* m_pImageJetton;          // not drawn
  VarnHgeImage* m_pImageSelfInfo;        // own info bar
  VarnHgeImage* m_pImageOtherInfo;       // opponent panel
  VarnHgeImage* m_pImageCellScoreBack;   // not drawn
  VarnHgeImage* m_pImageCellScoreNum;    // not drawn
  VarnHgeImage* m_pImageDisc;            // discard marker
  VarnHgeImage* m_pImageClock;           // fishing clock dial
  VarnHgeImage* m_pImageClockNumber;     // clock digits, 10 cells
  VarnHgeImage* m_pImageSpot;            // turn pointer; hot spot in the middle of its bottom edge
  VarnHgeImage* m_pImageReady;           // ready badge
  VarnHgeImage* m_pImageWaitText;        // wait clock text
  VarnHgeImage* m_pImageWaitNumber;      // wait clock digits, 10 cells
  VarnHgeImage* m_pImageHuanBaoTip;      // banner
  VarnHgeImage* m_pImageDiceOne;         // first die and single die, 6 cells
  VarnHgeImage* m_pImageDiceTwo;         // second die, 6 cells
  VarnHgeImage* m_pImageBaoPaiBack;      // tile backs of the treasure-tile draw, 14 cells
  VarnHgeImage* m_pImageQiangPengTip;    // banner
  VarnHgeImage* m_pImageQiangGangTip;    // banner
  VarnHgeImage* m_pImageQiangHuTip;      // banner
  VarnHgeImage* m_pImageFenZhangTip;     // last-tiles banner
  VarnHgeImage* m_pImageHuangBaoTip;     // banner
  VarnHgeImage* m_pImageHuangZhuangTip;  // drawn-game banner
  VarnHgeImage* m_pImageTime;            // ready-countdown digits, 10 cells
  VarnHgeImage* m_pImageTrustee;         // trusteeship badge
  VarnHgeImage* m_pImagePointAnim;       // three frames stacked vertically beside the badge
  VarnHgeImage* m_pImageBaoPaiTip;       // not drawn
  VarnHgeImage* m_pImageOtherInfo2;      // not drawn

  // Buttons.
  VarnHgeButton* m_pBtTrustee;        // IDC_TRUSTEE
  VarnHgeButton* m_pBtCancelTrustee;  // IDC_CANCEL_TRUSTEE, same place
  VarnHgeButton* m_pBtDiaoYu;         // IDC_DIAOYU
  VarnHgeButton* m_pBtDiaoYuCancel;   // IDC_DIAOYU_CANCEL
  VarnHgeButton* m_pBtReStart;        // IDC_RESTART, top layer
  VarnHgeButton* m_pBtExit;           // IDC_EXIT, top layer
  VarnHgeButton* m_pBtStart;          // IDC_START
  VarnHgeButton* m_pBtListenCheck;    // IDC_LISTEN_CHECK

  // Animations.
  VarnHgeAnimation* m_pAniListen;      // a declared ready hand
  VarnHgeAnimation* m_pAniHu;          // a win on a discard
  VarnHgeAnimation* m_pAniDianPao;     // played by nothing
  VarnHgeAnimation* m_pAniZiMo;        // a self-drawn win
  VarnHgeAnimation* m_pAniBZB;         // win kind 0x2000/0x4000
  VarnHgeAnimation* m_pAniLB;          // win kind
  VarnHgeAnimation* m_pAniPeng;        // a triplet
  VarnHgeAnimation* m_pAniGang;        // a kong
  VarnHgeAnimation* m_pAniChi;         // a sequence
  VarnHgeAnimation* m_pAniDice;        // the dice; its end reaches the sink
  VarnHgeAnimation* m_pAniGlow;        // glow over the treasure tile's back
  VarnHgeAnimation* m_pAniBaoPaiDice;  // the single die; its end reaches the sink
  VarnHgeAnimation* m_pAniDuiBao1;     // played by nothing
  VarnHgeAnimation* m_pAniDuiBao2;     // played by nothing
  VarnHgeAnimation* m_pAniCrazy;       // the turn clock's ring

  CPoint m_ptClock;  // top-left corner of the centre clock

  CSelfCard m_HandCardControl;               // the own hand
  CListenCheck m_ListenCheck;                // the ready-hand hint panel
  std::vector<CCoinAction> m_vecCoinAction;  // coin flights; nothing adds one
  BYTE m_cbHandCardData[14];                 // the own tiles the deal animation shows

  bool m_bDealFinish;     // the deal is complete: the turn clock is drawn
  bool m_bShowQiangPeng;  // robbing banners
  bool m_bShowQiangGang;
  bool m_bShowQiangHu;
  bool m_bShowHuangBao;       // banner
  bool m_bShowFenZhang;       // last-tiles banner
  bool m_bShowHuangZhuang;    // drawn-game banner
  bool m_bShowDice;           // the two dice faces, once the dice animation has ended
  bool m_bShowBaoPaiDice;     // the single die's face
  bool m_bShowWaitClock;      // the centre wait countdown
  int m_nWaitSeconds;         // its seconds
  bool m_bShowDiaoYu;         // the fishing choice is open, its clock shown
  int m_nDiaoYuSeconds;       // the fishing clock's seconds
  bool m_bBaoPaiBackRunning;  // the treasure-tile draw's row of backs grows; nothing sets it
  float m_fBaoPaiBackTime;    // seconds since the row last grew
  int m_nBaoPaiBackCount;     // backs in the row, 0 to 12
  bool m_bBaoPaiDiceRolled;   // the single die has been rolled
  bool m_bShowHuanBao;        // banner
  float m_fTrusteeBlinkTime;  // blink phase of the cancel-trusteeship button, seconds
  int m_nPointAnimFrame;      // frame 0 to 2 of m_pImagePointAnim
  float m_fPointAnimTime;     // seconds since that frame last changed

  CGameStatusData m_GameStatusData;        // the game status record
  std::vector<tagLookTing> m_vecLookTing;  // ready-hand hints for the own hand
  // The tile areas by view chair; created once, never released while the
  // process runs.
  std::map<int, CPlayerData*> m_mapPlayer;
  int m_nMeViewChair;          // the own view chair
  CClientMatch m_ClientMatch;  // the match overlay

 private:
  HGE* m_pHge;  // the engine, for the frame time; taken once
};
