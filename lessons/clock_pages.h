#pragma once

#include <functional>
#include <vector>

#include "lessons/clock_time.h"
#include "pages/page_kinds.h"

namespace tid {

/// The pages of the clock lessons, made from their times: one `ClockTime` gives each card's, icon's,
/// tile's and box's dial, words, digits and recording.

/// Art that draws the dial of `time` into a card, icon or tile; with `dayNight` its face tells day from
/// evening and night.
Art dialArt(ClockTime time, bool dayNight = false);

/// A sound board of times, opened by the spoken question "Vad är klockan?". On the 12-hour clock
/// (`Naming::TwelveHour`) a card shows a plain dial and the time's words; on the 24-hour clock a dial that
/// tells day from night, the words with the part of the day ("halv sju på morgonen") and the digits. A board
/// that is not its lesson's first page shows the notepad and hides the hint button. `take` gives the take of
/// each time's recording (the first when none is given).
SoundBoard clockBoard(const std::vector<ClockTime>& times, Naming naming, bool firstPage,
                      const std::function<int(ClockTime)>& take = {});

/// A spoken quiz of times: a time is said and the learner taps its dial; icon k shows the plain dial of
/// time k alone, and hovering it changes nothing. All its dials fit one screen.
SoundQuiz clockQuiz(const std::vector<ClockTime>& times, Naming naming);

/// Listen and pick: a time is said and the learner taps its card; card k shows the plain dial of time k
/// alone.
ListenAndPick clockPick(const std::vector<ClockTime>& times, Naming naming);

/// Dials onto boxes (picture tiles): box k asks for time k in words with its part of the day ("halv nio
/// på morgonen"), and its hint is the time's digits ("08:30"); tile k is the time's dial, with a face that
/// tells day from night.
DragToBoxes clockTiles(const std::vector<ClockTime>& times);

/// The times of a list of hours at one minute: `at({8, 9}, 30)` is 08:30 and 09:30.
std::vector<ClockTime> at(const std::vector<int>& hours, int minute);
/// Twelve times an hour apart from `first` (past midnight, on from 00): `hourly(ClockTime(18, 30))` is 18:30
/// to 23:30 and 00:30 to 05:30.
std::vector<ClockTime> hourly(ClockTime first);
/// The twelve boxes of a drag page of the clock lessons, in box order: of the times `hourly(first)`, the
/// 3rd, 11th, 2nd, 4th, 5th, 7th, 6th, 8th, 1st, 9th, 10th and 12th.
std::vector<ClockTime> boxTimes(ClockTime first);

}  // namespace tid
