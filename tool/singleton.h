// One instance of a class for the whole process: built on the first
// GetInstance, destroyed at exit in the reverse order of construction among
// the objects registered for exit. A class takes part by deriving from
// Pattern::Singleton<itself>. Not guarded against threads: the UI thread is
// the only caller.
#pragma once

namespace Pattern {

template <typename T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  // The instance; when T's constructor throws, nothing counts as built and
  // the next call tries again.
  static T* GetInstance() {
    static T instance;
    return &instance;
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};

}  // namespace Pattern
