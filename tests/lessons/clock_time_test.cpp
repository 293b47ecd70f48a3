#include <QFile>
#include <QImage>
#include <QLineF>
#include <QMap>
#include <QPainter>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/clock_face.h"
#include "art/palette.h"
#include "lessons/clock_time.h"
#include "lessons/lessons.h"
#include "platform/utf8.h"

namespace tid {
namespace {

/// The recording table: file name to the text it says.
QMap<QString, QString> recordingTexts() {
    QFile f(QString::fromUtf8(TID_RECORDINGS));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QMap<QString, QString> table;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('#')) && line.contains(QLatin1Char('\t')))
            table.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 2, 2));
    return table;
}

QString file(const char* stem) { return u("speaker_tid_man/%1.mp3").arg(u(stem)); }

/// One time: its words on the 12-hour clock, its part of the day, its digits, and its recordings by the
/// 12-hour and the 24-hour rule ("" where no lesson names one).
struct Row {
    ClockTime time;
    const char* words;
    const char* partOfDay;
    const char* digits;
    const char* recording12;
    const char* recording24;
};

// Every quarter hour of the day: the clock lessons use each of them, spoken or written.
const Row kRows[] = {
    {{0, 0}, "klockan tolv", "på natten", "00:00", "12", ""},
    {{0, 15}, "kvart över tolv", "på natten", "00:15", "kvartover12", ""},
    {{0, 30}, "halv ett", "på natten", "00:30", "halv1", "halv10030"},
    {{0, 45}, "kvart i ett", "på natten", "00:45", "kvarti1", ""},
    {{1, 0}, "klockan ett", "på natten", "01:00", "1", ""},
    {{1, 15}, "kvart över ett", "på natten", "01:15", "kvartover1", ""},
    {{1, 30}, "halv två", "på natten", "01:30", "halv2", "halv20130"},
    {{1, 45}, "kvart i två", "på natten", "01:45", "kvarti2", ""},
    {{2, 0}, "klockan två", "på natten", "02:00", "2", ""},
    {{2, 15}, "kvart över två", "på natten", "02:15", "kvartover2", ""},
    {{2, 30}, "halv tre", "på natten", "02:30", "", "halv30230"},
    {{2, 45}, "kvart i tre", "på natten", "02:45", "kvarti3", ""},
    {{3, 0}, "klockan tre", "på natten", "03:00", "3", ""},
    {{3, 15}, "kvart över tre", "på natten", "03:15", "kvartover3", ""},
    {{3, 30}, "halv fyra", "på natten", "03:30", "halv4", "halv40330"},
    {{3, 45}, "kvart i fyra", "på natten", "03:45", "kvarti4", ""},
    {{4, 0}, "klockan fyra", "på natten", "04:00", "4", ""},
    {{4, 15}, "kvart över fyra", "på natten", "04:15", "kvartover4", ""},
    {{4, 30}, "halv fem", "på natten", "04:30", "halv5", "halv50430"},
    {{4, 45}, "kvart i fem", "på natten", "04:45", "kvarti5", ""},
    {{5, 0}, "klockan fem", "på natten", "05:00", "5", ""},
    {{5, 15}, "kvart över fem", "på natten", "05:15", "kvartover5", ""},
    {{5, 30}, "halv sex", "på natten", "05:30", "halv6", "halv60530"},
    {{5, 45}, "kvart i sex", "på natten", "05:45", "kvarti6", ""},
    {{6, 0}, "klockan sex", "på morgonen", "06:00", "6", "6_600"},
    {{6, 15}, "kvart över sex", "på morgonen", "06:15", "kvartover6", "kvartover60615"},
    {{6, 30}, "halv sju", "på morgonen", "06:30", "halv7", "halv70630"},
    {{6, 45}, "kvart i sju", "på morgonen", "06:45", "kvarti7", ""},
    {{7, 0}, "klockan sju", "på morgonen", "07:00", "7", "7_700"},
    {{7, 15}, "kvart över sju", "på morgonen", "07:15", "kvartover7", "kvartover70715"},
    {{7, 30}, "halv åtta", "på morgonen", "07:30", "", "halv80730"},
    {{7, 45}, "kvart i åtta", "på morgonen", "07:45", "kvarti8", ""},
    {{8, 0}, "klockan åtta", "på morgonen", "08:00", "8", "8_800"},
    {{8, 15}, "kvart över åtta", "på morgonen", "08:15", "kvartover8", "kvartover80815"},
    {{8, 30}, "halv nio", "på morgonen", "08:30", "halv9", "halv90830"},
    {{8, 45}, "kvart i nio", "på morgonen", "08:45", "kvarti9", ""},
    {{9, 0}, "klockan nio", "på förmiddagen", "09:00", "9", "9_900"},
    {{9, 15}, "kvart över nio", "på förmiddagen", "09:15", "kvartover9", "kvartover90915"},
    {{9, 30}, "halv tio", "på förmiddagen", "09:30", "halv10", "halv100930"},
    {{9, 45}, "kvart i tio", "på förmiddagen", "09:45", "kvarti10", ""},
    {{10, 0}, "klockan tio", "på förmiddagen", "10:00", "10", "10_1000"},
    {{10, 15}, "kvart över tio", "på förmiddagen", "10:15", "kvartover10", "kvartover101015"},
    {{10, 30}, "halv elva", "på förmiddagen", "10:30", "halv11", "halv111030"},
    {{10, 45}, "kvart i elva", "på förmiddagen", "10:45", "kvarti11", ""},
    {{11, 0}, "klockan elva", "på förmiddagen", "11:00", "11", "11_1100"},
    {{11, 15}, "kvart över elva", "på förmiddagen", "11:15", "kvartover11", "kvartover111115"},
    {{11, 30}, "halv tolv", "på förmiddagen", "11:30", "halv12", "halv121130"},
    {{11, 45}, "kvart i tolv", "på förmiddagen", "11:45", "kvarti12", ""},
    {{12, 0}, "klockan tolv", "mitt på dagen", "12:00", "12", "12_1200"},
    {{12, 15}, "kvart över tolv", "på eftermiddagen", "12:15", "kvartover12", "kvartover121215"},
    {{12, 30}, "halv ett", "på eftermiddagen", "12:30", "halv1", "halv131230"},
    {{12, 45}, "kvart i ett", "på eftermiddagen", "12:45", "kvarti1", ""},
    {{13, 0}, "klockan ett", "på eftermiddagen", "13:00", "1", "13_1300"},
    {{13, 15}, "kvart över ett", "på eftermiddagen", "13:15", "kvartover1", "kvartover131315"},
    {{13, 30}, "halv två", "på eftermiddagen", "13:30", "halv2", "halv141330"},
    {{13, 45}, "kvart i två", "på eftermiddagen", "13:45", "kvarti2", ""},
    {{14, 0}, "klockan två", "på eftermiddagen", "14:00", "2", "14_1400"},
    {{14, 15}, "kvart över två", "på eftermiddagen", "14:15", "kvartover2", "kvartover141415"},
    {{14, 30}, "halv tre", "på eftermiddagen", "14:30", "", "halv151430"},
    {{14, 45}, "kvart i tre", "på eftermiddagen", "14:45", "kvarti3", ""},
    {{15, 0}, "klockan tre", "på eftermiddagen", "15:00", "3", "15_1500"},
    {{15, 15}, "kvart över tre", "på eftermiddagen", "15:15", "kvartover3", "kvartover151515"},
    {{15, 30}, "halv fyra", "på eftermiddagen", "15:30", "halv4", "halv161530"},
    {{15, 45}, "kvart i fyra", "på eftermiddagen", "15:45", "kvarti4", ""},
    {{16, 0}, "klockan fyra", "på eftermiddagen", "16:00", "4", "16_1600"},
    {{16, 15}, "kvart över fyra", "på eftermiddagen", "16:15", "kvartover4", "kvartover161615"},
    {{16, 30}, "halv fem", "på eftermiddagen", "16:30", "halv5", "halv171630"},
    {{16, 45}, "kvart i fem", "på eftermiddagen", "16:45", "kvarti5", ""},
    {{17, 0}, "klockan fem", "på eftermiddagen", "17:00", "5", "17_1700"},
    {{17, 15}, "kvart över fem", "på eftermiddagen", "17:15", "kvartover5", "kvartover171715"},
    {{17, 30}, "halv sex", "på eftermiddagen", "17:30", "halv6", "halv181730"},
    {{17, 45}, "kvart i sex", "på eftermiddagen", "17:45", "kvarti6", ""},
    {{18, 0}, "klockan sex", "på kvällen", "18:00", "6", ""},
    {{18, 15}, "kvart över sex", "på kvällen", "18:15", "kvartover6", ""},
    {{18, 30}, "halv sju", "på kvällen", "18:30", "halv7", "halv191830"},
    {{18, 45}, "kvart i sju", "på kvällen", "18:45", "kvarti7", ""},
    {{19, 0}, "klockan sju", "på kvällen", "19:00", "7", ""},
    {{19, 15}, "kvart över sju", "på kvällen", "19:15", "kvartover7", ""},
    {{19, 30}, "halv åtta", "på kvällen", "19:30", "", "halv201930"},
    {{19, 45}, "kvart i åtta", "på kvällen", "19:45", "kvarti8", ""},
    {{20, 0}, "klockan åtta", "på kvällen", "20:00", "8", ""},
    {{20, 15}, "kvart över åtta", "på kvällen", "20:15", "kvartover8", ""},
    {{20, 30}, "halv nio", "på kvällen", "20:30", "halv9", "halv212030"},
    {{20, 45}, "kvart i nio", "på kvällen", "20:45", "kvarti9", ""},
    {{21, 0}, "klockan nio", "på kvällen", "21:00", "9", ""},
    {{21, 15}, "kvart över nio", "på kvällen", "21:15", "kvartover9", ""},
    {{21, 30}, "halv tio", "på kvällen", "21:30", "halv10", "halv222130"},
    {{21, 45}, "kvart i tio", "på kvällen", "21:45", "kvarti10", ""},
    {{22, 0}, "klockan tio", "på natten", "22:00", "10", ""},
    {{22, 15}, "kvart över tio", "på natten", "22:15", "kvartover10", ""},
    {{22, 30}, "halv elva", "på natten", "22:30", "halv11", "halv232230"},
    {{22, 45}, "kvart i elva", "på natten", "22:45", "kvarti11", ""},
    {{23, 0}, "klockan elva", "på natten", "23:00", "11", ""},
    {{23, 15}, "kvart över elva", "på natten", "23:15", "kvartover11", ""},
    {{23, 30}, "halv tolv", "på natten", "23:30", "halv12", "halv242330"},
    {{23, 45}, "kvart i tolv", "på natten", "23:45", "kvarti12", ""},

};

TEST(ClockTime, WordsDigitsAndRecordingsOfEveryQuarterHour) {
    for (const Row& r : kRows) {
        const ClockTime t = r.time;
        SCOPED_TRACE(r.digits);
        EXPECT_EQ(t.words(), u(r.words));
        EXPECT_EQ(t.partOfDay(), u(r.partOfDay));
        EXPECT_EQ(t.digits(), u(r.digits));
        if (*r.recording12) {
            EXPECT_EQ(t.recording(Naming::TwelveHour), file(r.recording12));
        }
        if (*r.recording24) {
            EXPECT_EQ(t.recording(Naming::TwentyFour), file(r.recording24));
        }
    }
}

/// A quarter to on a 24-hour board: the time, the lesson's rule and take, and the recording.
struct QuarterTo {
    ClockTime time;
    Naming naming;
    int take;
    const char* recording;
};

// The quarter-to lesson's evening and night board writes the named hour in two digits; the
// clock-times lesson's board writes it without a leading zero, and has second takes of three times.
const QuarterTo kQuarterTo[] = {
    {{17, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti181745"},
    {{18, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti191845"},
    {{19, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti201945"},
    {{20, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti212045"},
    {{21, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti222145"},
    {{22, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti232245"},
    {{23, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti002345"},
    {{0, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti010045"},
    {{1, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti020145"},
    {{2, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti030245"},
    {{3, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti040345"},
    {{4, 45}, Naming::TwentyFourTwoDigit, 1, "kvarti050445"},
    {{1, 45}, Naming::TwentyFour, 1, "kvarti20145"},
    {{4, 45}, Naming::TwentyFour, 1, "kvarti50445"},
    {{6, 45}, Naming::TwentyFour, 1, "kvarti70645"},
    {{8, 45}, Naming::TwentyFour, 1, "kvarti90845"},
    {{10, 45}, Naming::TwentyFour, 1, "kvarti111045"},
    {{12, 45}, Naming::TwentyFour, 1, "kvarti131245"},
    {{13, 45}, Naming::TwentyFour, 1, "kvarti141345"},
    {{15, 45}, Naming::TwentyFour, 1, "kvarti161545"},
    {{17, 45}, Naming::TwentyFour, 2, "kvarti181745_2"},
    {{20, 45}, Naming::TwentyFour, 2, "kvarti212045_2"},
    {{22, 45}, Naming::TwentyFour, 2, "kvarti232245_2"},
};

TEST(ClockTime, QuarterToOnTheTwentyFourHourBoards) {
    for (const QuarterTo& q : kQuarterTo) {
        SCOPED_TRACE(q.recording);
        EXPECT_EQ(q.time.recording(q.naming, q.take), file(q.recording));
    }
}

// A time of a 24-hour board is said the 12-hour way with the part of the day that chapter 8 teaches.
TEST(ClockTime, WordsOfTheWholeDay) {
    const struct {
        ClockTime time;
        const char* words;
    } cases[] = {
        {{6, 30}, "halv sju på morgonen"},         {{12, 0}, "klockan tolv mitt på dagen"},
        {{13, 0}, "klockan ett på eftermiddagen"}, {{17, 45}, "kvart i sex på eftermiddagen"},
        {{23, 30}, "halv tolv på natten"},         {{0, 0}, "klockan tolv på natten"},
        {{5, 45}, "kvart i sex på natten"},        {{11, 45}, "kvart i tolv på förmiddagen"},
        {{18, 0}, "klockan sex på kvällen"},       {{21, 45}, "kvart i tio på kvällen"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.time.wordsOfDay(), u(c.words)) << c.words;
}

// The recording of each time says the time's words, with the part of the day on a 24-hour board: a
// wrong pairing would teach the learner a false time.
TEST(ClockTime, EachRecordingSaysTheWordsOfItsTime) {
    const auto texts = recordingTexts();
    ASSERT_FALSE(texts.isEmpty()) << "no recording table";
    auto expectSays = [&](const QString& name, const QString& words) {
        ASSERT_TRUE(texts.contains(name)) << name.toStdString();
        EXPECT_EQ(texts[name], words) << name.toStdString();
    };
    for (const Row& r : kRows) {
        if (*r.recording12) expectSays(file(r.recording12), r.time.words());
        if (*r.recording24) expectSays(file(r.recording24), r.time.wordsOfDay());
    }
    for (const QuarterTo& q : kQuarterTo) expectSays(file(q.recording), q.time.wordsOfDay());
}

// Every card of the clock lessons' boards shows what its recording says, however its lines are set.
TEST(ClockTime, EachBoardCardShowsWhatItsRecordingSays) {
    const auto texts = recordingTexts();
    ASSERT_FALSE(texts.isEmpty()) << "no recording table";
    int cards = 0;
    for (const auto& [name, lesson] : lessons()) {
        if (!name.startsWith(u("7_5_"))) continue;
        for (const PageSettings& page : lesson) {
            const auto* board = std::get_if<SoundBoard>(&page);
            if (!board) continue;
            for (const Phrase& p : board->phrases) {
                ++cards;
                EXPECT_EQ(QString(p.face.word).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                          texts.value(p.file))
                    << name.toStdString() << ": " << p.file.toStdString();
            }
        }
    }
    EXPECT_EQ(cards, 24 + 30 + 15 + 18 + 12);  // the boards of chapters 4, 5, 6 (two lessons) and 7
}

std::vector<ClockTime> times(const std::vector<int>& hours, int minute) {
    std::vector<ClockTime> out;
    for (int h : hours) out.emplace_back(h, minute);
    return out;
}
std::vector<int> hoursFrom(int first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back((first + i) % 24);
    return out;
}

// The times each clock lesson speaks, by the rule that names its recordings.
TEST(ClockTime, EveryRecordingTheLessonsNameIsInTheTable) {
    const auto texts = recordingTexts();
    ASSERT_FALSE(texts.isEmpty()) << "no recording table";
    const std::vector<int> twelve = hoursFrom(1, 12);
    const struct {
        const char* what;
        std::vector<ClockTime> times;
        Naming naming;
    } spoken[] = {
        {"full hours", times(twelve, 0), Naming::TwelveHour},
        {"full hours 06-17", times(hoursFrom(6, 12), 0), Naming::TwentyFour},
        {"half hours", times({0, 3, 5, 6, 9, 10}, 30), Naming::TwelveHour},
        {"half hours 06:30-17:30", times(hoursFrom(6, 12), 30), Naming::TwentyFour},
        {"half hours 18:30-05:30", times(hoursFrom(18, 12), 30), Naming::TwentyFour},
        {"quarter past", times(twelve, 15), Naming::TwelveHour},
        {"quarter past 06-17", times(hoursFrom(6, 12), 15), Naming::TwentyFour},
        {"quarter to", times(twelve, 45), Naming::TwelveHour},
        {"quarter to 17-04", times(hoursFrom(17, 12), 45), Naming::TwentyFourTwoDigit},
        {"quarter to 01-22", times({1, 4, 6, 8, 10, 12, 13, 15}, 45), Naming::TwentyFour},
        {"clock-times quiz", times({3, 7, 10}, 0), Naming::TwelveHour},
        {"clock-times quiz", times({1, 4, 8, 11}, 30), Naming::TwelveHour},
    };
    for (const auto& list : spoken)
        for (const ClockTime& t : list.times)
            EXPECT_TRUE(texts.contains(t.recording(list.naming)))
                << list.what << ": " << t.recording(list.naming).toStdString();
    for (const ClockTime t : times({17, 20, 22}, 45))
        EXPECT_TRUE(texts.contains(t.recording(Naming::TwentyFour, 2)))
            << t.recording(Naming::TwentyFour, 2).toStdString();
}

// Reads the colour the dial has at `radius` (a share of its half width) in the direction `degrees`
// clockwise from twelve.
QColor dialColorAt(const QImage& img, double radius, double degrees) {
    const double a = degrees * M_PI / 180, r = img.width() / 2.0;
    return img.pixelColor(qRound(r + radius * r * std::sin(a)), qRound(r - radius * r * std::cos(a)));
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

// The hour hand moves on with the minutes on the 12-hour dial: at 8:30 it points halfway between 8
// and 9, at 20:30 too; the minute hand points at the minutes. Each hand has its colour on the day and
// the night face alike.
TEST(ClockFace, HandsPointAtTheTime) {
    const struct {
        ClockTime time;
        double hourDegrees, minuteDegrees;
    } cases[] = {
        {{8, 30}, 255, 180},   {{20, 30}, 255, 180},   {{0, 30}, 15, 180},
        {{12, 45}, 22.5, 270}, {{17, 45}, 172.5, 270}, {{8, 0}, 240, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.digits().toStdString());
        QImage img(240, 240, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        look::paintClockFace(p, QRectF(0, 0, 240, 240), c.time.dial(true));
        p.end();
        EXPECT_TRUE(near(dialColorAt(img, 0.3, c.hourDegrees), palette::hourHand));
        EXPECT_FALSE(near(dialColorAt(img, 0.3, c.hourDegrees + 30), palette::hourHand));
        EXPECT_TRUE(near(dialColorAt(img, 0.52, c.minuteDegrees), palette::minuteHand));
        EXPECT_FALSE(near(dialColorAt(img, 0.52, c.minuteDegrees + 20), palette::minuteHand));
    }
}

// The distance from `centre` of the point of `path` farthest from it.
double reach(const QPainterPath& path, QPointF centre) {
    double most = 0;
    for (const QPolygonF& polygon : path.toFillPolygons())
        for (const QPointF point : polygon) most = std::max(most, QLineF(centre, point).length());
    return most;
}

// `path` with a band of `margin` around it.
QPainterPath grown(const QPainterPath& path, double margin) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * margin);
    return stroker.createStroke(path).united(path);
}

// On a tile's dial, at every quarter hour of the day and night faces: the numerals stand a unit or more
// clear of the ticks and of each other and are large enough to read; the hands end short of every
// numeral and never touch the sun or the moon, and the minute hand is the clearly longer one.
TEST(ClockFace, HandsNumeralsAndSkyMarkStandApart) {
    const double tile = 92, margin = 1;
    const QRectF box(0, 0, tile, tile);
    const look::DialShapes plain = look::dialShapes(box, ClockTime(0, 0).dial());
    QPainterPath tickRing;
    tickRing.addEllipse(box.center(), plain.tickInner - margin, plain.tickInner - margin);
    for (int h = 1; h <= 12; ++h) {
        const QPainterPath& numeral = plain.numerals[h - 1];
        EXPECT_TRUE(tickRing.contains(numeral)) << h;
        EXPECT_GE(numeral.boundingRect().height(), 10) << h;
        EXPECT_FALSE(grown(numeral, margin / 2).intersects(grown(plain.numerals[h % 12], margin / 2))) << h;
    }
    for (int minutes = 0; minutes < 24 * 60; minutes += 15) {
        const ClockTime time(minutes / 60, minutes % 60);
        SCOPED_TRACE(time.digits().toStdString());
        const look::DialShapes s = look::dialShapes(box, time.dial(true));
        ASSERT_FALSE(s.skyMark.isEmpty());
        EXPECT_GE(reach(s.minuteHand, box.center()), 1.35 * reach(s.hourHand, box.center()));
        const QPainterPath hands = grown(s.hourHand.united(s.minuteHand), margin);
        EXPECT_FALSE(hands.intersects(s.skyMark));
        for (int h = 1; h <= 12; ++h) {
            EXPECT_FALSE(hands.intersects(s.numerals[h - 1])) << h;
            EXPECT_FALSE(grown(s.skyMark, margin).intersects(s.numerals[h - 1])) << h;
        }
    }
}

// Day and evening tell apart at a glance when the lesson asks for it: 17:45 is day, 18:00 night.
TEST(ClockFace, DayAndNightFaces) {
    EXPECT_EQ(ClockTime(17, 45).dial(true).sky, look::DialSky::Day);
    EXPECT_EQ(ClockTime(18, 0).dial(true).sky, look::DialSky::Night);
    EXPECT_EQ(ClockTime(5, 45).dial(true).sky, look::DialSky::Night);
    EXPECT_EQ(ClockTime(6, 0).dial(true).sky, look::DialSky::Day);
    EXPECT_EQ(ClockTime(23, 15).dial().sky, look::DialSky::Plain);
}

}  // namespace
}  // namespace tid
