// The course's read-alongs, played in the real shell as a learner sees them: every word is lit while it is
// spoken, each day's or month's picture shows as its name is lit, and the navigation comes soon after the
// last word, not while the speech still runs.
#include <QRegularExpression>

#include <set>

#include "lessons/lessons.h"
#include "lessons/words.h"
#include "pages/page_kinds.h"
#include "tests/harness.h"

namespace tid::test {
namespace {

struct Clip {
    const char* module;
    const char* address;
};

// The picture that belongs to each name the clip reads: the weekdays' and the months'.
std::map<QString, QString> picturesByName(const QString& module) {
    std::map<QString, QString> out;
    if (module == QLatin1String("7_2_1")) {
        const char* days[] = {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"};
        for (int d = 0; d < 7; ++d) out[QString::fromUtf8(days[d])] = QStringLiteral("weekday%1").arg(d + 1);
    } else if (module == QLatin1String("7_3_1")) {
        for (const auto& m : words::months()) out[m.name] = m.picture;
    }
    return out;
}

Karaoke readAlongOf(const QString& module) {
    for (const PageSettings& page : lessons().at(module))
        if (const auto* k = std::get_if<Karaoke>(&page)) return *k;
    ADD_FAILURE() << "no read-along in " << module.toStdString();
    return {};
}

class ReadAlongs : public ShellHarness, public ::testing::WithParamInterface<Clip> {};

TEST_P(ReadAlongs, EveryWordIsLitAsItIsSpokenAndTheNavigationFollowsTheLastWord) {
    const QString module = QString::fromLatin1(GetParam().module);
    const Karaoke settings = readAlongOf(module);
    ModuleRegistry modules = standIns();
    modules[module] = moduleOf(module, Lesson{settings});
    start(std::move(modules));
    clock.run(1.5);
    shell->jumpFromChild(QString::fromLatin1(GetParam().address));
    clock.run(0.01);
    auto* page = dynamic_cast<KaraokePage*>(dynamic_cast<LessonModule&>(*shell->module()).page());
    ASSERT_NE(page, nullptr);
    ReadAlong& clip = page->clip();
    const QString speech = QStringLiteral("assets/") + settings.recording;
    QString problem;
    const auto times = ReadAlong::parseWordTimes(readFile(QString::fromUtf8(TID_DATA) + QLatin1Char('/') +
                                                          speech.chopped(4) + QStringLiteral(".words")),
                                                 &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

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
    ASSERT_EQ(int(times.size()), clip.wordCount());

    // The first play, in display frames, until the navigation shows.
    const auto pictures = picturesByName(module);
    const double frame = 1.0 / 60;
    const double tolerance = 1.0 / Clock::kClipRate + frame;  // the clip moves on the clock's clip frames
    std::set<int> lit;
    int names = 0;
    double speechStart = -1, speechEnd = -1, lastWordEnd = -1, navi = -1;
    for (double waited = 0; navi < 0 && waited < 2.0 * settings.frames / settings.frameRate;
         waited += frame) {
        clock.advance(frame);
        const double now = clock.now();
        const bool speaking = audio.playing().contains(speech);
        if (speaking && speechStart < 0) speechStart = now;
        if (!speaking && speechStart >= 0 && speechEnd < 0) speechEnd = now;
        if (shell->screen().mc_navi->isVisible()) navi = now;
        const int w = clip.litWord();
        if (w == clip.wordCount() - 1)
            lastWordEnd = -1;
        else if (lastWordEnd < 0 && lit.contains(clip.wordCount() - 1))
            lastWordEnd = now;
        if (w < 0) continue;
        // The word lit is the one being said.
        ASSERT_GE(speechStart, 0) << "a word is lit before the speech";
        const double t = now - speechStart;
        EXPECT_GE(t, times[std::size_t(w)].start - tolerance) << tokens[w].toStdString() << " lit early";
        const double until = w + 1 < clip.wordCount() ? times[std::size_t(w) + 1].start : times.back().end;
        EXPECT_LE(t, until + tolerance) << tokens[w].toStdString() << " lit late";
        if (lit.insert(w).second) {
            const QString plain = tokens[w].toLower().removeIf([](QChar ch) { return !ch.isLetter(); });
            if (auto it = pictures.find(plain); it != pictures.end()) {
                ++names;
                EXPECT_EQ(clip.pictureShown(), look::picture(it->second)) << tokens[w].toStdString();
            }
        }
    }
    EXPECT_EQ(int(lit.size()), clip.wordCount()) << "every word is lit as it is spoken";
    EXPECT_GE(names, int(pictures.size()));
    ASSERT_GE(navi, 0) << "the navigation never came";
    ASSERT_GE(lastWordEnd, 0) << "the last word was still lit when the navigation came";
    EXPECT_TRUE(speechEnd >= 0 && speechEnd < navi) << "the speech was still heard when the navigation came";
    EXPECT_LE(navi - lastWordEnd, 1.5) << "the learner waits after the last word";
}

INSTANTIATE_TEST_SUITE_P(Lessons, ReadAlongs,
                         ::testing::Values(Clip{"7_2_1", "1.2"}, Clip{"7_3_1", "2.1"}, Clip{"7_4_9", "3.4"},
                                           Clip{"7_7_1", "10.1"}),
                         [](const ::testing::TestParamInfo<Clip>& p) { return std::string(p.param.module); });

}  // namespace
}  // namespace tid::test
