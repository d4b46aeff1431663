#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace eng {
class Engine;
}

namespace app {

// The device services the program owns (gallery saver, ad network, links) and hands to the
// engine for the run; they go when this goes, after the engine has stopped using them.
class Services {
 public:
  virtual ~Services() = default;
};

std::unique_ptr<Services> install_services(eng::Engine& engine, const Options& options);

}  // namespace app
