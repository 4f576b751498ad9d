// The game dialog's sounds: the tiles' names and the actions' words in the
// voice of the seat's player, and the table's sound files.
#include "controller/gameclientdlg.h"

#include <cstdio>
#include <string>

#include "controller/gameclientdlgshared.h"
#include "platform/mfc/afxdebug.h"

using namespace gameclientdlg;

// Speaks a tile's name in the voice of the chair's player. An invalid tile, a chair beyond 3 or a
// chair without user data plays nothing.
void CGameClientDlg::PlayCardSound(WORD wChairID, BYTE cbCardData) {
  if (!m_GameLogic.IsValidCard(cbCardData) || wChairID >= 4) return;
  if (GetUserData(wChairID) == nullptr) {
    ASSERT(FALSE);
    return;
  }
  static const char* const kSuitPrefix[4] = {"W_", "S_", "T_", "F_"};
  char szFile[16];
  // The high half of the tile picks the prefix and the low half is the number: 0x25 gives T_5.mp3.
  std::snprintf(szFile, sizeof(szFile), "%s%d.mp3", kSuitPrefix[(cbCardData & 0xF0) >> 4], cbCardData & 0x0F);
  PlayVoice(SwitchViewChairID(wChairID), szFile);
}

// The code is compared whole, not tested bit by bit as a mask, so one action is expected; a code
// that is not listed plays nothing.
void CGameClientDlg::PlayActionSound(WORD wChairID, WORD wOperateCode) {
  if (wChairID > 3) return;
  const char* pszFile = nullptr;
  switch (wOperateCode) {
    case ACT_LEFT:
    case ACT_CENTER:
    case ACT_RIGHT:
      pszFile = "CHI.mp3";
      break;
    case ACT_PENG:
      pszFile = "PENG.mp3";
      break;
    case ACT_GANG:
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG:
    case ACT_GANG_WITH_SPECIAL:
      pszFile = "GANG.mp3";
      break;
    case ACT_LISTEN:
      pszFile = "TING.mp3";
      break;
    case ACT_CHI_HU:
    case ACT_LB:
    case ACT_BZB:
      pszFile = "CHI_HU.mp3";
      break;
    default:
      return;
  }
  PlayVoice(SwitchViewChairID(wChairID), pszFile);
}

// Any gender other than GENDER_FEMALE takes the boy/ folder, so a voice file is needed in both
// folders.
void CGameClientDlg::PlayVoice(WORD wViewChair, const char* pszFile) {
  const char* pszFolder = m_GameClientView.GetGender(wViewChair) == GENDER_FEMALE ? "girl/" : "boy/";
  std::string path = "vask/Sounds/";
  path += pszFolder;
  path += pszFile;
  PlayGameSound(path.c_str());
}

void CGameClientDlg::PlayGameSound(const char* pszPath) { PlayHgeGameSound(pszPath, false, 100, false); }
