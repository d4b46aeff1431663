/*
 * Builds the gallery saver, the link opener and, unless ads are off, the ad network from the
 * command line's options, then hands the engine raw pointers to them. The Services object keeps
 * ownership, so the engine has to outlive it: the destructor uses the engine once more to withdraw
 * what was set.
 */
#include "app/Services.h"

#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/GallerySaver.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace app {

Services::Services(eng::Engine& engine, const Options& options) : engine_(engine) {
  eng::GallerySaver::Config g;
  g.pictures_dir = options.pictures_dir;
  g.identifier = engine.app().identifier;
  g.permission = eng::parse_gallery_permission(options.gallery).value_or(eng::GalleryPermission::Granted);
  gallery_ = std::make_unique<eng::GallerySaver>(engine.log(), std::move(g));
  gallery_->remove_unfinished(engine.app().product_name);

  links_ = std::make_unique<eng::Links>(engine.log(), eng::Links::Config{});

  // With the ads off there is no network to ask at all.
  if (options.ads != "off") {
    eng::AdNetwork::Config a;
    // A mode that cannot be parsed counts as Ok; "off" never gets this far.
    a.mode = eng::parse_ad_mode(options.ads).value_or(eng::AdMode::Ok);
    // Without a network the device says so too, as a phone in flight mode would.
    if (a.mode == eng::AdMode::Offline) engine.app().reachable = false;
    ads_ = std::make_unique<eng::AdNetwork>(engine.log(), std::move(a), &engine);
  }

  engine.set_gallery(gallery_.get());
  // With ads off, ads_ is still null here, so the engine is given no network.
  engine.set_ads(ads_.get());
  engine.app().open_url = [links = links_.get()](const std::string& url) { return links->open(url); };
  engine.log().info("Gallery pictures go to " + gallery_->album_dir(engine.app().product_name) + " (permission " +
                    eng::to_string(gallery_->permission()) + "); ads " + options.ads);
}

// Members are destroyed after this body, so the engine's pointers and the open_url callback, which
// holds a raw Links pointer, are cleared while their targets still exist.
Services::~Services() {
  engine_.app().open_url = nullptr;
  engine_.set_ads(nullptr);
  engine_.set_gallery(nullptr);
}

std::unique_ptr<Services> install_services(eng::Engine& engine, const Options& options) {
  return std::make_unique<Services>(engine, options);
}

}  // namespace app
