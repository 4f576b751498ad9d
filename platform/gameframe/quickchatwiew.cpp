#include "platform/gameframe/quickchatwiew.h"

#include "platform/gameframe/varnhgebutton.h"

CQuickChatWiew::CQuickChatWiew() = default;

CQuickChatWiew::~CQuickChatWiew() = default;

void CQuickChatWiew::InitResource() {
  if (m_pBtQuickTalk == nullptr)
    m_pBtQuickTalk = new VarnHgeButton(this, IDC_QUICK_TALK, m_strQuickTalkImage, 0, 0, false);
  SetQuickButtonPos();
}

void CQuickChatWiew::SetQuickButtonPos() {}

void CQuickChatWiew::OnCommand(int nID) {
  if (nID == IDC_QUICK_TALK) m_bPhraseListOpen = !m_bPhraseListOpen;
  VarnHgeContainer::OnCommand(nID);
}
