#include "tools/learner/learner.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "pages/page_kinds.h"
#include "platform/utf8.h"

namespace tid {

namespace {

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

// The numbers 0 to 24 as words.
const QStringList& numberWords() {
    static const QStringList words =
        u("noll ett två tre fyra fem sex sju åtta nio tio elva tolv tretton fjorton femton sexton sjutton "
          "arton nitton tjugo tjugoett tjugotvå tjugotre tjugofyra")
            .split(QLatin1Char(' '));
    return words;
}

// A number written in digits or in words, or -1.
int numberOf(const QString& token) {
    if (const int i = numberWords().indexOf(token); i >= 0) return i;
    bool ok = false;
    const int n = token.toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

// The parts of the day said after a time, with the hours they begin and end (an end before the beginning
// runs past midnight).
struct DayPart {
    const char* words;
    int from, to;
};
constexpr DayPart kDayParts[] = {{"på morgonen", 6, 9},        {"på förmiddagen", 9, 12},
                                 {"på eftermiddagen", 12, 18}, {"mitt på dagen", 12, 13},
                                 {"på kvällen", 18, 22},       {"på natten", 22, 6}};

bool inPart(int hour, const DayPart& part) {
    return part.from < part.to ? hour >= part.from && hour < part.to : hour >= part.from || hour < part.to;
}

// A time as the learner understands it: its hour (0 to 23, or 1 to 12 where the half of the day is open).
struct Time {
    int hour = -1, minute = 0;
    bool exact = false;  // the hour of the 24-hour clock
    bool valid() const { return hour >= 0; }
    QString written() const {
        return exact ? QStringLiteral("%1:%2")
                           .arg(hour, 2, 10, QLatin1Char('0'))
                           .arg(minute, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1.%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
    }
};

int twelve(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// The time that a text says, or none: "08:30", "klockan åtta", "halv nio", "kvart över åtta", "kvart i
// nio", "åtta och trettio", each perhaps followed by its part of the day ("på morgonen").
Time timeOf(QStringList t) {
    const DayPart* part = nullptr;
    for (const DayPart& p : kDayParts) {
        const QStringList words = u(p.words).split(QLatin1Char(' '));
        if (t.size() > words.size() && t.mid(t.size() - words.size()) == words) {
            part = &p;
            t.resize(t.size() - words.size());
            break;
        }
    }
    // "08:30" is a time of the 24-hour clock; "8.30" and "8:30" leave the half of the day open.
    static const QRegularExpression digits(QStringLiteral("^(\\d{1,2})([:.])(\\d{2})$"));
    Time time;
    if (t.size() == 1) {
        if (const auto m = digits.match(t[0]); m.hasMatch())
            time = {m.captured(1).toInt(), m.captured(3).toInt(),
                    m.captured(1).size() == 2 && m.captured(2) == u(":")};
    } else if (t.size() >= 2 && t[0] == QStringLiteral("klockan")) {
        if (t.size() == 3 && t[1] == QStringLiteral("noll") && t[2] == QStringLiteral("noll"))
            time = {0, 0, true};
        else if (const int h = numberOf(t[1]); t.size() == 2 && h >= 0 && h < 24)
            time = {h, 0, h == 0 || h > 12};
    } else if (t.size() == 2 && t[0] == QStringLiteral("halv")) {
        if (const int h = numberOf(t[1]); h >= 1 && h <= 12) time = {twelve(h - 1), 30, false};
    } else if (t.size() == 3 && t[0] == QStringLiteral("kvart") && t[1] == QStringLiteral("över")) {
        if (const int h = numberOf(t[2]); h >= 1 && h <= 12) time = {h, 15, false};
    } else if (t.size() == 3 && t[0] == QStringLiteral("kvart") && t[1] == QStringLiteral("i")) {
        if (const int h = numberOf(t[2]); h >= 1 && h <= 12) time = {twelve(h - 1), 45, false};
    } else if (t.size() == 3 && t[1] == QStringLiteral("och")) {
        static const QStringList minutes = u("femton trettio fyrtiofem").split(QLatin1Char(' '));
        if (const int h = numberOf(t[0]); h >= 0 && h < 24 && minutes.contains(t[2]))
            time = {h, (int(minutes.indexOf(t[2])) + 1) * 15, true};
    }
    if (time.valid() && part) {
        // The part of the day tells which half of the day an hour of the 12-hour clock is in.
        if (!time.exact)
            for (int h : {time.hour % 12, time.hour % 12 + 12})
                if (inPart(h, *part)) time = {h, time.minute, true};
        if (!inPart(time.hour, *part)) return {};
    }
    return time;
}

// A meaning read back as a time, or a lone hour ("8") as that full hour with its half of the day open.
Time asTime(const QString& meaning) {
    if (const int n = numberOf(meaning); n >= 0 && n <= 24) return {n, 0, false};
    return timeOf({meaning});
}

}  // namespace

QString Learner::shows(const QString& picture) {
    // The man's variant of an activity's picture shows the same activity.
    QString drawn = picture;
    if (drawn.endsWith(u("_man"))) drawn.chop(4);
    return pictureWords().value(drawn);
}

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
    if (const Time time = timeOf(tokens); time.valid()) return time.written();
    if (tokens.size() == 1 && numberWords().contains(tokens[0]))
        return QString::number(numberWords().indexOf(tokens[0]));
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

bool Learner::agree(const QString& a, const QString& b) {
    if (a == b) return true;
    // Two lone numbers agree only when they are the same; a lone hour can agree with a time.
    const auto isTime = [](const QString& m) {
        return m.contains(QLatin1Char(':')) || m.contains(QLatin1Char('.'));
    };
    if (!isTime(a) && !isTime(b)) return false;
    const Time x = asTime(a), y = asTime(b);
    if (!x.valid() || !y.valid() || x.minute != y.minute) return false;
    return x.exact && y.exact ? x.hour == y.hour : twelve(x.hour) == twelve(y.hour);
}

QString Learner::reads(const look::ClockFace& dial) {
    // Only what the dial draws: where its hands point, and whether its face is a day or a night one.
    const int hand = twelve(dial.hour), minute = dial.minute;
    if (dial.sky == look::DialSky::Plain) return Time{hand, minute, false}.written();
    const bool morningHalf = hand >= 6 && hand < 12;  // 6 to 11 o'clock: day in the morning, night at night
    const int hour = hand % 12 + ((dial.sky == look::DialSky::Day) != morningHalf ? 12 : 0);
    return Time{hour, minute, true}.written();
}

QStringList Learner::meaningsIn(const Node& n) {
    QStringList out;
    if (n.isVisible()) {
        if (auto* t = dynamic_cast<const Text*>(&n); t && !t->text().isEmpty()) out << meaning(t->text());
        if (auto* p = dynamic_cast<const Picture*>(&n))
            if (const QString shown = shows(QFileInfo(p->path()).completeBaseName()); !shown.isEmpty())
                out << meaning(shown);
        if (auto* d = dynamic_cast<const look::Dial*>(&n)) out << reads(d->face());
        for (Node* c : n.childNodes()) out << meaningsIn(*c);
    }
    return out;
}

bool Learner::means(const Node& n, const QString& wanted) {
    for (const QString& m : meaningsIn(n))
        if (agree(m, wanted)) return true;
    return false;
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

void Learner::move(QPointF p) {
    show(Gesture::Kind::Move, p);
    stage_.pointerMove(p);
}

void Learner::press(QPointF p) {
    show(Gesture::Kind::Press, p);
    stage_.pointerDown(p);
}

void Learner::release(QPointF p, bool touch) {
    show(Gesture::Kind::Release, p);
    stage_.pointerUp(p, touch);
}

void Learner::tap(const Node& n) {
    const QPointF p = n.stageBounds().center();
    const bool touch = pointing_ == Pointing::Touch;
    if (!touch) {
        move(p);
        clock_.advance(1.0 / 60);
    }
    press(p);
    clock_.advance(1.0 / 60);
    release(p, touch);
    clock_.advance(1.0 / 60);
}

void Learner::drag(const Node& item, QPointF to) {
    const QPointF from = item.stageBounds().center();
    const bool touch = pointing_ == Pointing::Touch;
    if (!touch) move(from);
    press(from);
    for (int step = 1; step <= 12; ++step) {
        move(from + (to - from) * (step / 12.0));
        clock_.advance(1.0 / 60);
    }
    release(to, touch);
    clock_.advance(1.0 / 60);
}

bool Learner::takeHint() {
    ShellScreen& s = shell_.screen();
    if (!s.btn_tips->isVisible() || stage_.pick(s.btn_tips_bg->stageBounds().center()) != s.btn_tips_bg)
        return false;
    tap(*s.btn_tips_bg);
    clock_.run(3);  // the hint shows and fades
    return true;
}

void Learner::type(const QString& text) {
    for (QChar c : text) {
        show(Gesture::Kind::Letter, {}, c);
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
    show(Gesture::Kind::Enter);
    if (typing_ == Typing::OnScreen) {
        stage_.commitText(QStringLiteral("\n"));
    } else {
        stage_.keyDown(Qt::Key_Return, QStringLiteral("\r"));
        clock_.advance(1.0 / 60);
        stage_.keyUp(Qt::Key_Return, QStringLiteral("\r"));
    }
    clock_.advance(1.0 / 60);
}

void Learner::pressBackspace() {
    stage_.keyDown(Qt::Key_Backspace);
    clock_.advance(1.0 / 60);
    stage_.keyUp(Qt::Key_Backspace);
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
            for (const QString& s : audio_.takeStarted()) {
                overheard_ << s;
                if (says_.contains(s)) heard = s;
            }
            return !heard.isEmpty();
        },
        seconds);
    return says_.value(heard);
}

QString Learner::listen(const ReplayPair& pair, double seconds) {
    QString heard = listen(seconds);
    if (!heard.isEmpty() || pair.state() != ReplayPair::State::Ready) return heard;
    tap(pair.button());
    return listen(2);
}

bool Learner::navigationShown() const { return shell_.screen().mc_navi->isVisible(); }

bool Learner::solvePage() {
    auto* lesson = dynamic_cast<LessonModule*>(shell_.module());
    if (!lesson || !lesson->page()) return false;
    if (erring_) takeHint();
    bool solved = false;
    PageKinds::visit(*lesson->page(), [&](auto& page) { solved = solve(*this, page); });
    return solved;
}

}  // namespace tid
