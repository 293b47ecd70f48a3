// Chapter 4: the full hours, on the 12-hour clock and through the whole day on the 24-hour clock.
#include "lessons/chapter4.h"

#include "lessons/clock_pages.h"

namespace tid {

namespace {

Lesson fullHours() {
    const auto twelveHours = at({12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0);
    DragToBoxes day = clockTiles(boxTimes(ClockTime(6, 0)));
    DragToBoxes night = clockTiles(boxTimes(ClockTime(18, 0)));
    // The first two drag pages judge a tile where it lands at its grab size, the last one at its normal
    // size, so a tile that only just touches a box is taken there on pages 4 and 5 and sent home on page 6.
    day.dropAtGrabScale = true;
    DragToBoxes nightAgain = night;
    night.dropAtGrabScale = true;
    return {
        clockBoard(twelveHours, Naming::TwelveHour, true),
        clockQuiz(twelveHours, Naming::TwelveHour),
        clockBoard(hourly(ClockTime(6, 0)), Naming::TwentyFour, false),
        day,
        night,
        nightAgain,  // the same times, dealt anew
    };
}

}  // namespace

std::map<QString, Lesson> chapter4() { return {{QStringLiteral("7_5_1"), fullHours()}}; }

}  // namespace tid
