#pragma once

#include <utility>

#include "foundation/core/thread_data.h"

namespace zu {

// Drops whatever the thread posts until the scope ends. The tracer may be called by a driver, whose
// current error list is what the application gets to see.
class [[nodiscard]] MutedErrors {
 public:
  MutedErrors() {
    if (slot_) list_ = std::exchange(*slot_, nullptr);
  }
  MutedErrors(const MutedErrors&) = delete;
  ~MutedErrors() {
    if (slot_) *slot_ = list_;
  }

 private:
  void** slot_ = rpxGetPerThreadDataAddress(PerThreadData::ErrorList);
  void* list_ = nullptr;
};

}  // namespace zu
