// The quick-chat base: one button that offers ready-made phrases. It covers
// its parent; only its button takes the mouse.
#pragma once

#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/gameframe/varnhgecontainer.h"
#include "platform/mfc/cstring.h"

class VarnHgeButton;

class CQuickChatWiew : public VarnHgeContainer, public IBtnDrawSink {
 public:
  // Command id of the quick-talk button.
  enum { IDC_QUICK_TALK = 2 };

  CQuickChatWiew();
  ~CQuickChatWiew() override;

  // Creates the quick-talk button from m_strQuickTalkImage, then places it
  // (SetQuickButtonPos).
  virtual void InitResource();
  virtual void SetQuickButtonPos();

  void OnCommand(int nID) override;
  // The phrase list is open (the quick-talk button toggles it).
  bool IsPhraseListOpen() const { return m_bPhraseListOpen; }

  CString m_strQuickTalkImage;
  VarnHgeButton* m_pBtQuickTalk = nullptr;

 private:
  bool m_bPhraseListOpen = false;
};
