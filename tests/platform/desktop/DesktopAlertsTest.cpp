// Headless alerts wait for the automation's answer; the answer must name one of the alert's buttons.
#include "platform/desktop/DesktopAlerts.h"

#include <gtest/gtest.h>

using plat::AlertRequest;
using plat::DesktopAlerts;

// Shows two headless alerts at once and answers them by button number through answer(), which goes
// to the oldest open alert. "Rate" takes 1 and "Saved" takes 0; the second callback adds 10, so
// the recorded 1 and 10 tell which callback ran and in what order. Numbers outside the buttons are
// refused and leave the alert open, and nothing goes through the post function. The second test
// covers a missing post function, which is refused at construction even when headless.
TEST(DesktopAlertsTest, HeadlessAlertWaitsForAnswer) {
    std::vector<std::function<void()>> posted;
    DesktopAlerts alerts(true, [&](std::function<void()> f) { posted.push_back(std::move(f)); });
    std::vector<std::string> shownTitles;
    alerts.setOnShow([&](const AlertRequest& r) { shownTitles.push_back(r.title); });
    std::vector<int> pressed;
    alerts.show("Rate", "Do you like it?", {"Yes", "No"}, [&](int i) { pressed.push_back(i); });
    alerts.show("Saved", "", {}, [&](int i) { pressed.push_back(10 + i); });

    EXPECT_EQ(shownTitles, (std::vector<std::string>{"Rate", "Saved"}));
    EXPECT_TRUE(alerts.isOpen());
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(alerts.answer(2));
    EXPECT_FALSE(alerts.answer(-1));
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_FALSE(alerts.answer(1));  // the "Saved" alert has only its OK button
    EXPECT_TRUE(alerts.answer(0));
    EXPECT_EQ(pressed, (std::vector<int>{1, 10}));
    EXPECT_FALSE(alerts.isOpen());
    EXPECT_FALSE(alerts.answer(0));
    EXPECT_TRUE(posted.empty());
}

TEST(DesktopAlertsTest, NeedsAPostFunction) {
    EXPECT_THROW(DesktopAlerts(true, nullptr), std::invalid_argument);
}
