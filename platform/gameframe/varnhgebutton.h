// A picture button. Its picture is a strip of four equal frames side by side:
// 0 normal, 1 under the mouse, 2 pressed, 3 disabled (a frame missing from a
// narrower picture is not drawn). The button is one frame in size and becomes
// a child of its parent window, which deletes it when it goes; a click on an
// enabled button calls the parent's OnCommand with the button's id.
#pragma once

#include <guichan/mouselistener.hpp>
#include <guichan/widget.hpp>
#include <memory>
#include <vector>

class VarnHgeImage;
class VarnHgeWindow;

class VarnHgeButton : public gcn::Widget, public gcn::MouseListener {
 public:
  enum { kFrameNormal = 0, kFrameHover = 1, kFramePressed = 2, kFrameDisabled = 3, kFrameCount = 4 };

  // The last argument has no effect (the game always passes false).
  VarnHgeButton(VarnHgeWindow* pParent, int nID, const char* pszPath, int x, int y, bool flag);
  ~VarnHgeButton() override;

  // Shows frame nIndex whatever the state, until ClearDefaultBmpIndex. The
  // flag has no effect.
  void SetDefaultBmpIndex(int nIndex, bool flag);
  void ClearDefaultBmpIndex();

  int GetID() const { return m_nID; }
  // Every picture button that exists now, oldest first.
  static const std::vector<VarnHgeButton*>& GetAll();
  // The frame drawn now.
  int GetShownFrame() const;
  const VarnHgeImage* GetImage() const { return m_pImage.get(); }

  void draw(gcn::Graphics* graphics) override;

  void mouseEntered(gcn::MouseEvent& mouseEvent) override;
  void mouseExited(gcn::MouseEvent& mouseEvent) override;
  void mousePressed(gcn::MouseEvent& mouseEvent) override;
  void mouseReleased(gcn::MouseEvent& mouseEvent) override;

 private:
  VarnHgeWindow* m_pParentWindow;
  int m_nID;
  std::unique_ptr<VarnHgeImage> m_pImage;
  int m_nDefaultIndex = -1;  // forced frame, -1 none
  bool m_bHasMouse = false;
  bool m_bPressed = false;
};
