/*
 * Runs a program as a child process with its output sent to numbered scratch files. The
 * constructor prepares everything and forks, Wait polls until the child is reaped, and the status
 * methods then decode what waitpid stored. Until m_ended is set, ExitCode gives -1 and Signal
 * gives 0.
 */
#include "tests/support/childprogram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/scratch.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ChildProgram::ChildProgram(std::vector<std::string> arguments, Setup setup) {
  static int runs = 0;
  const std::string stem = ScratchDir() + "/program-" + std::to_string(++runs);
  m_outFile = stem + ".out";
  m_errFile = stem + ".err";
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Everything the child needs is made before the fork: the test may run
  // threads, and the child only calls what is safe after a fork.
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // A change "A=1" replaces the inherited A; a bare "A" matches as well, but is not added back
    // below, so it removes the variable.
    for (const std::string& change : setup.environment)
      replaced = replaced || change.substr(0, change.find('=')) == name;
    if (!replaced) environment.push_back(entry);
  }
  for (const std::string& change : setup.environment) {
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Close-on-exec drops these descriptors at execve, while the copies dup2 makes do not carry the
  // flag.
  const int out = ::open(m_outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = ::open(m_errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  m_pid = ::fork();
  if (m_pid == 0) {
    ::dup2(in, 0);
    ::dup2(setup.outFd >= 0 ? setup.outFd : out, 1);
    ::dup2(setup.errFd >= 0 ? setup.errFd : err, 2);
    if (setup.outFd == kClosed) ::close(1);
    if (setup.errFd == kClosed) ::close(2);
    // As from a shell: a write to a pipe whose reader has gone raises
    // SIGPIPE, whatever the test does with it.
    ::signal(SIGPIPE, SIG_DFL);
    // _exit skips the exit handlers and stdio buffers copied from the test; 126 means the
    // directory change failed, 127 that execve did.
    if (!setup.workingDir.empty() && ::chdir(setup.workingDir.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  ::close(in);
  // Counting a failed fork as ended keeps Wait from calling waitpid with -1, which would reap any
  // child of the test.
  if (m_pid < 0) m_ended = true;
}

ChildProgram::~ChildProgram() {
  if (!m_ended && m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    // Reaps the killed child so that it does not linger as a zombie.
    Wait();
  }
}

bool ChildProgram::Wait(int limitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!m_ended) {
    const pid_t got = ::waitpid(m_pid, &m_status, WNOHANG);
    if (got == m_pid) {
      m_ended = true;
    } else if (got < 0 || std::chrono::steady_clock::now() > until) {
      // On a timeout the child keeps running and m_ended stays false, so Wait can be called again.
      return false;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return true;
}

int ChildProgram::ExitCode() const { return m_ended && m_pid > 0 && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1; }

int ChildProgram::Signal() const { return m_ended && m_pid > 0 && WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0; }

std::string ChildProgram::Status() const {
  if (!m_ended) return "running";
  // A failed fork also sets m_ended, so it is told apart by the negative pid.
  if (m_pid < 0) return "not started";
  if (Signal() != 0) return "signal " + std::to_string(Signal());
  return "exit " + std::to_string(ExitCode());
}

// Stays empty when the setup sent the output to another descriptor.
std::string ChildProgram::Out() const { return ReadFile(m_outFile); }

std::string ChildProgram::Err() const { return ReadFile(m_errFile); }
