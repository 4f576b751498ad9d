// The table's chat panel: the frame's chat view with the game's background,
// its chat and notice tabs, its layout in the bottom-right corner of the
// parent, the input box's font, the colours of its lines and, where the room
// forbids chat, a grey notice. Its quick-chat companion is a
// CMyQuickChatWiew.
#pragma once

#include "platform/gameframe/chatwiew.h"

class VarnHgeButton;
class VarnHgeFont;
class VarnHgeImage;

class CMyChatView : public CChatWiew {
 public:
  CMyChatView();
  ~CMyChatView() override;

  void draw(gcn::Graphics* graphics) override;
  // Needs the parent: the panel places itself in its bottom-right corner.
  void InitResource() override;
  CQuickChatWiew* CreateQuickChatWiew() override;

  VarnHgeImage* m_pImageBack;  // "vask/Image/scroll/chatView.png"; sets the panel's size
  VarnHgeButton* m_pBtChat;    // the chat tab, at (70, 3)
  VarnHgeButton* m_pBtNotice;  // the notice tab, at (10, 3)
  VarnHgeFont* m_pFontEdit;    // "宋体" 12, the input box's
};
