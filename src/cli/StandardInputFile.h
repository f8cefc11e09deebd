#pragma once

#include "platform/system/FileSystem.h"

#include <memory>
#include <string>

namespace telsom::cli {

// The file system of telsom-scan: the name "-" opens standard input, read as a file
// is (the same bytes, the same blocks); every other name opens that file.
class StandardInputFileSystem final : public FileSystem {
  public:
    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override;
};

} // namespace telsom::cli
