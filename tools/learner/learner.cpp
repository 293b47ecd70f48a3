#include "tools/learner/learner.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "pages/page_kinds.h"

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
          "fjortonde femtonde sextonde sjuttonde artonde nittonde tjugonde tjugoförsta tjugoandra "
          "tjugotredje tjugofjärde tjugofemte tjugosjätte tjugosjunde tjugoåttonde tjugonionde trettionde "
          "trettioförsta")
            .split(QLatin1Char(' '));
    return words;
}

// The parts of the day by their hours, and what the pictures of the course show.
const QHash<QString, QString>& partsOfTheDay() {
    static const QHash<QString, QString> parts{{u("06–09"), u("morgon")},
                                               {u("09–12"), u("förmiddag")},
                                               {u("12–18"), u("eftermiddag")},
                                               {u("18–22"), u("kväll")},
                                               {u("22–06"), u("natt")}};
    return parts;
}

const QHash<QString, QString>& pictureWords() {
    static const QHash<QString, QString> words{
        {u("sky_morning"), u("morgon")},
        {u("sky_forenoon"), u("förmiddag")},
        {u("sky_afternoon"), u("eftermiddag")},
        {u("sky_evening"), u("kväll")},
        {u("sky_night"), u("natt")},
        {u("act_wake_up"), u("vaknar")},
        {u("act_shower"), u("duschar")},
        {u("act_brush_teeth"), u("borstar tänderna")},
        {u("act_get_dressed"), u("klär på mig")},
        {u("act_eat_breakfast"), u("äter frukost")},
        {u("act_ride_bus"), u("åker buss")},
        {u("act_work"), u("arbetar")},
        {u("act_exercise"), u("tränar")},
        {u("act_clean"), u("städar")},
        {u("act_wash_dishes"), u("diskar")},
        {u("act_read"), u("läser")},
        {u("act_sleep"), u("sover")},
        {u("act_meet_friend"), u("träffar en vän")},
        {u("act_shop"), u("handlar")},
        {u("act_cook"), u("lagar mat")},
        {u("act_watch_tv"), u("tittar på tv")},
        {u("act_study_swedish"), u("studerar svenska")},
        {u("act_fall_asleep"), u("somnar")},
        {u("season_spring"), u("vår")},
        {u("season_summer"), u("sommar")},
        {u("season_autumn"), u("höst")},
        {u("season_winter"), u("vinter")},
        {u("weekday1"), u("måndag")},
        {u("weekday2"), u("tisdag")},
        {u("weekday3"), u("onsdag")},
        {u("weekday4"), u("torsdag")},
        {u("weekday5"), u("fredag")},
        {u("weekday6"), u("lördag")},
        {u("weekday7"), u("söndag")},
    };
    return words;
}

}  // namespace

QString Learner::shows(const QString& picture) { return pictureWords().value(picture); }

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
    if (tokens.size() > 1 && tokens.front() == QStringLiteral("jag")) tokens.removeFirst();
    if (tokens.size() == 1 && partsOfTheDay().contains(tokens[0])) return partsOfTheDay().value(tokens[0]);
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

QStringList Learner::textsIn(const Node& n) {
    QStringList out;
    if (auto* t = dynamic_cast<const Text*>(&n); t && t->isVisible() && !t->text().isEmpty())
        out << t->text();
    for (Node* c : n.childNodes()) out << textsIn(*c);
    return out;
}

QStringList Learner::picturesIn(const Node& n) {
    QStringList out;
    if (auto* p = dynamic_cast<const Picture*>(&n); p && p->isVisible())
        out << QFileInfo(p->path()).completeBaseName();
    for (Node* c : n.childNodes()) out << picturesIn(*c);
    return out;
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

void Learner::type(const QString& text) {
    for (QChar c : text) {
        if (typing_ == Typing::OnScreen) {
            stage_.commitText(c);
        } else {
            // A letter's key is its capital's code (Qt::Key_A, Qt::Key_Adiaeresis, ...).
            const int key = c.toUpper().unicode();
            stage_.keyDown(key, c);
            clock_.advance(1.0 / 60);
            stage_.keyUp(key, c);
        }
        clock_.advance(1.0 / 60);
    }
}

void Learner::pressEnter() {
    if (typing_ == Typing::OnScreen) {
        stage_.commitText(QStringLiteral("\n"));
    } else {
        stage_.keyDown(Qt::Key_Return, QStringLiteral("\r"));
        clock_.advance(1.0 / 60);
        stage_.keyUp(Qt::Key_Return, QStringLiteral("\r"));
    }
    clock_.advance(1.0 / 60);
}

bool Learner::waitFor(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
        if (done()) return true;
        clock_.advance(1.0 / 30);
    }
    return done();
}

QString Learner::listen(double seconds) {
    QString heard;
    waitFor(
        [&] {
            for (const QString& s : audio_.takeStarted())
                if (says_.contains(s)) heard = s;
            return !heard.isEmpty();
        },
        seconds);
    return says_.value(heard);
}

bool Learner::navigationShown() const { return shell_.screen().mc_navi->isVisible(); }

bool Learner::solvePage() {
    auto* lesson = dynamic_cast<LessonModule*>(shell_.module());
    if (!lesson || !lesson->page()) return false;
    bool solved = false;
    PageKinds::visit(*lesson->page(), [&](auto& page) { solved = solve(*this, page); });
    return solved;
}

}  // namespace tid
