#pragma once

#include <QString>

#include "art/clock_face.h"

namespace tid {

/// How a lesson names the recording of a time. Every name lies in the folder "speaker_tid_man/".
enum class Naming {
    /// Said on the 12-hour clock, named by the hour the phrase names: "8.mp3" (klockan åtta),
    /// "halv9.mp3" (halv nio), "kvartover8.mp3" (kvart över åtta), "kvarti9.mp3" (kvart i nio).
    TwelveHour,
    /// A time of a 24-hour board, said the 12-hour way with its part of the day: the word, the hour the
    /// phrase names counted from 1 to 24 (for a half or a quarter to, the hour after the time), without a
    /// leading zero, then the time in four digits: "halv90830.mp3", "halv242330.mp3",
    /// "kvartover80815.mp3", "kvarti90845.mp3". A full hour is the hour, an underscore and the hour
    /// followed by "00": "8_800.mp3", "17_1700.mp3".
    TwentyFour,
    /// As `TwentyFour`, except that a quarter to writes the hour it names in two digits, counted from
    /// 00 to 23: "kvarti090845.mp3", "kvarti002345.mp3" (the evening and night board of the quarter-to
    /// lesson).
    TwentyFourTwoDigit,
};

/// A time on the clock at the quarter hours: one value gives its dial, its Swedish words, its "08:30"
/// and its recordings, so that they cannot disagree. The dial and the digits take any minute; the
/// words and the recordings are those of the quarter hours (minutes 0, 15, 30 and 45), which the
/// course teaches.
class ClockTime {
  public:
    /// `hour` 0 to 23, `minute` 0 to 59.
    constexpr ClockTime(int hour, int minute) : hour_(hour), minute_(minute) {}

    constexpr int hour() const { return hour_; }
    constexpr int minute() const { return minute_; }
    constexpr bool isQuarter() const { return minute_ % 15 == 0; }
    /// Day time, 06:00 to 17:59; the rest is evening and night.
    constexpr bool isDay() const { return hour_ >= 6 && hour_ < 18; }
    friend constexpr bool operator==(ClockTime, ClockTime) = default;

    /// Said on the 12-hour clock, which names the coming hour from the half hour on: "klockan åtta",
    /// "kvart över åtta", "halv nio", "kvart i nio"; 00:30 is "halv ett", 12:45 "kvart i ett".
    QString words() const;
    /// The part of the day, as chapter 8 teaches them: "på morgonen" (06–09), "på förmiddagen" (09–12),
    /// "på eftermiddagen" (12–18), "på kvällen" (18–22), "på natten" (22–06); noon itself is "mitt på
    /// dagen".
    QString partOfDay() const;
    /// The words with the part of the day, which tell the time of the whole day as the 24-hour boards say
    /// it: "halv sju på morgonen" (06:30), "klockan ett på eftermiddagen" (13:00), "halv tolv på natten"
    /// (23:30), "klockan tolv mitt på dagen".
    QString wordsOfDay() const;
    /// Two-digit hour, colon, two-digit minutes, 24-hour notation: "08:30".
    QString digits() const;
    /// The recording of the time by the lesson's naming rule, with its folder:
    /// "speaker_tid_man/halv9.mp3". Take 2 is a second recording of the same words and name, with "_2"
    /// before ".mp3".
    QString recording(Naming naming, int take = 1) const;

    /// The dial showing the time; with `dayNight` its face tells day from evening and night.
    look::ClockFace dial(bool dayNight = false) const;

  private:
    /// The hour a Swedish phrase names, 0 to 23: this hour before the half, the next one from it on.
    constexpr int namedHour() const { return minute_ < 30 ? hour_ : (hour_ + 1) % 24; }

    int hour_;
    int minute_;
};

}  // namespace tid
