/*
 * The first call loads the set; no destructor runs at exit.
 */
#include "tests/support/assetimageres.h"

#include "widgets/gameimageres.h"

CGameImageRes& AssetImageRes() {
  static CGameImageRes* res = [] {
    CGameImageRes* r = new CGameImageRes;
    r->LoadAll();
    return r;
  }();
  return *res;
}
