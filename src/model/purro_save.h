#pragma once

// The save file: the whole GameState as one document in the data folder, written so that an
// interruption at any point leaves a complete document, and read back with a fallback to the copy
// before it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/save_storage.h"
#include "model/state.h"

namespace Zorvello {

enum class SaveLogLevel { Info, Warning, Error };
using SaveLog = std::function<void(SaveLogLevel level, const std::string& line)>;

// One instance per data folder; the owner keeps the storage alive as long as the save.
class PurroSave {
public:
    static constexpr std::string_view FileName = "purro-v14.json";

    PurroSave(ISaveStorage& storage, std::string folder, SaveLog log = {});

    // The data folder joined with the file name.
    const std::string& FilePath() const { return path_; }

    // The newest acceptable stored state: the current file, else the backup, else a complete
    // document left by an interrupted save; none when none is.
    std::optional<GameState> Load();

    // Stamps `state.savedUtc` with `utcNow` (whole seconds since 1970) and stores the state.
    // Failures are logged as errors and go no further: the state stays in memory. The same
    // failure again is not logged again until a save succeeds. A document larger than the loader
    // reads (MaxStoredFileBytes) is refused before any file is touched.
    void Write(GameState& state, std::int64_t utcNow);

private:
    std::optional<GameState> LoadFile(const std::string& path);
    StorageResult Store(const std::string& document);
    StorageResult MoveOver(const std::string& from, const std::string& to);
    StorageResult ClearFolderAt(const std::string& path);
    StorageResult KeepLoadedTemp();
    bool CurrentLoads();
    void Log(SaveLogLevel level, const std::string& line) const {
        if (log_) log_(level, line);
    }

    ISaveStorage& storage_;
    std::string folder_;
    std::string path_;
    SaveLog log_;
    // Whether the current file is known to hold a document that loads (this run loaded or wrote
    // it): only such a file may replace the backup.
    bool currentGood_ = false;
    // Whether Load took the game from an interrupted save's ".tmp": until that file is moved into
    // place it is the game's only complete copy, and the next save must not write over it.
    bool tempLoaded_ = false;
    std::string lastFailure_;
};

}  // namespace Zorvello
