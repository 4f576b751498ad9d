/*
 * Passes drawing on to VarnHgeWindow and adds nothing of its own.
 */
#include "platform/gameframe/varnhgecontainer.h"

void VarnHgeContainer::draw(gcn::Graphics* graphics) { VarnHgeWindow::draw(graphics); }
