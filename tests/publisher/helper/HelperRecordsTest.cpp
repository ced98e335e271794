// The helper library's records nothing fills: the log manager's log files keep nothing in this build,
// the file cache is emptied on request, and the sample record holds its values.

#include <gtest/gtest.h>

#include "publisher/helper/FileUtil.h"
#include "publisher/helper/LogInfo.h"
#include "publisher/helper/LoggerManager.h"
#include "publisher/helper/Test.h"

namespace kor::SDKHelp {
namespace {

TEST(HelperRecordsTest, LogFilesKeepNothingInThisBuild) {
    LoggerManager manager;
    const std::uint8_t bytes[] = {'l', 'o', 'g'};
    for (LogInfo* log : {&manager.mConsoleLog, &manager.mInfoLog, &manager.mWarnLog, &manager.mErrorLog}) {
        EXPECT_TRUE(log->m_FileName.empty());
        log->Write(bytes);
        EXPECT_FALSE(log->GetBuffer(false).has_value());
        EXPECT_FALSE(log->GetBuffer(true).has_value());
    }
    int reports = 0;
    UploadLogListener listener = [&reports](bool, const std::string&, const std::string&, const std::string&) { ++reports; };
    listener(true, "", "error.log", "ok");
    EXPECT_EQ(reports, 1);
}

TEST(HelperRecordsTest, ClearCacheFilesEmptiesTheCache) {
    FileUtil::m_CacheFiles["a.txt"] = {1, 2};
    FileUtil::m_CacheFiles["b.txt"] = {3};
    FileUtil::ClearCacheFiles();
    EXPECT_TRUE(FileUtil::m_CacheFiles.empty());
}

TEST(HelperRecordsTest, TheSampleRecordHoldsItsValues) {
    const kor::SDKHelp::Test sample;
    EXPECT_EQ(sample.intValue, 10);
    EXPECT_FLOAT_EQ(sample.floatValue, 20.56f);
    EXPECT_EQ(sample.stringValue, "Hello World");
}

}  // namespace
}  // namespace kor::SDKHelp
