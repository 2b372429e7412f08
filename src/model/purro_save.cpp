#include "model/purro_save.h"

#include <utility>

#include "model/save_document.h"

namespace Zorvello {

namespace {

std::string JoinPath(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string path = folder;
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace

PurroSave::PurroSave(ISaveStorage& storage, std::string folder, SaveLog log)
    : storage_(storage),
      folder_(std::move(folder)),
      path_(JoinPath(folder_, FileName)),
      log_(std::move(log)) {}

std::optional<GameState> PurroSave::Load() {
    if (auto state = LoadFile(path_)) return state;
    return LoadFile(path_ + ".bak");
}

// Another version or a document without the required parts is passed over silently; only a file
// that cannot be read or parsed is worth a warning.
std::optional<GameState> PurroSave::LoadFile(const std::string& path) {
    if (!storage_.Exists(path)) return std::nullopt;
    std::string text;
    if (StorageResult r = storage_.ReadFile(path, text); !r.ok()) {
        Log(SaveLogLevel::Warning, "Cannot load local progress: " + r.message);
        return std::nullopt;
    }
    ParsedSave parsed = ParseSaveDocument(text);
    if (!parsed.error.empty())
        Log(SaveLogLevel::Warning, "Cannot load local progress: " + path + ": " + parsed.error);
    return std::move(parsed.state);
}

void PurroSave::Write(GameState& state, std::int64_t utcNow) {
    state.savedUtc = utcNow;
    if (StorageResult r = Store(SaveDocument(state)); !r.ok())
        Log(SaveLogLevel::Error, "Cannot save local progress: " + r.message);
}

// The backup is copied before the current file is replaced, and the replace is one step, so at
// every moment one complete document exists: the old current file, the backup or the new file.
StorageResult PurroSave::Store(const std::string& document) {
    if (StorageResult r = storage_.CreateFolder(folder_); !r.ok()) return r;
    std::string tmp = path_ + ".tmp";
    if (StorageResult r = storage_.WriteFile(tmp, document); !r.ok()) return r;
    if (!storage_.Exists(path_)) return MoveOver(tmp, path_);
    if (StorageResult r = storage_.CopyFile(path_, path_ + ".bak"); !r.ok()) return r;
    return MoveOver(tmp, path_);
}

// Where a file cannot be renamed over another, copying it over and removing it is the best left.
StorageResult PurroSave::MoveOver(const std::string& from, const std::string& to) {
    StorageResult r = storage_.Replace(from, to);
    if (r.status != StorageResult::Status::Unsupported) return r;
    if (r = storage_.CopyFile(from, to); !r.ok()) return r;
    return storage_.DeleteFile(from);
}

}  // namespace Zorvello
