// The read-alongs of the weekdays and the months, played in the real shell: every word is lit as it is
// spoken, each day's or month's picture shows as its name is lit, and the speech ends before the clip.
#include <QRegularExpression>

#include <set>

#include "lessons/read_alongs.h"
#include "lessons/words.h"
#include "pages/page_kinds.h"
#include "tests/harness.h"

namespace tid::test {
namespace {

struct Clip {
    const char* name;
    Karaoke (*settings)();
    const char* address;
    const char* module;
};

// The picture that belongs to each name the clip reads.
std::map<QString, QString> picturesByName(const Clip& c) {
    std::map<QString, QString> out;
    if (QLatin1String(c.name) == QLatin1String("weekdays")) {
        const char* days[] = {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"};
        for (int d = 0; d < 7; ++d) out[QString::fromUtf8(days[d])] = QStringLiteral("weekday%1").arg(d + 1);
    } else {
        for (const auto& m : words::months()) out[m.name] = m.picture;
    }
    return out;
}

class ReadAlongs : public ShellHarness, public ::testing::WithParamInterface<Clip> {};

TEST_P(ReadAlongs, EveryWordIsLitAndEachNameBringsItsPicture) {
    const Clip& c = GetParam();
    const Karaoke settings = c.settings();
    ModuleRegistry modules = standIns();
    modules[QString::fromLatin1(c.module)] = moduleOf(QString::fromLatin1(c.module), Lesson{settings});
    start(std::move(modules));
    clock.run(1.5);
    shell->jumpFromChild(QString::fromLatin1(c.address));
    clock.run(0.01);
    auto* page = dynamic_cast<KaraokePage*>(dynamic_cast<LessonModule&>(*shell->module()).page());
    ASSERT_NE(page, nullptr);
    ReadAlong& clip = page->clip();

    // The clip reads what its recording says.
    QFile table(QString::fromUtf8(TID_RECORDINGS));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    QString said;
    for (const QString& line : QString::fromUtf8(table.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(settings.recording + QLatin1Char('\t')))
            said = line.section(QLatin1Char('\t'), 2, 2);
    EXPECT_EQ(said, settings.text);
    const QStringList tokens =
        settings.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_EQ(clip.wordCount(), tokens.size());
    const auto pictures = picturesByName(c);
    std::set<int> lit;
    int names = 0;
    const QString speech = QStringLiteral("assets/") + settings.recording;
    // The first pass, frame by frame, to the frame where the replay is offered.
    const int offered = settings.atEnd == Karaoke::AtEnd::Done ? settings.naviFrame : settings.frames;
    for (int frame = 1; frame < offered - 1; ++frame) {
        ASSERT_EQ(clip.currentFrame(), frame);
        if (const int w = clip.litWord(); w >= 0) {
            if (lit.insert(w).second) {
                const QString plain = tokens[w].toLower().removeIf([](QChar ch) { return !ch.isLetter(); });
                if (auto it = pictures.find(plain); it != pictures.end()) {
                    ++names;
                    EXPECT_EQ(clip.pictureShown(), look::picture(it->second)) << tokens[w].toStdString();
                }
            }
        }
        clock.advance(1.0 / 24);
    }
    EXPECT_EQ(int(lit.size()), clip.wordCount()) << "every word is lit as it is spoken";
    EXPECT_GE(names, int(pictures.size()));
    EXPECT_FALSE(audio.playing().contains(speech)) << "the speech ends before the replay is offered";
    // Speech fills most of the clip.
    const auto sound = audio.load(speech);
    EXPECT_GT(sound->seconds(), 0.7 * (offered - settings.speechFrame) / 24.0);
}

INSTANTIATE_TEST_SUITE_P(Lessons, ReadAlongs,
                         ::testing::Values(Clip{"weekdays", weekdaysReadAlong, "1.2", "7_2_1"},
                                           Clip{"months", monthsReadAlong, "2.1", "7_3_1"}),
                         [](const ::testing::TestParamInfo<Clip>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tid::test
