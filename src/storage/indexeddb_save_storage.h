#pragma once

// The save's storage in a browser page. The files live in the page's memory file system, filled
// from IndexedDB before the game starts (web/save_store.js); every change is then mirrored into
// IndexedDB as one transaction of its own. The browser applies those transactions one after the
// other, whole or not at all, so the database always holds the files as they stood after some
// completed step: a reload at any moment finds what a power cut would leave on a disk.
//
// A transaction commits shortly after the call returns, not before: a failure the browser reports
// later (quota, a closed database) fails the next change instead, with the browser's message.

#include "model/save_storage.h"
#include "storage/posix_save_storage.h"

namespace Zorvello {

class IndexedDbSaveStorage final : public ISaveStorage {
public:
    StorageResult CreateFolder(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    StorageResult RemoveFolder(const std::string& path) override;
    StorageResult ReadFile(const std::string& path, std::string& text) override;
    StorageResult WriteFile(const std::string& path, std::string_view text) override;
    StorageResult CopyFile(const std::string& from, const std::string& to) override;
    StorageResult Replace(const std::string& from, const std::string& to) override;
    StorageResult DeleteFile(const std::string& path) override;

private:
    PosixSaveStorage files_;  // the memory file system's copy, which reads are served from
};

}  // namespace Zorvello
