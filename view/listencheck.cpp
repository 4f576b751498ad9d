#include "view/listencheck.h"

#include <cstring>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "view/keepuntilexit.h"

CListenCheck::CListenCheck()
    : m_pImageBack(nullptr),
      m_pImageName(nullptr),
      m_pImagePai(nullptr),
      m_pImageCircle(nullptr),
      m_pImageWatchful(nullptr),
      m_nPosX(0),
      m_nPosY(0),
      m_bShow(false),
      m_LookTing{},
      m_pFontCount(nullptr),
      m_pFontTitle(nullptr) {}

CListenCheck::~CListenCheck() = default;

void CListenCheck::InitResource() {
  m_pImageBack = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/bg.png", false));
  m_pImageName = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/name.png", false));
  m_pImagePai = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/pai.png", false));
  m_pImageCircle = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/circle.png", false));
  m_pImageWatchful = KeepUntilExit(new VarnHgeImage("vask/Image/Listen/watchful.png", false));
  m_pFontCount = KeepUntilExit(new VarnHgeFont("宋体", 16, 1, 0, 0));
  m_pFontCount->SetColor(gcn::Color(255, 251, 240, 255), -1);
  m_pFontTitle = KeepUntilExit(new VarnHgeFont("宋体", 18, 0, 0, 0));
  m_pFontTitle->SetColor(gcn::Color(255, 214, 136, 255), -1);
}

void CListenCheck::SetListenData(const tagLookTing* pLookTing) {
  if (pLookTing == nullptr) return;
  std::memcpy(&m_LookTing, pLookTing, sizeof(m_LookTing));
}

void CListenCheck::Draw(gcn::Graphics*) {}
