#include "storage/indexeddb_save_storage.h"

#include <emscripten.h>

#include <cstdlib>

namespace Zorvello {
namespace {

// Each call queues one transaction (web/save_store.js) and returns 0, or returns a message (to
// be freed) saying why nothing could be queued or why an earlier transaction failed.
EM_JS(char*, purro_store_put, (const char* path),
      { return purroSaveStore.put(UTF8ToString(path)); });
EM_JS(char*, purro_store_move, (const char* from, const char* to),
      { return purroSaveStore.move(UTF8ToString(from), UTF8ToString(to)); });
EM_JS(char*, purro_store_delete, (const char* path),
      { return purroSaveStore.remove(UTF8ToString(path)); });

StorageResult Mirrored(char* failure) {
    if (!failure) return StorageResult::Ok();
    StorageResult result = StorageResult::Failed(failure);
    std::free(failure);
    return result;
}

}  // namespace

StorageResult IndexedDbSaveStorage::CreateFolder(const std::string& path) {
    // The database keeps whole paths; a folder exists in it through its files.
    return files_.CreateFolder(path);
}

bool IndexedDbSaveStorage::Exists(const std::string& path) {
    return files_.Exists(path);
}

bool IndexedDbSaveStorage::IsFolder(const std::string& path) {
    return files_.IsFolder(path);
}

StorageResult IndexedDbSaveStorage::RemoveFolder(const std::string& path) {
    // Only files are stored, so an empty folder was never in the database.
    return files_.RemoveFolder(path);
}

StorageResult IndexedDbSaveStorage::ReadFile(const std::string& path, std::string& text) {
    return files_.ReadFile(path, text);
}

StorageResult IndexedDbSaveStorage::WriteFile(const std::string& path, std::string_view text) {
    if (StorageResult r = files_.WriteFile(path, text); !r.ok()) return r;
    return Mirrored(purro_store_put(path.c_str()));
}

StorageResult IndexedDbSaveStorage::CopyFile(const std::string& from, const std::string& to) {
    if (StorageResult r = files_.CopyFile(from, to); !r.ok()) return r;
    return Mirrored(purro_store_put(to.c_str()));
}

StorageResult IndexedDbSaveStorage::Replace(const std::string& from, const std::string& to) {
    if (StorageResult r = files_.Replace(from, to); !r.ok()) return r;
    return Mirrored(purro_store_move(from.c_str(), to.c_str()));
}

StorageResult IndexedDbSaveStorage::DeleteFile(const std::string& path) {
    if (StorageResult r = files_.DeleteFile(path); !r.ok()) return r;
    return Mirrored(purro_store_delete(path.c_str()));
}

}  // namespace Zorvello
