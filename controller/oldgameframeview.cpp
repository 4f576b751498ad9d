/*
 * An inert frame view: its notification overrides do nothing, and IsValid checks that the object's
 * memory is writable over its full size.
 */
#include "controller/oldgameframeview.h"

#include "platform/mfc/afxdebug.h"

COldGameFrameView::COldGameFrameView() : CGameFrameView(true, 24) {}

COldGameFrameView::~COldGameFrameView() = default;

void COldGameFrameView::OnFrameViewNotify0() {}

void COldGameFrameView::OnFrameViewNotify2(DWORD, DWORD) {}

void COldGameFrameView::OnFrameViewNotify3(DWORD, DWORD, DWORD) {}

bool COldGameFrameView::IsValid() { return AfxIsValidAddress(this, sizeof(COldGameFrameView), true); }
