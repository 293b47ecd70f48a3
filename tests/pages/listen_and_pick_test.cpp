/*
 * Drives a listening page inside the full shell on a stepped clock: the page plays one recording,
 * and the test taps the card that belongs to it or another one. The fixture finds the item being
 * asked by looking at which recording the audio layer has playing, so most tests begin by reading
 * that index and then tap by it. A right tap gives a point and leads to another item; a wrong one
 * shows the answer and asks the same item again, or ends the visit when wrongs are counted. Timing
 * is checked by running the clock to just before and just after the moment of change. Logs of
 * fetched and started sounds are emptied before a step, so that what they hold afterwards belongs
 * to that step.
 */
#include <QSet>

#include "lessons/words.h"
#include "pages/listen_and_pick.h"
#include "pages/page_kinds.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

// The seven weekdays, each on a card of its own word.
std::vector<Phrase> weekdays() {
    std::vector<Phrase> out;
    for (const char* day : {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"}) {
        // The card keeps the Swedish spelling while the file name loses its diacritics: "måndag"
        // is shown, "speaker_tid_man/mandag.mp3" is played. "å" and "ö" are the two such letters
        // in these seven words.
        QString file = u(day).replace(u("å"), u("a")).replace(u("ö"), u("o"));
        out.push_back({u("speaker_tid_man/%1.mp3").arg(file), {.word = u(day)}});
    }
    return out;
}

// Six activities, each on a card of its picture alone.
std::vector<Phrase> activities() {
    return {{u("speaker_tid_man/jagarbetar.mp3"), {.picture = u("act_work")}},
            {u("speaker_tid_man/jagtranar.mp3"), {.picture = u("act_exercise")}},
            {u("speaker_tid_man/jagstadar.mp3"), {.picture = u("act_clean")}},
            {u("speaker_tid_man/jaglaser.mp3"), {.picture = u("act_read")}},
            {u("speaker_tid_man/jagsover.mp3"), {.picture = u("act_sleep")}},
            {u("speaker_tid_man/jagdiskar.mp3"), {.picture = u("act_wash_dishes")}}};
}

// The four seasons in the order of their page, each on a card of its picture alone.
std::vector<Phrase> seasons() {
    return {{u("speaker_tid_man/var.mp3"), {.picture = u("season_spring")}},
            {u("speaker_tid_man/sommar.mp3"), {.picture = u("season_summer")}},
            {u("speaker_tid_man/host.mp3"), {.picture = u("season_autumn")}},
            {u("speaker_tid_man/vinter.mp3"), {.picture = u("season_winter")}}};
}

// The twelve months, each on a card of its name.
std::vector<Phrase> months() {
    std::vector<Phrase> out;
    for (const auto& m : words::months()) out.push_back({m.plain, {.word = m.name}});
    return out;
}

/// The page as page 2 of part 2.2, after a sound board, in the shell on a stepped clock.
class Pick : public ShellHarness {
  protected:
    void open(ListenAndPick settings) {
        // This copy is taken before the settings are moved into the module below; the helpers go
        // on reading items and files from it.
        settings_ = settings;
        // Every recording the page fetches is counted.
        audio.setLoading(Loading::Now, [this](const QString& path) {
            // Keeps what follows "/assets/", which is the form of an item's file field, so that
            // the log can be compared with settings_.items directly. Other sounds, such as the one
            // for a wrong tap, stay out of the log.
            if (path.contains(u("speaker_tid_"))) reads << path.section(u("/assets/"), 1);
            return readFile(path);
        });
        ModuleRegistry modules = standIns();
        modules[u("7_3_5")] =
            moduleOf(u("7_3_5"), {SoundBoard{.phrases = settings.items}, std::move(settings)});
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(u("2.2"));
        clock.run(0.5);
        enterPage();
    }
    // Goes on from the sound board to the page.
    void enterPage() {
        // The sound board comes first in the part, so both logs are emptied before the step
        // forward; afterwards they hold just what entering the page caused.
        reads.clear();
        audio.takeStarted();
        shell->goForward();
        ASSERT_NE(page(), nullptr);
    }
    // Gives null when the shell's current module is of another kind. page() relies on that, and in
    // turn gives null while the lesson is on a different page, such as the sound board.
    LessonModule* lesson() const { return dynamic_cast<LessonModule*>(shell->module()); }
    ListenAndPickPage* page() const {
        return lesson() ? dynamic_cast<ListenAndPickPage*>(lesson()->page()) : nullptr;
    }
    // Cards are taken to stand in the order of the items, so one index serves for the card, its
    // recording and its settings entry.
    PickCard& card(int k) const { return *page()->cards()[k]; }
    int count() const { return int(settings_.items.size()); }
    // Audio names carry the "assets/" prefix, which the paths in reads lack; the two forms must
    // not be mixed in a comparison.
    QString file(int k) const { return u("assets/") + settings_.items[k].file; }
    // The item whose recording plays now, or -1.
    int playing() const {
        const QStringList now = audio.playing();
        for (int k = 0; k < count(); ++k)
            if (now.contains(file(k))) return k;
        return -1;
    }
    // The next index, wrapping at the end: of seven items, 6 gives 0. It differs from k as long as
    // there are at least two items.
    int another(int k) const { return (k + 1) % count(); }
    std::vector<look::PickLook> looks() const {
        std::vector<look::PickLook> out;
        for (const auto& c : page()->cards()) out.push_back(c->look());
        return out;
    }
    std::vector<look::PickLook> allNeutral() const {
        return std::vector<look::PickLook>(count(), look::PickLook::Neutral);
    }
    bool lampLit(int lamp) const {
        const Lamp& l = lamp == 1 ? shell->screen().err1 : shell->screen().err2;
        // A lamp is lit when its dim cover is hidden. Visibility is asked relative to mc_wrongs,
        // so a lamp in a hidden indicator still reads as unlit; plain visibility would report it
        // as lit.
        return !l.dim->isVisibleTo(shell->screen().mc_wrongs);
    }
    bool lampsShown() const { return shell->screen().mc_wrongs->isVisible(); }
    int filledMarkers() const {
        int n = 0;
        for (const auto& m : shell->screen().markers) n += m.filled->isVisible();
        return n;
    }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }
    // Reading the log also empties it, so a second call in a row sees just the sounds started in
    // between.
    bool heardWrongSound() { return audio.takeStarted().contains(u("assets/wrong.mp3")); }
    // Lets the play end, so that the replay button shows.
    void playToItsEnd() {
        // At most 600 frames, ten seconds at 60 a second, so a recording that never ends fails the
        // check below instead of hanging the test.
        for (int frame = 0; frame < 600 && playing() >= 0; ++frame) clock.advance(1.0 / 60);
        ASSERT_LT(playing(), 0);
        // One more frame, in which the page can react to the end of the recording and swap the
        // sign for the button.
        clock.advance(1.0 / 60);
    }
    // Taps the right card, and waits for the next ask.
    void solveOne() {
        // The answer is read from the audio, so this must be called while the item is still
        // playing. A fatal check leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        const int k = playing();
        ASSERT_GE(k, 0);
        tap(card(k).root());
        // The next ask comes three seconds after the tap; the extra 0.05 s puts the clock past it
        // while the new recording has barely begun.
        clock.run(3.05);
    }

    ListenAndPick settings_;
    QStringList reads;  // recordings fetched, as paths under the data folder
};

TEST_F(Pick, EntryAsksOneItemFetchedAloneWithEveryCardNeutralAndTheShellAsTheFormSaysIt) {
    struct Case {
        bool countWrongs, hideNotepad;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.countWrongs);
        open({.items = weekdays(), .countWrongs = c.countWrongs, .hideNotepad = c.hideNotepad});
        const ShellScreen& s = shell->screen();
        EXPECT_EQ(lampsShown(), c.countWrongs);
        EXPECT_FALSE(lampLit(1));
        EXPECT_EQ(s.notepad->isVisible(), !c.hideNotepad);  // the sound board left it shown
        // One point for each item, seven for the weekdays.
        EXPECT_EQ(shell->pointMaximum(), 7);
        EXPECT_FALSE(s.btn_tips->isVisible());
        EXPECT_FALSE(navi());
        EXPECT_TRUE(lesson()->input());
        EXPECT_EQ(looks(), allNeutral());
        const int k = playing();
        ASSERT_GE(k, 0);
        EXPECT_EQ(reads, QStringList{settings_.items[k].file});  // only the item asked is fetched
        EXPECT_TRUE(page()->replayPair().sign().isVisible());
        EXPECT_FALSE(page()->replayPair().button().isVisible());
        // Indices start at 0, so card 3 is the fourth day.
        EXPECT_EQ(Learner::textsIn(card(3).root()), QStringList{u("torsdag")});
    }
}

TEST_F(Pick, ARightTapTurnsTheCardRightAwardsThePointAndAsksAnotherUnsolvedItemThreeSecondsLater) {
    open({.items = weekdays()});
    const int k = playing();
    tap(card(k).root());
    EXPECT_EQ(card(k).look(), look::PickLook::Right);
    EXPECT_TRUE(audio.takeStarted().contains(u("assets/correct_v2.mp3")));
    EXPECT_FALSE(lesson()->input());
    EXPECT_EQ(playing(), k);       // the recording plays on
    tap(card(another(k)).root());  // the page takes no tap until the next ask
    EXPECT_FALSE(heardWrongSound());
    EXPECT_EQ(card(another(k)).look(), look::PickLook::Neutral);
    // Together with the run of 0.1 s below, this brackets the three-second mark: at 2.95 s the
    // feedback still stands, at 3.05 s the next item has been asked.
    clock.run(2.85);  // 2.95 s after the right tap
    EXPECT_EQ(filledMarkers(), 1);
    EXPECT_EQ(card(k).look(), look::PickLook::Right);
    reads.clear();
    clock.run(0.1);
    EXPECT_EQ(looks(), allNeutral());
    EXPECT_TRUE(lesson()->input());
    const int next = playing();
    ASSERT_GE(next, 0);
    EXPECT_NE(next, k);
    EXPECT_EQ(reads, QStringList{settings_.items[next].file});
    EXPECT_FALSE(navi());
}

TEST_F(Pick, EveryItemIsAskedOnceAndTheLastRightTapShowsTheNavigationAtOnceAndLeavesTheInputOff) {
    open({.items = weekdays()});
    QSet<int> asked;
    // Stops one short, after six of seven items, because the last right tap is followed by no
    // further ask and is checked by itself.
    for (int i = 0; i + 1 < count(); ++i) {
        asked.insert(playing());
        ASSERT_NO_FATAL_FAILURE(solveOne());
    }
    const int last = playing();
    asked.insert(last);
    // A set drops duplicates, so its size reaches the item count just when no item was asked
    // twice.
    EXPECT_EQ(asked.size(), count());
    tap(card(last).root());
    EXPECT_TRUE(navi());
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    audio.takeStarted();
    // Twice the usual three-second wait, so an ask that came in spite of the finished page would
    // show up in the log.
    clock.run(6);
    EXPECT_TRUE(audio.takeStarted().isEmpty());  // nothing more is asked
    EXPECT_FALSE(lesson()->input());
    EXPECT_EQ(filledMarkers(), count());
    EXPECT_EQ(card(last).look(), look::PickLook::Right);
}

TEST_F(Pick, ACountedFirstWrongShowsBothCardsLightsLampOneAndAsksTheSameItemAgain) {
    open({.items = weekdays()});
    const int k = playing(), wrong = another(k);
    tap(card(wrong).root());
    EXPECT_EQ(card(wrong).look(), look::PickLook::Wrong);
    EXPECT_EQ(card(k).look(), look::PickLook::Right);
    EXPECT_TRUE(heardWrongSound());
    EXPECT_TRUE(lampLit(1));
    EXPECT_FALSE(lampLit(2));
    EXPECT_FALSE(lesson()->input());
    EXPECT_EQ(filledMarkers(), 0);
    reads.clear();
    // The repeated ask falls in the tenth of a second after this run; a fetch before then would be
    // too early.
    clock.run(2.9);
    EXPECT_TRUE(reads.isEmpty());
    clock.run(0.1);
    EXPECT_EQ(looks(), allNeutral());
    EXPECT_EQ(playing(), k);
    EXPECT_EQ(reads, QStringList{settings_.items[k].file});  // fetched and played again
    EXPECT_TRUE(lesson()->input());
    EXPECT_EQ(page()->wrongs(), 1);
}

TEST_F(Pick, TheSecondCountedWrongOfTheVisitStartsTheIndicatorWhichReopensThePartAtItsFirstPage) {
    struct Case {
        WrongSegment segment;
        int firstFrame;  // where the indicator's segment starts
    };
    for (const Case c : {Case{WrongSegment::Pulse, 250}, Case{WrongSegment::Pulse3, 202}}) {
        open({.items = weekdays(), .segment = c.segment});
        // A wrong on the first item, a right one, then a wrong on a later item.
        tap(card(another(playing())).root());
        clock.run(3.05);
        // The right answer between the two wrongs shows that it does not reset the count: the
        // second wrong still lights lamp two.
        ASSERT_NO_FATAL_FAILURE(solveOne());
        tap(card(another(playing())).root());
        EXPECT_TRUE(lampLit(2));
        const Clip& indicator = *shell->screen().mc_wrongs;
        EXPECT_TRUE(indicator.isPlaying());
        EXPECT_GE(indicator.currentFrame(), c.firstFrame);
        // Two frames of leeway, because the clip is already playing when it is read.
        EXPECT_LE(indicator.currentFrame(), c.firstFrame + 2);
        // Until the segment's stop nothing is asked and nothing on the page responds.
        audio.takeStarted();
        // Kept to notice when the shell swaps the module. The loop condition compares it with the
        // current module before each use, and the clock advances after that use, so it is not
        // followed once replaced.
        const LessonModule* visited = lesson();
        double t = 0;
        for (; t < 6 && shell->module() == visited; t += 1.0 / 60) {
            ASSERT_FALSE(visited->input());
            clock.advance(1.0 / 60);
            for (const QString& started : audio.takeStarted())
                ASSERT_FALSE(started.contains(u("speaker_tid_"))) << t << " s: " << started.toStdString();
        }
        EXPECT_GT(t, 1.5);
        clock.run(0.5);  // the part opens again
        ASSERT_NE(lesson(), nullptr);
        EXPECT_EQ(at(), u("2.2"));
        // The page under test is page 2, so page 1 shows that the part was reopened and not merely
        // left standing, as it would be if the loop had run to its six-second limit.
        EXPECT_EQ(lesson()->currentPage(), 1);
        EXPECT_FALSE(lampsShown());
    }
}

TEST_F(Pick, ATapOnASolvedCardCountsAsWrong) {
    open({.items = weekdays()});
    const int solved = playing();
    ASSERT_NO_FATAL_FAILURE(solveOne());
    // A solved card looks like any other again once the next item is asked, so nothing on it warns
    // that it is now a wrong choice.
    EXPECT_EQ(card(solved).look(), look::PickLook::Neutral);
    const int k = playing();
    tap(card(solved).root());
    EXPECT_EQ(card(solved).look(), look::PickLook::Wrong);
    EXPECT_EQ(card(k).look(), look::PickLook::Right);
    EXPECT_TRUE(heardWrongSound());
    EXPECT_TRUE(lampLit(1));
}

TEST_F(Pick, UncountedWrongsNeverLightALampAndAskTheSameItemAgainAsOftenAsNeeded) {
    open({.items = months(), .countWrongs = false, .hideNotepad = false});
    const int k = playing();
    // Four wrongs are twice as many as would end a counted visit.
    for (int wrong = 0; wrong < 4; ++wrong) {
        // A different wrong card each time: for k = 10 of twelve, cards 11, 0, 1 and 2. The
        // offsets 1 to 4 never lead back to k.
        tap(card((k + 1 + wrong) % count()).root());
        EXPECT_TRUE(heardWrongSound());
        EXPECT_EQ(card(k).look(), look::PickLook::Right);
        clock.run(3.05);
        EXPECT_EQ(playing(), k) << "wrong " << wrong;
        EXPECT_EQ(looks(), allNeutral());
    }
    EXPECT_FALSE(lampsShown());
    EXPECT_FALSE(lampLit(1) || lampLit(2));
    EXPECT_FALSE(shell->screen().mc_wrongs->isPlaying());
    tap(card(k).root());
    EXPECT_EQ(card(k).look(), look::PickLook::Right);
    clock.run(1);
    EXPECT_EQ(filledMarkers(), 1);
}

TEST_F(Pick, TheReplayButtonShowsOnceThePlayHasEndedReplaysTheItemAndIsDeadDuringFeedback) {
    open({.items = weekdays()});
    const int k = playing();
    ReplayPair& pair = page()->replayPair();
    ASSERT_NO_FATAL_FAILURE(playToItsEnd());
    EXPECT_TRUE(pair.button().isVisible());
    EXPECT_FALSE(pair.sign().isVisible());
    audio.takeStarted();
    tap(pair.button());
    // Comparing the whole list also shows that the tap started no other sound.
    EXPECT_EQ(audio.takeStarted(), QStringList{file(k)});
    EXPECT_FALSE(pair.button().isVisible());
    EXPECT_TRUE(pair.sign().isVisible());
    ASSERT_NO_FATAL_FAILURE(playToItsEnd());
    // A wrong tap after the play has ended: the button stays, and takes no tap.
    tap(card(another(k)).root());
    // Discards the sounds of the wrong tap, so the empty log below speaks for the tap on the
    // button alone.
    audio.takeStarted();
    EXPECT_TRUE(pair.button().isVisible());
    tap(pair.button());
    EXPECT_TRUE(audio.takeStarted().isEmpty());
}

TEST_F(Pick, ARightTapWhileTheItemPlaysLetsItPlayOnUntilTheNextAskStopsIt) {
    // A long recording beside a short one; the page is visited until the long one is asked first.
    const QString longFile = u("speaker_tid_man/readalong/datum.mp3");
    open({.items = {{longFile, {.word = u("datum")}}, weekdays()[0]}});
    // Which item comes first can differ between visits, so the part is entered again up to 20
    // times; the check after the loop fails if item 0 never came first.
    for (int visit = 0; visit < 20 && playing() != 0; ++visit) {
        shell->jumpFromChild(u("2.2"));
        clock.run(0.5);
        enterPage();
    }
    ASSERT_EQ(playing(), 0);
    tap(card(0).root());
    // The recording must outlast this run for the test to mean anything, hence the long file. The
    // next 0.15 s cross the three-second mark, where the new ask cuts it off.
    clock.run(2.9);
    EXPECT_TRUE(audio.playing().contains(file(0)));
    clock.run(0.15);
    EXPECT_FALSE(audio.playing().contains(file(0)));
    // With two items and the first one solved, item 1 is the one left to ask.
    EXPECT_EQ(playing(), 1);
}

TEST_F(Pick, CardsAreLargeApartAndBelowTheReplayPairForEveryCount) {
    // Four, six, seven and twelve cards.
    for (const auto& items : {seasons(), activities(), weekdays(), months()}) {
        open({.items = items});
        SCOPED_TRACE(count());
        const QRectF pair = page()->replayPair().sign().stageBounds();
        for (int a = 0; a < count(); ++a) {
            const QRectF r = card(a).root().stageBounds();
            EXPECT_GE(r.width(), 56);
            EXPECT_GE(r.height(), 56);
            EXPECT_GT(r.top(), pair.bottom());
            EXPECT_LT(r.bottom(), 1166);
            EXPECT_GE(r.left(), 0);
            EXPECT_LE(r.right(), 800);
            // Starting at a + 1 compares each pair once, 66 pairs for twelve cards. Rectangles
            // that merely share an edge do not count as intersecting.
            for (int b = a + 1; b < count(); ++b) EXPECT_FALSE(r.intersects(card(b).root().stageBounds()));
        }
    }
}

TEST_F(Pick, TheLearnerSolvesThePageByWhatItHearsAndWhatTheCardsShow) {
    for (const auto& items : {weekdays(), seasons(), activities(), months()}) {
        open({.items = items});
        SCOPED_TRACE(count());
        // The learner is handed the stage, the audio, the shell and the recordings folder, but not
        // the settings or the index of the item asked, so zero wrongs means that sound and cards
        // suffice to find the answer.
        Learner learner(stage, audio, *shell, u(TID_RECORDINGS));
        EXPECT_TRUE(learner.solvePage());
        EXPECT_EQ(page()->wrongs(), 0);
        EXPECT_EQ(page()->solved(), count());
        clock.run(1);
        EXPECT_EQ(filledMarkers(), count());
    }
}

}  // namespace
}  // namespace tid::test
