#include "pages/phrase_builder.h"
#include "pages/page_kinds.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

/// Six daily sentences of two to four words, in the order the page asks them.
PhraseBuilder daily() {
    const auto row = [](const char* text, const char* picture, const char* file) {
        return PhraseRow{u(text), u(picture), u("speaker_tid_man/") + u(file) + u(".mp3")};
    };
    return {.sentences = {row("Jag träffar en vän.", "act_meet_friend", "jagtraffar"),
                          row("Jag handlar.", "act_shop", "jaghandlar"),
                          row("Jag studerar svenska.", "act_study_swedish", "jagstuderar"),
                          row("Jag tittar på tv.", "act_watch_tv", "jagtittar"),
                          row("Jag lagar mat.", "act_cook", "jaglagar"),
                          row("Jag somnar.", "act_fall_asleep", "jagsomnar")}};
}

/// The page as part 9.3 of the course, in the real shell on the stepped clock.
class Builder : public ShellHarness {
  protected:
    void open(PhraseBuilder settings = daily()) {
        ModuleRegistry modules = standIns();
        modules[u("7_6_9")] = moduleOf(u("7_6_9"), {std::move(settings)});
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(u("9.3"));
        clock.run(0.5);
        learner = std::make_unique<Learner>(stage, audio, *shell, u(TID_RECORDINGS));
        heard();
    }
    PhraseBuilderPage& page() const {
        return dynamic_cast<PhraseBuilderPage&>(*dynamic_cast<LessonModule&>(*shell->module()).page());
    }
    Tile& tile(int i) const { return *page().tiles()[i]; }
    Slot& cell(int i) const { return *page().cells()[i]; }
    QPointF centre(int c) const { return cell(c).root().stageBounds().center(); }
    /// Drags a tile as a finger does, a frame at a time; `during` runs on the last frame before the
    /// release.
    void drag(int t, QPointF to, const std::function<void()>& during = {}) {
        const QPointF from = tile(t).node().stageBounds().center();
        stage.pointerMove(from);
        stage.pointerDown(from);
        for (int s = 1; s <= 8; ++s) {
            stage.pointerMove(from + (to - from) * (s / 8.0));
            clock.advance(1.0 / 60);
        }
        if (during) during();
        stage.pointerUp(to);
        clock.advance(1.0 / 60);
    }
    void drop(int t, int c) { drag(t, centre(c)); }
    /// Tile order[k] into cell k.
    void fill(const std::vector<int>& order) {
        for (int k = 0; k < int(order.size()); ++k) drop(order[k], k);
    }
    void pressOk() { tap(page().okButton()); }
    std::vector<SlotLook> looks(int n) const {
        std::vector<SlotLook> out;
        for (int c = 0; c < n; ++c) out.push_back(cell(c).look());
        return out;
    }
    int at(int t) const {
        return int(std::find_if(page().cells().begin(), page().cells().end(),
                                [&](const auto& c) { return c->occupant() == &tile(t); }) -
                   page().cells().begin());
    }
    QStringList wordsShown() const {
        QStringList out;
        for (const auto& t : page().tiles()) out << Learner::textsIn(t->node());
        return out;
    }
    void save(const char* name) { stage.render().save(u("/tmp/pb_") + u(name) + u(".png")); }

    std::unique_ptr<Learner> learner;
};

TEST_F(Builder, Render) {
    open();
    save("entry");
    drop(0, 0);
    drop(1, 1);
    save("mid");
    drop(3, 2);
    drop(2, 3);
    pressOk();
    save("wrong");
    clock.run(1.1);
    ASSERT_TRUE(learner->solvePage());
    save("solved");
    open(PhraseBuilder{.sentences = {{u("måndag tisdag onsdag torsdag fredag lördag söndag")}},
                       .form = PhraseBuilder::Form::SingleSequence});
    save("single_entry");
    ASSERT_TRUE(learner->solvePage());
    clock.run(1);
    save("single_solved");
}

}  // namespace
}  // namespace tid::test
