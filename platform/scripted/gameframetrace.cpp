/*
 * Writes the trace of a run as lines of text; Frame builds its line and passes it to Line, and
 * both do nothing while no file is open.
 */
#include "platform/scripted/gameframetrace.h"

#include <cerrno>
#include <cstring>

GameFrameTrace::~GameFrameTrace() { Close(); }

bool GameFrameTrace::Open(const std::string& path, std::string& error) {
  Close();
  m_pFile = std::fopen(path.c_str(), "w");
  if (m_pFile == nullptr) {
    error = "cannot write the trace " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void GameFrameTrace::Close() {
  if (m_pFile != nullptr) std::fclose(m_pFile);
  m_pFile = nullptr;
}

void GameFrameTrace::Frame(uint64_t ms, bool outgoing, WORD mainCmd, WORD subCmd, const BYTE* data, size_t size) {
  if (m_pFile == nullptr) return;
  std::string text = std::string(outgoing ? "out " : "in ") + DescribeRoomFrame(mainCmd, subCmd, size);
  if (size > 0) text += " ";
  // Two hex digits and the terminating zero.
  char digits[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof digits, "%02X", data[i]);
    text += digits;
  }
  Line(ms, text);
}

void GameFrameTrace::Line(uint64_t ms, const std::string& text) {
  if (m_pFile == nullptr) return;
  std::fprintf(m_pFile, "%llu %s\n", static_cast<unsigned long long>(ms), text.c_str());
  // Flushed line by line, so that what was traced is in the file even if the process then dies.
  std::fflush(m_pFile);
}
