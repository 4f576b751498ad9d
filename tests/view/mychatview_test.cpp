// The table's chat panel on the frame: its layout in the corner of the
// screen, its tabs and what each shows, the grey notice where chat is
// forbidden, and a chat exchange with a scripted room: the typed line and a
// quick-chat phrase reach the room in GBK, the room's line shows with its
// speaker in the CJK font (a golden picture).
#include "view/mychatview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <guichan/widgets/container.hpp>
#include <thread>

#include "platform/gameframe/chatcontentview.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgeedit.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/scripted/scriptedpeer.h"
#include "tests/support/frameinput.h"
#include "tests/view/drawlist.h"
#include "tests/view/viewtestframe.h"
#include "view/myquickchatwiew.h"

namespace {

class ChatDlg : public RecordingDlg {
 public:
  ChatDlg() { SetVarnGameView(&m_View); }
  CChatWiew* CreateChatWiew() override { return new CMyChatView(); }
  CVarnGameFrameView m_View;
};

// The room seats the player as "玩家" at chair 0 and "对手" at chair 1.
const char kSeats[] = u8"me chair=0\nenter chair=0 id=1 name=\"玩家\"\nenter chair=1 id=2 name=\"对手\" gender=2\n";

class MyChatViewTest : public ViewFrameTest {
 protected:
  void Start(const std::string& scenario) {
    Scenario s;
    std::string error;
    // The room stays until the client closes the link.
    ASSERT_TRUE(ParseScenario(std::string("expect hello\n") + kSeats + scenario + "expect closed\n", s, error))
        << error;
    m_peer = std::make_unique<ScriptedPeer>(s);
    StartFrame([] { return new ChatDlg(); }, m_peer->StartInProcess());
    m_chat = dynamic_cast<CMyChatView*>(m_dlg->GetChatWiew());
    ASSERT_NE(m_chat, nullptr);
    ASSERT_TRUE(RunUntil([this] { return m_dlg->GetUserData(1) != nullptr; }));
  }
  void TearDown() override {
    ViewFrameTest::TearDown();
    m_peer.reset();
  }
  // Frames, none drawn, until the test holds; a guard on the wall clock.
  template <typename Test>
  bool RunUntil(Test test) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!test()) {
      if (std::chrono::steady_clock::now() > guard || !m_app.GetFrameLoop().RunFrame(false)) return false;
      std::this_thread::yield();
    }
    return true;
  }
  std::vector<std::string> Draw(gcn::Widget* widget) {
    RecordingGraphics g;
    g._beginDraw();
    g.pushClipArea(widget->getDimension());
    widget->draw(&g);
    g.popClipArea();
    g._endDraw();
    return Describe(g);
  }
  // A point of a child of the panel on the screen.
  int X(int x) { return m_chat->getX() + x; }
  int Y(int y) { return m_chat->getY() + y; }
  void ClickOn(const gcn::Widget* w) { Click(X(w->getX() + w->getWidth() / 2), Y(w->getY() + w->getHeight() / 2)); }
  std::vector<std::string> ContentTexts() {
    std::vector<std::string> texts;
    for (const std::string& line : Draw(m_chat->m_pChatContent)) {
      if (line.rfind("text ", 0) == 0) texts.push_back(line);
    }
    return texts;
  }

  std::unique_ptr<ScriptedPeer> m_peer;
  CMyChatView* m_chat = nullptr;
};

// chatView.png is 212 x 200: the panel takes its size in the 1280 x 720
// frame's bottom-right corner, at (1280 - 212, 720 - 200).
TEST_F(MyChatViewTest, TakesItsPictureSizeInTheCornerOfItsParent) {
  ASSERT_NO_FATAL_FAILURE(Start(""));
  ASSERT_EQ(m_chat->m_pImageBack->getWidth(), 212);
  ASSERT_EQ(m_chat->m_pImageBack->getHeight(), 200);
  EXPECT_EQ(m_chat->getDimension(), gcn::Rectangle(1068, 520, 212, 200));
  EXPECT_EQ(m_chat->m_pBtChat->getDimension().x, 70);
  EXPECT_EQ(m_chat->m_pBtChat->getDimension().y, 3);
  EXPECT_EQ(m_chat->m_pBtNotice->getDimension().x, 10);
  EXPECT_EQ(m_chat->m_pBtNotice->getDimension().y, 3);
  EXPECT_TRUE(m_chat->m_pBtChat->isVisible());
  EXPECT_TRUE(m_chat->m_pBtNotice->isVisible());
  EXPECT_NE(m_chat->m_pBtChat->GetID(), m_chat->m_pBtNotice->GetID());
  EXPECT_FALSE(m_chat->m_pBtChatBase1->isVisible());
  EXPECT_FALSE(m_chat->m_pBtChatBase2->isVisible());
  const VarnHgeButton* send = m_chat->m_pBtSendTalk;
  EXPECT_EQ(send->GetImage()->GetPath(), "vask/Image/scroll/BtSendTalk.png");
  EXPECT_EQ(send->getX(), 212 - send->getWidth() - 5);
  EXPECT_EQ(send->getY(), 200 - send->getHeight() - 3);
  EXPECT_EQ(m_chat->m_pChatContent->getDimension(), gcn::Rectangle(15, 30, 175, 130));
  // Placed with the box's height before its font, then widened and given the font.
  EXPECT_EQ(m_chat->m_pEditChat->getX(), 12);
  EXPECT_EQ(m_chat->m_pEditChat->getY(), 200 - 16 - 6);
  EXPECT_EQ(m_chat->m_pEditChat->getWidth(), 165);
  EXPECT_EQ(m_chat->m_pEditChat->getFont(), m_chat->m_pFontEdit);
  EXPECT_EQ(m_chat->m_pFontEdit->GetSize(), 12);
  EXPECT_EQ(m_chat->m_crChat1, gcn::Color(215, 105, 209, 255));
  EXPECT_EQ(m_chat->m_crChat2, gcn::Color(73, 127, 188, 255));
  EXPECT_EQ(m_chat->m_crChat3, gcn::Color(100, 192, 212, 255));
  auto* quick = dynamic_cast<CMyQuickChatWiew*>(m_chat->GetQuickChatWiew());
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->m_pBtQuickTalk->GetImage()->GetPath(), "vask/Image/scroll/BtQuickTalk.png");
  EXPECT_EQ(quick->m_pBtQuickTalk->getX(), 953);
  EXPECT_EQ(quick->m_pBtQuickTalk->getY(), 630);
}

// The place follows from the parent's size: in a parent of 1024 x 768 the
// 212 x 200 panel sits at (1024 - 212, 768 - 200).
TEST_F(MyChatViewTest, ThePlaceFollowsTheParentsSize) {
  ASSERT_NO_FATAL_FAILURE(Start(""));
  gcn::Container parent;
  parent.setSize(1024, 768);
  {
    CMyChatView other;
    parent.add(&other);
    other.InitResource();
    EXPECT_EQ(other.getDimension(), gcn::Rectangle(812, 568, 212, 200));
    parent.remove(&other);
  }
}

// The background first; where chat is forbidden the grey notice follows at
// y = base button 1's height + bubble 1's - bubble 2's + 7 = 22 + 60 - 40 + 7;
// then the children.
TEST_F(MyChatViewTest, DrawsTheBackgroundAndTheNoticeWhereChatIsForbidden) {
  ASSERT_NO_FATAL_FAILURE(Start(""));
  std::vector<std::string> lines = Draw(m_chat);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "image chatView.png (0, 0)");
  EXPECT_EQ(Starting(lines, "text"), std::vector<std::string>{});
  m_chat->m_bAllowChat = false;
  lines = Draw(m_chat);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "image chatView.png (0, 0)");
  EXPECT_EQ(lines[1], u8"text 宋体 12 #808080 \"此房间禁止聊天\" at (5, 49) align 0");
  // The panel's own children follow as usual: the send button and the tabs.
  EXPECT_EQ(Starting(lines, "image BtSendTalk.png").size(), 1u);
  EXPECT_EQ(Starting(lines, "image chat_button.png").size(), 1u);
  EXPECT_EQ(Starting(lines, "image gonggao.png").size(), 1u);
}

// Each tab reaches its own page: the notice tab shows the system lines
// only, the chat tab every line again.
TEST_F(MyChatViewTest, EachTabShowsItsOwnPage) {
  ASSERT_NO_FATAL_FAILURE(Start(u8"system \"欢迎\"\nchat chair=1 name=\"对手\" text=\"你好\"\n"));
  ASSERT_TRUE(RunUntil([this] { return m_chat->m_pChatContent->GetLineCount() == 2; }));
  Frames(1);
  const std::string notice = u8"text 宋体 12 #64c0d4 \"欢迎\"";
  const std::string line = u8"text 宋体 12 #497fbc \"对手：你好\"";
  auto starts = [](const std::vector<std::string>& texts, const std::string& prefix, size_t i) {
    return texts.size() > i && texts[i].rfind(prefix, 0) == 0;
  };
  std::vector<std::string> texts = ContentTexts();
  EXPECT_TRUE(starts(texts, line, 0) && starts(texts, notice, 1)) << ::testing::PrintToString(texts);
  ClickOn(m_chat->m_pBtNotice);
  EXPECT_TRUE(m_chat->m_pChatContent->IsNoticePage());
  texts = ContentTexts();
  EXPECT_TRUE(texts.size() == 1 && starts(texts, notice, 0)) << ::testing::PrintToString(texts);
  ClickOn(m_chat->m_pBtChat);
  EXPECT_FALSE(m_chat->m_pChatContent->IsNoticePage());
  EXPECT_EQ(ContentTexts().size(), 2u);
}

// The player types a line and sends it with the button, chooses a phrase;
// the room hears both in GBK and answers. The panel then shows the three
// lines, the player's own in its colour, the room's with its speaker.
TEST_F(MyChatViewTest, AChatExchangeWithTheRoom) {
  ASSERT_NO_FATAL_FAILURE(
      Start(u8"expect chat \"hello\"\n"
            u8"expect chat \"你的牌打得也太好了！\"\n"
            u8"chat chair=1 name=\"对手\" text=\"谢谢，一起加油！\"\n"));
  ClickOn(m_chat->m_pEditChat);
  FrameType(m_app.GetFrameLoop(), "hello", false);
  ClickOn(m_chat->m_pBtSendTalk);
  CQuickChatWiew* quick = m_chat->GetQuickChatWiew();
  // The quick-chat view covers the screen: its button's place is the screen's.
  Click(quick->m_pBtQuickTalk->getX() + 10, quick->m_pBtQuickTalk->getY() + 10);
  ASSERT_TRUE(quick->IsPhraseListOpen());
  const gcn::Rectangle list = quick->GetPhraseListArea();
  // The third phrase.
  Click(list.x + 30, list.y + 2 * CQuickChatWiew::PHRASE_ROW_HEIGHT + 10);
  ASSERT_TRUE(RunUntil([this] { return m_chat->m_pChatContent->GetLineCount() == 3; }));
  Move(600, 300);
  ExpectGolden("chat_exchange.png", 1068, 520, 212, 200);
  m_dlg->PostMessage(WM_CLOSE, 0, 0);
  Frames(1);
  m_app.EndGameFrame();
  ASSERT_TRUE(m_peer->Wait(5000));
  EXPECT_TRUE(m_peer->Passed()) << ::testing::PrintToString(m_peer->Failures());
}

}  // namespace
