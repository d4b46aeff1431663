/*
 * Vets outside links and hands the accepted ones to the system. A link goes through check, which
 * tests its characters first and then the rules of its scheme; open acts on the verdict, and
 * launch starts the opener without testing anything itself, so it must only get links that passed.
 * A store link is first rewritten as a web address and checked again in that form.
 */
#include "platform/Links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#endif

extern char** environ;

namespace eng {

namespace {

constexpr size_t kMaxLength = 2048;

// Plain ASCII ranges, so the answer doesn't change with the locale and negative char values are
// harmless.
bool alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Characters a link may carry. Links never pass through a shell here, but the opener itself
// is a script that hands them on to other programs, so anything a shell or a command line
// could read as syntax stays out: quotes, $, `, ;, |, &, <, >, (, ), {, }, \, !, *, space.
bool allowed(char c) {
  if (alpha(c) || digit(c)) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':
    case '=':
    case '+':
    case ',':
    case '%':
      return true;
    default:
      return false;
  }
}

// Folds only `a`, so `b` must already be lower case: "HTTPS" matches "https".
bool lower_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

LinkCheck refuse(std::string why) { return {LinkCheck::Kind::Refused, std::move(why)}; }

}  // namespace

LinkCheck Links::check(std::string_view url) {
  if (url.empty()) return refuse("empty link");
  if (url.size() > kMaxLength) return refuse("link too long");
  for (char c : url) {
    // Where char is signed, a byte such as 0xC3 would be negative and be reported as a control
    // character.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return refuse("control character in the link");
    if (u >= 0x80) return refuse("characters outside ASCII in the link");
    if (!allowed(c)) return refuse(std::string("character '") + c + "' not allowed in a link");
  }
  const auto colon = url.find(':');
  // The first colon ends the scheme. Demanding a letter in front also keeps a link from starting
  // with '-', which the opener could take for an option.
  if (colon == std::string_view::npos || colon == 0 || !alpha(url.front())) return refuse("no scheme");
  const std::string_view scheme = url.substr(0, colon);
  const std::string_view rest = url.substr(colon + 1);

  if (lower_equal(scheme, "http") || lower_equal(scheme, "https")) {
    if (!rest.starts_with("//")) return refuse("no host");
    const std::string_view after = rest.substr(2);
    // Without any of these characters the whole rest is the host: "a.b:80/x" and "a.b:80" both
    // give "a.b:80".
    const std::string_view host = after.substr(0, after.find_first_of("/?#"));
    if (host.empty()) return refuse("no host");
    if (host.find('@') != std::string_view::npos) return refuse("user name in the link");
    if (host.front() == '-' || host.front() == '.') return refuse("bad host");
    const auto port = host.find(':');
    for (size_t i = 0; i < host.size(); ++i) {
      const char c = host[i];
      // Without a colon `port` is npos and no index exceeds it. In "a.b:80" the colon at 3 still
      // passes the wider test, and from 4 on only digits do.
      const bool ok =
          i > port ? digit(c) : (alpha(c) || digit(c) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']');
      if (!ok) return refuse("bad host");
    }
    return {LinkCheck::Kind::Web, {}};
  }
  if (lower_equal(scheme, "market")) {
    if (!rest.starts_with("//")) return refuse("bad store link");
    const std::string_view after = rest.substr(2);
    const auto q = after.find('?');
    const std::string_view page = after.substr(0, q);
    if (page != "details" && page != "dev" && page != "search") return refuse("unknown store page");
    // "details" and "details?" both stop here; "details?id=a" has q = 7 and goes on.
    if (q == std::string_view::npos || q + 1 >= after.size()) return refuse("store link without a query");
    if (after.find('#') != std::string_view::npos) return refuse("bad store link");
    return {LinkCheck::Kind::Store, {}};
  }
  return refuse("scheme \"" + std::string(scheme) + "\" is not opened");
}

Links::Links(Log& log, Config config) : log_(log), config_(std::move(config)) {}

bool Links::open(const std::string& url) {
  const LinkCheck c = check(url);
  if (!c.ok()) {
    log_.warning("Refused to open a link (" + c.reason + ")");
    return false;
  }
  if (c.kind == LinkCheck::Kind::Store) {
    if (config_.store_web_prefix.empty()) {
      log_.info("No app store on this desktop; not opening " + url);
      return false;
    }
    const std::string web = config_.store_web_prefix + url.substr(url.find("//") + 2);
    // Covers the configured prefix too, and the length, which the prefix may have pushed over the
    // limit.
    if (!check(web).ok()) {
      log_.warning("Refused to open the store page of " + url);
      return false;
    }
    return launch(web);
  }
  return launch(url);
}

bool Links::launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // In the browser a link opens in a tab of its own.
  web::open_in_new_tab(url);
  log_.info("Opening " + url);
  return true;
#else
  std::vector<char*> argv{const_cast<char*>(config_.program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Gives the opener an empty standard input, so it cannot read from the game's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The opener and the browser it starts keep none of the game's files open.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, config_.program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    log_.warning("Cannot start " + config_.program + " to open a link: " + std::strerror(rc));
    return false;
  }
  last_pid_ = pid;
  log_.info("Opening " + url);
  // Not waited for here; the reaper only collects its exit so that no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

}  // namespace eng
