// Runs a fuzz entry point over files or folders of inputs, so fuzz corpora are
// replayed as ordinary tests in builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The linked fuzz target supplies the definition. Its return value is ignored below, so a bad
// input shows up only by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Returns 1 only when the file cannot be opened, so "passed" means that the entry point came back.
static int runFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", p.c_str());
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

int main(int argc, char** argv)
{
    int failures = 0, count = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            // Descends into subfolders; entries that are not regular files are neither run nor
            // counted.
            for (auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file()) {
                    failures += runFile(e.path());
                    ++count;
                }
        } else {
            // A path that does not exist also lands here and counts as a failure.
            failures += runFile(p);
            ++count;
        }
    }
    std::printf("%d passed, %d failed\n", count - failures, failures);
    return failures ? 1 : 0;
}
