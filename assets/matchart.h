// The match overlay's pictures under "vask/Image/match/".
#pragma once

#include "assets/artkit.h"

class MatchArt {
 public:
  explicit MatchArt(ArtKit& kit) : kit_(kit) {}
  void write();

 private:
  ArtKit& kit_;
};
