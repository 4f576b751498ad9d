// The frame view of the class-library side that the game dialog hands to its
// base. It draws nothing: everything visible is the table view's.
#pragma once

#include "platform/gameframe/gameframeview.h"

class COldGameFrameView : public CGameFrameView {
 public:
  COldGameFrameView();
  ~COldGameFrameView() override;

  void OnFrameViewNotify0() override;
  void OnFrameViewNotify2(DWORD dwParam1, DWORD dwParam2) override;
  void OnFrameViewNotify3(DWORD dwParam1, DWORD dwParam2, DWORD dwParam3) override;
  // True when the object's memory is valid and writable.
  bool IsValid() override;
};
