#pragma once
// A program started as a player starts it, in a folder of the test's choosing, with its output
// kept; no window or message can show (the display is taken out of its environment).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace testing_support {

class Program {
 public:
  struct Result {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
  };

  // `env` adds or replaces variables ("NAME=VALUE"). The settings folders are the program's
  // own, empty unless `env` names others, so no machine's settings file changes a test.
  Program(const std::vector<std::string>& args, const std::string& folder, const std::vector<std::string>& env = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> given = env;
    const auto replaced = [&](const std::string& v) {
      for (const std::string& g : given)
        if (v.starts_with(g.substr(0, g.find('=') + 1))) return true;
      return false;
    };
    for (std::string own : {"XDG_CONFIG_DIRS=" + (output_ / "xdg"), "XDG_CONFIG_HOME=" + (output_ / "config")})
      if (!replaced(own)) given.push_back(own);
    std::vector<std::string> keep;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") && !replaced(v)) keep.push_back(v);
    }
    keep.insert(keep.end(), given.begin(), given.end());
    std::vector<char*> envp;
    for (const std::string& v : keep) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (output_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (output_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
  }
  ~Program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Waits for its end; a program still running after `seconds` is killed (status 128 + 9).
  Result wait(double seconds = 120) {
    Result r;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) ::kill(pid_, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = read_text(output_ / "out");
    r.err = read_text(output_ / "err");
    return r;
  }
  void kill() { ::kill(pid_, SIGKILL); }

 private:
  TempDir output_{"wedding-program"};
  pid_t pid_ = -1;
};

// Runs a program to its end.
inline Program::Result run_program(const std::vector<std::string>& args, const std::string& folder,
                                   const std::vector<std::string>& env = {}) {
  return Program(args, folder, env).wait();
}

}  // namespace testing_support
