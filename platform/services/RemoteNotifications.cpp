/*
 * Gives the installation a lasting random device token and reports it through a queued callback. A
 * stored token of the right length is reused; otherwise a new one is drawn and must reach the disk
 * before it is handed out. Errors travel as values through the same completion.
 */
#include "platform/services/RemoteNotifications.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"

#include <openssl/rand.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace services {

namespace {

foundation::Error failure(std::string description)
{
    return {RemoteNotificationsErrorDomain, 1, std::move(description)};
}

// A missing file and one of the wrong length both give nullopt, which makes the caller create a
// new token.
std::optional<foundation::Bytes> readToken(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    foundation::Bytes token{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (token.size() != RemoteNotifications::TokenLength) {
        foundation::logLine("device token file has the wrong length; a new token is made");
        return std::nullopt;
    }
    return token;
}

// Written beside the final name and renamed, so a crash never leaves half a token behind.
bool writeToken(const std::filesystem::path& file, const foundation::Bytes& token)
{
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        // The inner block closes the stream before the rename, so the finished file is what gets
        // the final name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(token.data()), static_cast<std::streamsize>(token.size()));
        if (!out.flush())
            return false;
    }
    std::error_code error;
    // Replaces an existing file, which is how a token of the wrong length is overwritten.
    std::filesystem::rename(partial, file, error);
    return !error;
}

} // namespace

std::filesystem::path RemoteNotifications::tokenFile()
{
    return foundation::Paths::applicationSupport() / "device-token";
}

std::expected<foundation::Bytes, foundation::Error> RemoteNotifications::installationToken()
{
    const std::filesystem::path file = tokenFile();
    if (auto stored = readToken(file))
        return *stored;
    foundation::Bytes token(TokenLength);
    // RAND_bytes returns 1 only on success; with any other result the buffer must not be used as a
    // token.
    if (RAND_bytes(token.data(), static_cast<int>(token.size())) != 1)
        return std::unexpected(failure("no random source for the device token"));
    // A token that was not stored is an error, since the next launch would make a different one.
    if (!writeToken(file, token))
        return std::unexpected(failure("the device token could not be stored"));
    return token;
}

void RemoteNotifications::registerForRemoteNotifications(Completion completion)
{
    // With nobody to answer, no token is read or made.
    if (!completion)
        return;
    // The file work happens here, on the calling thread; only the answer waits for the run loop.
    auto token = installationToken();
    foundation::dispatchMain([completion = std::move(completion), token = std::move(token)] { completion(token); });
}

} // namespace services
