/*
 * Gives each library notification an empty body and answers IsValid with a fixed true, so calling
 * any of them changes nothing.
 */
#include "platform/gameframe/gameframeview.h"

CGameFrameView::CGameFrameView(bool /*bDoubleBuffer*/, int /*nBorder*/) {}

CGameFrameView::~CGameFrameView() = default;

void CGameFrameView::OnFrameViewNotify0() {}

void CGameFrameView::OnFrameViewNotify2(DWORD /*dwParam1*/, DWORD /*dwParam2*/) {}

void CGameFrameView::OnFrameViewNotify3(DWORD /*dwParam1*/, DWORD /*dwParam2*/, DWORD /*dwParam3*/) {}

bool CGameFrameView::IsValid() { return true; }
