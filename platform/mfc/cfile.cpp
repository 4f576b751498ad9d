/*
 * Keeps a POSIX descriptor inside a Windows-style handle and carries out file operations as system
 * calls on it. Open sets the handle and the name, and Close or Abort puts the handle back to
 * hFileNull. On a file that is not open, writing, seeking and the length calls throw EBADF, while
 * Flush, Close and Abort just return.
 */
#include "platform/mfc/cfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/winfiles.h"

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {
HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }
}  // namespace

// Abort drops any error from close, so a caller who needs to see it must call Close first.
CFile::~CFile() { Abort(); }

int CFile::Descriptor() const { return static_cast<int>(reinterpret_cast<intptr_t>(m_hFile)); }

void CFile::ThrowErrno(int error) const { AfxThrowFileExceptionFromErrno(error, m_strFileName); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // A file still open is given up first, even if the new open then fails.
  if (m_hFile != hFileNull) Abort();
  if (lpszFileName == nullptr || *lpszFileName == '\0') {
    if (pError) pError->SetFromErrno(ENOENT, lpszFileName);
    return FALSE;
  }
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 0x3) {
    case modeWrite:
      flags |= O_WRONLY;
      break;
    case modeReadWrite:
      flags |= O_RDWR;
      break;
    default:
      flags |= O_RDONLY;
      break;
  }
  // For example modeCreate | modeWrite (0x1001) gives O_WRONLY | O_CREAT | O_TRUNC; adding
  // modeNoTruncate (0x3001) leaves out O_TRUNC and keeps the old content.
  if (nOpenFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  const int fd = open(WinPathToNative(lpszFileName).c_str(), flags, 0666);
  if (fd < 0) {
    if (pError) pError->SetFromErrno(errno, lpszFileName);
    return FALSE;
  }
  m_hFile = HandleOf(fd);
  m_strFileName = lpszFileName;
  return TRUE;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  const char* p = static_cast<const char*>(lpBuf);
  // write may take only part of the data: if it takes 4 of 10 bytes, the next round sends the
  // other 6. An interrupted call is repeated with nothing skipped.
  while (nCount > 0) {
    const ssize_t n = write(Descriptor(), p, nCount);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) ThrowErrno(ENOSPC);
    p += n;
    nCount -= static_cast<UINT>(n);
  }
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // fsync gives EINVAL or EROFS for files that cannot be synced, such as pipes, so these do not
  // count as failures.
  if (fsync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

ULONGLONG CFile::SeekToEnd() {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  const off_t position = lseek(Descriptor(), 0, SEEK_END);
  if (position < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  struct stat st;
  if (fstat(Descriptor(), &st) != 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  if (ftruncate(Descriptor(), static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  const int fd = Descriptor();
  // Reset before close, so that when the throw below unwinds, the destructor does not close the
  // same descriptor number again.
  m_hFile = hFileNull;
  if (close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  close(Descriptor());
  m_hFile = hFileNull;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  const std::string from = WinPathToNative(lpszOldName);
  const std::string to = WinPathToNative(lpszNewName);
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  // EINVAL or ENOSYS means the no-replace rename is unsupported here; any other error is final,
  // such as EEXIST, which becomes accessDenied.
  if (errno != EINVAL && errno != ENOSYS) AfxThrowFileExceptionFromErrno(errno, lpszOldName);
  // The file system cannot refuse a replacement itself: a new link fails on an
  // existing name, then the old name goes.
  if (link(from.c_str(), to.c_str()) != 0) AfxThrowFileExceptionFromErrno(errno, lpszOldName);
  // If this fails, the file is left under both names.
  if (unlink(from.c_str()) != 0) AfxThrowFileExceptionFromErrno(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (unlink(WinPathToNative(lpszFileName).c_str()) != 0) AfxThrowFileExceptionFromErrno(errno, lpszFileName);
}
