#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/course.h"

namespace tid {
namespace {

// A course without a data folder reads nothing, not even what lies in the working directory: it shows
// no menu and plays only silence, and it does not crash.
TEST(DataFolder, WithoutOneNothingIsReadFromTheWorkingDirectory) {
    QTemporaryDir here;
    QDir d(here.path());
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(TID_DATA) + QStringLiteral("/parts.xml"),
                            d.filePath(QStringLiteral("parts.xml"))));
    ASSERT_TRUE(d.mkpath(QStringLiteral("assets")));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(TID_FIXTURES) + QStringLiteral("/tone_440hz_mono_22050.mp3"),
                            d.filePath(QStringLiteral("assets/tone.mp3"))));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(here.path()));
    for (const QString& dataDir : {here.path(), QString()}) {
        SCOPED_TRACE(dataDir.isEmpty() ? "no data folder" : "the folder as the data folder");
        Course course(dataDir, nullptr, 1);
        course.clock.run(2);
        const bool reads = !dataDir.isEmpty();
        EXPECT_EQ(course.shell->module() != nullptr, reads);  // the main menu, from the chapter list
        EXPECT_EQ(course.audio.load(QStringLiteral("assets/tone.mp3"))->playable(), reads);
    }
    QDir::setCurrent(before);
}

}  // namespace
}  // namespace tid
