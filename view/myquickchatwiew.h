// The table's quick-chat button: the frame's quick-chat view with the
// game's picture, at (953, 630).
#pragma once

#include "platform/gameframe/quickchatwiew.h"

class CMyQuickChatWiew : public CQuickChatWiew {
 public:
  CMyQuickChatWiew();
  ~CMyQuickChatWiew() override;

  void InitResource() override;
  void SetQuickButtonPos() override;
};
