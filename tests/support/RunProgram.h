#pragma once

// What the command-line tests need to run a program through the shell and read what
// it wrote.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace telsom::test {

// A finished program: its exit status (-1 when it did not exit) and what it wrote.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// text as one shell word.
inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace telsom::test
