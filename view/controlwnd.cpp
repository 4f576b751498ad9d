#include "view/controlwnd.h"

CControlWnd::CControlWnd() : m_wActionMask(0), m_cbActionCard(0) {}

CControlWnd::~CControlWnd() = default;

void CControlWnd::CreateControl() {}

void CControlWnd::SetControlInfo(BYTE cbActionCard, WORD wActionMask, const tagGangCardResult*) {
  m_cbActionCard = cbActionCard;
  m_wActionMask = wActionMask;
}

bool CControlWnd::SlideStep() { return false; }
