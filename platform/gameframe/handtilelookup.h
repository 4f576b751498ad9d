// What a game view that shows the player's own hand may answer: where a tile
// of the hand is shown, so that a scripted player can point at it.
#pragma once

#include <guichan/rectangle.hpp>

#include "platform/win/wintypes.h"

class IHandTileLookup {
 public:
  // The screen rectangle of the own-hand item that shows the tile (the drawn
  // tile included); false when no item shows it.
  virtual bool FindHandTile(BYTE cbCardData, gcn::Rectangle& rect) = 0;

 protected:
  ~IHandTileLookup() = default;
};
