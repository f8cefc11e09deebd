#include "platform/system/FileList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace telsom {

namespace fs = std::filesystem;

bool LooksLikeText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    char head[4096];
    in.read(head, sizeof head);
    const std::string_view bytes(head, static_cast<std::size_t>(in.gcount()));
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
    return bytes.find('\0') == std::string_view::npos;
}

namespace {

void AddFolder(const fs::path& folder, FileList& list) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error) {
        list.files.push_back(folder.string()); // its read reports why
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    for (const fs::path& entry : entries) {
        if (entry.filename().string().starts_with('.')) continue;
        const fs::file_status link = fs::symlink_status(entry, error);
        if (fs::is_directory(link)) {
            AddFolder(entry, list);
        } else if (fs::is_regular_file(fs::status(entry, error))) {
            (LooksLikeText(entry.string()) ? list.files : list.skipped).push_back(entry.string());
        }
    }
}

} // namespace

FileList ExpandFolders(const std::vector<std::string>& names, std::string_view asGiven) {
    FileList list;
    for (const std::string& operand : names) {
        std::error_code error;
        if (operand != asGiven && fs::is_directory(operand, error)) {
            list.anyFolder = true;
            AddFolder(operand, list);
        } else {
            list.files.push_back(operand);
        }
    }
    return list;
}

} // namespace telsom
