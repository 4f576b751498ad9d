/*
 * Serves the top window and the goods records from function-local statics made on first request,
 * so callers may keep the pointers but must not delete them. The digit painter keeps no state.
 */
#include "platform/gameframe/globalunits.h"

#include <cstdlib>
#include <guichan/graphics.hpp>
#include <map>
#include <memory>
#include <string>

#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/varnhgeimage.h"

GameFrameTopWindow* CGlobalUnits::GetTopWindow() {
  static GameFrameTopWindow* top = new GameFrameTopWindow();  // lives until the process ends
  return top;
}

void CGlobalUnits::DrawNumImg(gcn::Graphics* pGraphics, int x, int y, int nValue, VarnHgeImage* pStrip, int nCells,
                              bool /*bOption1*/, bool /*bOption2*/, int /*nOption3*/, bool /*bOption4*/, float fScale,
                              bool /*bOption5*/, int /*nOption6*/) {
  if (pGraphics == nullptr || pStrip == nullptr || nCells < 10) return;
  const int cell = pStrip->getWidth() / nCells;
  const int height = pStrip->getHeight();
  if (cell <= 0 || height <= 0) return;
  // Widened before taking the magnitude, because that of the lowest int does not fit an int.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(nValue)));
  // With cells 20 wide and fScale 1.5 the step is 30: 47 draws source x 80 at x, then source x 140
  // at x + 30. The cells themselves are not scaled.
  const int step = fScale > 0.0f ? static_cast<int>(cell * fScale) : cell;
  for (size_t i = 0; i < digits.size(); ++i) {
    const int digit = digits[i] - '0';
    pGraphics->drawImage(pStrip, digit * cell, 0, x + static_cast<int>(i) * step, y, cell, height);
  }
}

CGoodInfo* CGlobalUnits::GetGoodInfo(DWORD dwGoodsID) {
  if (dwGoodsID < 1 || dwGoodsID > kGoodsCatalogueLast) return nullptr;
  struct Entry {
    std::string name;
    CGoodInfo info;
  };
  static std::map<DWORD, std::unique_ptr<Entry>> records;
  std::unique_ptr<Entry>& entry = records[dwGoodsID];
  if (entry == nullptr) {
    entry = std::make_unique<Entry>();
    entry->name = "物品" + std::to_string(dwGoodsID);
    // pszGoodsName points into the entry's own string, so the name is set first; the entry lives
    // on the heap and is not moved afterwards.
    entry->info = CGoodInfo{dwGoodsID, 0, entry->name.c_str()};
  }
  return &entry->info;
}
