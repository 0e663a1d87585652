/*
 * Exercises FileUtil's whole-file reads, text reads and writes against real files, pipes, FIFOs
 * and device files. The fixture gives each test a fresh temporary directory and removes it
 * afterwards, while PipeFeed supplies input whose size cannot be asked for in advance. Failures
 * are compared by their exact message through thrownText, so rewording a message in FileUtil means
 * changing it here too. Written files are read back with a plain ifstream, which keeps those
 * checks independent of the reading code under test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "foundation/KyAvailableMemory.h"
#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "support/KyAllocationBudget.h"
#include "support/KyThrownText.h"

namespace {

// A pipe that a thread of its own fills with the content and then closes;
// read through its name, as a file whose size is unknown.
class PipeFeed {
public:
    explicit PipeFeed(std::string content) : content_(std::move(content))
    {
        // If no pipe can be made, both ends become -1; the thread's first write then fails and its
        // loop ends.
        if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
        // Writing needs its own thread because a pipe holds a limited amount: a larger content
        // blocks the writer until the test reads.
        writer_ = std::thread([this] {
            std::size_t done = 0;
            while (done < content_.size()) {
                // A write may take only part of the data, so the loop goes on from the count
                // already written.
                const ssize_t put = write(ends_[1], content_.data() + done, content_.size() - done);
                if (put <= 0) break;
                done += static_cast<std::size_t>(put);
            }
            // Closing the write end is what lets the reader see the end of the file.
            close(ends_[1]);
        });
    }
    ~PipeFeed()
    {
        // The read end stays open until the writer has finished, since writing to a pipe without a
        // reader raises SIGPIPE. A test must therefore read enough for the remainder to fit in the
        // pipe, or this join waits forever.
        writer_.join();
        close(ends_[0]);
    }
    // The thread works through this object's address and the descriptors are closed once, so a
    // copy cannot be allowed.
    PipeFeed(const PipeFeed&) = delete;
    PipeFeed& operator=(const PipeFeed&) = delete;

    std::string name() const { return "/dev/fd/" + std::to_string(ends_[0]); }

private:
    std::string content_;
    int ends_[2];
    std::thread writer_;
};

class FileUtilTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "ky_file_util_XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern + "/";
    }

    void TearDown() override
    {
        // rmdir removes only an empty directory, so a file that was not registered through path()
        // would leave the directory behind. Names that were never created just make remove fail,
        // which is ignored.
        for (const std::string& name : created) std::remove(name.c_str());
        rmdir(dir.c_str());
    }

    // Registers the name for removal and returns it; nothing is created on disk.
    std::string path(const std::string& name)
    {
        created.push_back(dir + name);
        return dir + name;
    }

    std::string makeFile(const std::string& name, const std::string& bytes)
    {
        const std::string file = path(name);
        // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before the name is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string rawContent(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
    std::vector<std::string> created;
};

TEST_F(FileUtilTest, ReadsWholeFilesByteForByte)
{
    const std::string contents[] = {"", "one line\n", std::string("a\0b\r\n\0", 6), std::string(200000, 'x')};
    int k = 0;
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.size());
        const std::string file = makeFile("read" + std::to_string(k++), content);
        EXPECT_EQ(FileUtil::getFileAsString(file.c_str()), content);
        // The caller owns the returned array and must free it with delete[], as unique_ptr<char[]>
        // does.
        std::unique_ptr<char[]> chars(FileUtil().getFileAsChar(file.c_str()));
        // The length is given explicitly because the third content has a NUL at index 1, where a
        // C-string comparison would stop.
        EXPECT_EQ(std::string(chars.get(), content.size()), content);
        EXPECT_EQ(chars[content.size()], '\0');
    }
}

TEST_F(FileUtilTest, ReadFailureTexts)
{
    const std::string missing = dir + "missing.kyil";
    struct Case {
        std::string name;
        std::string text;
    };
    // A missing file and an empty name fail as unreadable, whereas a directory gets the separate
    // message for a problem during reading.
    const Case cases[] = {
        {missing, " Could not read the given file: " + missing + "\n"},
        {"", " Could not read the given file: \n"},
        {dir, " There was a problem reading the file: " + dir + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownText([&] { FileUtil::getFileAsString(c.name.c_str()); }), c.text);
        EXPECT_EQ(thrownText([&] { delete[] FileUtil::getFileAsChar(c.name.c_str()); }), c.text);
    }
}

// A pipe has no size until it ends: its content is read all the same.
TEST_F(FileUtilTest, ReadsAPipeWhoseSizeIsUnknown)
{
    // The largest size, 3 << 20 = 3145728 bytes, is more than a pipe holds by default, so reading
    // and writing have to overlap.
    for (const std::size_t size : {std::size_t(0), std::size_t(5), std::size_t(3 << 20)}) {
        SCOPED_TRACE(size);
        const std::string content(size, 'p');
        PipeFeed feed(content);
        std::string got;
        EXPECT_NO_THROW(got = FileUtil::getFileAsString(feed.name().c_str()));
        EXPECT_EQ(got, content);
    }
}

// A FIFO that no process has open on its other end holds nobody: it reads
// as empty, and writing into it is refused.
TEST_F(FileUtilTest, FifosWithoutAPeerDoNotBlock)
{
    const std::string fifo = path("fifo");
    // Mode 0600 lets the owner read and write, so the refusal below comes from the absent reader
    // and not from permissions.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(FileUtil::getFileAsString(fifo.c_str()), "");
    EXPECT_EQ(FileUtil::getTextFileAsString(fifo.c_str()), "");
    EXPECT_EQ(thrownText([&] { FileUtil::writeFileFromString(fifo, "x"); }),
              " There was a problem opening the file: " + fifo + "\n");
}

// A text stops at its first NUL byte, wherever it comes: in a file read in
// one pass, in a pipe read block by block, or at once in /dev/zero.
TEST_F(FileUtilTest, TextFilesStopAtTheirFirstNul)
{
    const std::string plain = makeFile("plain.kyil", "<kyil/>\n");
    // The count 9 keeps both NULs, at offsets 3 and 8; the message must name the first.
    const std::string early = makeFile("early.kyil", std::string("<ky\0il/>\0", 9));
    const std::string late = makeFile("late.kyil", std::string(200000, 'x') + '\0' + "rest");
    EXPECT_EQ(FileUtil::getTextFileAsString(plain.c_str()), "<kyil/>\n");
    struct Case {
        std::string file;
        std::size_t offset;
    };
    const Case cases[] = {{early, 3}, {late, 200000}, {"/dev/zero", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(thrownText([&] { FileUtil::getTextFileAsString(c.file.c_str()); }),
                  " There is a NUL byte at offset " + std::to_string(c.offset) + " of the text file: " + c.file +
                      "\n");
    }

    // The NUL is the last byte, so the reader has drained the pipe by the time it fails and the
    // feed's thread can finish.
    PipeFeed feed(std::string(70000, 'p') + '\0');
    EXPECT_EQ(thrownText([&] { FileUtil::getTextFileAsString(feed.name().c_str()); }),
              " There is a NUL byte at offset 70000 of the text file: " + feed.name() + "\n");
}

// A file larger than the memory left is refused before anything is read:
// a sparse file says so through its size, /dev/zero only while it is read
// (under a budget the growth fails as an exhausted heap would).
TEST_F(FileUtilTest, RefusesFilesLargerThanTheMemoryAvailable)
{
    const std::string sparse = makeFile("sparse", "");
    // Twice the available memory plus 1 GiB stays out of reach even if some memory is freed
    // meanwhile: with 8 GiB available the size is 17 GiB.
    const off_t beyond = static_cast<off_t>(availableMemoryBytes()) * 2 + (off_t(1) << 30);
    // truncate extends the file without writing data, so the huge size takes almost no disk space.
    ASSERT_EQ(truncate(sparse.c_str(), beyond), 0);
    EXPECT_EQ(thrownText([&] { FileUtil::getFileAsString(sparse.c_str()); }),
              " There is not enough memory to read the file: " + sparse + "\n");
    EXPECT_EQ(thrownText([&] {
                  // The budget of 64u << 20 = 67108864 bytes lives only inside the lambda, so it
                  // has ended before the texts are compared.
                  kybudget::Budget budget(64u << 20);
                  FileUtil::getFileAsString("/dev/zero");
              }),
              " There is not enough memory to read the file: /dev/zero\n");
    EXPECT_EQ(thrownText([&] {
                  kybudget::Budget budget(64u << 20);
                  delete[] FileUtil::getFileAsChar("/dev/zero");
              }),
              " There is not enough memory to read the file: /dev/zero\n");
}

TEST_F(FileUtilTest, WritesTheWholeText)
{
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"<kyrl/>\n", "<kyrl/>\n"},
        {"", ""},
        {std::string("ab\0cd", 5), std::string("ab\0cd", 5)},
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // The old content is longer than each new text, so a write that failed to truncate would
        // leave a visible tail.
        const std::string file = makeFile("write", "previous longer content");
        EXPECT_TRUE(FileUtil::writeFileFromString(file, c.text));
        EXPECT_EQ(rawContent(file), c.written);
        EXPECT_TRUE(FileUtil::writeFileFromString(file.c_str(), c.text));
        EXPECT_EQ(rawContent(file), c.written);
    }
    const std::string fresh = path("fresh");
    EXPECT_TRUE(FileUtil().writeFileFromString(fresh, "new"));
    EXPECT_EQ(rawContent(fresh), "new");
}

TEST_F(FileUtilTest, WriteFailuresAreReported)
{
    const std::string inMissingDir = dir + "no/such/dir/out.kyrl";
    EXPECT_EQ(thrownText([&] { FileUtil::writeFileFromString(inMissingDir, "x"); }),
              " There was a problem opening the file: " + inMissingDir + "\n");
    EXPECT_EQ(thrownText([&] { FileUtil::writeFileFromString(dir.c_str(), "x"); }),
              " There was a problem opening the file: " + dir + "\n");
    struct stat info;
    // The skip comes after the checks on unopenable paths, so those still run on a system without
    // this device.
    if (stat("/dev/full", &info) != 0) GTEST_SKIP() << "no /dev/full to provoke a failed write";
    EXPECT_EQ(thrownText([&] { FileUtil::writeFileFromString("/dev/full", std::string(100000, 'x')); }),
              " There was a problem writing the file: /dev/full\n");
    // A text this short can sit in a stream's buffer, where the error shows only on flushing or
    // closing; the long one above can fail during the write itself.
    EXPECT_EQ(thrownText([&] { FileUtil::writeFileFromString("/dev/full", "short"); }),
              " There was a problem writing the file: /dev/full\n");
}

TEST_F(FileUtilTest, WriteFromCharUpdatesExistingFilesOnly)
{
    const std::string file = makeFile("update", "0123456789");
    EXPECT_TRUE(FileUtil::writeFileFromChar(file.c_str(), "abc"));
    // Only the first three of the ten bytes change: this call overwrites from the start and does
    // not truncate, unlike writeFileFromString.
    EXPECT_EQ(rawContent(file), "abc3456789");
    const std::string missing = dir + "absent";
    EXPECT_FALSE(FileUtil::writeFileFromChar(missing.c_str(), "abc"));
    struct stat info;
    // The failed call must not have created the file either.
    EXPECT_NE(stat(missing.c_str(), &info), 0);
    EXPECT_FALSE(FileUtil::writeFileFromChar("/dev/full", "abc"));
}

TEST(ErrorClass, KeepsItsText)
{
    try {
        throw ErrorClass("fixed text");
    } catch (const ErrorClass& e) {
        EXPECT_EQ(e.message, "fixed text");
    }
}

}  // namespace
