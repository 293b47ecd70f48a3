/*
 * Turns an hour and a minute into Swedish words, 24-hour digits, a recording's path and a dial.
 * Words and 12-hour recordings both take the hour from `namedHour()` and fold it with
 * `twelveHour()`, so what is read and what is heard name the same hour. Digits, part of the day
 * and dial use the stored hour instead. Nothing here changes the time, so the methods can be
 * called in any order.
 */
#include "lessons/clock_time.h"

#include "platform/utf8.h"

#include <QtGlobal>

namespace tid {

namespace {

// The hours as the 12-hour clock says them, 1 to 12.
constexpr const char* kHourWords[] = {"",    "ett",  "två", "tre", "fyra", "fem", "sex",
                                      "sju", "åtta", "nio", "tio", "elva", "tolv"};

// Takes 1 to 12; slot 0 is an empty filler that lets the hour be the index.
QString hourWord(int hour) { return u(kHourWords[hour]); }

// 1 to 12 for an hour of the day.
int twelveHour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

// For 23:30 the named hour wraps to 0, which folds to 12: "halv tolv".
QString ClockTime::words() const {
    Q_ASSERT(isQuarter());
    const QString hour = hourWord(twelveHour(namedHour()));
    switch (minute_) {
        case 0:
            return u("klockan ") + hour;
        case 15:
            return u("kvart över ") + hour;
        case 30:
            return u("halv ") + hour;
        case 45:
            return u("kvart i ") + hour;
    }
    // Reached only by a minute off the quarters when assertions are compiled out.
    return {};
}

// Noon is tested first, or 12:00 would count as afternoon. The part follows the actual hour, not
// the named one: 17:45 is "kvart i sex på eftermiddagen".
QString ClockTime::partOfDay() const {
    if (hour_ == 12 && minute_ == 0) return u("mitt på dagen");
    if (hour_ >= 6 && hour_ < 9) return u("på morgonen");
    if (hour_ >= 9 && hour_ < 12) return u("på förmiddagen");
    if (hour_ >= 12 && hour_ < 18) return u("på eftermiddagen");
    if (hour_ >= 18 && hour_ < 22) return u("på kvällen");
    return u("på natten");
}

QString ClockTime::wordsOfDay() const { return words() + u(" ") + partOfDay(); }

QString ClockTime::digits() const { return twoDigits(hour_) + u(":") + twoDigits(minute_); }

QString ClockTime::recording(Naming naming, int take) const {
    Q_ASSERT(isQuarter());
    static constexpr const char* kWord[] = {"", "kvartover", "halv", "kvarti"};  // by quarter
    // Minutes 0, 15, 30 and 45 give index 0 to 3; a full hour adds no word, so 20:00 is just "8"
    // on the 12-hour clock.
    const QString word = u(kWord[minute_ / 15]);
    QString name;
    if (naming == Naming::TwelveHour) {
        name = word + QString::number(twelveHour(namedHour()));
    } else if (minute_ == 0) {
        name = QString::number(hour_) + u("_") + QString::number(hour_) + u("00");
    } else {
        // The named hour counts on to 24 after 23:30; the two-digit form of a quarter to wraps to 00.
        const int named = hour_ + (minute_ >= 30 ? 1 : 0);
        // 23:45 gives "24" here, or "00" in the two-digit form.
        const QString hour = naming == Naming::TwentyFourTwoDigit && minute_ == 45 ? twoDigits(named % 24)
                                                                                   : QString::number(named);
        name = word + hour + twoDigits(hour_) + twoDigits(minute_);
    }
    if (take > 1) name += QStringLiteral("_%1").arg(take);
    return u("speaker_tid_man/") + name + u(".mp3");
}

look::ClockFace ClockTime::dial(bool dayNight) const {
    // Without `dayNight` the hour has no effect on the sky.
    const auto sky = !dayNight ? look::DialSky::Plain : isDay() ? look::DialSky::Day : look::DialSky::Night;
    return {.hour = hour_, .minute = minute_, .sky = sky};
}

}  // namespace tid
