/*
 * Hands out the one bank panel, built at the first request.
 */
#include "platform/gameframe/bankview.h"

CBankView* CBankView::GetInstance() {
  static CBankView instance;
  return &instance;
}
