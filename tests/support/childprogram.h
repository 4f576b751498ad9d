// A program run as a user runs it, in a process of its own: its arguments,
// environment and working folder; its exit status and what it wrote on
// standard output and standard error, each kept in a file of the test's
// scratch folder.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

class ChildProgram {
 public:
  struct Setup {
    // "NAME=VALUE" sets a variable, "NAME" alone removes it.
    std::vector<std::string> environment;
    // Empty: the test's own working folder.
    std::string workingDir;
    // Standard error to this descriptor rather than to a file (Err() then
    // reads nothing).
    int errFd = -1;
    // The same for standard output (Out() then reads nothing).
    int outFd = -1;
  };
  // As errFd or outFd: the program starts with that stream closed.
  static constexpr int kClosed = -2;

  // Starts the program (arguments[0], a path) with the arguments.
  ChildProgram(std::vector<std::string> arguments, Setup setup);
  explicit ChildProgram(std::vector<std::string> arguments) : ChildProgram(std::move(arguments), Setup{}) {}
  // A program still running is killed.
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  pid_t Pid() const { return m_pid; }
  // Waits until the program has ended, at most `limitMs` (a guard against a
  // hung program, not a measure); true when it has.
  bool Wait(int limitMs = 120000);
  bool Ended() const { return m_ended; }
  // The exit code; -1 while running or when a signal ended it.
  int ExitCode() const;
  // The signal that ended it, 0 for none.
  int Signal() const;
  // "exit 0", "signal 11" or "running", for messages.
  std::string Status() const;
  std::string Out() const;
  std::string Err() const;

 private:
  pid_t m_pid = -1;
  bool m_ended = false;
  int m_status = 0;
  std::string m_outFile;
  std::string m_errFile;
};
