// The desktop web view's lifetime at exit.
#include "device/webview/SandboxWebView.h"
#include "device/webview/SandboxWebViewPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace brindle {
namespace {

// A page still open when the game quits is held by the world, which was made before the service
// and so is torn down after it; the page's destructor then signs off from the service. Under the
// sanitizers a service that had already gone ends the process with a use-after-free report.
TEST(SandboxWebViewDeathTest, APageOutlivingTheServiceAtExitEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // a fresh process: the service is made in the statement
    EXPECT_EXIT(
        {
            static std::unique_ptr<WebView> page;   // made first, so destroyed last
            page = SandboxWebView::Instance().Create();
            ASSERT_EQ(SandboxWebView::Instance().Pages().size(), 1u);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace brindle
