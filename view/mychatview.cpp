/*
 * Fits the base chat view to the table's own look. The base class builds the shared widgets first;
 * InitResource then sizes the view to its background, docks it in the parent's bottom right corner
 * and rearranges those widgets. draw lays down the background, then lets the base class paint over
 * it.
 */
#include "view/mychatview.h"

#include "platform/gameframe/chatcontentview.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgeedit.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "view/keepuntilexit.h"
#include "view/myquickchatwiew.h"

CMyChatView::CMyChatView() : m_pImageBack(nullptr), m_pBtChat(nullptr), m_pBtNotice(nullptr), m_pFontEdit(nullptr) {}

CMyChatView::~CMyChatView() = default;

void CMyChatView::InitResource() {
  // Set before the base InitResource runs, so that the path is there when the base class loads its
  // pictures.
  m_strSendTalkImage = "vask/Image/scroll/BtSendTalk.png";
  CChatWiew::InitResource();
  m_pImageBack = KeepUntilExit(new VarnHgeImage("vask/Image/scroll/chatView.png", false));
  // Each tab has its own id, so that each reaches its own page.
  m_pBtChat = new VarnHgeButton(this, IDC_SHOW_CHAT, "vask/Image/scroll/chat_button.png", 70, 3, false);
  m_pBtNotice = new VarnHgeButton(this, IDC_SHOW_NOTICE, "vask/Image/scroll/gonggao.png", 10, 3, false);
  setSize(m_pImageBack->getWidth(), m_pImageBack->getHeight());
  // Needs the size set just above; without a parent the position stays as it was.
  if (gcn::Widget* pParent = getParent()) {
    setPosition(pParent->getWidth() - getWidth(), pParent->getHeight() - getHeight());
  }
  // Hidden but still needed: draw uses the height of m_pBtChatBase1 to place its notice.
  m_pBtChatBase2->setVisible(false);
  m_pBtChatBase1->setVisible(false);
  m_pBtSendTalk->setPosition(getWidth() - m_pBtSendTalk->getWidth() - 5, getHeight() - m_pBtSendTalk->getHeight() - 3);
  m_pChatContent->setPosition(15, 30);
  m_pChatContent->setSize(175, 130);
  m_pFontEdit = KeepUntilExit(new VarnHgeFont("宋体", 12, 0, 0, 0));
  m_pEditChat->setPosition(12, getHeight() - m_pEditChat->getHeight() - 6);
  m_pEditChat->setWidth(165);
  m_pEditChat->setFont(m_pFontEdit);
  m_crChat1 = gcn::Color(215, 105, 209, 255);
  m_crChat2 = gcn::Color(73, 127, 188, 255);
  m_crChat3 = gcn::Color(100, 192, 212, 255);
}

void CMyChatView::draw(gcn::Graphics* graphics) {
  if (m_pImageBack != nullptr) graphics->drawImage(m_pImageBack, 0, 0);
  if (!m_bAllowChat && m_pFontChat != nullptr) {
    m_pFontChat->SetColor(gcn::Color(128, 128, 128, 255), -1);
    const int y = m_pBtChatBase1->getHeight() + m_pImageChat1->getHeight() - m_pImageChat2->getHeight() + 7;
    m_pFontChat->drawString(graphics, L"此房间禁止聊天", 5, y, 0);
  }
  CChatWiew::draw(graphics);
}

// Makes a new object on each call and keeps no pointer to it here.
CQuickChatWiew* CMyChatView::CreateQuickChatWiew() { return new CMyQuickChatWiew(); }
