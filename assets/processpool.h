// Runs jobs of external commands a few at a time; the commands of one job run
// one after the other, and a job stops at its first failing command.
#pragma once

#include <string>
#include <thread>
#include <vector>

class ProcessPool {
 public:
  using Command = std::vector<std::string>;
  using Job = std::vector<Command>;

  explicit ProcessPool(unsigned parallel);
  ~ProcessPool();
  ProcessPool(const ProcessPool&) = delete;
  ProcessPool& operator=(const ProcessPool&) = delete;

  void add(Job job) { jobs_.push_back(std::move(job)); }
  // Starts the jobs on a helper thread and returns at once.
  void start();
  // Waits for every job; true when every command ended with status 0.
  bool wait();

  // The program's path when it is on PATH, else empty.
  static std::string Find(const char* program);

 private:
  void run();

  unsigned parallel_;
  std::vector<Job> jobs_;
  std::thread thread_;
  bool ok_ = true;
};
