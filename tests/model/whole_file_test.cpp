// Saving over what a path names: a link is followed and stays a link, the
// file keeps its permissions and owner, a FIFO or a device is never
// replaced, and the temporary file of a save killed midway is removed by
// the next save.
#include "model/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvir {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path()
                   / ("kvir_whole_file_" + std::to_string(::getpid()) + "_"
                      + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    std::string contents(const std::string& name) const
    {
        std::ostringstream text;
        text << std::ifstream(path(name)).rdbuf();
        return text.str();
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(m_folder))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path m_folder;
};

TEST_F(WholeFile, ALinkIsFollowedAndStaysALink)
{
    writeWholeFile(path("beam.kvir"), "old");
    fs::create_symlink("beam.kvir", path("link.kvir"));
    fs::create_symlink("link.kvir", path("link2.kvir"));
    writeWholeFile(path("link2.kvir"), "new");
    EXPECT_TRUE(fs::is_symlink(path("link.kvir")));
    EXPECT_TRUE(fs::is_symlink(path("link2.kvir")));
    EXPECT_EQ(contents("beam.kvir"), "new");
    // A link to a file not yet written makes that file.
    fs::create_symlink("later.kvir", path("dangling.kvir"));
    writeWholeFile(path("dangling.kvir"), "made");
    EXPECT_EQ(contents("later.kvir"), "made");
    EXPECT_TRUE(fs::is_symlink(path("dangling.kvir")));
    // A chain of links that does not end is refused.
    fs::create_symlink("loop2", path("loop1"));
    fs::create_symlink("loop1", path("loop2"));
    EXPECT_THROW(writeWholeFile(path("loop1"), "x"), std::system_error);
}

TEST_F(WholeFile, TheFileKeepsItsPermissionsAndOwner)
{
    for (const mode_t mode : {0600, 0640, 0755, 0604}) {
        writeWholeFile(path("b.kvir"), "old");
        ASSERT_EQ(::chmod(path("b.kvir").c_str(), mode), 0);
        writeWholeFile(path("b.kvir"), "new");
        struct stat status {};
        ASSERT_EQ(::stat(path("b.kvir").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(contents("b.kvir"), "new");
    }
    // Only root may give a file away.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path("b.kvir").c_str(), 65534, 65534), 0);
        writeWholeFile(path("b.kvir"), "newer");
        struct stat status {};
        ASSERT_EQ(::stat(path("b.kvir").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
}

TEST_F(WholeFile, AFifoADeviceOrAFolderIsNeverReplaced)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    fs::create_symlink("/dev/null", path("null"));
    const struct {
        std::string target;
        const char* message;
    } cases[] = {
        {path("fifo"), "cannot replace it: it is a FIFO, not a regular file"},
        {path("null"), "cannot replace it: it is a character device, not a regular file"},
        {"/dev/null", "cannot replace it: it is a character device, not a regular file"},
        {path("folder"), "cannot replace it: it is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        try {
            writeWholeFile(c.target, "text");
            ADD_FAILURE() << "replaced " << c.target;
        } catch (const std::system_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_TRUE(fs::is_fifo(path("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_directory(path("folder")));
    EXPECT_EQ(names(), (std::vector<std::string>{"fifo", "folder", "null"}));
}

TEST_F(WholeFile, ASaveKilledMidwayLeavesTheOldFileAndTheNextSaveRemovesItsTemporary)
{
    writeWholeFile(path("b.kvir"), "old");
    // Saves of a large text until a kill -9 ends the process, mostly
    // inside a write.
    const std::string large(8 << 20, 'x');
    for (int kill = 0; kill < 5; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                writeWholeFile(path("b.kvir"), large);
        }
        ::usleep(20000 + 10000 * kill);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    const std::string left = contents("b.kvir");
    EXPECT_TRUE(left == "old" || left == large);
    // One left for certain: of a process that has ended.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    std::ofstream(temporaryPrefix(path("b.kvir"), ended) + "Ab12Cd") << "stale";
    EXPECT_GE(names().size(), 2u);
    // A temporary file of a live process (this one) is its own.
    std::ofstream(temporaryPrefix(path("b.kvir"), ::getpid()) + "abcdef") << "live";
    writeWholeFile(path("b.kvir"), "new");
    EXPECT_EQ(contents("b.kvir"), "new");
    const std::string live = ".b.kvir.kvir-" + std::to_string(::getpid()) + "-abcdef";
    EXPECT_EQ(names(), (std::vector<std::string>{live, "b.kvir"}));
}

}  // namespace
}  // namespace kvir
