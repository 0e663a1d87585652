#ifndef KY_TESTS_KYTESTFOLDER_H
#define KY_TESTS_KYTESTFOLDER_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

// An empty folder of the running test's own under the temporary folder
// (gtest's TempDir: TEST_TMPDIR, TMPDIR or /tmp), named after the prefix
// and the test, so that a test binary run by hand from anywhere leaves
// nothing behind. Removed with its content when the test passed; kept for
// a look when it failed.
class TestFolder {
public:
    explicit TestFolder(const std::string& prefix)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + "_" + info->test_suite_name() + "_" + info->name() + "_";
        for (char& c : name)
            if (c == '/')
                c = '_';
        std::string pattern = ::testing::TempDir() + name + "XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr)
            path_ = pattern;
    }

    ~TestFolder()
    {
        std::error_code ignored;
        if (!path_.empty() && !::testing::Test::HasFailure())
            std::filesystem::remove_all(path_, ignored);
    }

    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Absolute; empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A folder made inside `base` whose path is at least `length` bytes long,
// for names beyond the fixed buffers of libraries.
inline std::string deepFolderIn(const std::string& base, std::size_t length)
{
    std::string folder = base;
    while (folder.size() < length)
        folder += "/" + std::string(std::min<std::size_t>(100, length - folder.size()), 'd');
    std::filesystem::create_directories(folder);
    return folder;
}

#endif
