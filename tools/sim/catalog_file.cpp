#include "catalog_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace Zorvello::sim {

std::string CatalogPath(const std::string& override) {
    if (!override.empty()) return override;
    const char* root = std::getenv("PURRO_ASSETS");
    std::string base = root && *root ? root : PURRO_DEFAULT_ASSETS;
    return base + "/Purro/catalog.json";
}

CatalogLoad LoadCatalogFile(const std::string& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A file that does not open, or opens but fails to read (a directory), sets badbit or
    // failbit without eof.
    if (in.bad() || !in.eof()) {
        int err = errno ? errno : EIO;
        return {std::nullopt, path + ": cannot read: " + std::strerror(err)};
    }
    return ParseCatalog(text, path);
}

}  // namespace Zorvello::sim
