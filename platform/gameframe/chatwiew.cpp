/*
 * Runs the chat panel. The send button, the Enter key and a quick-chat phrase all end in
 * SendChatLine, which cleans the line and offers it to the send handler. Display is a separate
 * path: ShowChatLine and InsertSystemLine fill the message area, ShowChatBubble starts a seat's
 * bubble and DrawChatBubbles paints it. InitResource must come first, because the display calls do
 * nothing until it has made the widgets and fonts.
 */
#include "platform/gameframe/chatwiew.h"

#include "platform/gameframe/chatcontentview.h"
#include "platform/gameframe/chattext.h"
#include "platform/gameframe/quickchatwiew.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgeedit.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/uiloop.h"

namespace {
// Returns the pointer by reference, so that the constructor and the destructor can assign through
// it.
CChatWiew*& Instance() {
  static CChatWiew* instance = nullptr;
  return instance;
}
constexpr size_t kChatLinesKept = 100;
// Longest sender name shown, the user record's name field less its zero.
constexpr size_t kSenderNameMax = 31;
const char kNameSeparator[] = "：";
}  // namespace

CChatWiew::CChatWiew() : m_crChat1(255, 255, 255, 255), m_crChat2(255, 255, 255, 255), m_crChat3(255, 255, 255, 255) {
  Instance() = this;
}

CChatWiew::~CChatWiew() {
  // A panel built later has taken the slot over; only the panel still registered may clear it.
  if (Instance() == this) Instance() = nullptr;
  // What the base made; its buttons go with the window.
  delete m_pQuickChatWiew;
  delete m_pEditChat;
  delete m_pChatContent;
  delete m_pFontChat;
  delete m_pFontBubble;
  delete m_pImageChat1;
  delete m_pImageChat2;
}

CChatWiew* CChatWiew::GetInstance() { return Instance(); }

void CChatWiew::draw(gcn::Graphics* graphics) { VarnHgeContainer::draw(graphics); }

void CChatWiew::InitResource() {
  // The message area doubles as the mark that the widgets exist, so a second call cannot make them
  // twice.
  if (m_pChatContent != nullptr) return;  // once
  m_pChatContent = new ChatContentView();
  add(m_pChatContent);
  m_pImageChat1 = new VarnHgeImage("vask/Image/scroll/chat_bubble1.png", false);
  m_pImageChat2 = new VarnHgeImage("vask/Image/scroll/chat_bubble2.png", false);
  m_pBtChatBase1 = new VarnHgeButton(this, 0, "vask/Image/scroll/chat_base1.png", 0, 0, false);
  m_pBtChatBase2 = new VarnHgeButton(this, 0, "vask/Image/scroll/chat_base2.png", 0, 0, false);
  m_pBtSendTalk = new VarnHgeButton(this, IDC_SEND_TALK, m_strSendTalkImage, 0, 0, false);
  m_pEditChat = new VarnHgeEdit();
  m_pEditChat->SetMaxBytes(kChatLineMax);
  m_pEditChat->addActionListener(this);
  add(m_pEditChat);
  m_pFontChat = new VarnHgeFont("宋体", 12, 0, 0, 0);
  m_pChatContent->SetFont(m_pFontChat);
  m_pFontBubble = new VarnHgeFont("黑体", 14, 0, 0, 0);
  m_pFontBubble->SetColor(gcn::Color(48, 40, 32, 255), -1);
  m_pQuickChatWiew = CreateQuickChatWiew();
  // The base creates no companion, so null is an ordinary result here.
  if (m_pQuickChatWiew != nullptr) {
    // Phrases skip the input box: they pass the same checks as a typed line, and whatever stands
    // in the box stays there.
    m_pQuickChatWiew->SetPhraseHandler([this](const std::string& phrase) { SendChatLine(phrase); });
    m_pQuickChatWiew->InitResource();
  }
}

CQuickChatWiew* CChatWiew::CreateQuickChatWiew() { return nullptr; }

void CChatWiew::OnCommand(int nID) {
  switch (nID) {
    case IDC_SEND_TALK:
      SendEditLine();
      break;
    case IDC_SHOW_CHAT:
    case IDC_SHOW_NOTICE:
      if (m_pChatContent != nullptr) m_pChatContent->ShowNoticePage(nID == IDC_SHOW_NOTICE);
      break;
    default:
      break;
  }
  VarnHgeContainer::OnCommand(nID);
}

void CChatWiew::action(const gcn::ActionEvent& actionEvent) {
  if (actionEvent.getSource() == m_pEditChat) {
    SendEditLine();
    return;
  }
  VarnHgeContainer::action(actionEvent);
}

void CChatWiew::SendEditLine() {
  if (m_pEditChat == nullptr) return;
  // A line that was refused or could not go stays in the box, so the player can try again.
  if (SendChatLine(m_pEditChat->getText())) m_pEditChat->setText("");
}

// Tests run in order: permission, cleaning, blank line, handler. The line joins m_ChatLines only
// after the handler has taken it, so that list never holds an unsent line.
bool CChatWiew::SendChatLine(const std::string& line) {
  if (!m_bAllowChat) return false;
  const std::string safe = SafeChatText(line.data(), line.size());
  // SafeChatText has turned control characters into spaces by now, so a line of tabs counts as
  // blank, as does an empty one.
  if (safe.find_first_not_of(' ') == std::string::npos) return false;
  if (safe.size() < line.size())
    PlatformLog("chat: a line of " + std::to_string(line.size()) + " bytes sent as " + std::to_string(safe.size()));
  if (!m_SendHandler || !m_SendHandler(safe)) {
    PlatformLog("chat: the line was not sent (no room)");
    return false;
  }
  m_ChatLines.push_back(safe);
  // The 101st line pushes out the oldest.
  if (m_ChatLines.size() > kChatLinesKept) m_ChatLines.erase(m_ChatLines.begin());
  return true;
}

// A text that is empty after cleaning adds no row, while one of spaces does. A null or empty
// sender leaves the row starting with the separator.
void CChatWiew::ShowChatLine(const char* pszSender, size_t nSenderSize, const char* pszText, size_t nTextSize,
                             bool bOwn) {
  if (m_pChatContent == nullptr) return;
  const std::string text = SafeChatText(pszText, nTextSize);
  if (text.empty()) return;
  const std::string line = SafeChatText(pszSender, nSenderSize, kSenderNameMax) + kNameSeparator + text;
  m_pChatContent->AddLine(line, bOwn ? m_crChat1 : m_crChat2);
}

void CChatWiew::InsertSystemLine(const char* pszText) {
  if (pszText == nullptr || m_pChatContent == nullptr) return;
  // The last argument marks the line as a notice, which is what keeps it on the notice page.
  m_pChatContent->AddLine(pszText, m_crChat3, true);
}

void CChatWiew::SetChatContentPos(int nViewChair, int nKind, int x, int y) {
  if (nViewChair < 0 || nViewChair >= 2) return;
  m_BubblePos[nViewChair] = BubblePos{true, nKind, x, y};
}

void CChatWiew::ShowChatBubble(int nViewChair, const char* pszText, size_t nTextSize) {
  // The font is needed already here, because the bubble cuts its rows when it is shown and not
  // when it is drawn.
  if (nViewChair < 0 || nViewChair >= 2 || m_pFontBubble == nullptr) return;
  const std::string text = SafeChatText(pszText, nTextSize);
  if (text.find_first_not_of(' ') == std::string::npos) return;
  m_ChatBubble[nViewChair].Show(text, *m_pFontBubble, UiLoop::Main().NowMs());
}

void CChatWiew::DrawChatBubbles(gcn::Graphics* graphics) {
  if (m_pFontBubble == nullptr) return;
  // Read once, so both bubbles are judged at the same moment. No timer ends a bubble: Draw paints
  // nothing once its time is over.
  const uint64_t now = UiLoop::Main().NowMs();
  for (int chair = 0; chair < 2; ++chair) {
    const BubblePos& pos = m_BubblePos[chair];
    // A chair that was never given a place draws nothing, even while its bubble's time runs.
    if (!pos.set) continue;
    const bool below = pos.kind == BUBBLE_BELOW_SEAT;
    const VarnHgeImage* body = below ? m_pImageChat1 : m_pImageChat2;
    if (body != nullptr) m_ChatBubble[chair].Draw(graphics, *body, below, *m_pFontBubble, pos.x, pos.y, now);
  }
}
