// The table view's pictures: background, player panels, icons, clocks, dice,
// banners, buttons, animation strips, the ready-hand panel, the action window,
// the chat views, the treasure-tile guess panel and the flying coin.
#pragma once

#include "assets/artkit.h"

class ViewArt {
 public:
  explicit ViewArt(ArtKit& kit) : kit_(kit) {}
  void write();

 private:
  void table();
  void icons();
  void clocks();
  void dice();
  void banners();
  void buttons();
  void animations();
  void listenPanel();
  void actionWindow();
  void chat();
  void guess();
  void coin();

  ArtKit& kit_;
};
