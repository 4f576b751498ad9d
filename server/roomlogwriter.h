// The room's log lines for a file descriptor (standard error) that must never
// hold the room up: a line the descriptor cannot take at once, as a pipe that
// nobody reads, is left out and counted, and the next line that goes says how
// many were.
#pragma once

#include <string>

class RoomLogWriter {
 public:
  explicit RoomLogWriter(int fd) : m_fd(fd) {}
  // Writes one line, or counts it when the descriptor is full; never waits.
  void Write(const std::string& line);
  // Lines left out since the last one written.
  long Lost() const { return m_nLost; }
  // Writes one line (cut to what a pipe takes in one write) when `fd` can
  // take it at once; false otherwise, with errno saying why (EAGAIN: full).
  static bool WriteLine(int fd, const std::string& line);

 private:
  int m_fd;
  long m_nLost = 0;
};
