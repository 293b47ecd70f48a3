#include "art/clock_face.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.h"

namespace tid::look {

namespace {

/// The colours of a face.
struct FaceColors {
    QColor face, rim, numerals, ticks, hourHand, minuteHand;
};

FaceColors colorsOf(DialSky sky) {
    // The hands keep their colours on either face, and neither is a numeral's colour.
    if (sky == DialSky::Night)
        return {palette::night,     palette::ink,      palette::moonlight,
                palette::moonlight, palette::hourHand, palette::minuteHand};
    return {palette::card,    palette::ink,      palette::ink,
            palette::inkSoft, palette::hourHand, palette::minuteHand};
}

/// The point at `radius` from `c` in the direction of `degrees` clockwise from twelve.
QPointF polar(QPointF c, double radius, double degrees) {
    const double a = degrees * M_PI / 180;
    return {c.x() + radius * std::sin(a), c.y() - radius * std::cos(a)};
}

/// A straight stroke from `from` to `to` with round ends, as a shape.
QPainterPath roundStroke(QPointF from, QPointF to, double width) {
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line).simplified();
}

/// A small sun of radius `r` at `c`, rays included: a disc and eight short rays.
QPainterPath sunShape(QPointF c, double r) {
    QPainterPath sun;
    sun.addEllipse(c, r * 0.55, r * 0.55);
    for (int i = 0; i < 8; ++i)
        sun = sun.united(roundStroke(polar(c, r * 0.74, i * 45), polar(c, r * 0.9, i * 45), r * 0.2));
    return sun;
}

/// A crescent moon of radius `r` at `c`, opening to the right.
QPainterPath moonShape(QPointF c, double r) {
    QPainterPath disc, bite;
    disc.addEllipse(c, r, r);
    bite.addEllipse(c + QPointF(r * 0.5, -r * 0.3), r * 0.8, r * 0.8);
    return disc.subtracted(bite);
}

// The face's measures, as shares of its radius, from the rim inwards. The numerals stand close inside
// the ticks, large enough to read on a tile at arm's length; the minute hand reaches almost to them and
// the hour hand well over halfway to them, so that each hand points at its numeral and the two differ
// at a glance. The day or night mark lies just beyond the hour hand's reach and between the quarter
// hours' minute hands, so that no hand ever covers it.
constexpr double kRim = 0.06;
constexpr double kTickOuter = 0.92, kMinuteTick = 0.035, kHourTick = 0.055;
constexpr double kNumeralOuter = 0.842;  // the numerals' ink stays inside this circle
constexpr double kNumeralHeight = 0.227;
constexpr double kDigitGap = 0.02;  // between the digits of a numeral, as a share of its height
constexpr double kCondensed = 0.88;
// A hand's reach is to the end of its round tip; its tail, beyond the centre, stays under the hub.
constexpr double kMinuteReach = 0.59, kMinuteWidth = 0.08;
constexpr double kHourReach = 0.435, kHourWidth = 0.14;
constexpr double kHub = 0.08;
// Inside the gap between 1 and 2, nearer the hub than they are.
constexpr double kSkyAngle = 50, kSkyDistance = 0.575, kSkySize = 0.115;

/// Numeral `h` in `font`, its digits set close, so that the two-digit ones keep clear of their
/// neighbours.
QPainterPath numeralShape(int h, const QFont& font, double height) {
    QPainterPath out;
    double x = 0;
    for (const QChar digit : QString::number(h)) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(digit));
        const QRectF ink = glyph.boundingRect();
        glyph.translate(x - ink.left(), 0);
        out.addPath(glyph);
        x += ink.width() + height * kDigitGap;
    }
    // The two-digit ones a little condensed, so that "10" and "11" keep apart.
    if (h >= 10) return QTransform::fromScale(kCondensed, 1).map(out);
    return out;
}

/// Where numeral `h`, whose outline is `numeral`, stands: as far out as its ink can go inside the
/// circle of radius `outer` around `c`, in its direction.
QPointF numeralCentre(QPointF c, double outer, int h, const QPainterPath& numeral) {
    const QPointF middle = numeral.boundingRect().center();
    std::vector<QPointF> outline;
    for (const QPolygonF& polygon : numeral.toFillPolygons())
        for (const QPointF point : polygon) outline.push_back(point - middle);
    double lo = 0, hi = outer;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        const QPointF at = polar(c, mid, h * 30) - c;
        const bool inside = std::all_of(outline.begin(), outline.end(), [&](QPointF v) {
            return std::hypot(at.x() + v.x(), at.y() + v.y()) <= outer;
        });
        (inside ? lo : hi) = mid;
    }
    return polar(c, lo, h * 30);
}

}  // namespace

double hourHandAngle(const ClockFace& face) { return (face.hour % 12) * 30.0 + face.minute * 0.5; }

double minuteHandAngle(const ClockFace& face) { return face.minute * 6.0; }

namespace {

/// What every dial of one radius shares, centred on the origin: the ticks, the numerals and the marks of
/// the day and the night.
struct DialFrame {
    QPainterPath ticks;
    std::array<QPainterPath, 12> numerals;
    QPainterPath sun, moon;
};

DialFrame makeFrame(double r) {
    const QPointF c;
    DialFrame f;
    for (int m = 0; m < 60; ++m) {
        const bool hour = m % 5 == 0;
        const double outer = r * kTickOuter, inner = r * (kTickOuter - (hour ? kHourTick : kMinuteTick));
        QPainterPath tick(polar(c, outer, m * 6));
        tick.lineTo(polar(c, inner, m * 6));
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(hour ? 1.5 : 1.0, r * (hour ? 0.035 : 0.016)));
        f.ticks.addPath(stroker.createStroke(tick));
    }
    // The numerals: outlines laid out large and scaled, so that their digits stand the numeral height
    // high whatever the dial's size.
    QFont font(typeFamily());
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(100);
    QPainterPath probe;
    probe.addText(0, 0, font, QStringLiteral("0123456789"));
    const double digitHeight = probe.boundingRect().height();
    const QTransform toDial =
        QTransform::fromScale(r * kNumeralHeight / digitHeight, r * kNumeralHeight / digitHeight);
    for (int h = 1; h <= 12; ++h) {
        QPainterPath numeral = toDial.map(numeralShape(h, font, digitHeight));
        const QRectF ink = numeral.boundingRect();
        numeral.translate(numeralCentre(c, r * kNumeralOuter, h, numeral) - ink.center());
        f.numerals[h - 1] = numeral;
    }
    f.sun = sunShape(polar(c, r * kSkyDistance, kSkyAngle), r * kSkySize);
    f.moon = moonShape(polar(c, r * kSkyDistance, kSkyAngle), r * kSkySize * 0.95);
    return f;
}

/// Laying the numerals out is most of the making of a dial, and a page's dials share a few sizes: each
/// size's frame is made once.
const DialFrame& frameOf(double r) {
    static QHash<double, DialFrame> frames;
    auto it = frames.find(r);
    if (it == frames.end()) it = frames.insert(r, makeFrame(r));
    return *it;
}

}  // namespace

DialShapes dialShapes(const QRectF& box, const ClockFace& face) {
    const double r = std::min(box.width(), box.height()) / 2;
    const QPointF c = box.center();
    const DialFrame& frame = frameOf(r);
    DialShapes s;
    s.face.addEllipse(c, r, r);
    s.rimWidth = std::max(kStroke, r * kRim);
    s.ticks = frame.ticks.translated(c);
    s.tickInner = r * (kTickOuter - kHourTick);
    for (int h = 0; h < 12; ++h) s.numerals[h] = frame.numerals[h].translated(c);
    if (face.sky == DialSky::Day) s.skyMark = frame.sun.translated(c);
    if (face.sky == DialSky::Night) s.skyMark = frame.moon.translated(c);

    const auto hand = [&](double degrees, double reach, double width) {
        return roundStroke(c, polar(c, r * (reach - width / 2), degrees), r * width);
    };
    s.hourHand = hand(hourHandAngle(face), kHourReach, kHourWidth);
    s.minuteHand = hand(minuteHandAngle(face), kMinuteReach, kMinuteWidth);
    s.hub.addEllipse(c, r * kHub, r * kHub);
    return s;
}

void paintClockFace(QPainter& p, const QRectF& box, const ClockFace& face) {
    paintClockFace(p, box, face, dialShapes(box, face));
}

void paintClockFace(QPainter& p, const QRectF& box, const ClockFace& face, const DialShapes& s) {
    const FaceColors col = colorsOf(face.sky);
    const double r = std::min(box.width(), box.height()) / 2;
    const QPointF c = box.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(col.rim, s.rimWidth));
    p.setBrush(col.face);
    p.drawEllipse(c, r - s.rimWidth / 2, r - s.rimWidth / 2);
    p.fillPath(s.ticks, col.ticks);
    for (const QPainterPath& numeral : s.numerals) p.fillPath(numeral, col.numerals);
    p.fillPath(s.skyMark, face.sky == DialSky::Night ? palette::moonlight : palette::accent);
    p.fillPath(s.hourHand, col.hourHand);
    p.fillPath(s.minuteHand, col.minuteHand);
    p.setPen(QPen(col.hourHand, std::max(1.0, r * 0.025)));
    p.setBrush(palette::accent);
    p.drawPath(s.hub);
    p.restore();
}

Dial::Dial(QRectF box, const ClockFace& face)
    : Painted(box, [this](QPainter& p, const QRectF& b) { paintClockFace(p, b, face_, shapesFor(b)); }),
      face_(face) {
    setMouseEnabled(false);
}

const DialShapes& Dial::shapesFor(const QRectF& box) {
    if (!shapes_ || box != shapesBox_) {
        shapes_ = dialShapes(box, face_);
        shapesBox_ = box;
    }
    return *shapes_;
}

Dial* clockFace(Node& parent, QRectF box, const ClockFace& face) { return parent.make<Dial>(box, face); }

Painted* sun(Node& parent, QRectF box) {
    auto* node = parent.make<Painted>(box, [](QPainter& p, const QRectF& b) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(sunShape(b.center(), std::min(b.width(), b.height()) / 2), palette::accent);
        p.restore();
    });
    return node;
}

}  // namespace tid::look
