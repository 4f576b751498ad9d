// The end-of-hand score panel, drawn by the table view over the dimmed table.
#pragma once

#include "protocol/scorerecords.h"
#include "platform/win/wintypes.h"

namespace gcn {
class Graphics;
}

class CScoreControl {
 public:
  CScoreControl();
  virtual ~CScoreControl();

  void InitResource();
  void ResetScore();
  void SetScoreInfo(const tagScoreInfo& ScoreInfo, const tagWeaveInfo& WeaveInfo, int nPlayerCount);
  void ShowScoreControl(bool bShow) { m_bShow = bShow; }
  bool IsVisible() const { return m_bShow; }
  void SetClockTime(WORD wSeconds) { m_wClockTime = wSeconds; }
  void SetChairFlag(WORD wSeat, BYTE cbFlag);
  virtual void Draw(gcn::Graphics* graphics);

 private:
  bool m_bShow;
  WORD m_wClockTime;
};
