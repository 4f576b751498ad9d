/*
 * Runs and draws the match overlay: state panel, info panel, ranking list, scrolling notices and
 * award letter. It stays off until InitMatch accepts the match kind and loads the pictures,
 * buttons and fonts. From then on OnMatchMessage turns room messages into stored records and
 * SetMatchState calls, while Update and Draw tick the countdown that ends the waiting picture or
 * turns the rank panel into the letter. Ranking rows are gathered in a second list and swapped in
 * when complete. The game dialog is reached through the main window.
 */
#include "match/clientmatch.h"

#include <hge.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <string>

#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/textfit.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/afxdebug.h"
#include "platform/mfc/ctime.h"
#include "platform/mfc/cwinapp.h"
#include "protocol/cmd_game.h"
#include "protocol/gamedialog.h"
#include "protocol/recordreader.h"

namespace {

const char kFolder[] = "vask/Image/match/";

// Result rows: the spacing from one row to the next and the value column.
const int kResultRowSpacing = 31;
const int kResultValueOffset = 100;

// Ranking rows per page.
const int kRowsPerPage = 10;

// The info panel's text lines keep this far from its right edge, as far as
// they start from its left.
const int kInfoTextInset = 10;
// Space kept between a ranking name and the rank and score beside it.
const int kRankNameGap = 4;

// The wall-clock second the countdown saw last, for every overlay.
int g_nLastSecond = 0;

void Log(const std::string& line) { PlatformLog("match overlay: " + line); }

const char kWhose[] = "match overlay: message";

// The text of a fixed field: up to its first zero or the field's end, where a
// two-byte character cut in half is dropped.
std::string FieldText(const char* pField, size_t nSize) {
  size_t n = 0;
  while (n < nSize && pField[n] != '\0') {
    const unsigned char c = static_cast<unsigned char>(pField[n]);
    // Bytes from 0x81 up open a two-byte character, so the scan steps over both bytes. When the
    // field ends or has its zero right after the first one, that half is left out.
    if (c < 0x81) {
      ++n;
      continue;
    }
    if (n + 1 >= nSize || pField[n + 1] == '\0') break;
    n += 2;
  }
  return std::string(pField, n);
}

// Logs a text field that fills its field without a terminating zero.
void CheckTerminated(const char* pField, size_t nSize, const char* pszName) {
  if (std::memchr(pField, '\0', nSize) == nullptr)
    Log(std::string(pszName) + " has no terminating zero: cut at its " + std::to_string(nSize) + " bytes");
}

std::string Path(const char* pszFile) { return std::string(kFolder) + pszFile; }

std::unique_ptr<VarnHgeImage> LoadPicture(const char* pszFile) {
  return std::make_unique<VarnHgeImage>(Path(pszFile).c_str(), false);
}

std::unique_ptr<VarnHgeFont> MakeFont(int nSize, int nFlag) {
  return std::make_unique<VarnHgeFont>("宋体", nSize, nFlag, 0, 0);
}

}  // namespace

// The overlay starts switched off: Update, Draw and OnMatchMessage return at once until InitMatch
// sets the mode. The buttons start null so that SetMatchState and the destructor also work when
// InitMatch never ran.
CClientMatch::CClientMatch()
    : m_bMatchMode(0),
      m_bShowWaiting(1),
      m_strMatchName(" "),
      m_strGreetingName(" "),
      m_ptOrigin(1073, 0),
      m_rcNotice(0, 0, 0, 0),
      m_nMatchState(0),
      m_nPhase(0),
      m_nRound(0),
      m_MatchInfo{},
      m_nPageCount(0),
      m_nCurPage(1),
      m_lCellScore(0),
      m_lOutScore(0),
      m_lUserScore{0, 0},
      m_nTablesLeft(0),
      m_MatchAward{},
      m_pGraphics(nullptr),
      m_pHge(hgeCreate(0x180)),
      m_nCountdown(0),
      m_pBtPageLeft(nullptr),
      m_pBtPageRight(nullptr),
      m_pBtClose(nullptr) {}

CClientMatch::~CClientMatch() {
  // Each button takes itself off the top window.
  delete m_pBtPageLeft;
  delete m_pBtPageRight;
  delete m_pBtClose;
}

//////////////////////////////////////////////////////////////////////////////
// Switch-on

void CClientMatch::InitMatch(int nKind, const char* pszMatchName) {
  // Only the first call with a match kind takes effect; a second one would create the buttons
  // again and lose the pointers to the first.
  if (m_bMatchMode || !IsMatchKind(nKind)) return;
  m_bMatchMode = 1;
  SetMatchName(CString(pszMatchName));

  m_pImageAwardsWin = LoadPicture("awards_win.jpg");
  m_pImageRoundBg = LoadPicture("round_bg.jpg");
  m_pImageAwardsIcon = LoadPicture("awards_icon.png");
  m_pImageWaiting = LoadPicture("match_Waitting.png");
  m_pImageMatchName = LoadPicture("match_name.png");
  m_pImageInfoBg = LoadPicture("matchInfoBg.png");
  m_pImageList = LoadPicture("match_list.png");
  m_pImagePhase = LoadPicture("MatchNameR.png");
  CString strPath;
  strPath.Format("%sjiangli_%d.png", kFolder, nKind);
  m_pImageAwardTip = std::make_unique<VarnHgeImage>(strPath, false);
  strPath.Format("%ssaizhi_%d.png", kFolder, nKind);
  m_pImageRuleTip = std::make_unique<VarnHgeImage>(strPath, false);
  m_pImageTipsIcon = LoadPicture("tips_icon.png");
  m_pImageTipText = LoadPicture("txt_tip.png");
  m_pImageSlash = LoadPicture("xiegang.png");
  m_pImageNumWhite1 = LoadPicture("number_white1.png");
  m_pImageNumWhite = LoadPicture("number_white.png");
  m_pImageNumYellow = LoadPicture("number_yellow.png");
  m_pImageNumYellow1 = LoadPicture("number_yellow1.png");
  m_pImageNumRed = LoadPicture("number_red.png");
  m_pImageNotice = LoadPicture("rool_notice.png");

  GameFrameTopWindow* pTop = CGlobalUnits::GetTopWindow();
  m_pBtPageLeft = new VarnHgeButton(pTop, IDC_MATCH_PAGE_LEFT, Path("btn-match-left.png").c_str(), m_ptOrigin.x + 25,
                                    m_ptOrigin.y + 472, false);
  m_pBtPageRight = new VarnHgeButton(pTop, IDC_MATCH_PAGE_RIGHT, Path("btn-match-right.png").c_str(),
                                     m_ptOrigin.x + 135, m_ptOrigin.y + 472, false);
  m_pBtClose = new VarnHgeButton(pTop, IDC_MATCH_CLOSE, Path("btn_close.png").c_str(), 704, 549, false);
  // Shown only in the award state, by SetMatchState.
  m_pBtClose->setVisible(false);

  const gcn::Color white(255, 255, 255, 255);
  const gcn::Color yellow(225, 255, 30, 255);
  m_pFont13 = MakeFont(13, 0);
  m_pFont13->SetColor(white, -1);
  m_pFont12 = MakeFont(12, 0);
  m_pFont12->SetColor(white, -1);
  // Fonts 16 and 14 get no colour here: DrawInfoPanel and DrawAwards set it right before they draw
  // with them.
  m_pFont16 = MakeFont(16, 0);
  m_pFont14 = MakeFont(14, 0);
  m_pFont18 = MakeFont(18, 0);
  m_pFont18->SetColor(white, -1);
  m_pFont18Yellow = MakeFont(18, 0);
  m_pFont18Yellow->SetColor(yellow, -1);
  m_pFont30 = MakeFont(30, 1);
  m_pFont30->SetColor(yellow, -1);

  // The notices' window is as wide as their picture and 145 pixels high, so the picture must be
  // loaded by now.
  m_rcNotice = CRect(500, 255, 500 + m_pImageNotice->getWidth(), 400);

  SetMatchState(MATCH_STATE_WAITING);
  OnInitMatch();
}

//////////////////////////////////////////////////////////////////////////////
// Messages

// A message's record; one of another size is refused by the record reader
// and reported by an assertion at the reading line of this file.
#define MATCH_READ(record)                                                      \
  do {                                                                          \
    const bool bRead = ReadRecord(pData, wDataSize, record, kWhose, wSubCmdID); \
    ASSERT(bRead);                                                              \
    if (!bRead) return false;                                                   \
  } while (0)

// Takes one room message and returns whether it was handled here. A record of the wrong size
// returns false from inside MATCH_READ, so the cases that read a record do so before they change
// any state. SUB_S_GAME_START is acted on yet returns false, so the caller sees it as not taken.
bool CClientMatch::OnMatchMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) {
  if (!m_bMatchMode) return false;
  switch (wSubCmdID) {
    case SUB_S_GAME_START:
      // A table still waiting keeps its running countdown; setting the state again would start it
      // anew at 15.
      if (GetMatchState() != MATCH_STATE_WAITING) SetMatchState(MATCH_STATE_WAITING);
      RunMatchStart();
      return false;
    case SUB_S_MATCH_SCORE: {
      CMD_GR_Match_Score score;
      MATCH_READ(score);
      SetCellScore(score.lCellScore);
      for (WORD wChair = 0; wChair < TABLE_CHAIR_COUNT; ++wChair)
        SetUserScore(SwitchViewChairID(wChair), score.lScore[wChair]);
      return true;
    }
    case SUB_S_MATCH_OUT_SCORE: {
      CMD_GR_Match_Value value;
      MATCH_READ(value);
      SetOutScore(value);
      return true;
    }
    case SUB_GR_MATCH_PLAYING:
      SetMatchState(MATCH_STATE_PLAYING);
      return true;
    case SUB_GR_MATCH_PROMOTE: {
      CMD_GR_Match_Value tables;
      MATCH_READ(tables);
      SetMatchState(MATCH_STATE_PROMOTED);
      SetTablesLeft(tables);
      return true;
    }
    case SUB_GR_MATCH_ROUND_OVER: {
      CMD_GR_Match_Value tables;
      MATCH_READ(tables);
      RunMatchStart();
      SetMatchState(MATCH_STATE_ROUND_OVER);
      SetTablesLeft(tables);
      return true;
    }
    case SUB_GR_MATCH_INFO: {
      CMD_GR_Match_Info info;
      MATCH_READ(info);
      CheckTerminated(info.szLine1, sizeof info.szLine1, "the info record's first line");
      CheckTerminated(info.szLine2, sizeof info.szLine2, "the info record's second line");
      OnMatchInfo(&info);
      return true;
    }
    case SUB_GR_MATCH_AWARD: {
      CMD_GR_Match_Award award;
      MATCH_READ(award);
      RunMatchStart();
      // The award is stored before the state changes, because SetMatchState may tell the dialog
      // about the letter at once.
      OnMatchAward(&award);
      // In phase 1 the rank panel is shown first and its countdown of 6 brings the letter; in
      // other phases the letter comes directly.
      SetMatchState(m_nPhase == 1 ? MATCH_STATE_RANKED : MATCH_STATE_AWARD);
      return true;
    }
    case SUB_GR_MATCH_LIST_BEGIN:
      // Rows are collected in list 1 while list 0 stays on the screen. SUB_GR_MATCH_LIST_END swaps
      // them, so a half-received ranking is not drawn.
      ClearRankList(1);
      return true;
    case SUB_GR_MATCH_LIST:
      // Whole rows, at least one; bytes after the last whole row are left.
      ASSERT(wDataSize >= sizeof(CMD_GR_Match_List));
      if (pData == nullptr || wDataSize < sizeof(CMD_GR_Match_List)) {
        LogRecordRefusal(kWhose, wSubCmdID, wDataSize, "a row takes " + std::to_string(sizeof(CMD_GR_Match_List)));
        return false;
      }
      AppendRankList(1, static_cast<const CMD_GR_Match_List*>(pData),
                     static_cast<WORD>(wDataSize / sizeof(CMD_GR_Match_List)));
      return true;
    case SUB_GR_MATCH_LIST_END:
      SwapRankList(0, 1);
      return true;
    case SUB_GR_MATCH_RANK: {
      CMD_GR_Match_Value rank;
      MATCH_READ(rank);
      RunMatchStart();
      // Only the rank is replaced; the prizes of an earlier award record stay as they were.
      m_MatchAward.nRank = rank;
      SetMatchState(MATCH_STATE_RANKED);
      return true;
    }
    case SUB_GR_MATCH_WAIT_TABLES: {
      CMD_GR_Match_Value tables;
      MATCH_READ(tables);
      SetMatchState(MATCH_STATE_ROUND_OVER);
      SetTablesLeft(tables);
      return true;
    }
    case SUB_GR_MATCH_IGNORED_689:
    case SUB_GR_MATCH_IGNORED_690:
      return true;
  }
  return false;
}

#undef MATCH_READ

void CClientMatch::OnMatchInfo(const CMD_GR_Match_Info* pInfo) {
  // The notice belongs to the change into round 1, so the old record has to be compared before it
  // is overwritten: the first record with round 1 and counter 1 adds it, while a repeat finds
  // nRound already 1 and does not.
  if (pInfo->nRound == 1 && pInfo->nCounter2 == 1 && m_MatchInfo.nRound != 1) AddNotice(0, -1, 0, -1.0f, -1.0f, 1.0f);
  m_MatchInfo = *pInfo;
  UpdatePhase(m_MatchInfo.nPhase, m_MatchInfo.nRound);
}

// Does nothing unless the phase or the round changes. A phase other than 0 also takes the waiting
// picture away.
void CClientMatch::UpdatePhase(int nPhase, int nRound) {
  if (nPhase == m_nPhase && nRound == m_nRound) return;
  if (nPhase != 0) m_bShowWaiting = 0;
  m_nPhase = nPhase;
  m_nRound = nRound;
}

void CClientMatch::OnMatchAward(const CMD_GR_Match_Award* pAward) { m_MatchAward = *pAward; }

//////////////////////////////////////////////////////////////////////////////
// States and the countdown

void CClientMatch::SetMatchState(int nState) {
  if (nState < MATCH_STATE_WAITING || nState > MATCH_STATE_RANKED) {
    Log("state " + std::to_string(nState) + " refused: the states are 0 to 5");
    return;
  }
  // Cleared for every accepted state, so a countdown started by the old state cannot run out in
  // the new one. Waiting and ranked set their own below.
  m_nCountdown = 0;
  // The award state is final: no later message moves the overlay off the letter, and the dialog is
  // told of it only once.
  if (m_nMatchState == MATCH_STATE_AWARD) return;
  if (m_nMatchState == MATCH_STATE_WAITING && nState != MATCH_STATE_WAITING) m_bShowWaiting = 0;
  // Fifteen seconds in all, of which DrawStatePanel shows the last ten.
  if (nState == MATCH_STATE_WAITING) m_nCountdown = 15;
  if (nState == MATCH_STATE_RANKED) m_nCountdown = 6;
  if (m_pBtClose != nullptr) m_pBtClose->setVisible(nState == MATCH_STATE_AWARD);
  m_nMatchState = nState;
  // The letter lies under the last hand's score panel: the dialog takes the
  // panel off it in its time.
  if (nState == MATCH_STATE_AWARD) {
    if (IGameDialog* pDialog = dynamic_cast<IGameDialog*>(AfxGetMainWnd())) pDialog->OnMatchAwardLetter();
  }
}

// Called from both Update and Draw, so the second seen last is kept and one change of it counts as
// one step, however often this runs. A gap of several seconds between calls also counts as one
// step.
void CClientMatch::TickCountdown() {
  const int nSecond = CTime::GetCurrentTime().GetSecond();
  if (nSecond == g_nLastSecond) return;
  g_nLastSecond = nSecond;
  OnCountdownSecond();
}

// Acts only on the step that reaches zero; a countdown already at zero is idle. In the waiting
// state it hides the picture but keeps the state, in the ranked state it opens the letter.
void CClientMatch::OnCountdownSecond() {
  if (m_nCountdown <= 0) return;
  if (--m_nCountdown != 0) return;
  if (m_nMatchState == MATCH_STATE_WAITING) m_bShowWaiting = 0;
  if (m_nMatchState == MATCH_STATE_RANKED) SetMatchState(MATCH_STATE_AWARD);
}

void CClientMatch::SetUserScore(WORD wViewChair, LONG lScore) {
  if (wViewChair > 1) {
    Log("score of view chair " + std::to_string(wViewChair) + " refused: the view chairs are 0 and 1");
    return;
  }
  m_lUserScore[wViewChair] = lScore;
}

LONG CClientMatch::GetUserScore(WORD wViewChair) const { return wViewChair > 1 ? 0 : m_lUserScore[wViewChair]; }

WORD CClientMatch::SwitchViewChairID(WORD wChairID) {
  CGameFrameDlg* pDlg = dynamic_cast<CGameFrameDlg*>(AfxGetMainWnd());
  return pDlg != nullptr ? pDlg->SwitchViewChairID(wChairID) : INVALID_CHAIR;
}

// Has the dialog run its match start, which several messages do before they set their panel.
// Without a game dialog as the main window nothing happens.
void CClientMatch::RunMatchStart() {
  if (IGameDialog* pDialog = dynamic_cast<IGameDialog*>(AfxGetMainWnd())) pDialog->OnMatchStart();
}

//////////////////////////////////////////////////////////////////////////////
// The ranking list

void CClientMatch::ClearRankList(int nIndex) { m_RankList[nIndex & 1].clear(); }

// Adds rows until the list holds MATCH_LIST_MAX_ROWS; the rest of the message is dropped and the
// number logged. nIndex & 1 keeps the index within the two lists.
void CClientMatch::AppendRankList(int nIndex, const CMD_GR_Match_List* pRows, WORD wCount) {
  std::vector<CMD_GR_Match_List>& list = m_RankList[nIndex & 1];
  // The rows may lie anywhere in the message: copied byte by byte.
  const BYTE* pBytes = reinterpret_cast<const BYTE*>(pRows);
  size_t nTaken = 0;
  for (; nTaken < wCount && list.size() < MATCH_LIST_MAX_ROWS; ++nTaken) {
    CMD_GR_Match_List row;
    std::memcpy(&row, pBytes + nTaken * sizeof row, sizeof row);
    CheckTerminated(row.szName, sizeof row.szName, "a ranking row's name");
    list.push_back(row);
  }
  if (nTaken < wCount)
    Log("ranking cut at " + std::to_string(MATCH_LIST_MAX_ROWS) + " rows: " + std::to_string(wCount - nTaken) +
        " dropped");
}

// The old front rows are cleared before the swap, so the back list ends up empty for the next
// ranking.
void CClientMatch::SwapRankList(int nFront, int nBack) {
  ClearRankList(nFront);
  m_RankList[nFront & 1].swap(m_RankList[nBack & 1]);
  UpdatePageCount();
}

void CClientMatch::UpdatePageCount() {
  const int nRows = static_cast<int>(m_RankList[0].size());
  // An empty list needs its own branch: -1 / 10 is 0 in C++, so the formula below would give it
  // one page.
  if (nRows == 0) {
    m_nPageCount = 0;
    return;
  }
  // Rounds up to whole pages: 20 rows give 19 / 10 + 1 = 2, and 21 rows give 3. The current page
  // is pulled back when a shorter list arrives.
  m_nPageCount = (nRows - 1) / kRowsPerPage + 1;
  if (m_nCurPage > m_nPageCount) m_nCurPage = m_nPageCount;
}

bool CClientMatch::OnCommand(int nID) {
  switch (nID) {
    case IDC_MATCH_PAGE_LEFT:
      // Going left from page 1 wraps to the last page. Without the test an empty list would set
      // page 0.
      if (m_nPageCount > 0) m_nCurPage = m_nCurPage > 1 ? m_nCurPage - 1 : m_nPageCount;
      return true;
    case IDC_MATCH_PAGE_RIGHT:
      m_nCurPage = m_nCurPage < m_nPageCount ? m_nCurPage + 1 : 1;
      return true;
  }
  return false;
}

//////////////////////////////////////////////////////////////////////////////
// Notices

void CClientMatch::AddNotice(int nType, int nDelay, BYTE cbState, float fX, float fY, float fSpeed) {
  tagNotice notice{};
  notice.nType = nType;
  notice.cbState = cbState;
  // Each notice waits for the one before it: its delay is that one's remaining delay plus the gap
  // divided by the speed, so a gap of 30 at speed 2 adds 15 steps. The first in an empty list
  // starts without delay, whatever nDelay says.
  if (!m_NoticeList.empty()) {
    const int nGap = nDelay == -1 ? 30 : nDelay;
    notice.nDelay = m_NoticeList.back().nDelay + static_cast<int>(static_cast<float>(nGap) / fSpeed);
  }
  // A coordinate of -1 asks for the default start: the window's left edge, and 10 pixels below its
  // bottom, at 410, where clipping still hides the notice.
  notice.fX = fX == -1.0f ? static_cast<float>(m_rcNotice.left) : fX;
  notice.fY = fY == -1.0f ? static_cast<float>(m_rcNotice.bottom + 10) : fY;
  notice.fSpeed = fSpeed;
  m_NoticeList.push_back(notice);
}

// Takes each notice one step further: state 0 counts its delay down, 1 scrolls it upwards and 2
// removes it. Those that scrolled are copied to m_NoticesMoved, from which DrawNotices draws, so
// drawing changes no positions.
void CClientMatch::MoveNotices() {
  m_NoticesMoved.clear();
  if (!m_bMatchMode || m_NoticeList.empty()) return;
  const int h = m_pImageNotice->getHeight();
  for (auto it = m_NoticeList.begin(); it != m_NoticeList.end();) {
    tagNotice& notice = *it;
    if (notice.cbState == 0) {
      if (notice.nDelay > 0)
        --notice.nDelay;
      else
        notice.cbState = 1;
    } else if (notice.cbState == 1) {
      notice.fY -= notice.fSpeed;
      // Done once its whole height is above the window. With a picture 40 high, a notice that
      // starts at 410 with speed 1 ends below 255 - 40 = 215, on its 196th step.
      if (notice.fY < static_cast<float>(m_rcNotice.top - h)) notice.cbState = 2;
      m_NoticesMoved.push_back(notice);
    }
    if (notice.cbState == 2)
      it = m_NoticeList.erase(it);
    else
      ++it;
  }
}

void CClientMatch::DrawNotices() {
  if (!m_bMatchMode || m_NoticesMoved.empty()) return;
  const int w = m_pImageNotice->getWidth();
  const int h = m_pImageNotice->getHeight();
  // Clipping hides the part of a notice outside the window while it slides in and out; the call
  // with zeros afterwards lifts it for the drawing that follows.
  m_pHge->Gfx_SetClipping(m_rcNotice.left, m_rcNotice.top, m_rcNotice.Width(), m_rcNotice.Height());
  for (const tagNotice& notice : m_NoticesMoved) {
    DrawPart(m_pImageNotice.get(), 0, notice.nType * h, w, h, notice.fX, notice.fY);
  }
  m_pHge->Gfx_SetClipping(0, 0, 0, 0);
}

//////////////////////////////////////////////////////////////////////////////
// Drawing

void CClientMatch::Update() {
  if (!m_bMatchMode) return;
  TickCountdown();
  MoveNotices();
}

// Draws from back to front: the state panel first, then the info panel, the ranking and the
// notices over it. m_pGraphics must be set before, as the drawing helpers use it.
void CClientMatch::Draw(gcn::Graphics* pGraphics) {
  if (!m_bMatchMode) return;
  TickCountdown();
  // The drawing object of this frame: one kept from an earlier frame may be gone.
  m_pGraphics = pGraphics;
  if (m_pGraphics == nullptr) return;
  DrawStatePanel();
  DrawInfoPanel();
  DrawRankList(m_ptOrigin.x + 8, m_ptOrigin.y + 252);
  DrawNotices();
  DrawExtra();
}

void CClientMatch::DrawStatePanel() {
  switch (m_nMatchState) {
    case MATCH_STATE_WAITING:
      // The countdown starts at 15, so the picture stays away for the first five steps.
      if (m_bShowWaiting && m_nCountdown <= 10) {
        DrawPicture(m_pImageWaiting.get(), 520, 330);
        DrawNumber(636, 342, m_nCountdown, m_pImageNumWhite.get());
      }
      break;
    case MATCH_STATE_ROUND_OVER:
      DrawRoundResult(0);
      break;
    case MATCH_STATE_PROMOTED:
      DrawRoundResult(1);
      break;
    case MATCH_STATE_AWARD:
      DrawAwards();
      break;
    case MATCH_STATE_RANKED:
      DrawRoundResult(2);
      break;
  }
}

// Draws the info panel, whose middle depends on the phase: phase 1 shows the out score, the others
// show the counters and the round. b is the depth that the chosen layout reaches, and the rank
// line and the two text lines are placed from it.
void CClientMatch::DrawInfoPanel() {
  const int X = m_ptOrigin.x;
  const int Y = m_ptOrigin.y;
  DrawPicture(m_pImageInfoBg.get(), X, Y);
  // The title is the picture's first row.
  DrawPart(m_pImageMatchName.get(), 0, 0, m_pImageMatchName->getWidth(), m_pImageMatchName->getHeight(),
           static_cast<float>(X + 32), static_cast<float>(Y + 35));
  DrawPhaseBadge(X + 130, Y + 35);

  const int w = m_pImageTipsIcon->getWidth();
  const int h = m_pImageTipsIcon->getHeight() / 2;
  DrawPart(m_pImageTipsIcon.get(), 0, h, w, h, static_cast<float>(X + 20), static_cast<float>(Y + 60));
  DrawPart(m_pImageTipsIcon.get(), 0, 0, w, h, static_cast<float>(X + 120), static_cast<float>(Y + 60));

  float mx = 0, my = 0;
  m_pHge->Input_GetMousePos(&mx, &my);
  // The mouse over either icon opens its tip to the left of the panel. Both icons lie in the same
  // height band, so that is tested once.
  if (Y + 60 < my && my < Y + 60 + h) {
    if (X + 20 < mx && mx < X + 20 + w)
      DrawPicture(m_pImageAwardTip.get(), X - m_pImageAwardTip->getWidth(), Y);
    else if (X + 120 < mx && mx < X + 120 + w)
      DrawPicture(m_pImageRuleTip.get(), X - m_pImageRuleTip->getWidth(), Y);
  }

  // A waiting table in phase 0 shows no scores, counters or rank yet.
  if (m_nMatchState == MATCH_STATE_WAITING && m_nPhase == 0) return;

  int b = 0;
  if (m_nPhase == 1) {
    DrawFrame(m_pImageTipText.get(), 5, 2, static_cast<float>(X + 35), static_cast<float>(Y + 100));
    m_pFont16->SetColor(gcn::Color(70, 180, 90, 255), -1);
    m_strText.Format("%d", m_lOutScore);
    DrawText(m_pFont16.get(), m_strText, X + 138, Y + 98, 1);
    b = 112;
  } else {
    DrawFrame(m_pImageTipText.get(), 5, 1, static_cast<float>(X + 35), static_cast<float>(Y + 82));
    DrawNumber(X + 70, Y + 88, m_MatchInfo.nCounter1, m_pImageNumWhite1.get());
    DrawNumber(X + 130, Y + 88, m_MatchInfo.nCounter3, m_pImageNumWhite1.get());
    DrawFrame(m_pImageTipText.get(), 5, 0, static_cast<float>(X + 35), static_cast<float>(Y + 104));
    DrawNumber(X + 65, Y + 110, m_MatchInfo.nRound, m_pImageNumRed.get());
    DrawNumber(X + 136, Y + 110, m_MatchInfo.nCounter2, m_pImageNumYellow.get());
    b = 110;
  }

  DrawFrame(m_pImageTipText.get(), 5, 3, static_cast<float>(X + 10), static_cast<float>(Y + b + 24));
  DrawPicture(m_pImageSlash.get(), X + 137, Y + b + 19);
  DrawNumber(X + 118, Y + b + 29, m_MatchInfo.nRank, m_pImageNumYellow1.get());
  DrawNumber(X + 169, Y + b + 29, m_MatchInfo.nPlayerCount, m_pImageNumWhite.get());

  const int nLine1 = Y + b + 29 + (m_nPhase == 1 ? 25 : 20);
  // The lines begin 10 pixels in, so taking off 10 and kInfoTextInset leaves equal margins: a
  // panel 200 wide gives 180.
  const int nLineWidth = m_pImageInfoBg->getWidth() - 10 - kInfoTextInset;
  const std::string strLine1 = FieldText(m_MatchInfo.szLine1, sizeof m_MatchInfo.szLine1);
  const std::string strLine2 = FieldText(m_MatchInfo.szLine2, sizeof m_MatchInfo.szLine2);
  DrawText(m_pFont13.get(), FitTextToWidth(strLine1, *m_pFont13, nLineWidth).c_str(), X + 10, nLine1, 0);
  DrawText(m_pFont13.get(), FitTextToWidth(strLine2, *m_pFont13, nLineWidth).c_str(), X + 10, nLine1 + 16, 0);
}

void CClientMatch::DrawPhaseBadge(int x, int y) {
  if (m_nPhase == 1)
    DrawFrame(m_pImagePhase.get(), 4, 1, static_cast<float>(x), static_cast<float>(y));
  else if (m_nPhase == 2)
    DrawFrame(m_pImagePhase.get(), 4, 3, static_cast<float>(x), static_cast<float>(y));
}

// Draws the panel after a round. DrawStatePanel passes cbType 0 for a round that is over, 1 for
// promoted and 2 for ranked, and it changes only the closing text of phase 1. In a phase other
// than 1 and 2 only the background and the match name appear.
void CClientMatch::DrawRoundResult(BYTE cbType) {
  DrawPicture(m_pImageRoundBg.get(), 0, 0);
  DrawText(m_pFont30.get(), m_strMatchName, 580, 210, 1);
  const int y0 = 293;
  if (m_nPhase == 1) {
    const int x = 510;
    DrawText(m_pFont18.get(), "[初赛 本轮结束]", 580, 253, 1);
    DrawOverallRank(x, y0);
    DrawLabelValue(x, y0 + kResultRowSpacing, "当前积分:", GetUserScore(GetMeViewChair()));
    // The 32 and the 48 are fixed here and not taken from the record. The elimination text below
    // names the 32 again, so both must change together.
    DrawLabelValue(x, y0 + 2 * kResultRowSpacing, "晋级人数:", 32);
    DrawLabelValue(x, y0 + 3 * kResultRowSpacing, "截止人数:", 48);
    if (cbType == 0) {
      if (GetUserScore(1) < m_lOutScore)
        m_strText.Format("您的积分已低于 %d 分，已被淘汰，请再接再厉！", m_lOutScore);
      else
        m_strText = "您已率先完成本轮，请稍候，待其他桌结束后进行总排名确定晋级者！";
    } else if (cbType == 1) {
      m_strText = "初赛结束，恭喜您已成功晋级复赛，比赛马上开始！";
    } else {
      m_strText.Format("初赛结束，积分排名前32名晋级，您当前排名 %d 名，已被淘汰！", m_MatchInfo.nRank);
    }
    DrawText(m_pFont18.get(), m_strText, 580, 469, 1);
  } else if (m_nPhase == 2) {
    const int x = 490;
    m_strText.Format("[决赛第 %d 轮 结束]", m_nRound);
    DrawText(m_pFont18.get(), m_strText, 580, 253, 1);
    DrawOverallRank(x, y0);
    DrawLabelValue(x, y0 + kResultRowSpacing, "当前积分:", GetUserScore(GetMeViewChair()));
    DrawPromoteRule(x, y0 + 2 * kResultRowSpacing);
    // Half the players go on, the same number that DrawPromoteRule gives as eliminated: 16 of 32.
    DrawLabelValue(x, y0 + 3 * kResultRowSpacing, "晋级人数:", m_MatchInfo.nPlayerCount / 2);
    DrawTablesLeft(x, y0 + 4 * kResultRowSpacing);
    DrawText(m_pFont18.get(), "您已率先完成本轮，请稍候，待其他桌结束后进行总排名确定晋级者！", 560, 469, 1);
  }
}

void CClientMatch::DrawOverallRank(int x, int y) {
  DrawText(m_pFont18.get(), "全场排名：", x, y, 0);
  m_strText.Format("%d / %d", m_MatchInfo.nRank, m_MatchInfo.nPlayerCount);
  DrawText(m_pFont18Yellow.get(), m_strText, x + kResultValueOffset, y, 0);
}

void CClientMatch::DrawLabelValue(int x, int y, const CString& strLabel, int nValue) {
  DrawText(m_pFont18.get(), strLabel, x, y, 0);
  m_strText.Format("%d", nValue);
  DrawText(m_pFont18Yellow.get(), m_strText, x + kResultValueOffset, y, 0);
}

void CClientMatch::DrawPromoteRule(int x, int y) {
  DrawText(m_pFont18.get(), "晋级规则：", x, y, 0);
  m_strText.Format("本轮末位淘汰 %d 人", m_MatchInfo.nPlayerCount / 2);
  DrawText(m_pFont18Yellow.get(), m_strText, x + kResultValueOffset, y, 0);
}

void CClientMatch::DrawTablesLeft(int x, int y) {
  m_strText.Format("还有 %d 桌未完成比赛", m_nTablesLeft);
  DrawText(m_pFont18.get(), m_strText, x, y, 0);
  // Over the white number, in yellow.
  m_strText.Format("     %d", m_nTablesLeft);
  // The five leading spaces match the two characters and the space before the white number, as a
  // Chinese character in this font is two columns wide, so the yellow number lands on the white
  // one.
  DrawText(m_pFont18Yellow.get(), m_strText, x, y, 0);
}

// Draws the letter: greeting, wrapped text and a row for each prize shown. The prize branch needs
// gold or diamonds; without either the text is the consoling one.
void CClientMatch::DrawAwards() {
  const CString strGameName = m_strMatchName;
  m_pFont14->SetColor(gcn::Color(64, 64, 64, 255), -1);
  m_pFont16->SetColor(gcn::Color(172, 45, 54, 255), -1);
  DrawPicture(m_pImageAwardsWin.get(), 0, 0);
  DrawText(m_pFont16.get(), CString("亲爱的：") + m_strGreetingName, 425, 255, 0);

  CString strDescription;
  if (m_MatchAward.lGold > 0 || m_MatchAward.lDiamond > 0) {
    int y = 365;
    // Each row drawn moves y down by 25, so the rows close up: gold at 365 and diamonds at 390, or
    // diamonds at 365 when there is no gold.
    auto prizeRow = [&](int nFrame, const CString& strText) {
      DrawFrame(m_pImageAwardsIcon.get(), 4, nFrame, 465.0f, static_cast<float>(y));
      DrawText(m_pFont14.get(), strText, 495, y + 3, 0);
      y += 25;
    };
    if (m_MatchAward.lGold > 0) {
      m_strText.Format("%d 金币", m_MatchAward.lGold);
      prizeRow(0, m_strText);
    }
    if (m_MatchAward.lDiamond > 0) {
      m_strText.Format("%d 钻石", m_MatchAward.lDiamond);
      prizeRow(1, m_strText);
    }
    for (int i = 0; i < 2; ++i) {
      const DWORD dwGoodsID = m_MatchAward.dwGoodsID[i];
      if (dwGoodsID == 0 || m_MatchAward.nGoodsCount[i] <= 0) continue;
      // A goods the frame does not know has no record and shows no row.
      const CGoodInfo* pGoods = CGlobalUnits::GetGoodInfo(dwGoodsID);
      if (pGoods == nullptr || pGoods->pszGoodsName == nullptr) continue;
      m_strText.Format("%s", pGoods->pszGoodsName);
      prizeRow(GetGoodsIconFrame(dwGoodsID), m_strText);
    }
    if (m_MatchAward.nRank == 1)
      strDescription.Format(
          "   恭喜您在[%s]中获得冠军（1/%d）！对于技术高超的您来说，冠军实至名归！期待您下次有更精彩的表现！颁奖如下：",
          strGameName.GetString(), m_MatchInfo.nPlayerCount);
    else
      strDescription.Format(
          "   恭喜您在[%s]中获得第%d名（%d/%d）！加油！争取在下次的比赛中获得更好的名次！冠军等待着您！颁奖如下：",
          strGameName.GetString(), m_MatchAward.nRank, m_MatchAward.nRank, m_MatchInfo.nPlayerCount);
  } else {
    strDescription.Format("    您在[%s]中获得第%d名（%d/%d）！不要气馁！胜败乃兵家常事！", strGameName.GetString(),
                          m_MatchAward.nRank, m_MatchAward.nRank, m_MatchInfo.nPlayerCount);
  }

  const int nMaxWidth = CGlobalUnits::IsUseScale() ? 174 : 224;
  // The width of one byte of text: WrapText counts a two-byte character as two of these, so
  // measuring one letter is enough.
  const int nCharWidth = m_pFont14->getWidth(std::string("B"));
  DrawText(m_pFont14.get(), WrapText(strDescription, nMaxWidth, nCharWidth).c_str(), 425, 285, 0);
}

// Frames 0 and 1 of the icon picture are used for gold and diamonds; goods take frame 2 when their
// number is listed here, and frame 3 otherwise.
int CClientMatch::GetGoodsIconFrame(DWORD dwGoodsID) {
  switch (dwGoodsID) {
    case 31:
    case 37:
    case 67:
    case 69:
    case 70:
    case 71:
    case 72:
    case 77:
    case 78:
    case 79:
    case 89:
    case 90:
    case 91:
      return 2;
  }
  return 3;
}

// Breaks text by counting bytes times the width of one narrow character instead of measuring it.
// The break goes in after the character that reaches the limit: at 224 pixels and 7 per byte that
// is after 32 bytes, or 16 Chinese characters, and a line may pass the limit by part of a
// character. Null gives an empty string.
std::string CClientMatch::WrapText(const char* pszText, int nMaxWidth, int nCharWidth) {
  std::string out;
  if (pszText == nullptr) return out;
  size_t nLineStart = 0;
  for (const char* p = pszText; *p != '\0';) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\n') {
      out += *p++;
      nLineStart = out.size();
      continue;
    }
    // Bytes 0x20 to 0x7A stand alone; others are copied together with the next byte, so a break
    // does not split a two-byte character.
    if (c >= 0x20 && c <= 0x7A) {
      out += *p++;
    } else {
      out += *p++;
      // A lead byte at the very end is copied alone.
      if (*p == '\0') break;
      out += *p++;
    }
    if (static_cast<long long>(out.size() - nLineStart) * nCharWidth >= nMaxWidth) {
      out += '\n';
      nLineStart = out.size();
    }
  }
  return out;
}

void CClientMatch::DrawRankList(int x, int y) {
  DrawPicture(m_pImageList.get(), x, y);
  if (m_nPageCount <= 0) return;
  m_strText.Format("%d / %d", m_nCurPage, m_nPageCount);
  DrawText(m_pFont12.get(), m_strText, x + 90, y + 227, 1);

  const std::vector<CMD_GR_Match_List>& list = m_RankList[0];
  // The page starts at its own row: nothing before it is walked.
  const size_t nFirst = static_cast<size_t>(m_nCurPage > 0 ? m_nCurPage - 1 : 0) * kRowsPerPage;
  for (size_t i = nFirst; i < list.size() && i < nFirst + kRowsPerPage; ++i) {
    const CMD_GR_Match_List& row = list[i];
    // Rows are 20 pixels apart and count from the top of the page: index 12, on page 2, is row 2
    // and lies at y + 60.
    const int nTop = y + 20 + static_cast<int>(i % kRowsPerPage) * 20;
    m_strText.Format("%d", row.nRank);
    DrawText(m_pFont12.get(), m_strText, x + 25, nTop, 1);
    const int nRankRight = x + 25 + (m_pFont12->getWidth(m_strText) + 1) / 2;
    const std::string strName = FieldText(row.szName, sizeof row.szName);
    // A long name beside a score beyond a million has its centre moved 10 pixels left, away from
    // the score. The value is widened before llabs, as the lowest LONG has no positive counterpart
    // in its own type.
    const bool bNarrow = m_pFont12->getWidth(strName) > 60 && std::llabs(static_cast<long long>(row.lScore)) > 1000000;
    const int nNameCentre = bNarrow ? x + 75 : x + 85;
    m_strText.Format("%d", row.lScore);
    const int nScoreLeft = x + 175 - m_pFont12->getWidth(m_strText);
    // The name keeps its centre and stays clear of the rank and the score.
    const int nHalf = std::min(nNameCentre - nRankRight, nScoreLeft - nNameCentre) - kRankNameGap;
    // The width is twice the shorter side, so the centred name clears both neighbours. At x = 0,
    // with the centre at 85, a rank ending at 31 and a score starting at 133, min(54, 48) - 4 = 44
    // allows 88 pixels.
    DrawText(m_pFont12.get(), FitTextToWidth(strName, *m_pFont12, 2 * nHalf).c_str(), nNameCentre, nTop, 1);
    DrawText(m_pFont12.get(), m_strText, x + 175, nTop, 2);
  }
}

void CClientMatch::DrawPicture(const VarnHgeImage* pImage, int x, int y) {
  if (pImage != nullptr) m_pGraphics->drawImage(pImage, x, y);
}

void CClientMatch::DrawPart(const VarnHgeImage* pImage, int sx, int sy, int w, int h, float x, float y) {
  VarnHgeGraphics* pGraphics = VarnHgeGraphics::From(m_pGraphics);
  if (pGraphics != nullptr && pImage != nullptr) pGraphics->drawImagePart(pImage, sx, sy, w, h, x, y);
}

// The picture is a strip of nFrames equal columns: in one 500 wide with 5 frames, frame 2 starts
// at 200.
void CClientMatch::DrawFrame(const VarnHgeImage* pImage, int nFrames, int k, float x, float y) {
  if (pImage == nullptr) return;
  const int w = pImage->getWidth() / nFrames;
  DrawPart(pImage, k * w, 0, w, pImage->getHeight(), x, y);
}

void CClientMatch::DrawNumber(int x, int y, int nValue, VarnHgeImage* pStrip) {
  CGlobalUnits::DrawNumImg(m_pGraphics, x, y, nValue, pStrip, 10, true, false, 0, false, 1.0f, false, 10);
}

// x is the text's left edge for nAlign 0, its centre for 1 and its right edge for 2.
void CClientMatch::DrawText(VarnHgeFont* pFont, const char* pszText, int x, int y, int nAlign) {
  if (pFont != nullptr) pFont->drawString(m_pGraphics, pszText, x, y, nAlign);
}
