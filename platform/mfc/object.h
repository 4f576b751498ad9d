// The root of the class library's object classes. Of its virtual operations
// the game code relies on the destructor and the validity check.
#pragma once

#include "platform/mfc/afxdebug.h"

class CObject {
 public:
  virtual ~CObject() = default;

  // Checks the object's own invariants and reports what fails; the base
  // checks that the object's memory is valid.
  virtual void AssertValid() const;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// Reports a null or invalid object as failing at file(line), otherwise runs
// its AssertValid.
void AfxAssertValidObject(const CObject* pOb, const char* file, int line);

// Debug builds run the object's own check; release builds keep only the null
// and address checks, which cost no call on the hot paths that use them.
#ifdef NDEBUG
#define ASSERT_VALID(pOb) \
  (AfxIsValidAddress((pOb), sizeof(CObject)) ? (void)0 : (void)AfxAssertFailedLine(__FILE__, __LINE__))
#else
#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)
#endif
