/*
 * Picks the data folder anew on each DataFolder call, trying the override, the environment
 * variable, SDL's path and finally the current folder, then strips trailing separators and creates
 * it if needed.
 */
#include "host/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/log.h"

namespace Zorvello::Host {
namespace {

std::string& Override() {
    static std::string path;
    return path;
}

std::string Choose() {
    if (!Override().empty()) return Override();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PURRO_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("Zorvello", "Purro")) {
        std::string path = pref;
        SDL_free(pref);
        return path;
    }
    LogError(std::string("Cannot find the data folder: ") + SDL_GetError() +
             "; using the current folder");
    return ".";
}

}  // namespace

std::string DataFolder() {
    std::string path = Choose();
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure is only logged; the caller still gets the path.
    if (ec) LogError("Cannot create the data folder " + path + ": " + ec.message());
    return path;
}

void SetDataFolder(std::string path) {
    Override() = std::move(path);
}

}  // namespace Zorvello::Host
