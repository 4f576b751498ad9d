// The log writer: text entries in one file per category and day (or hour),
// under "<working folder>\log\Kind<kind id>\", with size rotation. Logging is
// off until Init or SetEnable switches it on; LogEncrypt writes regardless,
// scrambled.
#pragma once

#include <map>

#include "platform/mfc/cfile.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/ctime.h"
#include "platform/win/wintypes.h"
#include "tool/singleton.h"

class CMyLogFile : public Pattern::Singleton<CMyLogFile> {
 public:
  // A file that has reached this many bytes is moved aside (rotated).
  static const ULONGLONG kRotateLength = 20480000;

  CMyLogFile();
  ~CMyLogFile() override;

  // 1 when the kind is refused, 2 when the server is refused, otherwise the
  // flags and the room name (cut to 63 bytes) are stored: 0.
  int Init(WORD wKindID, WORD wServerID, bool bEnable, const char* pszRoom, bool bHourFile);
  // 1 without a kind id, 2 without a server id, otherwise stored: 0.
  int SetEnable(bool bEnable);
  // False for 0; otherwise stores the kind and makes its folder.
  bool SetKindID(WORD wKindID);
  // False for 0.
  bool SetServerID(WORD wServerID);

  // The entry points format into 2048 bytes (longer text is cut). LogSvr and
  // Log write only while logging is on; LogEncrypt always writes, scrambled,
  // in "encrypt". Errors stay here: an assertion report, the entry dropped.
  void LogSvr(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void Log(const char* pszCategory, const char* pszFormat, ...) __attribute__((format(printf, 3, 4)));
  void LogEncrypt(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

  void WriteEncrypt(const char* pszText, const char* pszCategory);
  // Writes one entry "[hh:mm:ss]text\n\n" into the category's file; nothing
  // unless logging is on or bForce. An entry that cannot be written is dropped
  // whole (an assertion report says so); what the file held stays as it was.
  void WriteLog(const char* pszText, const char* pszCategory, bool bForce, bool bScramble);
  // The open file of the category for that moment, opened (a new file with a
  // header line) or rotated as needed; a file that is not open when none can
  // be opened (the table keeps only open files and owns them).
  CFile* GetLogFile(CTime now, const char* pszCategory);
  // Flushes, closes and releases every file; true.
  bool CloseAll();

 private:
  bool m_bEnable;
  WORD m_wKindID;
  WORD m_wServerID;
  char m_szRoom[64];
  char m_szLogDir[256];  // ends in '\'; empty while there is no folder
  bool m_bHourFile;
  int m_nLastHour;
  std::map<CString, CFile*> m_mapFile;
  std::map<CString, CFile*>::iterator m_itFile;
};
