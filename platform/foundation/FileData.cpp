/*
 * Reads whole files into memory and replaces them in one step. A write fills a temporary file
 * through writeAll, flushes it with fsync and renames it over the old one. A failure between
 * creating the temporary file and renaming it removes that file and returns the errno of the step
 * that failed, with the old file left as it was.
 */
#include "platform/foundation/FileData.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

namespace foundation {

namespace {

Error systemError(std::string_view what, const std::filesystem::path& file, int code)
{
    return Error{FileErrorDomain, code, std::string(what) + " " + file.string() + ": " + std::strerror(code)};
}

bool writeAll(int fd, std::span<const std::uint8_t> data)
{
    // One call may take only part of the data: of 10 bytes, a return of 4 leaves 6 for the next
    // round. A call interrupted by a signal is repeated, and empty data succeeds at once.
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data = data.subspan(std::size_t(written));
    }
    return true;
}

} // namespace

std::optional<Bytes> FileData::read(const std::filesystem::path& file)
{
    std::error_code error;
    // Linux lets a folder be opened for reading, so anything but a regular file is ruled out
    // first.
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::expected<void, Error> FileData::writeAtomically(const std::filesystem::path& file,
                                                      std::span<const std::uint8_t> data)
{
    // The temporary file sits in the same folder, so the rename cannot cross file systems.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // mkstemp replaces the six X's in this very string, and the rename and unlink below use the
    // resulting name.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return std::unexpected(systemError("cannot create a temporary file for", file, errno));
    bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, because the close below may change errno.
    int code = written ? 0 : errno;
    // close can report a write error as well; an earlier failure keeps its own code.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return std::unexpected(systemError("cannot write", file, code));
    }
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace foundation
