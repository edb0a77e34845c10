#pragma once

// The system's calls on a blocking socket, as this folder needs them: they go on after a signal,
// raise none, and post nothing.

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "net/wait_limit.h"

namespace zu {

class Deadline {
 public:
  explicit Deadline(WaitLimit limit);

  bool passed() const { return end_ && Clock::now() > *end_; }

  // What is left, as poll() takes it.
  int pollTime() const;

 private:
  using Clock = std::chrono::steady_clock;

  std::optional<Clock::time_point> end_;
};

// As poll(): the number of entries with events, 0 at the deadline, or -1 with errno set.
int waitForEvents(std::span<pollfd> entries, const Deadline& deadline);
int waitForEvents(int socket, short events, const Deadline& deadline);

struct Transfer {
  size_t count = 0;
  int error = 0;  // an errno value
};

// Sends everything unless there is an error, which is ETIMEDOUT when the peer has made no room
// within the limit. Out of band, the last byte is the urgent one.
Transfer sendAll(int socket, std::span<const uint8_t> bytes, bool outOfBand, WaitLimit limit);

// Neither a count nor an error: the peer has closed.
Transfer receiveSome(int socket, std::span<uint8_t> room);

// The value of an integer option at the socket level.
std::optional<int> socketOption(int socket, int option);

}  // namespace zu
