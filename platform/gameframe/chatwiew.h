// The chat panel base: a message area, an input box with its send button, two
// buttons of its own and the quick-chat companion that a subclass creates;
// it deletes what it made when it goes.
// The frame keeps the panel, sets its parent, calls InitResource once and
// draws it every frame.
#pragma once

#include <guichan/color.hpp>
#include <string>
#include <vector>

#include "platform/gameframe/varnhgecontainer.h"
#include "platform/mfc/cstring.h"

class ChatContentView;
class CQuickChatWiew;
class VarnHgeButton;
class VarnHgeEdit;
class VarnHgeFont;
class VarnHgeImage;

class CChatWiew : public VarnHgeContainer {
 public:
  // Command id of the send button.
  enum { IDC_SEND_TALK = 1 };

  CChatWiew();
  ~CChatWiew() override;

  // The chat panel the frame keeps (the last one built), or null.
  static CChatWiew* GetInstance();

  void draw(gcn::Graphics* graphics) override;
  // Creates the widgets (the send button from m_strSendTalkImage), then asks
  // for the quick-chat companion once and initialises it.
  virtual void InitResource();
  virtual CQuickChatWiew* CreateQuickChatWiew();

  void OnCommand(int nID) override;

  // Where the chat bubble of a view chair shows (nKind picks the bubble).
  void SetChatContentPos(int nViewChair, int nKind, int x, int y);
  bool GetChatContentPos(int nViewChair, int* pKind, int* pX, int* pY) const;
  CQuickChatWiew* GetQuickChatWiew() const { return m_pQuickChatWiew; }
  // Lines the player sent, oldest first (GBK).
  const std::vector<std::string>& GetChatLines() const { return m_ChatLines; }
  // A system line in the message area (GBK), in m_crChat3.
  void InsertSystemLine(const char* pszText);

  CString m_strSendTalkImage;
  ChatContentView* m_pChatContent = nullptr;
  VarnHgeButton* m_pBtSendTalk = nullptr;
  VarnHgeEdit* m_pEditChat = nullptr;
  VarnHgeButton* m_pBtChatBase1 = nullptr;
  VarnHgeButton* m_pBtChatBase2 = nullptr;
  VarnHgeFont* m_pFontChat = nullptr;
  VarnHgeImage* m_pImageChat1 = nullptr;
  VarnHgeImage* m_pImageChat2 = nullptr;
  gcn::Color m_crChat1;
  gcn::Color m_crChat2;
  gcn::Color m_crChat3;
  bool m_bAllowChat = true;

 private:
  struct BubblePos {
    bool set = false;
    int kind = 0, x = 0, y = 0;
  };
  BubblePos m_BubblePos[2];
  CQuickChatWiew* m_pQuickChatWiew = nullptr;
  std::vector<std::string> m_ChatLines;
};
