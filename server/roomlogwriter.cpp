#include "server/roomlogwriter.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

void RoomLogWriter::Write(const std::string& line) {
  std::string text;
  if (m_nLost > 0) text = "log: " + std::to_string(m_nLost) + " lines left out while the log was full\n";
  text += line;
  if (WriteLine(m_fd, text)) {
    m_nLost = 0;
  } else {
    ++m_nLost;
  }
}

bool RoomLogWriter::WriteLine(int fd, const std::string& line) {
  // A pipe that is not full takes PIPE_BUF bytes in one write without
  // waiting, so a line is cut to that and written once the descriptor says
  // it has room.
  pollfd waiting{fd, POLLOUT, 0};
  if (::poll(&waiting, 1, 0) != 1 || (waiting.revents & POLLOUT) == 0) {
    errno = (waiting.revents & POLLNVAL) != 0 ? EBADF : (waiting.revents & POLLERR) != 0 ? EPIPE : EAGAIN;
    return false;
  }
  std::string text = line.substr(0, PIPE_BUF - 1);
  text += '\n';
  ssize_t n;
  do {
    n = ::write(fd, text.data(), text.size());
  } while (n < 0 && errno == EINTR);
  return n >= 0;
}
