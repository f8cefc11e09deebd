#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The files that a list of names stands for, as several files opened at once: a file
// as given, a folder as every file below it, in name order, without hidden files (a
// name starting with a dot), folders reached through links, and files that are not
// text. asGiven: a name taken as it stands even if a folder has it (telsom-scan's
// "-", standard input).
struct FileList {
    std::vector<std::string> files;
    std::vector<std::string> skipped; // in folders: not text
    bool anyFolder = false;
};

// isText: whether a file that a folder holds is read (by its path).
FileList ExpandFolders(const std::vector<std::string>& names, std::string_view asGiven,
                       const std::function<bool(const std::string&)>& isText);

} // namespace telsom
