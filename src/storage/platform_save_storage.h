#pragma once

// The save's storage for the platform being built: IndexedDB in a browser page, the file system
// everywhere else.

#ifdef __EMSCRIPTEN__
#include "storage/indexeddb_save_storage.h"
namespace Zorvello {
using PlatformSaveStorage = IndexedDbSaveStorage;
}
#else
#include "storage/posix_save_storage.h"
namespace Zorvello {
using PlatformSaveStorage = PosixSaveStorage;
}
#endif
