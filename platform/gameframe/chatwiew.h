// The chat panel base: a message area with a chat page and a notice page, an
// input box with its send button, two buttons of its own and the quick-chat
// companion that a subclass creates; it deletes what it made when it goes.
// The frame keeps the panel, sets its parent, calls InitResource once, draws
// it every frame and gives it the handler that sends a line to the room.
//
// A line is sent with the send button, the Enter key in the input box or a
// quick-chat phrase; the box takes at most kChatLineMax bytes, and a line is
// cut to kChatLineMax bytes and made safe
// (chattext.h), and an empty line or a room that forbids chat sends nothing.
//
// The seated players' lines also show in a bubble at their seat
// (ChatBubble), where SetChatContentPos puts it; the frame draws the bubbles
// over the game view.
#pragma once

#include <functional>
#include <guichan/color.hpp>
#include <string>
#include <vector>

#include "platform/gameframe/chatbubble.h"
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
  // Command ids: the send button, and the two tabs a subclass may add for
  // the chat page and the notice page.
  enum { IDC_SEND_TALK = 1, IDC_SHOW_CHAT = 3, IDC_SHOW_NOTICE = 4 };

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
  // The Enter key in the input box.
  void action(const gcn::ActionEvent& actionEvent) override;

  // Where the chat bubble of a view chair shows: its top-left corner in the
  // game view. nKind picks the bubble: BUBBLE_BELOW_SEAT hangs below a seat
  // at the top, its tail up (m_pImageChat1); every other kind stands above a
  // seat at the bottom, its tail down (m_pImageChat2).
  enum { BUBBLE_BELOW_SEAT = 0 };
  void SetChatContentPos(int nViewChair, int nKind, int x, int y);
  CQuickChatWiew* GetQuickChatWiew() const { return m_pQuickChatWiew; }

  // Sends one line (GBK) to the room; true when it went.
  using SendHandler = std::function<bool(const std::string& line)>;
  void SetSendHandler(SendHandler handler) { m_SendHandler = std::move(handler); }
  // Sends a line as the player typed or chose it; true when it went. The
  // line shows once the handler has sent it (ShowChatLine).
  bool SendChatLine(const std::string& line);
  // Lines the player sent, oldest first (GBK).
  const std::vector<std::string>& GetChatLines() const { return m_ChatLines; }
  // Shows "SENDER：TEXT" from two buffers of at most the sizes given, each
  // read up to its first zero and made safe: the player's own lines in
  // m_crChat1, the others' in m_crChat2.
  void ShowChatLine(const char* pszSender, size_t nSenderSize, const char* pszText, size_t nTextSize, bool bOwn);
  // A system line in the message area (GBK), in m_crChat3, on both pages.
  void InsertSystemLine(const char* pszText);
  // Shows a seated player's line in the bubble of its view chair (0 or 1),
  // made safe as ShowChatLine makes it, from now on the client's clock; a
  // blank line shows nothing and leaves the bubble as it was.
  void ShowChatBubble(int nViewChair, const char* pszText, size_t nTextSize);
  // The bubbles that show and have a place, in the game view's coordinates.
  void DrawChatBubbles(gcn::Graphics* graphics);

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
  // Sends the input box's line; the box empties once it went.
  void SendEditLine();

  BubblePos m_BubblePos[2];
  ChatBubble m_ChatBubble[2];  // by view chair
  VarnHgeFont* m_pFontBubble = nullptr;
  CQuickChatWiew* m_pQuickChatWiew = nullptr;
  std::vector<std::string> m_ChatLines;
  SendHandler m_SendHandler;
};
