/*
 * Turns a failed file step into an exception that carries both a ready message and its parts.
 * FromErrno takes the system's text for the number, builds the English sentence around it and asks
 * ReasonOfErrno for the reason; the number itself is not kept.
 */
#include "platform/system/InOutError.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace telsom {

InOutError::InOutError(const std::string& message) : std::runtime_error(message) {}

InOutError::InOutError(const std::string& message, InOutStep step, InOutReason reason,
                       std::string path, std::string systemText)
    : std::runtime_error(message), step_(step), reason_(reason), path_(std::move(path)),
      systemText_(std::move(systemText)) {}

InOutError InOutError::FromErrno(InOutStep step, const std::string& path, int errorNumber) {
    // Copied into a string at once, because a later strerror call may overwrite its buffer.
    std::string systemText = std::strerror(errorNumber);
    // Steps other than Read, InOutStep::Other included, are worded as a failed open.
    const char* verb = step == InOutStep::Read ? "Cannot read \"" : "Cannot open \"";
    const std::string message = verb + path + "\": " + systemText;
    // Moved only now that the message has been built from it.
    return InOutError(message, step, ReasonOfErrno(errorNumber), path, std::move(systemText));
}

InOutReason ReasonOfErrno(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return InOutReason::NotFound;
    case EACCES:
    case EPERM:
        return InOutReason::NoPermission;
    case EISDIR:
        return InOutReason::Folder;
    case EIO:
        return InOutReason::ReadFailed;
    case ENAMETOOLONG:
        return InOutReason::NameTooLong;
    case ESTALE:
        return InOutReason::Vanished;
    default:
        return InOutReason::Other;
    }
}

} // namespace telsom
