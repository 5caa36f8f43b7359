// Fails an engine test that logged an error it did not declare with Log::ExpectErrors.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

class NoUnexpectedErrors : public ::testing::EmptyTestEventListener {
    int m_before = 0;
    void OnTestStart(const ::testing::TestInfo&) override { m_before = brindle::Log::UnexpectedErrorCount(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (brindle::Log::UnexpectedErrorCount() != m_before)
            ADD_FAILURE() << "an unexpected error was logged: " << brindle::Log::LastError();
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoUnexpectedErrors);   // gtest owns and deletes it
    return true;
}();

} // namespace
