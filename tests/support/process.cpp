/*
 * Runs a program whose input and output are files in a temporary folder, so that a child is not
 * held up by a full pipe that the test does not read. The constructor starts it, and outputSoFar()
 * can look at the output while it runs. wait() reaps the child and gives up its id, so it is to be
 * called once, and the destructor then has nothing to kill.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

#include "foundation/core/retry.h"

namespace zu::test {

Process::Process(const Command& command) {
  // The env program sets the NAME=value words and then runs the rest, so the variables must come
  // before the arguments.
  std::vector<std::string> words{"env"};
  words.insert(words.end(), command.environment.begin(), command.environment.end());
  words.insert(words.end(), command.arguments.begin(), command.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const std::string input = streams_.write("input", command.input);
  const std::string output = streams_.write("output", "");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY, 0);
  // Must follow the opening of standard output, whose file and offset it shares.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int error = posix_spawnp(&id_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error) throw std::runtime_error("cannot start " + command.arguments.front());
}

Process::~Process() {
  if (id_ == 0) return;
  kill(id_, SIGKILL);
  wait();
}

std::string Process::outputSoFar() const { return readFile(streams_ / "output"); }

Outcome Process::wait() {
  constexpr int kSignalled = 128;
  const pid_t id = std::exchange(id_, 0);
  int status = 0;
  retryInterrupted([&] { return waitpid(id, &status, 0); });
  // A child ended by SIGKILL, signal 9, gives 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : kSignalled + WTERMSIG(status), outputSoFar()};
}

}  // namespace zu::test
