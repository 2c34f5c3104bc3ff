#include "tests/support/TempAppDir.h"

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ProcessReset.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempAppDir::TempAppDir()
{
    // An earlier case's work still running on a worker (a reply being stored) would write into
    // this folder's store: it ends first.
    foundation::OperationQueue::shutDownAll();
    std::string pattern = (std::filesystem::temp_directory_path() / "qxa-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    if (const char* previous = std::getenv("QXA_DATA_DIR"))
        m_previous = previous;
    ::setenv("QXA_DATA_DIR", m_path.c_str(), 1);
    foundation::UserDefaults::resetStandardForTesting();
    ProcessReset::run(ProcessReset::Trigger::DataFolder);
}

TempAppDir::~TempAppDir()
{
    if (m_previous)
        ::setenv("QXA_DATA_DIR", m_previous->c_str(), 1);
    else
        ::unsetenv("QXA_DATA_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace testsupport
