/*
 * Tests logError against a scratch log file: each message is appended to the file named by
 * errorLogPath as one line starting "error: ", and the same line goes to standard error. A path
 * that cannot be opened still produces the standard-error copy. The fixture points errorLogPath at
 * a file for this process and restores the old value afterwards. A separate test pins the default
 * path.
 */
#include "engine/util/ZEError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Points the error log at a scratch file for the test and restores it after.
class ErrorLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = errorLogPath;
        // The process id keeps test processes running at the same time from sharing one file.
        // Removing the file first means each test starts with no log.
        path = "/tmp/vorlan_error_log_" + std::to_string(getpid()) + ".txt";
        std::remove(path.c_str());
        // Each char is widened one by one, which keeps this ASCII path as it is.
        errorLogPath = std::wstring(path.begin(), path.end());
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        errorLogPath = saved;
    }
    std::string contents() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::wstring saved;
    std::string path;
};

TEST_F(ErrorLogTest, AppendsOneLinePerMessage)
{
    {
        // A line left over from an earlier run shows that logError appends to the file instead of
        // truncating it.
        std::ofstream out(path);
        out << "earlier run\n";
    }
    logError("A");
    logError("Could not initialize game.");
    EXPECT_EQ(contents(), "earlier run\nerror: A\nerror: Could not initialize game.\n");
}

TEST_F(ErrorLogTest, EveryLineAlsoGoesToStandardError)
{
    testing::internal::CaptureStderr();
    logError("A");
    logError("Could not initialize game.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: A\nerror: Could not initialize game.\n");
    EXPECT_EQ(contents(), "error: A\nerror: Could not initialize game.\n");
}

TEST_F(ErrorLogTest, UnopenableLogStillReachesStandardError)
{
    // The directory does not exist, so the file cannot be opened. TearDown still restores the
    // saved path afterwards.
    errorLogPath = L"/nonexistent-directory/error.txt";
    testing::internal::CaptureStderr();
    logError("kept");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: kept\n");
}

TEST(ErrorLog, DefaultPathIsInWorkingDirectory)
{
    EXPECT_EQ(errorLogPath, L"./error.txt");
}

}  // namespace
