// Contact sheets: every picture of every record with its index, for review (not shipped).
#pragma once

#include "catalogues.h"

namespace art {

void writeContactSheets(const Content& c, const std::string& assetsDir, const std::string& sheetsDir);

}  // namespace art
