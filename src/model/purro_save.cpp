#include "model/purro_save.h"

#include <string>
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
    tempLoaded_ = false;
    if (auto state = LoadFile(path_)) {
        currentGood_ = true;
        return state;
    }
    if (auto state = LoadFile(path_ + ".bak")) return state;
    // Both are unusable, so a complete document from a save that was interrupted before its
    // rename is the newest state there is.
    std::string tmp = path_ + ".tmp";
    if (auto state = LoadFile(tmp)) {
        Log(SaveLogLevel::Warning, "Cannot load local progress from " + path_ +
                                       " or its backup; continuing from " + tmp);
        tempLoaded_ = true;
        return state;
    }
    return std::nullopt;
}

// A file that cannot be read or parsed is worth a warning; another version or a document without
// the required parts is passed over with a line saying why.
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
    if (!parsed.refused.empty())
        Log(SaveLogLevel::Info, "Passing over " + path + ": " + parsed.refused);
    for (const std::string& repair : parsed.repairs)
        Log(SaveLogLevel::Warning, "Repaired local progress: " + repair);
    return std::move(parsed.state);
}

void PurroSave::Write(GameState& state, std::int64_t utcNow) {
    state.savedUtc = utcNow;
    StorageResult r = Store(SaveDocument(state));
    if (r.ok()) {
        currentGood_ = true;
        lastFailure_.clear();
        return;
    }
    if (r.message == lastFailure_) return;
    lastFailure_ = r.message;
    Log(SaveLogLevel::Error, "Cannot save local progress: " + r.message);
}

// The backup is copied before the current file is replaced, and the replace is one step, so at
// every moment one complete document exists: the old current file, the backup or the new file.
// A current file that does not load never replaces the backup: that backup may be the only game.
StorageResult PurroSave::Store(const std::string& document) {
    // The loader refuses a larger file, so writing it would only push out the last good copies.
    if (document.size() > MaxStoredFileBytes)
        return StorageResult::Failed("the game's document is " + std::to_string(document.size()) +
                                     " bytes, more than the " + std::to_string(MaxStoredFileBytes) +
                                     " a save may hold");
    if (StorageResult r = storage_.CreateFolder(folder_); !r.ok()) return r;
    std::string tmp = path_ + ".tmp";
    std::string bak = path_ + ".bak";
    for (const std::string* p : {&tmp, &path_, &bak})
        if (StorageResult r = ClearFolderAt(*p); !r.ok()) return r;
    if (tempLoaded_) {
        if (StorageResult r = KeepLoadedTemp(); !r.ok()) return r;
    }
    // A stale one is removed rather than written through: it may be read-only, a pipe or a link.
    if (storage_.Exists(tmp)) {
        if (StorageResult r = storage_.DeleteFile(tmp); !r.ok()) return r;
    }
    if (StorageResult r = storage_.WriteFile(tmp, document); !r.ok()) return r;
    if (storage_.Exists(path_) && CurrentLoads()) {
        if (StorageResult r = storage_.CopyFile(path_, bak); !r.ok()) return r;
    }
    // Where the platform copies instead of renaming, a failure leaves the current file half
    // written: it must load again before it may replace the backup.
    currentGood_ = false;
    return MoveOver(tmp, path_);
}

// The game came from the ".tmp" of an interrupted save, its only complete copy: it becomes the
// current file (renamed and flushed) before this save writes a new ".tmp".
StorageResult PurroSave::KeepLoadedTemp() {
    StorageResult r = MoveOver(path_ + ".tmp", path_);
    if (!r.ok()) {
        // An earlier try may have renamed it and failed only to flush the folder, leaving no
        // ".tmp" to move: then the current file holds the game.
        currentGood_ = false;
        if (!CurrentLoads()) return r;
    }
    tempLoaded_ = false;
    currentGood_ = true;
    return StorageResult::Ok();
}

// A folder standing where a save file belongs blocks every save: an empty one is removed; one
// with anything in it is not ours to delete.
StorageResult PurroSave::ClearFolderAt(const std::string& path) {
    if (!storage_.IsFolder(path)) return StorageResult::Ok();
    if (storage_.RemoveFolder(path).ok()) return StorageResult::Ok();
    return StorageResult::Failed(path + " is a folder with files in it, so progress cannot be "
                                        "saved until it is moved away");
}

bool PurroSave::CurrentLoads() {
    if (currentGood_) return true;
    std::string text;
    currentGood_ = storage_.ReadFile(path_, text).ok() && ParseSaveDocument(text).state.has_value();
    return currentGood_;
}

// Where a file cannot be renamed over another, copying it over and removing it is the best left.
StorageResult PurroSave::MoveOver(const std::string& from, const std::string& to) {
    StorageResult r = storage_.Replace(from, to);
    if (r.status != StorageResult::Status::Unsupported) return r;
    if (r = storage_.CopyFile(from, to); !r.ok()) return r;
    return storage_.DeleteFile(from);
}

}  // namespace Zorvello
