#pragma once

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <stop_token>
#include <thread>

namespace zu::test {

// Interrupts the system calls of the thread that made it, which the system does not restart.
class SignalStorm {
 public:
  SignalStorm() {
    using namespace std::chrono_literals;
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigaction(SIGUSR1, &action, nullptr);
    thread_ = std::jthread([victim = pthread_self()](const std::stop_token& stop) {
      for (; !stop.stop_requested(); std::this_thread::sleep_for(200us)) {
        pthread_kill(victim, SIGUSR1);
      }
    });
  }

 private:
  std::jthread thread_;
};

}  // namespace zu::test
