#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace eng {
class AdNetwork;
class Engine;
class GallerySaver;
class Links;
}  // namespace eng

namespace app {

// The device services the program owns (gallery saver, ad network, links) and hands to the
// engine for the run; they go when this goes, after the engine has stopped using them.
class Services {
 public:
  Services(eng::Engine& engine, const Options& options);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  eng::GallerySaver& gallery() { return *gallery_; }
  eng::Links& links() { return *links_; }
  eng::AdNetwork& ads() { return *ads_; }

 private:
  eng::Engine& engine_;
  std::unique_ptr<eng::GallerySaver> gallery_;
  std::unique_ptr<eng::Links> links_;
  std::unique_ptr<eng::AdNetwork> ads_;
};

// Builds the services from the command line and sets them on the engine. Call on the main
// thread once the engine exists and before the first scene is built.
std::unique_ptr<Services> install_services(eng::Engine& engine, const Options& options);

}  // namespace app
