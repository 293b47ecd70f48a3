// Chapter 6: a quarter past and a quarter to the hour, on the 12-hour and the 24-hour clock.
#include "lessons/chapter6.h"

#include "lessons/clock_pages.h"

namespace tid {

namespace {

// The hours of the quiz icons: every hour on the 12-hour clock once.
const std::vector<int> kQuizHours{1, 12, 2, 3, 9, 4, 10, 6, 7, 11, 8, 5};

// The quarter before each of the named hours (1 to 12): "kvart i två" is 1:45.
std::vector<ClockTime> quarterTo(const std::vector<int>& named) {
    std::vector<ClockTime> out;
    for (int h : named) out.emplace_back((h + 11) % 12, 45);
    return out;
}

Lesson quarterPast() {
    return {
        clockBoard(at({2, 11, 5}, 15), Naming::TwelveHour, true),
        clockQuiz(at(kQuizHours, 15), Naming::TwelveHour),
        clockBoard(hourly(ClockTime(6, 15)), Naming::TwentyFour, false),
        clockTiles(hourly(ClockTime(6, 15))),  // box k, from 06:15 to 17:15
    };
}

Lesson quarterTo() {
    return {
        clockBoard(quarterTo({2, 6, 4, 12, 7, 10}), Naming::TwelveHour, true),
        clockQuiz(quarterTo(kQuizHours), Naming::TwelveHour),
        clockBoard(hourly(ClockTime(17, 45)), Naming::TwentyFourTwoDigit, false),
        clockTiles(boxTimes(ClockTime(18, 45))),
        clockTiles(boxTimes(ClockTime(18, 15))),
    };
}

}  // namespace

std::map<QString, Lesson> chapter6() {
    return {
        {QStringLiteral("7_5_13"), quarterPast()},
        {QStringLiteral("7_5_15c"), quarterTo()},
    };
}

}  // namespace tid
