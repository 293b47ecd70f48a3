#include "tools/learner.h"

#include <QFile>
#include <QRegularExpression>

#include "pages/drag_to_boxes.h"
#include "pages/karaoke.h"
#include "pages/sound_board.h"
#include "pages/sound_quiz.h"

namespace tid {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QStringList& monthNames() {
    static const QStringList names =
        u("januari februari mars april maj juni juli augusti september oktober november december")
            .split(QLatin1Char(' '));
    return names;
}

const QStringList& ordinalWords() {
    static const QStringList words =
        u("första andra tredje fjärde femte sjätte sjunde åttonde nionde tionde elfte tolfte trettonde "
          "fjortonde "
          "femtonde sextonde sjuttonde artonde nittonde tjugonde tjugoförsta tjugoandra tjugotredje "
          "tjugofjärde "
          "tjugofemte tjugosjätte tjugosjunde tjugoåttonde tjugonionde trettionde trettioförsta")
            .split(QLatin1Char(' '));
    return words;
}

// The visible texts under a node, in stacking order.
QStringList textsIn(const Node& n) {
    QStringList out;
    if (auto* t = dynamic_cast<const Text*>(&n); t && t->isVisible() && !t->text().isEmpty())
        out << t->text();
    for (Node* c : n.childNodes()) out << textsIn(*c);
    return out;
}

}  // namespace

Learner::Learner(Stage& stage, Audio& audio, CourseShell& shell, const QString& recordings)
    : stage_(stage), clock_(stage.clock()), audio_(audio), shell_(shell) {
    QFile f(recordings);
    if (!f.open(QIODevice::ReadOnly)) return;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#'))) continue;
        const auto cols = line.split(QLatin1Char('\t'));
        if (cols.size() >= 3) says_.insert(QStringLiteral("assets/") + cols[0], cols[2]);
    }
}

QString Learner::meaning(const QString& text) {
    QStringList tokens = text.toLower()
                             .remove(QRegularExpression(QStringLiteral("[.,?!]")))
                             .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    tokens.removeAll(QStringLiteral("den"));
    for (QString& t : tokens) {
        if (int i = ordinalWords().indexOf(t); i >= 0) t = QString::number(i + 1);
        t.remove(QRegularExpression(QStringLiteral(":[ae]$")));
        bool ok = false;
        if (const int n = t.toInt(&ok); ok) t = QString::number(n);
    }
    if (tokens.size() == 1)
        if (int i = monthNames().indexOf(tokens[0]); i >= 0) return QString::number(i + 1);
    return tokens.join(QLatin1Char(' '));
}

void Learner::tap(const Node& n) {
    const QPointF p = n.stageBounds().center();
    stage_.pointerMove(p);
    clock_.advance(1.0 / 60);
    stage_.pointerDown(p);
    clock_.advance(1.0 / 60);
    stage_.pointerUp(p);
    clock_.advance(1.0 / 60);
}

void Learner::drag(const Node& item, QPointF to) {
    const QPointF from = item.stageBounds().center();
    stage_.pointerMove(from);
    stage_.pointerDown(from);
    for (int step = 1; step <= 12; ++step) {
        stage_.pointerMove(from + (to - from) * (step / 12.0));
        clock_.advance(1.0 / 60);
    }
    stage_.pointerUp(to);
    clock_.advance(1.0 / 60);
}

bool Learner::waitFor(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
        if (done()) return true;
        clock_.advance(1.0 / 30);
    }
    return done();
}

bool Learner::navigationShown() const { return shell_.screen().mc_navi->isVisible(); }

bool Learner::solvePage() {
    auto* lesson = dynamic_cast<LessonModule*>(shell_.module());
    if (!lesson || !lesson->page()) return false;
    Page* page = lesson->page();
    if (dynamic_cast<SoundBoardPage*>(page)) return soundBoard();
    if (dynamic_cast<DragToBoxesPage*>(page)) return dragToBoxes();
    if (dynamic_cast<SoundQuizPage*>(page)) return soundQuiz();
    if (dynamic_cast<KaraokePage*>(page)) return karaoke();
    return false;
}

bool Learner::soundBoard() {
    auto* page = dynamic_cast<SoundBoardPage*>(dynamic_cast<LessonModule*>(shell_.module())->page());
    // Tap each card, listening to each phrase to its end.
    for (const auto& card : page->cards()) {
        waitFor([&] { return stage_.pick(card->bgplatta().stageBounds().center()) == &card->bgplatta(); },
                20);
        tap(card->bgplatta());
        waitFor([&] { return audio_.playing().isEmpty(); }, 20);
    }
    return waitFor([&] { return navigationShown(); }, 1);
}

bool Learner::dragToBoxes() {
    auto* page = dynamic_cast<DragToBoxesPage*>(dynamic_cast<LessonModule*>(shell_.module())->page());
    for (const auto& label : page->labels()) {
        const QString want = meaning(textsIn(*label.node).value(0));
        for (const auto& box : page->boxes()) {
            if (meaning(box.txt->text()) != want) continue;
            const QRectF r = box.root->stageBounds();
            waitFor([&] { return stage_.pick(label.node->stageBounds().center()) == label.node; }, 3);
            drag(*label.node, QPointF(r.center().x(), r.bottom() - 31));
        }
    }
    tap(page->okButton());
    return waitFor([&] { return navigationShown(); }, 2);
}

bool Learner::soundQuiz() {
    auto* page = dynamic_cast<SoundQuizPage*>(dynamic_cast<LessonModule*>(shell_.module())->page());
    for (int guard = 0; guard < 60 && !navigationShown(); ++guard) {
        // Listen for the question: the latest recording that starts.
        QString heard;
        waitFor(
            [&] {
                const QStringList started = audio_.takeStarted();
                for (const QString& s : started)
                    if (says_.contains(s)) heard = s;
                return !heard.isEmpty();
            },
            5);
        if (heard.isEmpty()) return false;
        const QString want = meaning(says_.value(heard));
        const QuizIcon* answer = nullptr;
        for (const auto& icon : page->icons())
            if (meaning(icon.txt->text()) == want) answer = &icon;
        if (!answer) return false;
        tap(*answer->ik_ram);
        waitFor([&] { return navigationShown(); }, 2.2);
    }
    return navigationShown();
}

}  // namespace tid

namespace tid {

bool Learner::karaoke() {
    // Reads along to the end of the clip.
    return waitFor([&] { return navigationShown(); }, 90);
}

}  // namespace tid
