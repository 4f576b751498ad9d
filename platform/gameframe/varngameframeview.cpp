/*
 * Keeps two portrait slots, one per view chair, and answers questions about the seats by asking
 * the registered dialog. InitRoleHead places a slot and loads the pictures, PlayRoleHeadAct starts
 * an act, logic ages it, and DrawRoleHeand turns that age into a vertical offset. The mouse,
 * command and timer handlers pass straight to VarnHgeWindow.
 */
#include "platform/gameframe/varngameframeview.h"

#include <guichan/graphics.hpp>

#include "platform/gameframe/gameframedlg.h"
#include "platform/hge/hge.h"

namespace {
// How long act 4 (the hop) lasts.
constexpr float kRoleActSeconds = 1.0f;
// Subtracted from the portrait's y, which grows downward, so a larger value lifts the portrait
// higher.
constexpr int kRoleHopPixels = 6;
}  // namespace

CVarnGameFrameView::CVarnGameFrameView() = default;

CVarnGameFrameView::~CVarnGameFrameView() = default;

void CVarnGameFrameView::draw(gcn::Graphics* graphics) { VarnHgeWindow::draw(graphics); }

void CVarnGameFrameView::logic() {
  // Elapsed seconds rather than a frame count, so an act lasts equally long at any frame rate.
  const float dt = hgeCreate(HGE_VERSION)->Timer_GetDelta();
  for (RoleHead& head : m_RoleHead) {
    if (head.act == 0) continue;
    head.actTime += dt;
    // The one duration serves every act number, not just 4; clearing act makes the slot idle
    // again.
    if (head.actTime >= kRoleActSeconds) {
      head.act = 0;
      head.actTime = 0.0f;
    }
  }
  VarnHgeWindow::logic();
}

void CVarnGameFrameView::OnCommand(int nID) { VarnHgeWindow::OnCommand(nID); }

void CVarnGameFrameView::OnTimer(UINT nIDEvent) { VarnHgeWindow::OnTimer(nIDEvent); }

void CVarnGameFrameView::drawExLayer(gcn::Graphics* /*graphics*/) {}

void CVarnGameFrameView::InitResource() {}

void CVarnGameFrameView::InitTowPlayerDest() {}

void CVarnGameFrameView::ResetGameView() {}

int CVarnGameFrameView::GetMeViewChair() { return 1; }

void CVarnGameFrameView::OnViewNotify(DWORD /*dwParam1*/, DWORD /*dwParam2*/) {}

void CVarnGameFrameView::mouseExited(gcn::MouseEvent& mouseEvent) { VarnHgeWindow::mouseExited(mouseEvent); }

void CVarnGameFrameView::mousePressed(gcn::MouseEvent& mouseEvent) { VarnHgeWindow::mousePressed(mouseEvent); }

void CVarnGameFrameView::mouseReleased(gcn::MouseEvent& mouseEvent) { VarnHgeWindow::mouseReleased(mouseEvent); }

void CVarnGameFrameView::mouseClicked(gcn::MouseEvent& mouseEvent) { VarnHgeWindow::mouseClicked(mouseEvent); }

void CVarnGameFrameView::mouseMoved(gcn::MouseEvent& mouseEvent) { VarnHgeWindow::mouseMoved(mouseEvent); }

void CVarnGameFrameView::mouseDragged(gcn::MouseEvent& mouseEvent) { VarnHgeWindow::mouseDragged(mouseEvent); }

bool CVarnGameFrameView::IsValid() { return true; }

// The dialog only maps table chair to view chair, so the reverse is found by trying both table
// chairs. Without a dialog, or when neither chair maps to the asked one, the result is null.
tagUserData* CVarnGameFrameView::GetUserInfo(int nViewChair) {
  if (m_pFrameDlg == nullptr) return nullptr;
  for (WORD chair = 0; chair < 2; ++chair) {
    if (m_pFrameDlg->SwitchViewChairID(chair) == nViewChair) return m_pFrameDlg->GetUserData(chair);
  }
  return nullptr;
}

UINT CVarnGameFrameView::GetUserTimer(int nViewChair) {
  return m_pFrameDlg != nullptr ? m_pFrameDlg->GetUserTimerByView(nViewChair) : 0;
}

int CVarnGameFrameView::GetGender(int nViewChair) {
  const tagUserData* user = GetUserInfo(nViewChair);
  return user != nullptr ? user->cbGender : 0;
}

// Bounds check for the portrait methods: they do nothing when it returns null for a chair other
// than 0 or 1.
CVarnGameFrameView::RoleHead* CVarnGameFrameView::FindRoleHead(int nViewChair) {
  if (nViewChair < 0 || nViewChair >= 2) return nullptr;
  return &m_RoleHead[nViewChair];
}

void CVarnGameFrameView::InitRoleHead(int nViewChair, int nKind, int x, int y) {
  RoleHead* head = FindRoleHead(nViewChair);
  if (head == nullptr) return;
  // Both pictures are loaded together, so testing the first is enough.
  if (m_pImageRoleMan == nullptr) {
    m_pImageRoleMan = std::make_unique<VarnHgeImage>("vask/Image/RoleHead/man.png", false);
    m_pImageRoleWoman = std::make_unique<VarnHgeImage>("vask/Image/RoleHead/woman.png", false);
  }
  head->placed = true;
  head->kind = nKind;
  head->x = x;
  head->y = y;
}

void CVarnGameFrameView::SetRoleHeadVisable(int nViewChair, bool bVisible) {
  if (RoleHead* head = FindRoleHead(nViewChair)) head->visible = bVisible;
}

void CVarnGameFrameView::SetCyrmBt(int nViewChair, const gcn::Rectangle& rect) {
  if (RoleHead* head = FindRoleHead(nViewChair)) head->button = rect;
}

void CVarnGameFrameView::PlayRoleHeadAct(int nViewChair, int nAct) {
  RoleHead* head = FindRoleHead(nViewChair);
  // An act of 0 or less is ignored, so this call cannot cut a playing act short; a positive one
  // restarts the clock.
  if (head == nullptr || nAct <= 0) return;
  head->act = nAct;
  head->actTime = 0.0f;
}

void CVarnGameFrameView::DrawRoleHeand(gcn::Graphics* graphics) {
  for (int viewChair = 0; viewChair < 2; ++viewChair) {
    const RoleHead& head = m_RoleHead[viewChair];
    const tagUserData* user = GetUserInfo(viewChair);
    if (!head.placed || !head.visible || user == nullptr) continue;
    // A hop during the first half of the act.
    const int hop = head.act != 0 && head.actTime < kRoleActSeconds / 2 ? kRoleHopPixels : 0;
    // Either picture exists by now, because placed is set only after InitRoleHead has loaded them.
    // A gender other than 2, including 0, gets the man's picture.
    const VarnHgeImage* picture = user->cbGender == 2 ? m_pImageRoleWoman.get() : m_pImageRoleMan.get();
    // With y = 100 the portrait is drawn at 112 at rest and at 106 during the first half second of
    // an act.
    graphics->drawImage(picture, head.x, head.y + 12 - hop);
  }
}
