#include "view/varngameclientview.h"

#include "platform/mfc/afxdebug.h"

void CVarnGameClientView::OnCommand(int nID) { CVarnGameFrameView::OnCommand(nID); }

void CVarnGameClientView::OnTimer(UINT nIDEvent) { CVarnGameFrameView::OnTimer(nIDEvent); }

void CVarnGameClientView::mouseExited(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseExited(mouseEvent); }

void CVarnGameClientView::mousePressed(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mousePressed(mouseEvent); }

void CVarnGameClientView::mouseReleased(gcn::MouseEvent& mouseEvent) {
  CVarnGameFrameView::mouseReleased(mouseEvent);
}

void CVarnGameClientView::mouseClicked(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseClicked(mouseEvent); }

void CVarnGameClientView::mouseMoved(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseMoved(mouseEvent); }

void CVarnGameClientView::mouseDragged(gcn::MouseEvent& mouseEvent) { CVarnGameFrameView::mouseDragged(mouseEvent); }

bool CVarnGameClientView::IsValid() { return AfxIsValidAddress(this, sizeof(CVarnGameClientView), true); }

void CVarnGameClientView::OnAnimationEvent(DWORD, DWORD) {}

void CVarnGameClientView::OnAnimationFinish(VarnHgeAnimation*) {}
