/*
 * Holds the cell-score choices; each SetCellArr call replaces the whole list.
 */
#include "platform/gameframe/freecellscoreview.h"

#include <string>

#include "platform/log/platformlog.h"

CFreeCellScoreView* CFreeCellScoreView::GetInstance() {
  static CFreeCellScoreView instance;
  return &instance;
}

// Null or a count of 0 or less leaves the list empty. Of 20 choices the first 16 stay.
void CFreeCellScoreView::SetCellArr(const LONG* pValues, int nCount) {
  m_Cells.clear();
  if (pValues == nullptr || nCount <= 0) return;
  if (nCount > MAX_CELL_COUNT) {
    PlatformLog("cell-score chooser: " + std::to_string(nCount) + " choices, the first " +
                std::to_string(MAX_CELL_COUNT) + " kept");
    nCount = MAX_CELL_COUNT;
  }
  m_Cells.assign(pValues, pValues + nCount);
}
