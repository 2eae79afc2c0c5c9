#include "app/windowplacement.h"

#include <gtest/gtest.h>

using namespace sorabako;

TEST(WindowPlacementTest, BesideTheMainWindowWhollyOnTheScreenCoveringLeast) {
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* name;
        QRect main;
        QSize frame;
        QRect room;
        QPoint at;
    } cases[] = {
        {"right of it when it fits", {10, 20, 500, 400}, {600, 500}, screen, {510, 20}},
        {"left of it when the right has no room",
         {600, 20, 500, 400},
         {500, 500},
         screen,
         {100, 20}},
        // 1280 wide: the main window at the left, a chart of 828 too wide for the right side.
        {"below it when neither side has room", {0, 0, 640, 500}, {828, 480}, screen, {0, 500}},
        {"least cover when nowhere is free", {300, 200, 700, 700}, {828, 480}, screen, {0, 0}},
        // The main window centred on the screen: the chart in the corner that hides least.
        {"a corner when that hides least", {240, 253, 800, 540}, {800, 530}, screen, {480, 0}},
        {"inside a panel's edge", {0, 30, 500, 400}, {600, 900}, {0, 30, 1280, 994}, {500, 30}},
        {"a window larger than the screen at its corner",
         {0, 0, 500, 400},
         {2000, 1200},
         screen,
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = besideWindow(c.main, c.frame, c.room);
        EXPECT_EQ(at, c.at);
        if (c.frame.width() <= c.room.width() && c.frame.height() <= c.room.height()) {
            EXPECT_TRUE(c.room.contains(QRect(at, c.frame)));
        }
    }
}
