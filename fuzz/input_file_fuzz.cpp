// Fuzz target for the one way in for files a user names
// (model/input_file.h) and what reads through it: beam files and load
// tables.
//
// The first byte picks the file and the cap, the rest is the contents of
// the regular file among them. Whatever the pick, the read ends at once
// (libFuzzer's timeout catches a wait on a FIFO), returns exactly the
// contents of a regular file within the cap or throws InputFileError with
// one line naming the file; a beam file or density read through it is
// read or refused with its own error.
#include "model/beam_file.h"
#include "model/input_file.h"
#include "response/load_density.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder with one file of every kind, made once per process.
class SpecialFiles {
public:
    SpecialFiles() : m_folder(fs::temp_directory_path() / ("kvir_input_fuzz_" + std::to_string(::getpid())))
    {
        fs::create_directories(m_folder);
        std::ofstream(path("regular")) << "";
        ::mkfifo(path("fifo").c_str(), 0600);
        fs::create_symlink("regular", path("link"));
        fs::create_symlink("/dev/zero", path("zero"));
        fs::create_symlink("fifo", path("fifo_link"));
        fs::create_symlink("loop2", path("loop1"));
        fs::create_symlink("loop1", path("loop2"));
        fs::create_symlink("nothing", path("dangling"));
        fs::create_directory(path("folder"));
    }
    ~SpecialFiles() { fs::remove_all(m_folder); }
    std::string path(const char* name) const { return (m_folder / name).string(); }

private:
    fs::path m_folder;
};

const char* const Names[] = {"regular", "link", "fifo", "zero", "fifo_link", "loop1", "dangling", "folder"};

void check(bool promise)
{
    if (!promise)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const SpecialFiles files;
    if (size == 0)
        return 0;
    const std::string contents(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::ofstream(files.path("regular"), std::ios::binary | std::ios::trunc) << contents;
    const std::string path = files.path(Names[data[0] % 8]);
    const bool regular = data[0] % 8 < 2;
    const std::size_t cap = (data[0] / 8) % 2 == 0 ? kvir::MaxBeamFileSize : contents.size() / 2;

    std::string text;
    try {
        text = kvir::readInputFile(path, cap);
    } catch (const kvir::InputFileError& e) {
        const std::string message = e.what();
        check(message.rfind(path + ": ", 0) == 0 && message.find('\n') == std::string::npos);
        check(!regular || contents.size() > cap);
        return 0;
    }
    check(regular && text == contents && text.size() <= cap);
    try {
        kvir::readBeamFile(path);
    } catch (const kvir::BeamFileError&) {
    }
    try {
        kvir::readLoadDensity(text, path);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
