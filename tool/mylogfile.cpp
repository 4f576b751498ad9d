#include "tool/mylogfile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/mfc/afxdebug.h"
#include "platform/win/winfiles.h"
#include "tool/mytool.h"

namespace {

// Formatted text and finished entries: 2047 bytes and the NUL.
const size_t kEntrySize = 2048;
// A full path: 259 bytes and the NUL.
const size_t kPathSize = MAX_PATH;
// Scrambled entries have every byte rotated left by this many bits.
const int kScrambleBits = 3;

// What GetLogFile gives when it cannot open a file: a file that is not open.
// One object for every such result, so that nothing leaks; the table never
// holds it.
CFile* NotOpen() {
  static CFile file;
  file.Abort();
  return &file;
}

BYTE Scramble(BYTE b) { return static_cast<BYTE>((b << kScrambleBits) | (b >> (8 - kScrambleBits))); }

// A category becomes part of a file name: it may not name another folder.
bool IsPlainName(const char* pszCategory) {
  return pszCategory != nullptr && std::strpbrk(pszCategory, "/\\") == nullptr;
}

// The formatted text, cut to the buffer and always terminated.
void FormatInto(char (&szText)[kEntrySize], const char* pszFormat, va_list args) {
  if (pszFormat == nullptr || std::vsnprintf(szText, sizeof(szText), pszFormat, args) < 0) szText[0] = '\0';
}

}  // namespace

CMyLogFile::CMyLogFile()
    : m_bEnable(false), m_wKindID(0), m_wServerID(0), m_bHourFile(false), m_nLastHour(-1), m_itFile(m_mapFile.end()) {
  m_szRoom[0] = '\0';
  m_szLogDir[0] = '\0';
}

CMyLogFile::~CMyLogFile() { CloseAll(); }

int CMyLogFile::Init(WORD wKindID, WORD wServerID, bool bEnable, const char* pszRoom, bool bHourFile) {
  if (!SetKindID(wKindID)) return 1;
  if (!SetServerID(wServerID)) return 2;
  m_bEnable = bEnable;
  m_bHourFile = bHourFile;
  std::snprintf(m_szRoom, sizeof(m_szRoom), "%s", pszRoom ? pszRoom : "");
  return 0;
}

int CMyLogFile::SetEnable(bool bEnable) {
  if (m_wKindID == 0) return 1;
  if (m_wServerID == 0) return 2;
  m_bEnable = bEnable;
  return 0;
}

bool CMyLogFile::SetKindID(WORD wKindID) {
  if (wKindID == 0) return false;
  m_wKindID = wKindID;

  // Files open in another kind's folder are not this kind's.
  CloseAll();
  m_szLogDir[0] = '\0';
  char szWorkDir[256];
  const DWORD length = GetCurrentDirectoryA(sizeof(szWorkDir), szWorkDir);
  const int written = length > 0 && length < sizeof(szWorkDir)
                          ? std::snprintf(m_szLogDir, sizeof(m_szLogDir), "%s\\log\\Kind%d\\", szWorkDir, wKindID)
                          : -1;
  if (written < 0 || static_cast<size_t>(written) >= sizeof(m_szLogDir)) {
    // A cut path would name some other folder: keep none, so that nothing is
    // written at all.
    ASSERT(false);
    m_szLogDir[0] = '\0';
    return true;
  }
  CMyTool::GetInstance()->CreateDir(m_szLogDir, '\\');
  return true;
}

bool CMyLogFile::SetServerID(WORD wServerID) {
  if (wServerID == 0) return false;
  m_wServerID = wServerID;
  return true;
}

void CMyLogFile::LogSvr(const char* pszFormat, ...) {
  if (!m_bEnable) return;
  char szText[kEntrySize];
  va_list args;
  va_start(args, pszFormat);
  FormatInto(szText, pszFormat, args);
  va_end(args);
  WriteLog(szText, "svr", false, false);
}

void CMyLogFile::Log(const char* pszCategory, const char* pszFormat, ...) {
  if (!m_bEnable) return;
  char szText[kEntrySize];
  va_list args;
  va_start(args, pszFormat);
  FormatInto(szText, pszFormat, args);
  va_end(args);
  WriteLog(szText, pszCategory, false, false);
}

void CMyLogFile::LogEncrypt(const char* pszFormat, ...) {
  char szText[kEntrySize];
  va_list args;
  va_start(args, pszFormat);
  FormatInto(szText, pszFormat, args);
  va_end(args);
  WriteEncrypt(szText, "encrypt");
}

void CMyLogFile::WriteEncrypt(const char* pszText, const char* pszCategory) {
  WriteLog(pszText, pszCategory, true, true);
}

void CMyLogFile::WriteLog(const char* pszText, const char* pszCategory, bool bForce, bool bScramble) {
  if (!m_bEnable && !bForce) return;
  if (!IsPlainName(pszCategory)) {
    ASSERT(false);
    return;
  }

  const CTime now = CTime::GetCurrentTime();
  char szEntry[kEntrySize];
  const int formatted = std::snprintf(szEntry, sizeof(szEntry), "[%02d:%02d:%02d]%s\n\n", now.GetHour(),
                                      now.GetMinute(), now.GetSecond(), pszText ? pszText : "");
  if (formatted < 0) {
    ASSERT(false);
    return;
  }
  const size_t length = std::strlen(szEntry);
  if (bScramble) {
    for (size_t i = 0; i < length; ++i) szEntry[i] = static_cast<char>(Scramble(static_cast<BYTE>(szEntry[i])));
  }

  CFile* pFile = GetLogFile(now, pszCategory);
  if (pFile->m_hFile == CFile::hFileNull) {
    ASSERT(false);
    return;
  }

  ULONGLONG before = 0;
  bool bWriting = false;
  try {
    before = pFile->SeekToEnd();
    bWriting = true;
    pFile->Write(szEntry, static_cast<UINT>(length));
    return;
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
  ASSERT(false);
  // A short write (a full disk) leaves part of the entry: cut it off again so
  // the file ends with the last whole entry.
  if (bWriting) {
    try {
      pFile->SetLength(before);
    } catch (CException* e) {
      e->Delete();
    }
  }
}

CFile* CMyLogFile::GetLogFile(CTime now, const char* pszCategory) {
  if (now.GetHour() != m_nLastHour) {
    m_nLastHour = now.GetHour();
    CloseAll();
  }

  CString strName;
  if (m_bHourFile) {
    strName.Format("%s%d %d%02d%02d%02d.log", pszCategory, m_wServerID, now.GetYear(), now.GetMonth(), now.GetDay(),
                   now.GetHour());
  } else {
    strName.Format("%s%d %d%02d%02d.log", pszCategory, m_wServerID, now.GetYear(), now.GetMonth(), now.GetDay());
  }

  char szPath[kPathSize];
  const int pathLength = std::snprintf(szPath, sizeof(szPath), "%s%s", m_szLogDir, static_cast<LPCTSTR>(strName));
  // Before any kind the folder is empty and the name stands alone (the working
  // folder). A kind without a folder could not have its folder named: never a
  // file elsewhere, nor under a cut path.
  const bool bNoFolder = m_wKindID != 0 && m_szLogDir[0] == '\0';
  if (bNoFolder || pathLength < 0 || static_cast<size_t>(pathLength) >= sizeof(szPath)) {
    ASSERT(false);
    return NotOpen();
  }

  m_itFile = m_mapFile.find(strName);
  if (m_itFile != m_mapFile.end()) {
    CFile* pFile = m_itFile->second;
    try {
      if (pFile->GetLength() < kRotateLength) return pFile;
      pFile->Flush();
      pFile->Close();
    } catch (CException* e) {
      e->Delete();
      ASSERT(false);
      pFile->Abort();
    }
    delete pFile;
    m_mapFile.erase(m_itFile);
    m_itFile = m_mapFile.end();

    // The full path has its ".log" replaced by " mmss.log".
    char szRotated[kPathSize];
    const int rotatedLength = std::snprintf(szRotated, sizeof(szRotated), "%.*s %02d%02d.log", pathLength - 4, szPath,
                                            now.GetMinute(), now.GetSecond());
    if (rotatedLength < 0 || static_cast<size_t>(rotatedLength) >= sizeof(szRotated)) {
      ASSERT(false);  // kept under its name: the entries go on at its end
    } else {
      try {
        CFile::Rename(szPath, szRotated);
      } catch (CException* e) {
        e->Delete();
        ASSERT(false);  // e.g. that name is taken: nothing is overwritten
      }
    }
  }

  CFile* pFile = new CFile();
  if (!pFile->Open(szPath, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone)) {
    ASSERT(false);
    delete pFile;
    return NotOpen();
  }
  m_mapFile[strName] = pFile;

  char szHeader[kEntrySize];
  std::snprintf(szHeader, sizeof(szHeader), "[%02d:%02d:%02d]<%s %s> KindID: %u, ServerID: %u, Room: %s\n",
                now.GetHour(), now.GetMinute(), now.GetSecond(), __DATE__, __TIME__, m_wKindID, m_wServerID, m_szRoom);
  try {
    // A new file begins with the header; one reopened (after an hour change,
    // or a rotation that could not move it) goes on after its last entry.
    const ULONGLONG before = pFile->SeekToEnd();
    if (before == 0) {
      try {
        pFile->Write(szHeader, static_cast<UINT>(std::strlen(szHeader)));
      } catch (CException* e) {
        e->Delete();
        ASSERT(false);
        pFile->SetLength(before);
      }
    }
  } catch (CException* e) {
    e->Delete();
    ASSERT(false);
  }
  return pFile;
}

bool CMyLogFile::CloseAll() {
  for (m_itFile = m_mapFile.begin(); m_itFile != m_mapFile.end(); ++m_itFile) {
    CFile* pFile = m_itFile->second;
    if (pFile->m_hFile != CFile::hFileNull) {
      try {
        pFile->Flush();
        pFile->Close();
      } catch (CException* e) {
        e->Delete();
        pFile->Abort();
      }
    }
    delete pFile;
  }
  m_mapFile.clear();
  m_itFile = m_mapFile.end();
  return true;
}
