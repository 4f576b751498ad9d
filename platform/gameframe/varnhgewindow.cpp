#include "platform/gameframe/varnhgewindow.h"

#include <algorithm>

#include "platform/mfc/cwnd.h"
#include "platform/mfc/uiloop.h"

// A hidden window of the class library whose WM_TIMER messages become the
// widget's OnTimer, so that widget timers share the UI loop and its clock.
class VarnHgeWindow::TimerWnd : public CWnd {
 public:
  explicit TimerWnd(VarnHgeWindow* owner) : m_owner(owner) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER) {
      m_owner->OnTimer(static_cast<UINT>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  VarnHgeWindow* m_owner;
};

VarnHgeWindow::VarnHgeWindow() : m_pTimerWnd(std::make_unique<TimerWnd>(this)) {
  setTitleBarHeight(0);
  setPadding(0);
  setFrameSize(0);
  setMovable(false);
  setOpaque(false);
  addActionListener(this);
}

VarnHgeWindow::~VarnHgeWindow() {
  removeActionListener(this);
  // Each one takes itself off the list as it goes.
  while (!m_Owned.empty()) delete m_Owned.back();
}

void VarnHgeWindow::Adopt(gcn::Widget* pWidget) { m_Owned.push_back(pWidget); }

void VarnHgeWindow::Release(gcn::Widget* pWidget) {
  m_Owned.erase(std::remove(m_Owned.begin(), m_Owned.end(), pWidget), m_Owned.end());
}

void VarnHgeWindow::draw(gcn::Graphics* graphics) { drawChildren(graphics); }

void VarnHgeWindow::drawFrame(gcn::Graphics* /*graphics*/) {}

void VarnHgeWindow::OnCommand(int /*nID*/) {}

void VarnHgeWindow::OnTimer(UINT /*nIDEvent*/) {}

void VarnHgeWindow::SetTimer(UINT nIDEvent, UINT nElapse) { m_pTimerWnd->SetTimer(nIDEvent, nElapse, nullptr); }

void VarnHgeWindow::KillTimer(UINT nIDEvent) { m_pTimerWnd->KillTimer(nIDEvent); }

bool VarnHgeWindow::HasTimer(UINT nIDEvent) const { return UiLoop::Main().HasTimer(m_pTimerWnd.get(), nIDEvent); }

// guichan's window would raise itself above its siblings on a press; the
// frame's windows keep their order (the chat view stays over the table).
void VarnHgeWindow::mousePressed(gcn::MouseEvent& /*mouseEvent*/) {}

void VarnHgeWindow::mouseReleased(gcn::MouseEvent& mouseEvent) { gcn::Window::mouseReleased(mouseEvent); }

void VarnHgeWindow::mouseDragged(gcn::MouseEvent& mouseEvent) { gcn::Window::mouseDragged(mouseEvent); }

void VarnHgeWindow::mouseMoved(gcn::MouseEvent& mouseEvent) { gcn::Window::mouseMoved(mouseEvent); }

void VarnHgeWindow::mouseExited(gcn::MouseEvent& mouseEvent) { gcn::Window::mouseExited(mouseEvent); }

void VarnHgeWindow::mouseClicked(gcn::MouseEvent& mouseEvent) { gcn::Window::mouseClicked(mouseEvent); }

void VarnHgeWindow::action(const gcn::ActionEvent& /*actionEvent*/) {}
