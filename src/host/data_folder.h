// The app's private persistent data folder: SDL's per-user preference path (org "Zorvello",
// app "Purro"), or env PURRO_DATA_DIR, or a folder set by a test. The save file's durable
// operations live in the storage library; this only says where the folder is.
#pragma once

#include <string>

namespace Zorvello::Host {

// The folder, created when missing, without a trailing separator.
std::string DataFolder();

// Overrides the folder (tests); an empty path returns to the normal choice.
void SetDataFolder(std::string path);

}  // namespace Zorvello::Host
