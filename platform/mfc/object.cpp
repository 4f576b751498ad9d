/*
 * Tests the address before making the virtual AssertValid call, since that call already reads the
 * object's memory.
 */
#include "platform/mfc/object.h"

#include "platform/mfc/afxdebug.h"

void CObject::AssertValid() const { ASSERT(AfxIsValidAddress(this, sizeof(CObject))); }

void AfxAssertValidObject(const CObject* pOb, const char* file, int line) {
  if (pOb == nullptr || !AfxIsValidAddress(pOb, sizeof(CObject))) {
    AfxAssertFailedLine(file, line);
    return;
  }
  pOb->AssertValid();
}
