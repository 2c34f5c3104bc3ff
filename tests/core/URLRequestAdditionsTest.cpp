/*
 * Sends one request through the user agent helper as GET and as POST, and compares the header with
 * one built from the running system's own name and release.
 */
#include "core/URLRequestAdditions.h"

#include "platform/foundation/PercentEscape.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

TEST(URLRequestAdditions, SetsMethodAndExactlyOneEscapedUserAgent)
{
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    const std::string expected = std::string("QXA%2F1.0%20%28Linux%20PC%2C%20") + foundation::escapeQueryComponent(system.sysname)
        + "%20" + foundation::escapeQueryComponent(system.release) + "%29";

    for (bool post : {false, true}) {
        foundation::URLRequest request("http://127.0.0.1/");
        // The earlier header differs in letter case, so a count of one shows that names match
        // regardless of case.
        request.setHeader("user-agent", "earlier");
        addUserAgentForPOST(request, post);

        EXPECT_EQ(request.httpMethod(), post ? "POST" : "GET");
        ASSERT_EQ(request.headers().size(), 1u);
        EXPECT_EQ(request.header("User-Agent"), expected);
    }
}
