#pragma once
// A PATH with or without a stand-in mail handler ("xdg-email" that accepts every message), for the
// guard's lifetime, so mail composers can be tested with and without a mail program.

#include "tests/support/TempAppDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class MailHandlerPath {
public:
    explicit MailHandlerPath(bool installed)
    {
        if (const char* path = std::getenv("PATH"))
            m_previous = path;
        std::filesystem::create_directories(m_dir.path() / "bin");
        if (installed) {
            auto script = m_dir.path() / "bin" / "xdg-email";
            std::ofstream(script) << "#!/bin/sh\nexit 0\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        setenv("PATH", (m_dir.path() / "bin").c_str(), 1);
    }
    ~MailHandlerPath() { setenv("PATH", m_previous.c_str(), 1); }
    MailHandlerPath(const MailHandlerPath&) = delete;
    MailHandlerPath& operator=(const MailHandlerPath&) = delete;

private:
    TempAppDir m_dir;
    std::string m_previous;
};

} // namespace testsupport
