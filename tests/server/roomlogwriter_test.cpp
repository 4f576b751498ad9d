// The room's log on a pipe that nobody reads: writing never waits, and the
// lines left out meanwhile are said once the pipe takes lines again.
#include "server/roomlogwriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

TEST(RoomLogWriter, APipeNobodyReadsNeverHoldsTheWriterUp) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  RoomLogWriter log(ends[1]);
  const std::string line(100, 'x');
  // Far more than the pipe holds: a writer that waited would wait here for ever.
  for (int i = 0; i < 10000; ++i) log.Write(line);
  EXPECT_GT(log.Lost(), 0);
  const long lost = log.Lost();
  // The reader comes back and takes everything.
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  char buffer[4096];
  while (::read(ends[0], buffer, sizeof buffer) > 0) {
  }
  log.Write("after");
  EXPECT_EQ(log.Lost(), 0);
  std::string text;
  ssize_t n;
  while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  EXPECT_EQ(text, "log: " + std::to_string(lost) + " lines left out while the log was full\nafter\n");
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
