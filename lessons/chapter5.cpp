// Chapter 5: the half hours, which Swedish names by the coming hour ("halv nio" is 08:30).
#include "lessons/chapter5.h"

#include "lessons/clock_pages.h"

namespace tid {

namespace {

Lesson halfHours() {
    // Half past twelve, three, five, six, nine and ten: "halv ett", "halv fyra", ... "halv elva".
    const auto board = at({12, 3, 5, 6, 9, 10}, 30);
    const auto asked = at({5, 12, 6, 3, 9, 10}, 30);  // the same times on the cards of the pick page
    return {
        clockBoard(board, Naming::TwelveHour, true),
        clockPick(asked, Naming::TwelveHour),
        clockBoard(hourly(ClockTime(6, 30)), Naming::TwentyFour, false),
        clockTiles(boxTimes(ClockTime(6, 30))),
        clockBoard(hourly(ClockTime(18, 30)), Naming::TwentyFour, false),
        clockTiles(boxTimes(ClockTime(18, 30))),
    };
}

}  // namespace

std::map<QString, Lesson> chapter5() { return {{QStringLiteral("7_5_7"), halfHours()}}; }

}  // namespace tid
