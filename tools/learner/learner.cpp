#include "tools/learner/learner.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include "art/clock_face.h"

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

// The hours as the 24-hour clock says them; the 12-hour clock says 1 to 12.
const QStringList& hourWords() {
    static const QStringList words =
        u("noll ett två tre fyra fem sex sju åtta nio tio elva tolv tretton fjorton femton sexton sjutton "
          "arton nitton tjugo tjugoett tjugotvå tjugotre")
            .split(QLatin1Char(' '));
    return words;
}

// The hours of a part of the day ("på morgonen"), from and to.
const QHash<QString, std::pair<int, int>>& partHours() {
    static const QHash<QString, std::pair<int, int>> parts{{u("morgonen"), {6, 9}},
                                                           {u("förmiddagen"), {9, 12}},
                                                           {u("eftermiddagen"), {12, 18}},
                                                           {u("kvällen"), {18, 22}},
                                                           {u("natten"), {22, 6}}};
    return parts;
}

QString hhmm(int hour, int minute) {
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// The readings of a time said in words, 24-hour ("sjutton och femton", "klockan sjutton") or 12-hour
// ("kvart över fem", "halv sex", "klockan fem", maybe with "på morgonen" after it); none if it is no time.
std::optional<QString> timeMeaning(QStringList t) {
    std::optional<std::pair<int, int>> part;
    if (t.size() > 2 && t[t.size() - 2] == u("på") && partHours().contains(t.back())) {
        part = partHours().value(t.back());
        t.resize(t.size() - 2);
    }
    const auto hourOf = [](const QString& w) { return int(hourWords().indexOf(w)); };
    static const QHash<QString, int> minuteWords{{u("femton"), 15}, {u("trettio"), 30}, {u("fyrtiofem"), 45}};
    // 24-hour words name the time itself.
    if (!part && t.size() == 3 && t[1] == u("och") && hourOf(t[0]) >= 0 && minuteWords.contains(t[2]))
        return hhmm(hourOf(t[0]), minuteWords.value(t[2]));
    if (!part && t == QStringList{u("klockan"), u("noll"), u("noll")}) return hhmm(0, 0);
    if (!part && t.size() == 2 && t[0] == u("klockan") && hourOf(t[1]) > 12) return hhmm(hourOf(t[1]), 0);
    // 12-hour words name the hour to come from the half on: "halv sex" is 5:30.
    int named = -1, minute = 0;
    if (t.size() == 2 && t[0] == u("klockan")) named = hourOf(t[1]);
    if (t.size() == 2 && t[0] == u("halv")) named = hourOf(t[1]), minute = 30;
    if (t.size() == 3 && t[0] == u("kvart") && t[1] == u("över")) named = hourOf(t[2]), minute = 15;
    if (t.size() == 3 && t[0] == u("kvart") && t[1] == u("i")) named = hourOf(t[2]), minute = 45;
    if (named < 1 || named > 12) return std::nullopt;
    const int hour = (named + (minute >= 30 ? 11 : 0)) % 12;
    QStringList readings;
    for (int h : {hour, hour + 12}) {
        const bool inPart = !part || (part->first < part->second ? h >= part->first && h < part->second
                                                                 : h >= part->first || h < part->second);
        if (inPart) readings << hhmm(h, minute);
    }
    if (readings.isEmpty()) return std::nullopt;
    return readings.join(u(" eller "));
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
                             .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (auto time = timeMeaning(tokens)) return *time;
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

bool Learner::sameMeaning(const QString& a, const QString& b) {
    if (a == b) return true;
    const QStringList readings = b.split(u(" eller "));
    for (const QString& r : a.split(u(" eller ")))
        if (readings.contains(r)) return true;
    return false;
}

QStringList Learner::dialsIn(const Node& n) {
    QStringList out;
    if (auto* d = dynamic_cast<const look::Dial*>(&n); d && d->isVisible())
        out << hhmm(d->face().hour, d->face().minute);
    for (Node* c : n.childNodes()) out << dialsIn(*c);
    return out;
}

QStringList Learner::meaningsIn(const Node& n) {
    QStringList out;
    for (const QString& text : textsIn(n)) out << meaning(text);
    for (const QString& picture : picturesIn(n))
        if (const QString shown = shows(picture); !shown.isEmpty()) out << meaning(shown);
    return out << dialsIn(n);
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
