/*
 * Stands in for the disk when save code is tested, holding files and folders in maps that a test
 * can fill and inspect directly. The operations, apart from IsFolder, first pass through Fault,
 * which logs the call and says whether it is the one chosen to fail. A test therefore sets failAt
 * and the flags before the calls and reads steps and files afterwards. Real refusals, such as a
 * missing file or folder, are reported in the same way as injected ones.
 */
#pragma once

// Files in memory, with one storage step made to fail: cleanly (nothing happens), or torn (a
// write or copy leaves half its text behind, as a crash in the middle would).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/save_storage.h"

namespace Zorvello::testing {

class FakeSaveStorage final : public ISaveStorage {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::map<std::string, int> foldersInPlace;  // a folder where a file belongs, with its entries
    std::vector<std::string> steps;  // every call, in order: "write /data/purro-v14.json.tmp"
    // A run with -1 leaves in `steps` the full list of calls, whose indexes are the ones that can
    // be made to fail.
    int failAt = -1;                 // index in `steps` of the call that fails; -1 for none
    bool torn = false;
    bool replaceUnsupported = false;

    StorageResult CreateFolder(const std::string& path) override {
        if (Fault("mkdir", path)) return Failed();
        folders.insert(path);
        return StorageResult::Ok();
    }
    // A failing existence check answers "no": the most harmful lie, since the backup is skipped.
    bool Exists(const std::string& path) override {
        if (Fault("exists", path)) return false;
        return files.count(path) > 0 || IsFolder(path);
    }
    // Not logged, so the other methods can call it without shifting the indexes that failAt refers
    // to.
    bool IsFolder(const std::string& path) override { return foldersInPlace.count(path) > 0; }
    StorageResult RemoveFolder(const std::string& path) override {
        if (Fault("rmdir", path)) return Failed();
        auto it = foldersInPlace.find(path);
        if (it == foldersInPlace.end()) return StorageResult::Failed("no folder " + path);
        if (it->second > 0) return StorageResult::Failed("folder " + path + " is not empty");
        foldersInPlace.erase(it);
        return StorageResult::Ok();
    }
    StorageResult ReadFile(const std::string& path, std::string& text) override {
        if (Fault("read", path)) return Failed();
        if (IsFolder(path)) return StorageResult::Failed(path + " is not a regular file");
        auto it = files.find(path);
        if (it == files.end()) return StorageResult::Failed("no file " + path);
        // The caller's text is written only on success; a failed read leaves it as it was.
        text = it->second;
        return StorageResult::Ok();
    }
    StorageResult WriteFile(const std::string& path, std::string_view text) override {
        if (Fault("write", path)) return Torn(path, std::string(text));
        if (!HasFolder(path)) return StorageResult::Failed("no folder for " + path);
        if (IsFolder(path)) return StorageResult::Failed(path + " is a folder");
        files[path] = std::string(text);
        return StorageResult::Ok();
    }
    StorageResult CopyFile(const std::string& from, const std::string& to) override {
        // The call is logged first, but the fault takes effect only after the lookup, because a
        // torn copy needs the source text to halve.
        bool fault = Fault("copy", from + " " + to);
        auto it = files.find(from);
        if (it == files.end()) return StorageResult::Failed("no file " + from);
        if (fault) return Torn(to, it->second);
        if (IsFolder(to)) return StorageResult::Failed(to + " is a folder");
        files[to] = it->second;
        return StorageResult::Ok();
    }
    StorageResult Replace(const std::string& from, const std::string& to) override {
        if (Fault("replace", from + " " + to)) return Failed();
        if (replaceUnsupported) return StorageResult::Unsupported("cannot rename here");
        auto it = files.find(from);
        if (it == files.end()) return StorageResult::Failed("no file " + from);
        if (IsFolder(to)) return StorageResult::Failed(to + " is a folder");
        // Adding the target to a std::map leaves `it` valid, so the source can be erased
        // afterwards. An existing target is overwritten.
        files[to] = std::move(it->second);
        files.erase(it);
        return StorageResult::Ok();
    }
    StorageResult DeleteFile(const std::string& path) override {
        if (Fault("delete", path)) return Failed();
        if (files.erase(path) == 0) return StorageResult::Failed("no file " + path);
        return StorageResult::Ok();
    }

private:
    bool Fault(const std::string& op, const std::string& args) {
        steps.push_back(op + " " + args);
        // The index of the call just logged: the third call has index 2. Each operation must come
        // here exactly once or later indexes shift.
        return static_cast<int>(steps.size()) - 1 == failAt;
    }
    static StorageResult Failed() { return StorageResult::Failed("injected fault"); }
    StorageResult Torn(const std::string& path, const std::string& text) {
        // Replaces any earlier content: five characters leave the first two. Without `torn` the
        // old file stays whole.
        if (torn) files[path] = text.substr(0, text.size() / 2);
        return Failed();
    }
    bool HasFolder(const std::string& path) const {
        std::string folder = path.substr(0, path.rfind('/'));
        // A path without a slash gives itself as the folder and needs none. For "/data/a.json" the
        // folder "/data" must have been created.
        return folder == path || folders.count(folder) > 0;
    }
};

}  // namespace Zorvello::testing
