#pragma once

#include "pages/karaoke.h"

namespace tid {

/// The read-along of Sara's week: the seven days in order, with the week's calendar and the day marked
/// as each day is spoken. It rests on its first frame after each play.
Karaoke weekdaysReadAlong();

/// The read-along of the twelve months in order, each month's picture as it is spoken. The replay and
/// the navigation come once the speech is over; the clip then stops on December's picture.
Karaoke monthsReadAlong();

}  // namespace tid
