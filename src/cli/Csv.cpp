/*
 * Builds one CSV field, copying plain text unchanged and quoting the rest: a"b becomes "a""b".
 */
#include "cli/Csv.h"

namespace telsom::cli {

std::string CsvField(std::string_view text, char delimiter) {
    const char special[] = {delimiter, '"', '\r', '\n'};
    // The array has no terminating null, so its size is passed.
    if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos)
        return std::string(text);
    std::string field;
    field.reserve(text.size() + 2);
    field += '"';
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    field += '"';
    return field;
}

} // namespace telsom::cli
