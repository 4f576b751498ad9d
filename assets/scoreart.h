// The end-of-hand score panel's pictures: row backgrounds and marks, the
// number strips, the win-kind names and multipliers, the title.
#pragma once

#include "assets/artkit.h"

class ScoreArt {
 public:
  explicit ScoreArt(ArtKit& kit) : kit_(kit) {}
  void write();

 private:
  ArtKit& kit_;
};
