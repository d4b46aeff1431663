#include "app/Services.h"

#include "platform/Engine.h"

namespace app {

std::unique_ptr<Services> install_services(eng::Engine&, const Options&) { return std::make_unique<Services>(); }

}  // namespace app
