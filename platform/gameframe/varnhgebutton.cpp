/*
 * Draws one frame of a four-frame strip and turns a left press and release into the parent's
 * OnCommand. The mouse handlers only keep two flags, from which GetShownFrame picks the frame at
 * each draw. The constructor enters the button in a shared list and in its parent window, and the
 * destructor undoes both.
 */
#include "platform/gameframe/varnhgebutton.h"

#include <algorithm>
#include <guichan/graphics.hpp>
#include <guichan/mouseevent.hpp>

#include "platform/gameframe/varnhgeimage.h"
#include "platform/gameframe/varnhgewindow.h"

namespace {
// Never destroyed: buttons of static windows may go after the other statics.
std::vector<VarnHgeButton*>& Buttons() {
  static std::vector<VarnHgeButton*>* const buttons = new std::vector<VarnHgeButton*>();
  return *buttons;
}
}  // namespace

const std::vector<VarnHgeButton*>& VarnHgeButton::GetAll() { return Buttons(); }

VarnHgeButton::VarnHgeButton(VarnHgeWindow* pParent, int nID, const char* pszPath, int x, int y, bool flag)
    : m_pParentWindow(pParent), m_nID(nID), m_pImage(std::make_unique<VarnHgeImage>(pszPath, flag)) {
  setFrameSize(0);
  // A strip 200 pixels wide makes a button 50 wide.
  setSize(m_pImage->getWidth() / kFrameCount, m_pImage->getHeight());
  setPosition(x, y);
  addMouseListener(this);
  Buttons().push_back(this);
  if (m_pParentWindow != nullptr) {
    m_pParentWindow->add(this);
    m_pParentWindow->Adopt(this);
  }
}

VarnHgeButton::~VarnHgeButton() {
  removeMouseListener(this);
  std::vector<VarnHgeButton*>& buttons = Buttons();
  buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
  if (m_pParentWindow != nullptr) {
    m_pParentWindow->Release(this);
    // The button may have left the window already, and guichan's remove throws for a widget that
    // is not in the container.
    if (getParent() == m_pParentWindow) m_pParentWindow->remove(this);
  }
}

void VarnHgeButton::SetDefaultBmpIndex(int nIndex, bool /*flag*/) { m_nDefaultIndex = nIndex; }

void VarnHgeButton::ClearDefaultBmpIndex() { m_nDefaultIndex = -1; }

// Order matters: a forced frame beats the disabled one, which beats the mouse states. A pressed
// button whose mouse has moved off shows the normal frame until the mouse returns.
int VarnHgeButton::GetShownFrame() const {
  if (m_nDefaultIndex >= 0) return m_nDefaultIndex;
  if (!isEnabled()) return kFrameDisabled;
  if (m_bPressed && m_bHasMouse) return kFramePressed;
  if (m_bHasMouse) return kFrameHover;
  return kFrameNormal;
}

void VarnHgeButton::draw(gcn::Graphics* graphics) {
  const int width = m_pImage->getWidth() / kFrameCount;
  const int frame = GetShownFrame();
  // A forced index of 4 or more draws nothing, as does a picture too narrow for one pixel per
  // frame.
  if (width <= 0 || frame < 0 || frame >= kFrameCount) return;
  graphics->drawImage(m_pImage.get(), frame * width, 0, 0, 0, width, m_pImage->getHeight());
}

void VarnHgeButton::mouseEntered(gcn::MouseEvent& /*mouseEvent*/) { m_bHasMouse = true; }

void VarnHgeButton::mouseExited(gcn::MouseEvent& /*mouseEvent*/) { m_bHasMouse = false; }

void VarnHgeButton::mousePressed(gcn::MouseEvent& mouseEvent) {
  if (mouseEvent.getSource() != this || mouseEvent.getButton() != gcn::MouseEvent::LEFT) return;
  m_bPressed = true;
  mouseEvent.consume();
}

void VarnHgeButton::mouseReleased(gcn::MouseEvent& mouseEvent) {
  // Only a release that follows a press on this button counts.
  if (mouseEvent.getButton() != gcn::MouseEvent::LEFT || !m_bPressed) return;
  m_bPressed = false;
  // guichan sends the release to the widget that was pressed, even when the mouse has left it, so
  // the position needs testing. Coordinates are relative to the button: at width 50, x from 0 to
  // 49 is inside.
  const bool inside = mouseEvent.getX() >= 0 && mouseEvent.getY() >= 0 && mouseEvent.getX() < getWidth() &&
                      mouseEvent.getY() < getHeight();
  mouseEvent.consume();
  // A button hidden or disabled since the press does nothing.
  if (!inside || !isEnabled() || !isVisible() || m_pParentWindow == nullptr) return;
  // Kept last, so that no member is used after a handler that destroys the button.
  m_pParentWindow->OnCommand(m_nID);
}
