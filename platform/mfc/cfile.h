// A file on disk, opened in the class library's modes. Paths may use '\'
// between folders (see platform/win/winfiles.h). Open reports failure by its
// result; the other operations throw CFileException* (see afxexception.h).
//
// Files here are never locked against other openers, so every share mode
// behaves as shareDenyNone.
#pragma once

#include "platform/mfc/afxexception.h"
#include "platform/mfc/object.h"
#include "platform/win/wintypes.h"

class CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };

  // The handle of a file that is not open.
  static const HANDLE hFileNull;

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  // Closes the file if it is still open; never throws.
  ~CFile() override;

  // Opens the file: modeCreate makes it when missing and empties it unless
  // modeNoTruncate is given. FALSE on failure, with the cause in pError.
  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  // Writes all nCount bytes at the write position.
  void Write(const void* lpBuf, UINT nCount);
  // Hands what was written to the disk.
  void Flush();
  // Moves the write position to the end; returns the new position.
  ULONGLONG SeekToEnd();
  ULONGLONG GetLength() const;
  // Cuts or extends the file to the length.
  void SetLength(ULONGLONG dwNewLen);
  void Close();
  // Closes without throwing.
  void Abort();

  // Moves a file; fails (throws) when the new name exists already, so nothing
  // is overwritten.
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);

  // hFileNull while the file is not open.
  HANDLE m_hFile = hFileNull;

 private:
  int Descriptor() const;
  [[noreturn]] void ThrowErrno(int error) const;

  CString m_strFileName;
};
