// Chapter 7: clock times at the quarter hours, by day and by night, heard the 12-hour way and read in
// 24-hour form.
#include "lessons/chapter7.h"

#include "art/clock_face.h"
#include "lessons/clock_pages.h"

namespace tid {

namespace {

// Quarter to over the day and night, said with the part of the day: each card shows the dial, the words and
// the digits. Cards 9 and 10 both say 17:45, with one recording; the evening times, which the quarter-to
// lesson names too, have this lesson's own takes.
SoundBoard quarterToBoard() {
    const std::vector<ClockTime> times{{1, 45},  {4, 45},  {6, 45},  {8, 45},  {10, 45}, {12, 45},
                                       {13, 45}, {15, 45}, {17, 45}, {17, 45}, {20, 45}, {22, 45}};
    return clockBoard(times, Naming::TwentyFour, true, [](ClockTime t) { return t.hour() >= 17 ? 2 : 1; });
}

// The day, in box order: every hour from 06 to 17 once, seven of them at quarter past and five at quarter
// to. A sun shines over the corner of the second box.
DragToBoxes dayDials() {
    const std::vector<ClockTime> times{{8, 15}, {12, 45}, {6, 15}, {15, 15}, {10, 45}, {17, 15},
                                       {7, 45}, {13, 15}, {9, 15}, {16, 45}, {11, 15}, {14, 45}};
    DragToBoxes page = clockTiles(times);
    page.decor = [](Node& sol) { look::sun(sol, QRectF(728, 192, 64, 64)); };
    return page;
}

// The evening and night, in box order: every hour from 18 to 05 once, six at quarter past and six at
// quarter to.
DragToBoxes nightDials() {
    const std::vector<ClockTime> times{{20, 45}, {1, 15},  {18, 45}, {23, 15}, {3, 15}, {22, 45},
                                       {0, 45},  {19, 15}, {4, 45},  {21, 15}, {5, 15}, {2, 45}};
    return clockTiles(times);
}

// Eighteen times said the 12-hour way, each answered by the plain dial that shows it: three full hours,
// four half hours, six quarters past and five quarters to, mixed over the screen. A wrong answer costs
// only the sound and the pause.
SoundQuiz spokenTimesQuiz() {
    const std::vector<ClockTime> times{{15, 0}, {13, 15}, {14, 45}, {8, 30},  {6, 15},  {17, 45},
                                       {7, 0},  {11, 30}, {8, 15},  {7, 45},  {13, 30}, {11, 15},
                                       {9, 45}, {10, 0},  {16, 15}, {16, 30}, {11, 45}, {12, 15}};
    SoundQuiz quiz = clockQuiz(times, Naming::TwelveHour);
    quiz.countWrongs = false;
    return quiz;
}

Lesson clockTimes() { return {quarterToBoard(), dayDials(), nightDials(), spokenTimesQuiz()}; }

}  // namespace

std::map<QString, Lesson> chapter7() { return {{QStringLiteral("7_5_18"), clockTimes()}}; }

}  // namespace tid
