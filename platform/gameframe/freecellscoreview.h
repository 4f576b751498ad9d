// The frame's cell-score chooser: the choices the game offers.
#pragma once

#include <vector>

#include "platform/win/wintypes.h"

class CFreeCellScoreView {
 public:
  // At most this many choices are kept.
  enum { MAX_CELL_COUNT = 16 };

  static CFreeCellScoreView* GetInstance();
  // Takes nCount choices (more than MAX_CELL_COUNT are cut, logged).
  void SetCellArr(const LONG* pValues, int nCount);
  const std::vector<LONG>& GetCellArr() const { return m_Cells; }

 private:
  CFreeCellScoreView() = default;
  std::vector<LONG> m_Cells;
};
