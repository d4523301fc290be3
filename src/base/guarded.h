#pragma once

#include <mutex>
#include <utility>

namespace grove {

/// A value that can be reached only while its mutex is held. The mutex is not re-entrant.
template <class T>
class Guarded {
 public:
  /// Holds the mutex for as long as it lives: to the end of the statement in `guarded.lock()->member`.
  template <class Value>
  class [[nodiscard]] Locked {
   public:
    Locked(std::mutex& mutex, Value& value) : lock_(mutex), value_(value) {}
    Value& operator*() const { return value_; }
    Value* operator->() const { return &value_; }

   private:
    std::lock_guard<std::mutex> lock_;
    Value& value_;
  };

  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  Locked<T> lock() { return {mutex_, value_}; }
  Locked<const T> lock() const { return {mutex_, value_}; }

  T copy() const { return *lock(); }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace grove
