/*
 * Stores the picture's path before calling the base's InitResource, so that the path is already
 * set while that runs.
 */
#include "view/myquickchatwiew.h"

#include "platform/gameframe/varnhgebutton.h"

CMyQuickChatWiew::CMyQuickChatWiew() = default;

CMyQuickChatWiew::~CMyQuickChatWiew() = default;

void CMyQuickChatWiew::InitResource() {
  m_strQuickTalkImage = "vask/Image/scroll/BtQuickTalk.png";
  CQuickChatWiew::InitResource();
}

void CMyQuickChatWiew::SetQuickButtonPos() { m_pBtQuickTalk->setPosition(953, 630); }
