#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include "lessons/lessons.h"

namespace tid {
namespace {

// Every recording a lesson plays is a line of the recording table.
TEST(RecordingNames, EveryRecordingALessonNamesIsInTheTable) {
    QFile f(QString::fromUtf8(TID_RECORDINGS));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no recording table";
    QSet<QString> table;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('#')) && line.contains(QLatin1Char('\t')))
            table.insert(line.section(QLatin1Char('\t'), 0, 0));
    ASSERT_FALSE(table.isEmpty());
    int named = 0;
    for (const auto& [name, lesson] : lessons())
        for (const QString& file : recordingsOf(lesson)) {
            ++named;
            EXPECT_TRUE(table.contains(file)) << name.toStdString() << " names " << file.toStdString();
        }
    EXPECT_GT(named, 40);
}

}  // namespace
}  // namespace tid
