#include "platform/gameframe/varnhgeedit.h"

#include "platform/gameframe/varnhgefont.h"

VarnHgeEdit::VarnHgeEdit() {
  setFrameSize(0);
  setSize(100, 16);
}

void VarnHgeEdit::setFont(VarnHgeFont* pFont) {
  gcn::TextField::setFont(pFont);
  if (pFont != nullptr) setHeight(pFont->getHeight() + 2);
}
