// The chat input box: one line of text in a game font.
#pragma once

#include <guichan/widgets/textfield.hpp>

class VarnHgeFont;

class VarnHgeEdit : public gcn::TextField {
 public:
  VarnHgeEdit();
  // The box takes the font's line height.
  void setFont(VarnHgeFont* pFont);
};
