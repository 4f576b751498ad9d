// The bank panel of the frame. Banking itself is the room's; the frame only
// shows or hides the panel's button.
#pragma once

class CBankView {
 public:
  static CBankView* GetInstance();
  void ShowBankButton(bool bShow) { m_bButtonShown = bShow; }
  bool IsBankButtonShown() const { return m_bButtonShown; }

 private:
  CBankView() = default;
  bool m_bButtonShown = true;
};
