/*
 * Runs external commands with fork and execv, steered by one helper thread. Jobs are added first,
 * start() launches the thread, and wait() joins it and returns the shared result flag. The thread
 * reads the job list without a lock, so no job may be added between start() and wait().
 */
#include "assets/processpool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

// With 0, run() would loop forever on a job it may not launch.
ProcessPool::ProcessPool(unsigned parallel) : parallel_(parallel ? parallel : 1) {}

ProcessPool::~ProcessPool() {
  if (thread_.joinable()) thread_.join();
}

std::string ProcessPool::Find(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t from = 0;
  while (from <= dirs.size()) {
    const size_t to = dirs.find(':', from);
    const std::string dir = dirs.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (!dir.empty()) {
      std::string full = dir + "/" + program;
      if (access(full.c_str(), X_OK) == 0) return full;
    }
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return {};
}

void ProcessPool::start() {
  thread_ = std::thread([this] { run(); });
}

bool ProcessPool::wait() {
  if (thread_.joinable()) thread_.join();
  return ok_;
}

void ProcessPool::run() {
  struct Running {
    size_t job;
    size_t step;
  };
  std::map<pid_t, Running> running;
  size_t next = 0;
  auto launch = [&](size_t job, size_t step) {
    const Command& cmd = jobs_[job][step];
    std::vector<char*> argv;
    // Built before fork: in a threaded process the child should make only async-signal-safe calls
    // until execv, and allocating memory is not one.
    for (const std::string& a : cmd) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      // The encoders' progress output is of no use here; errors still reach stderr.
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, 1);
      // execv does not search PATH, so a command's first word must be a path, such as Find()
      // returns.
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (pid < 0) {
      std::fprintf(stderr, "assetgen: cannot start %s\n", cmd[0].c_str());
      ok_ = false;
      return;
    }
    running[pid] = {job, step};
  };
  while (next < jobs_.size() || !running.empty()) {
    while (next < jobs_.size() && running.size() < parallel_) {
      if (!jobs_[next].empty()) launch(next, 0);
      ++next;
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    auto it = running.find(pid);
    if (it == running.end()) continue;
    const Running r = it->second;
    running.erase(it);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "assetgen: %s failed (status %d)\n", jobs_[r.job][r.step][0].c_str(), status);
      ok_ = false;
    } else if (r.step + 1 < jobs_[r.job].size()) {
      // The next step takes the slot its predecessor has just freed, so the limit still holds.
      launch(r.job, r.step + 1);
    }
  }
}
