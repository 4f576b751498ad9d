// The class library's exceptions. They are thrown as pointers and caught as
// CException*; the catcher calls Delete(), which frees an exception made for
// the throw and leaves a shared one alone.
#pragma once

#include "platform/mfc/cstring.h"
#include "platform/mfc/object.h"

class CException : public CObject {
 public:
  // Frees the exception when it was made for this throw.
  void Delete();

 protected:
  explicit CException(bool bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

 private:
  bool m_bAutoDelete;
};

// A bad argument, such as an index outside an array.
class CInvalidArgException : public CException {
 public:
  CInvalidArgException() : CException(false) {}
};

// A failed file operation.
class CFileException : public CException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  CFileException() : CException(true) {}

  // Fills in cause, system error and file name from an errno value.
  void SetFromErrno(int error, LPCTSTR lpszFileName);

  int m_cause = none;
  LONG m_lOsError = 0;
  CString m_strFileName;
};

// Throws the shared CInvalidArgException (its Delete does nothing).
[[noreturn]] void AfxThrowInvalidArgException();

// Throws a new CFileException with the cause an errno value gives.
[[noreturn]] void AfxThrowFileExceptionFromErrno(int error, LPCTSTR lpszFileName);
