// The test learner understands the clock as the course writes and says it, so that the lessons' tests
// can trust it to match a dial, a card's words and a box's time.
#include <gtest/gtest.h>

#include "lessons/clock_time.h"
#include "platform/utf8.h"
#include "tools/learner/learner.h"

namespace tid {
namespace {

TEST(LearnerTimes, TextsOfTheClock) {
    const struct {
        const char* text;
        const char* meaning;
    } cases[] = {
        {"08:30", "08:30"},
        {"00:30", "00:30"},
        {"halv nio", "8.30"},
        {"halv ett", "12.30"},
        {"kvart i sex", "5.45"},
        {"kvart i ett", "12.45"},
        {"kvart över åtta", "8.15"},
        {"klockan åtta", "8.00"},
        {"klockan tolv", "12.00"},
        {"klockan sjutton", "17:00"},
        {"klockan noll noll", "00:00"},
        {"sjutton och fyrtiofem", "17:45"},
        {"noll och trettio", "00:30"},
        {"sex och trettio", "06:30"},
        {"halv nio på morgonen", "08:30"},
        {"halv nio på kvällen", "20:30"},
        {"halv ett på natten", "00:30"},
        {"kvart i ett på eftermiddagen", "12:45"},
        {"klockan tolv på eftermiddagen", "12:00"},
        {"halv tolv på förmiddagen", "11:30"},
        {"Halv nio\npå morgonen", "08:30"},
        {"tolv", "12"},
        {"sex", "6"},
        {"Vad är klockan?", "vad är klockan"},
        {"tredje", "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Learner::meaning(u(c.text)), u(c.meaning)) << c.text;
}

TEST(LearnerTimes, MeaningsAgreeAcrossTheHalvesOfTheDay) {
    EXPECT_TRUE(Learner::agree(u("8.30"), u("08:30")));
    EXPECT_TRUE(Learner::agree(u("8.30"), u("20:30")));
    EXPECT_TRUE(Learner::agree(u("12"), u("12.00")));
    EXPECT_TRUE(Learner::agree(u("12"), u("00:00")));
    EXPECT_TRUE(Learner::agree(u("17"), u("17:00")));
    EXPECT_FALSE(Learner::agree(u("08:30"), u("20:30")));
    EXPECT_FALSE(Learner::agree(u("8.30"), u("8.00")));
    EXPECT_FALSE(Learner::agree(u("12"), u("12:30")));
    EXPECT_TRUE(Learner::agree(u("10.00"), u("22:00")));
    EXPECT_FALSE(Learner::agree(u("10:00"), u("22:00")));
    EXPECT_FALSE(Learner::agree(u("3"), u("15")));  // numbers, not hours
}

// Every quarter hour of the day: its words with the part of the day, its digits and a day-or-night dial all
// mean that time; its 12-hour words and a plain dial mean it with the half of the day left open.
TEST(LearnerTimes, EveryQuarterHourReadsAlike) {
    for (int h = 0; h < 24; ++h) {
        for (int m = 0; m < 60; m += 15) {
            const ClockTime t(h, m);
            const QString exact = t.digits();
            SCOPED_TRACE(exact.toStdString());
            EXPECT_EQ(Learner::meaning(t.digits()), exact);
            EXPECT_EQ(Learner::meaning(t.wordsOfDay()), exact);
            EXPECT_EQ(Learner::meaning(t.words() + u("\n") + t.partOfDay()), exact);
            EXPECT_EQ(Learner::reads(t.dial(true)), exact);
            EXPECT_TRUE(Learner::agree(Learner::meaning(t.words()), exact));
            EXPECT_TRUE(Learner::agree(Learner::reads(t.dial()), exact));
            EXPECT_FALSE(Learner::agree(Learner::reads(t.dial()), ClockTime((h + 1) % 24, m).digits()));
        }
    }
}

}  // namespace
}  // namespace tid
