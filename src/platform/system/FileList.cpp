/*
 * Turns a list of names into files to read, walking folders depth first. Operands keep their given
 * order, and only a folder's contents are sorted and filtered. Errors do not throw here: a name
 * that cannot be examined or listed stays in the list for its reader to report.
 */
#include "platform/system/FileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace telsom {

namespace fs = std::filesystem;

namespace {

void AddFolder(const fs::path& folder, FileList& list,
               const std::function<bool(const std::string&)>& isText) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    // A listing that breaks off halfway is dropped whole, so a partly read folder does not pass
    // for a complete one.
    if (error) {
        list.files.push_back(folder.string()); // its read reports why
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    for (const fs::path& entry : entries) {
        if (entry.filename().string().starts_with('.')) continue;
        // The link itself is examined here, so a link to a folder is not entered and cannot cause
        // an endless loop; the status call below follows links, so one to a regular file counts.
        const fs::file_status link = fs::symlink_status(entry, error);
        if (fs::is_directory(link)) {
            AddFolder(entry, list, isText);
        } else if (fs::is_regular_file(fs::status(entry, error))) {
            (isText(entry.string()) ? list.files : list.skipped).push_back(entry.string());
        }
    }
}

} // namespace

FileList ExpandFolders(const std::vector<std::string>& names, std::string_view asGiven,
                       const std::function<bool(const std::string&)>& isText) {
    FileList list;
    for (const std::string& operand : names) {
        std::error_code error;
        if (operand != asGiven && fs::is_directory(operand, error)) {
            list.anyFolder = true;
            AddFolder(operand, list, isText);
        } else {
            list.files.push_back(operand);
        }
    }
    return list;
}

} // namespace telsom
