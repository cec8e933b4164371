/*
 * Checks that message-box interceptors nest. The newest one answers from its queue first and then
 * with its default answer, recording the caption, buttons, icon and text of each box. Once it is
 * destroyed, the outer one takes over.
 */
#include <gtest/gtest.h>

#include "app/shell/MessageBox.h"

namespace {

TEST(MessageBoxLayer, RecordsMessagesAndAnswersFromTheQueue)
{
    MessageBoxInterceptor outer(MsgAnswer::Cancel);
    {
        MessageBoxInterceptor inner(MsgAnswer::Ok);
        inner.QueueAnswer(MsgAnswer::Yes);
        inner.QueueAnswer(MsgAnswer::No);
        EXPECT_EQ(ShowMessage(nullptr, "one", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes);
        EXPECT_EQ(ShowMessage(nullptr, "two", MsgButtons::YesNoCancel), MsgAnswer::No);
        // With the queue used up, the default Ok answers; the caption defaults to Tavella.
        EXPECT_EQ(ShowTrMessage(nullptr, "three"), MsgAnswer::Ok);
        ASSERT_EQ(inner.Shown().size(), 3u);
        EXPECT_EQ(inner.Shown()[0].caption, "Tavella");
        EXPECT_EQ(inner.Shown()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(inner.Shown()[0].icon, MsgIcon::Question);
        EXPECT_EQ(inner.Shown()[2].text, "three");
    }
    // The outer interceptor is back in charge once the inner one is gone.
    EXPECT_EQ(ShowMessage(nullptr, "four", MsgButtons::OkCancel), MsgAnswer::Cancel);
    ASSERT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown()[0].text, "four");
}

}  // namespace
