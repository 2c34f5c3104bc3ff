// Replays a fuzz target's inputs without libFuzzer: every file named, and every file of every
// folder named, once each, in name order. Each input runs in a child process of its own, so one
// failing input does not hide the others; the exit status is non-zero when any failed. The
// children's temporary files go to a folder of the replay's own, removed at the end.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

bool runsCleanly(const fs::path& input)
{
    std::ifstream file(input, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    if (child == 0) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        std::exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }

    std::string scratch = (fs::temp_directory_path() / "qxa-replay-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    ::setenv("TMPDIR", scratch.c_str(), 1);

    std::vector<fs::path> failed;
    for (const auto& input : inputs) {
        bool clean = runsCleanly(input);
        std::printf("%s %s\n", clean ? "ok    " : "FAILED", input.filename().c_str());
        if (!clean)
            failed.push_back(input);
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);

    std::printf("%zu inputs replayed, %zu failing\n", inputs.size(), failed.size());
    for (const auto& input : failed)
        std::printf("failing input: %s\n", input.c_str());
    return failed.empty() ? 0 : 1;
}
