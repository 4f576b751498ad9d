/*
 * Sorts errno values into CFileException causes and throws the library's exceptions as pointers.
 * Each file error gets a new object, while bad arguments share one static object. A flag fixed at
 * construction tells Delete which of the two it has.
 */
#include "platform/mfc/afxexception.h"

#include <cerrno>

namespace {

int CauseOf(int error) {
  switch (error) {
    case 0:
      return CFileException::none;
    case ENOENT:
      return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return CFileException::badPath;
    case EMFILE:
    case ENFILE:
      return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return CFileException::accessDenied;
    case EBADF:
      return CFileException::invalidFile;
    case EBUSY:
      return CFileException::sharingViolation;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return CFileException::diskFull;
    case EIO:
      return CFileException::hardIO;
    case ESPIPE:
    case EINVAL:
      return CFileException::badSeek;
    default:
      return CFileException::genericException;
  }
}

}  // namespace

void CException::Delete() {
  // With the flag set the object must have come from new, and nothing may touch it afterwards.
  if (m_bAutoDelete) delete this;
}

void CFileException::SetFromErrno(int error, LPCTSTR lpszFileName) {
  m_cause = CauseOf(error);
  m_lOsError = error;
  m_strFileName = lpszFileName;
}

void AfxThrowInvalidArgException() {
  static CInvalidArgException shared;
  throw &shared;
}

void AfxThrowFileExceptionFromErrno(int error, LPCTSTR lpszFileName) {
  CFileException* e = new CFileException();
  // The exception copies the name, because the caller's text may belong to an object that
  // unwinding destroys.
  e->SetFromErrno(error, lpszFileName);
  throw e;
}
