// The quick-chat base: one button that opens a list of ready-made phrases
// above it; choosing a phrase sends it as a chat line (through the handler
// the chat panel gives) and closes the list. It covers its parent; only its
// button and the open list take the mouse.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/gameframe/varnhgecontainer.h"
#include "platform/mfc/cstring.h"

class VarnHgeButton;
class VarnHgeFont;

class CQuickChatWiew : public VarnHgeContainer, public IBtnDrawSink {
 public:
  // Command id of the quick-talk button.
  enum { IDC_QUICK_TALK = 2 };
  // Height of one phrase in the list, in pixels.
  enum { PHRASE_ROW_HEIGHT = 20, PHRASE_LIST_WIDTH = 230 };

  CQuickChatWiew();
  ~CQuickChatWiew() override;

  // Creates the quick-talk button from m_strQuickTalkImage, then places it
  // (SetQuickButtonPos).
  virtual void InitResource();
  virtual void SetQuickButtonPos();

  void OnCommand(int nID) override;
  // The phrase list is open (the quick-talk button toggles it).
  bool IsPhraseListOpen() const;

  // The phrases, GBK, top to bottom.
  static const std::vector<std::string>& GetPhrases();
  // Sends a chosen phrase; the chat panel sets it.
  using PhraseHandler = std::function<void(const std::string& phrase)>;
  void SetPhraseHandler(PhraseHandler handler) { m_PhraseHandler = std::move(handler); }
  // Sends phrase `index` and closes the list; an index past the list does nothing.
  void ChoosePhrase(size_t index);
  // Where the open list lies, in this view's coordinates: right-aligned with
  // the quick-talk button, just above it.
  gcn::Rectangle GetPhraseListArea() const;

  CString m_strQuickTalkImage;
  VarnHgeButton* m_pBtQuickTalk = nullptr;

 private:
  class PhraseList;
  void OpenPhraseList(bool bOpen);

  PhraseList* m_pPhraseList = nullptr;
  PhraseHandler m_PhraseHandler;
};
