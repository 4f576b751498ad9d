// The match overlay: in a match room of match kind 35 it takes the
// tournament's messages from the game channel before the game dialog sees
// them, keeps the tournament's state and draws its panels over the table: the
// waiting countdown, the info panel with its hover tips, the round results,
// the award letter, the paged ranking list and the rising notices. It starts
// switched off; in any other room it stays off, takes no message and draws
// nothing.
//
// The table view holds it by value, calls Update on every frame (drawn or
// not) and Draw on every frame it draws, and passes it every button id while
// it is on. Its buttons sit on the frame's top window, whose
// clicks reach the table view's command callback. It reaches the game dialog
// through the application's main window.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "match/matchids.h"
#include "platform/mfc/cpoint.h"
#include "platform/mfc/crect.h"
#include "platform/mfc/cstring.h"
#include "platform/win/wintypes.h"
#include "protocol/matchrecords.h"

namespace gcn {
class Graphics;
}
class HGE;
class VarnHgeButton;
class VarnHgeFont;
class VarnHgeImage;

// Match states and the panel each shows.
#define MATCH_STATE_WAITING 0     // the waiting countdown (15 s)
#define MATCH_STATE_PLAYING 1     // no panel
#define MATCH_STATE_ROUND_OVER 2  // round result, type 0
#define MATCH_STATE_PROMOTED 3    // round result, type 1
#define MATCH_STATE_AWARD 4       // award letter with its close button; never left
#define MATCH_STATE_RANKED 5      // round result, type 2, for 6 s, then the award letter

// One queued notice, rising through the notice strip.
struct tagNotice {
  int nType;     // row of the notice picture (only 0 is queued)
  BYTE cbState;  // 0 waiting, 1 moving, 2 finished
  int nDelay;    // frames still to wait before moving
  float fX;      // left edge on the screen
  float fY;      // top edge on the screen
  float fSpeed;  // pixels up per frame
};

class CClientMatch {
 public:
  CClientMatch();
  // Frees the pictures and fonts and takes the buttons off the top window.
  virtual ~CClientMatch();
  CClientMatch(const CClientMatch&) = delete;
  CClientMatch& operator=(const CClientMatch&) = delete;

  // Switches the overlay on, once, for match kind 35 only, and loads its
  // pictures, buttons and fonts; any later call changes nothing.
  void InitMatch(int nKind, const char* pszMatchName);
  static bool IsMatchKind(int nKind) { return nKind == 35; }

  // Offers a game message; true when the overlay consumed it. Off: false for
  // everything. A message that breaks its size rule is refused (false) and
  // changes nothing.
  bool OnMatchMessage(WORD wSubCmdID, const void* pData, WORD wDataSize);

  // The whole overlay, every frame; nothing while it is off.
  virtual void Draw(gcn::Graphics* pGraphics);
  // Every frame before it is drawn, and also on frames that are not drawn:
  // the countdown and the notices' moves; nothing while the overlay is off.
  void Update();

  // A button id from the table view: pages the ranking list for 245 and 246
  // (true); false for every other id.
  bool OnCommand(int nID);

  BYTE IsMatchMode() const { return m_bMatchMode; }
  void SetShowWaiting(BYTE bShow) { m_bShowWaiting = bShow; }
  BYTE IsShowWaiting() const { return m_bShowWaiting; }

  int GetMatchState() const { return m_nMatchState; }
  // Enters state 0 to 5; a number outside them is refused. The award letter
  // (4) is never left.
  void SetMatchState(int nState);
  // Seconds left of the state's countdown.
  int GetCountdown() const { return m_nCountdown; }

  void SetCellScore(LONG lCellScore) { m_lCellScore = lCellScore; }
  LONG GetCellScore() const { return m_lCellScore; }
  void SetOutScore(LONG lOutScore) { m_lOutScore = lOutScore; }
  LONG GetOutScore() const { return m_lOutScore; }
  void SetTablesLeft(int nTablesLeft) { m_nTablesLeft = nTablesLeft; }
  int GetTablesLeft() const { return m_nTablesLeft; }
  // Match score by view chair (0 the top seat, 1 the own); the dialog adds
  // each hand's total at the end of a hand. Another chair is refused (Set)
  // or has 0 (Get).
  void SetUserScore(WORD wViewChair, LONG lScore);
  LONG GetUserScore(WORD wViewChair) const;
  // The own view chair.
  WORD GetMeViewChair() const { return 1; }
  void SetMatchName(const CString& strMatchName) { m_strMatchName = strMatchName; }
  const CString& GetMatchName() const { return m_strMatchName; }

  int GetPhase() const { return m_nPhase; }
  int GetRound() const { return m_nRound; }
  const CMD_GR_Match_Info& GetMatchInfo() const { return m_MatchInfo; }
  const CMD_GR_Match_Award& GetMatchAward() const { return m_MatchAward; }

  // --- the ranking list ---
  int GetPageCount() const { return m_nPageCount; }
  int GetCurPage() const { return m_nCurPage; }
  // Rows of list nIndex: 0 the one shown, 1 the one being received.
  const std::vector<CMD_GR_Match_List>& GetRankList(int nIndex) const { return m_RankList[nIndex & 1]; }

  const std::list<tagNotice>& GetNoticeList() const { return m_NoticeList; }

  // The description of the award letter with line feeds: one after every
  // character that brings its line to nMaxWidth / nCharWidth bytes or more.
  static std::string WrapText(const char* pszText, int nMaxWidth, int nCharWidth);
  // The prize icon of a goods: 2 for the listed goods, 3 for any other.
  static int GetGoodsIconFrame(DWORD dwGoodsID);

 protected:
  void OnMatchInfo(const CMD_GR_Match_Info* pInfo);
  void UpdatePhase(int nPhase, int nRound);
  void OnMatchAward(const CMD_GR_Match_Award* pAward);
  // An empty hook, the last step of InitMatch.
  void OnInitMatch() {}

  // The countdown: once per change of the wall clock's second.
  void TickCountdown();
  void OnCountdownSecond();

  void ClearRankList(int nIndex);
  void AppendRankList(int nIndex, const CMD_GR_Match_List* pRows, WORD wCount);
  void SwapRankList(int nFront, int nBack);
  void UpdatePageCount();

  void AddNotice(int nType, int nDelay, BYTE cbState, float fX, float fY, float fSpeed);

  // --- drawing ---
  void DrawStatePanel();
  void DrawInfoPanel();
  void DrawPhaseBadge(int x, int y);
  void DrawRoundResult(BYTE cbType);
  void DrawOverallRank(int x, int y);
  void DrawLabelValue(int x, int y, const CString& strLabel, int nValue);
  void DrawPromoteRule(int x, int y);
  void DrawTablesLeft(int x, int y);
  void DrawAwards();
  void DrawRankList(int x, int y);
  // The notices' step of a frame: a waiting one counts its delay down or
  // starts to move, a moving one rises and is kept to be drawn in this frame
  // (also the one that has just left the strip), a finished one is dropped.
  void MoveNotices();
  // The notices that this frame's step moved, clipped to their strip.
  void DrawNotices();
  // Empty drawing hooks.
  void DrawExtra() {}
  void DrawReserved(int, int) {}

 private:
  // The own view chair of a server chair, through the game dialog.
  static WORD SwitchViewChairID(WORD wChairID);
  // Runs the dialog's start routine.
  static void RunMatchStart();

  // Drawing helpers on the kept drawing object.
  void DrawPicture(const VarnHgeImage* pImage, int x, int y);
  void DrawPart(const VarnHgeImage* pImage, int sx, int sy, int w, int h, float x, float y);
  // Frame k of a strip of nFrames frames side by side.
  void DrawFrame(const VarnHgeImage* pImage, int nFrames, int k, float x, float y);
  void DrawNumber(int x, int y, int nValue, VarnHgeImage* pStrip);
  void DrawText(VarnHgeFont* pFont, const char* pszText, int x, int y, int nAlign);

  BYTE m_bMatchMode;          // the overlay is switched on
  BYTE m_bShowWaiting;        // the waiting panel may show; only ever cleared
  CString m_strMatchName;     // the room name given to InitMatch
  CString m_strGreetingName;  // follows the award letter's greeting
  CPoint m_ptOrigin;          // the info panel, the ranking list and its buttons
  CRect m_rcNotice;           // clip of the rising notices
  int m_nMatchState;          // 0 to 5
  int m_nPhase;               // of the last info record: 0 none, 1 preliminary, 2 final
  int m_nRound;               // of the last info record
  CMD_GR_Match_Info m_MatchInfo;
  int m_nPageCount;  // ranking pages of ten rows
  int m_nCurPage;    // page shown, from 1
  LONG m_lCellScore;
  LONG m_lOutScore;
  LONG m_lUserScore[2];  // by view chair
  int m_nTablesLeft;
  CMD_GR_Match_Award m_MatchAward;
  std::list<tagNotice> m_NoticeList;
  std::vector<tagNotice> m_NoticesMoved;         // the notices that this frame's step moved, as drawn
  std::vector<CMD_GR_Match_List> m_RankList[2];  // 0 shown, 1 being received
  gcn::Graphics* m_pGraphics;                    // the drawing object of the frame being drawn
  HGE* m_pHge;                                   // mouse position and clipping
  CString m_strText;                             // scratch for formatted texts
  int m_nCountdown;                              // seconds left

  std::unique_ptr<VarnHgeImage> m_pImageAwardsWin;
  std::unique_ptr<VarnHgeImage> m_pImageRoundBg;
  std::unique_ptr<VarnHgeImage> m_pImageAwardsIcon;
  std::unique_ptr<VarnHgeImage> m_pImageWaiting;
  std::unique_ptr<VarnHgeImage> m_pImageMatchName;
  std::unique_ptr<VarnHgeImage> m_pImageInfoBg;
  std::unique_ptr<VarnHgeImage> m_pImageList;
  std::unique_ptr<VarnHgeImage> m_pImagePhase;
  std::unique_ptr<VarnHgeImage> m_pImageAwardTip;
  std::unique_ptr<VarnHgeImage> m_pImageRuleTip;
  std::unique_ptr<VarnHgeImage> m_pImageTipsIcon;
  std::unique_ptr<VarnHgeImage> m_pImageTipText;
  std::unique_ptr<VarnHgeImage> m_pImageSlash;
  std::unique_ptr<VarnHgeImage> m_pImageNumWhite1;
  std::unique_ptr<VarnHgeImage> m_pImageNumWhite;
  std::unique_ptr<VarnHgeImage> m_pImageNumYellow;
  std::unique_ptr<VarnHgeImage> m_pImageNumYellow1;
  std::unique_ptr<VarnHgeImage> m_pImageNumRed;
  std::unique_ptr<VarnHgeImage> m_pImageNotice;

  // On the top window; null while the overlay is off.
  VarnHgeButton* m_pBtPageLeft;
  VarnHgeButton* m_pBtPageRight;
  VarnHgeButton* m_pBtClose;
  std::unique_ptr<VarnHgeFont> m_pFont13;
  std::unique_ptr<VarnHgeFont> m_pFont12;
  std::unique_ptr<VarnHgeFont> m_pFont16;
  std::unique_ptr<VarnHgeFont> m_pFont14;
  std::unique_ptr<VarnHgeFont> m_pFont18;
  std::unique_ptr<VarnHgeFont> m_pFont18Yellow;
  std::unique_ptr<VarnHgeFont> m_pFont30;
};
