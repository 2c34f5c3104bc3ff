/*
 * Keeps user and token behind one mutex, which each function holds for its whole body, so getters
 * return copies that later changes cannot touch.
 */
#include "core/Session.h"

#include <mutex>

namespace {

std::mutex s_lock;
foundation::Value s_user;
std::optional<std::string> s_token;

} // namespace

void Session::setUser(foundation::Value user)
{
    std::lock_guard lock(s_lock);
    s_user = std::move(user);
}

foundation::Value Session::getUser()
{
    std::lock_guard lock(s_lock);
    return s_user;
}

void Session::setToken(std::string token)
{
    std::lock_guard lock(s_lock);
    s_token = std::move(token);
}

std::optional<std::string> Session::getToken()
{
    std::lock_guard lock(s_lock);
    return s_token;
}

void Session::logout()
{
    // One lock covers both resets, so no getter runs between them.
    std::lock_guard lock(s_lock);
    s_user = foundation::Value();
    s_token.reset();
}
