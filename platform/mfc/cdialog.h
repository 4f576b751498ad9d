// A dialog window. The game's dialogs are built in code, so the template id
// is only kept.
#pragma once

#include "platform/mfc/cwnd.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

 protected:
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

  DECLARE_MESSAGE_MAP()
};
