#pragma once
#include <sys/types.h>
#include <string>
#include <string_view>

namespace eng {

class Log;

// Outside links: web pages (http, https) and app-store pages (market://details?id=...,
// market://dev?id=..., market://search?q=...). Everything else is refused.
struct LinkCheck {
  enum class Kind { Refused, Web, Store };
  Kind kind = Kind::Refused;
  std::string reason;  // why it was refused
  bool ok() const { return kind != Kind::Refused; }
};

// Opens links with the desktop's opener program, started directly with the link as its one
// argument (never through a shell) and not waited for; a thread reaps it when it ends.
class Links {
 public:
  struct Config {
    std::string program = "xdg-open";  // looked up on PATH unless it contains a '/'
    // The web address a store link becomes on the desktop: this prefix, then the store
    // link's path and query ("details?id=..."). Empty: store links are only logged.
    std::string store_web_prefix;
  };
  Links(Log& log, Config config);

  static LinkCheck check(std::string_view url);
  // True when the opener was started. A refused link logs why and starts nothing.
  bool open(const std::string& url);
  // The process started by the last successful open (tests), or -1.
  pid_t last_pid() const { return last_pid_; }

 private:
  bool launch(const std::string& url);
  Log& log_;
  Config config_;
  pid_t last_pid_ = -1;
};

}  // namespace eng
