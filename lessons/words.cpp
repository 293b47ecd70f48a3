/*
 * Builds the course's word lists, pairing each word with the names of its recordings and picture.
 * Months, seasons and weekdays are built at the first call and then shared by reference, while
 * ordinals and number strings are made anew for each range. Most file names are derived from the
 * words by rule, so a changed spelling here also changes which file is asked for.
 */
#include "lessons/words.h"

#include "platform/utf8.h"

namespace tid::words {

namespace {
// A word as its recording is named, in plain letters: "lördag" is "lordag", "vår" is "var".
QString plainLetters(QString word) {
    // Works on its own copy of the word, and on small letters only: a capital Å, Ä or Ö would stay
    // in the file name.
    return word.replace(u("å"), u("a")).replace(u("ä"), u("a")).replace(u("ö"), u("o"));
}
}  // namespace

const std::vector<Month>& months() {
    static const std::vector<Month> list = [] {
        const char* names[] = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                               "juli",    "augusti",  "september", "oktober", "november", "december"};
        // These stems need a table of their own, as they do not follow the rule for the numbered
        // files: March is "mar" here but "03mars" there.
        const char* plain[] = {"jan",  "feb", "mar",  "apr", "maj", "juni",
                               "juli", "aug", "sept", "okt", "nov", "dec"};
        std::vector<Month> out;
        for (int i = 0; i < 12; ++i) {
            const QString name = u(names[i]);
            // The numbered file keeps the whole name up to four letters, else three (September four).
            const QString stem = name.size() <= 4 ? name : name.left(i == 8 ? 4 : 3);
            // For i = 8 this gives number 9, "09sept.mp3", "sept.mp3" and "month09". The number is
            // padded to two digits in both the numbered recording and the picture.
            out.push_back(
                {name, i + 1,
                 QStringLiteral("speaker_tid_man/%1%2.mp3").arg(i + 1, 2, 10, QLatin1Char('0')).arg(stem),
                 QStringLiteral("speaker_tid_man/%1.mp3").arg(QString::fromLatin1(plain[i])),
                 QStringLiteral("month%1").arg(i + 1, 2, 10, QLatin1Char('0'))});
        }
        return out;
    }();
    return list;
}

const std::vector<Season>& seasons() {
    static const std::vector<Season> list = [] {
        const char* names[][2] = {
            {"vår", "spring"}, {"sommar", "summer"}, {"höst", "autumn"}, {"vinter", "winter"}};
        std::vector<Season> out;
        for (const auto& [name, english] : names) {
            // The recording is named from the Swedish word and the picture from the English one:
            // "höst" gives "host.mp3" and "season_autumn".
            out.push_back({u(name), QStringLiteral("speaker_tid_man/%1.mp3").arg(plainLetters(u(name))),
                           QStringLiteral("season_%1").arg(QString::fromLatin1(english))});
        }
        return out;
    }();
    return list;
}

const std::vector<Weekday>& weekdays() {
    static const std::vector<Weekday> list = [] {
        const char* names[] = {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"};
        std::vector<Weekday> out;
        for (int d = 0; d < 7; ++d) {
            const QString name = u(names[d]);
            // The names must stay in order from Monday, since the index gives both the number and
            // the picture: "lördag" at d = 5 becomes 6, "lordag.mp3" and "weekday6".
            out.push_back({name, d + 1, QStringLiteral("speaker_tid_man/%1.mp3").arg(plainLetters(name)),
                           QStringLiteral("weekday%1").arg(d + 1)});
        }
        return out;
    }();
    return list;
}

// The range must lie within 1 to 31, because n - 1 indexes the table directly. If first is greater
// than last, the list is empty.
std::vector<Ordinal> ordinals(int first, int last) {
    static const char* const words[] = {
        "första",       "andra",       "tredje",      "fjärde",       "femte",       "sjätte",
        "sjunde",       "åttonde",     "nionde",      "tionde",       "elfte",       "tolfte",
        "trettonde",    "fjortonde",   "femtonde",    "sextonde",     "sjuttonde",   "artonde",
        "nittonde",     "tjugonde",    "tjugoförsta", "tjugoandra",   "tjugotredje", "tjugofjärde",
        "tjugofemte",   "tjugosjätte", "tjugosjunde", "tjugoåttonde", "tjugonionde", "trettionde",
        "trettioförsta"};
    std::vector<Ordinal> out;
    for (int n = first; n <= last; ++n) {
        // Short forms end in :a for 1 and 2 (and 21, 22, 31), else :e.
        const int last1 = n % 10;
        // 11 and 12 are left out because "elfte" and "tolfte" end in e: 21 gives "21:a", but 11
        // gives "11:e".
        const bool a = (last1 == 1 || last1 == 2) && n != 11 && n != 12;
        // The recording's name takes "a" only for 1, 2, 21 and 22.
        const bool fileA = n == 1 || n == 2 || n == 21 || n == 22;
        // The two endings differ only at 31, whose short form is "31:a" while its recording is
        // "31e.mp3".
        out.push_back({n, u(words[n - 1]), QStringLiteral("%1:%2").arg(n).arg(a ? u("a") : u("e")),
                       QStringLiteral("speaker_tid_man/%1%2.mp3").arg(n).arg(fileA ? u("a") : u("e"))});
    }
    return out;
}

std::vector<QString> twoDigitNumbers(int first, int last) {
    std::vector<QString> out;
    // Two is the least width, not a limit: 5 becomes "05" and 100 stays "100".
    for (int n = first; n <= last; ++n) out.push_back(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    return out;
}

std::vector<QString> numbers(int first, int last) {
    std::vector<QString> out;
    for (int n = first; n <= last; ++n) out.push_back(QString::number(n));
    return out;
}

}  // namespace tid::words
