#pragma once

#include <QString>

#include <vector>

namespace tid::words {

/// A month: its name, its number and its recordings.
struct Month {
    QString name;      // "januari"
    int number;        // 1 to 12
    QString numbered;  // the recording with its number: "speaker_tid_man/01jan.mp3"
    QString plain;     // the recording of the name alone: "speaker_tid_man/jan.mp3"
    QString picture;   // "month01"
};
const std::vector<Month>& months();

/// A season: its name, its recording and its picture.
struct Season {
    QString name;     // "vår"
    QString file;     // "speaker_tid_man/var.mp3"
    QString picture;  // "season_spring"
};
/// The four seasons from spring to winter, one landscape through the year.
const std::vector<Season>& seasons();

/// A day of the week: its name, its place in the week, its recording and its picture.
struct Weekday {
    QString name;       // "måndag"
    int number;         // 1 (Monday) to 7 (Sunday)
    QString recording;  // "speaker_tid_man/mandag.mp3"
    QString picture;    // the week with this day marked: "weekday1"
};
/// The seven days, Monday first.
const std::vector<Weekday>& weekdays();

/// An ordinal number: "första", "1:a" and its recording.
struct Ordinal {
    int number;
    QString word;    // "första"
    QString short_;  // "1:a"
    QString file;    // "speaker_tid_man/1a.mp3"
};
/// Ordinals from `first` to `last`, 1 to 31.
std::vector<Ordinal> ordinals(int first, int last);

/// Two-digit numbers "01" ... for first to last.
std::vector<QString> twoDigitNumbers(int first, int last);
/// Numbers "1" ... for first to last.
std::vector<QString> numbers(int first, int last);

}  // namespace tid::words
