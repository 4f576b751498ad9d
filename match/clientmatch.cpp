#include "match/clientmatch.h"

CClientMatch::CClientMatch() : m_bMatchMode(0) {}

CClientMatch::~CClientMatch() = default;

void CClientMatch::InitMatch(int nKind, const char* pszMatchName) {
  (void)nKind;
  (void)pszMatchName;
}

bool CClientMatch::OnMatchMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) {
  (void)wSubCmdID;
  (void)pData;
  (void)wDataSize;
  // The overlay is never on yet, and an overlay that is off takes nothing.
  return false;
}

void CClientMatch::Draw(gcn::Graphics*) {}

bool CClientMatch::OnCommand(int) { return false; }

LONG CClientMatch::GetUserScore(WORD) const { return 0; }

LONG CClientMatch::GetCellScore() const { return 0; }
