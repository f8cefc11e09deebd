#pragma once

#include <string>
#include <vector>

namespace telsom::cli {

// The files that telsom-scan's FILE operands name: a file as given ("-" included), a
// folder as every file below it, in name order, without hidden files (a name
// starting with a dot), folders reached through links, and files that are not text.
struct FileList {
    std::vector<std::string> files;
    std::vector<std::string> skipped; // in folders: not text
    bool anyFolder = false;
};

FileList ExpandOperands(const std::vector<std::string>& operands);

// Whether a file's first bytes look like text: no NUL byte in its first 4 KiB unless
// it starts with a UTF-16 byte-order mark. A file that cannot be read counts as text:
// reading it is where its failure is reported.
bool LooksLikeText(const std::string& path);

} // namespace telsom::cli
