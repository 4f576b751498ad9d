// A plain window that holds and draws child widgets (the chat views' base).
#pragma once

#include "platform/gameframe/varnhgewindow.h"

class VarnHgeContainer : public VarnHgeWindow {
 public:
  VarnHgeContainer() = default;
  // Draws the children.
  void draw(gcn::Graphics* graphics) override;
};
