#pragma once

// Finding and reading the packaged catalog from the simulator's command line and environment.

#include <string>

#include "model/catalog.h"

namespace Zorvello::sim {

// The catalog file to read: `override` when given, else "Purro/catalog.json" under the assets
// root named by PURRO_ASSETS, else under the build's own assets root.
std::string CatalogPath(const std::string& override);

// Reads and parses the file; a file that cannot be read is reported like a malformed one.
CatalogLoad LoadCatalogFile(const std::string& path);

}  // namespace Zorvello::sim
