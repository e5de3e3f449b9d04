// The one way in for files a user names: a regular file is read whole,
// through links; everything else is refused at once with one line naming
// the file and, where the system gave one, its errno.
#include "model/input_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace kvir {
namespace {

namespace fs = std::filesystem;

TEST(InputFile, ReadsRegularFilesAndRefusesAllElseAtOnce)
{
    // The process id in the name keeps simultaneous runs from sharing the folder.
    const fs::path folder = fs::temp_directory_path() / ("kvir_input_file_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto at = [&](const char* name) { return (folder / name).string(); };
    std::ofstream(at("psd.csv")) << "f,S\n1,1\n2,1\n";
    std::ofstream(at("big.csv")) << std::string(101, 'x');
    // Opening a FIFO for reading normally blocks until a writer appears, and here none ever does,
    // so a reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(at("fifo.csv").c_str(), 0600), 0);
    // A relative target is resolved from the link's own folder, so the plain name is enough
    // whatever the working directory.
    fs::create_symlink("psd.csv", at("link.csv"));
    fs::create_symlink("fifo.csv", at("fifo_link.csv"));
    // A link may be made before its target exists, which allows two links that point at each other
    // and can never be resolved.
    fs::create_symlink("loop2", at("loop1"));
    fs::create_symlink("loop1", at("loop2"));

    EXPECT_EQ(readInputFile(at("psd.csv"), 100), "f,S\n1,1\n2,1\n");
    EXPECT_EQ(readInputFile(at("link.csv"), 100), "f,S\n1,1\n2,1\n");
    // The size limit is inclusive: 101 bytes pass with a limit of 101, and the same file is
    // refused below with 100.
    EXPECT_EQ(readInputFile(at("big.csv"), 101).size(), 101u);
    // The error is 0 where the reader itself refuses a file by its type or size, and the system's
    // errno where opening failed. The last path holds control bytes, which the message must show
    // as \x1b and \x07.
    const struct {
        std::string path;
        std::string message;
        int error;
    } refused[] = {
        {at("fifo.csv"), at("fifo.csv") + ": not a regular file but a FIFO", 0},
        {at("fifo_link.csv"), at("fifo_link.csv") + ": not a regular file but a FIFO", 0},
        {"/dev/zero", "/dev/zero: not a regular file but a character device", 0},
        {folder.string(), folder.string() + ": not a regular file but a folder", 0},
        {at("big.csv"), at("big.csv") + ": larger than 100 bytes", 0},
        {at("none.csv"), at("none.csv") + ": cannot open: No such file or directory", ENOENT},
        {at("loop1"), at("loop1") + ": cannot open: Too many levels of symbolic links", ELOOP},
        {std::string("bad\x1b]0;x\x07.csv"), "bad\\x1b]0;x\\x07.csv: cannot open: No such file or directory", ENOENT},
    };
    for (const auto& r : refused) {
        try {
            readInputFile(r.path, 100);
            ADD_FAILURE() << "read " << r.path;
        } catch (const InputFileError& e) {
            // One side is a std::string, so this compares the characters and not the pointers.
            EXPECT_EQ(e.what(), r.message);
            EXPECT_EQ(e.error(), r.error) << r.path;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kvir
