/*
 * Runs a button and a pop-up list of phrases as two children of one view. The button's command
 * reaches OnCommand, which toggles the list; a left press on a row goes from PhraseList to
 * ChoosePhrase, which closes the list and calls the handler. InitResource must come first, as both
 * children are null until then. GetPhrases is the one source for the list's height, its rows and
 * the text sent, so an index means the same phrase throughout.
 */
#include "platform/gameframe/quickchatwiew.h"

#include <guichan/graphics.hpp>
#include <guichan/mouseevent.hpp>
#include <guichan/mouselistener.hpp>
#include <memory>

#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"

// The open list: one row per phrase, the row under the mouse lit; a press
// on a row chooses its phrase.
class CQuickChatWiew::PhraseList : public gcn::Widget, public gcn::MouseListener {
 public:
  // The height follows the phrase count: 8 phrases at 20 pixels make 160. The list starts hidden,
  // until OpenPhraseList shows it.
  explicit PhraseList(CQuickChatWiew& owner) : m_owner(owner), m_pFont(new VarnHgeFont("宋体", 12, 0, 0, 0)) {
    addMouseListener(this);
    setSize(PHRASE_LIST_WIDTH, PHRASE_ROW_HEIGHT * static_cast<int>(GetPhrases().size()));
    setVisible(false);
  }

  void draw(gcn::Graphics* graphics) override {
    graphics->setColor(gcn::Color(20, 30, 50, 230));
    graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    const std::vector<std::string>& phrases = GetPhrases();
    for (size_t i = 0; i < phrases.size(); ++i) {
      const int y = static_cast<int>(i) * PHRASE_ROW_HEIGHT;
      if (static_cast<int>(i) == m_nHover) {
        graphics->setColor(gcn::Color(60, 100, 170, 255));
        graphics->fillRectangle(gcn::Rectangle(0, y, getWidth(), PHRASE_ROW_HEIGHT));
      }
      m_pFont->SetColor(gcn::Color(255, 255, 255, 255), -1);
      // Half the space left over in the row goes above the text, which centres it vertically.
      m_pFont->drawString(graphics, phrases[i].c_str(), 6, y + (PHRASE_ROW_HEIGHT - m_pFont->getHeight()) / 2, 0);
    }
  }

  void mouseMoved(gcn::MouseEvent& mouseEvent) override { m_nHover = RowAt(mouseEvent.getY()); }
  void mouseExited(gcn::MouseEvent&) override { m_nHover = -1; }
  void mousePressed(gcn::MouseEvent& mouseEvent) override {
    if (mouseEvent.getButton() != gcn::MouseEvent::LEFT) return;
    const int row = RowAt(mouseEvent.getY());
    mouseEvent.consume();
    if (row >= 0) m_owner.ChoosePhrase(static_cast<size_t>(row));
  }

 private:
  // Turns a y inside the list into a row, so 45 gives row 2. Outside the list it gives -1, which
  // lights no row and chooses nothing.
  int RowAt(int y) const {
    if (y < 0 || y >= getHeight()) return -1;
    return y / PHRASE_ROW_HEIGHT;
  }

  CQuickChatWiew& m_owner;
  std::unique_ptr<VarnHgeFont> m_pFont;
  int m_nHover = -1;
};

CQuickChatWiew::CQuickChatWiew() = default;

CQuickChatWiew::~CQuickChatWiew() {
  // Taken out of the container before it is deleted, so the container is not left with a pointer
  // to a dead child.
  if (m_pPhraseList != nullptr) remove(m_pPhraseList);
  delete m_pPhraseList;
}

const std::vector<std::string>& CQuickChatWiew::GetPhrases() {
  static const std::vector<std::string> phrases = {
      "大家好，很高兴见到各位！",   "快点吧，等得花儿都谢了！", "你的牌打得也太好了！", "不要走，决战到天亮！",
      "又断线了，网络怎么这么差！", "和你合作真是太愉快了！",   "不好意思，我要走了。", "再见了，我会想念大家的！",
  };
  return phrases;
}

void CQuickChatWiew::InitResource() {
  // Both children are made only when still null, so a repeated call creates nothing new and just
  // places the button again.
  if (m_pBtQuickTalk == nullptr)
    m_pBtQuickTalk = new VarnHgeButton(this, IDC_QUICK_TALK, m_strQuickTalkImage, 0, 0, false);
  if (m_pPhraseList == nullptr) {
    m_pPhraseList = new PhraseList(*this);
    add(m_pPhraseList);
  }
  SetQuickButtonPos();
}

// Leaves the button at 0, 0, where InitResource made it; a derived view overrides this to place
// it.
void CQuickChatWiew::SetQuickButtonPos() {}

void CQuickChatWiew::OnCommand(int nID) {
  if (nID == IDC_QUICK_TALK) OpenPhraseList(!IsPhraseListOpen());
  VarnHgeContainer::OnCommand(nID);
}

bool CQuickChatWiew::IsPhraseListOpen() const { return m_pPhraseList != nullptr && m_pPhraseList->isVisible(); }

gcn::Rectangle CQuickChatWiew::GetPhraseListArea() const {
  if (m_pPhraseList == nullptr || m_pBtQuickTalk == nullptr) return gcn::Rectangle();
  const int h = m_pPhraseList->getHeight();
  // A button at (500, 400), 80 wide, gives x = 500 + 80 - 230 = 350 and, with a list 160 high, y =
  // 400 - 160 - 2 = 238. Near the left edge x stops at 0. With the button at y = 100 the list
  // would start at -62, so it opens below the button instead.
  int x = m_pBtQuickTalk->getX() + m_pBtQuickTalk->getWidth() - PHRASE_LIST_WIDTH;
  if (x < 0) x = 0;
  int y = m_pBtQuickTalk->getY() - h - 2;
  if (y < 0) y = m_pBtQuickTalk->getY() + m_pBtQuickTalk->getHeight() + 2;
  return gcn::Rectangle(x, y, PHRASE_LIST_WIDTH, h);
}

void CQuickChatWiew::OpenPhraseList(bool bOpen) {
  if (m_pPhraseList == nullptr) return;
  // The button may have moved since the list was made.
  if (bOpen) m_pPhraseList->setDimension(GetPhraseListArea());
  m_pPhraseList->setVisible(bOpen);
}

void CQuickChatWiew::ChoosePhrase(size_t index) {
  const std::vector<std::string>& phrases = GetPhrases();
  if (index >= phrases.size()) return;
  // The list is closed before the handler runs, so the handler already finds it shut. With no
  // handler set, the choice only closes the list.
  OpenPhraseList(false);
  if (m_PhraseHandler) m_PhraseHandler(phrases[index]);
}
