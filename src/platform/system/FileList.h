#pragma once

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

FileList ExpandFolders(const std::vector<std::string>& names, std::string_view asGiven = {});

// Whether a file's first bytes look like text: no NUL byte in its first 4 KiB unless
// it starts with a UTF-16 byte-order mark. A file that cannot be read counts as text:
// reading it is where its failure is reported.
bool LooksLikeText(const std::string& path);

} // namespace telsom
