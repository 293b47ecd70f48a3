#include "art/clock_face.h"

#include <QHash>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "art/palette.h"

namespace tid::look {

namespace {

/// The colours of a face.
struct FaceColors {
    QColor face, rim, numerals, ticks, hourHand, minuteHand;
};

FaceColors colorsOf(DialSky sky) {
    if (sky == DialSky::Night)
        return {palette::night,     palette::ink,       palette::moonlight,
                palette::moonlight, palette::moonlight, palette::accent};
    return {palette::card, palette::ink, palette::ink, palette::inkSoft, palette::ink, palette::primary};
}

QFont numeralFont(double pixelSize) {
    QFont f(typeFamily());
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

/// Fills `text` in `font`, its ink centred on `center`.
void drawCentredText(QPainter& p, const QString& text, const QFont& font, QPointF center,
                     const QColor& color) {
    // Laying a numeral out is most of a dial's drawing: each numeral's outline, centred on the origin, is
    // made once for each font.
    static QHash<QPair<QString, QString>, QPainterPath> outlines;
    auto it = outlines.find({font.key(), text});
    if (it == outlines.end()) {
        QPainterPath path;
        path.addText(0, 0, font, text);
        path.translate(-path.boundingRect().center());
        it = outlines.insert({font.key(), text}, path);
    }
    p.fillPath(it->translated(center), color);
}

/// The point at `radius` from `c` in the direction of `degrees` clockwise from twelve.
QPointF polar(QPointF c, double radius, double degrees) {
    const double a = degrees * M_PI / 180;
    return {c.x() + radius * std::sin(a), c.y() - radius * std::cos(a)};
}

void drawHand(QPainter& p, QPointF c, double degrees, double length, double tail, double width,
              const QColor& color) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polar(c, -tail, degrees), polar(c, length, degrees));
}

/// A small sun of radius `r` at `c`: a disc and eight short rays.
void drawSun(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(palette::accent, r * 0.3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) p.drawLine(polar(c, r * 1.3, i * 45), polar(c, r * 1.75, i * 45));
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accent);
    p.drawEllipse(c, r, r);
}

/// A small crescent moon of radius `r` at `c`, opening to the right.
void drawMoon(QPainter& p, QPointF c, double r) {
    QPainterPath disc, bite;
    disc.addEllipse(c, r, r);
    bite.addEllipse(c + QPointF(r * 0.55, -r * 0.25), r * 0.85, r * 0.85);
    p.fillPath(disc.subtracted(bite), palette::moonlight);
}

}  // namespace

double hourHandAngle(const ClockFace& face) { return (face.hour % 12) * 30.0 + face.minute * 0.5; }

double minuteHandAngle(const ClockFace& face) { return face.minute * 6.0; }

void paintClockFace(QPainter& p, const QRectF& box, const ClockFace& face) {
    const FaceColors col = colorsOf(face.sky);
    const double d = std::min(box.width(), box.height());
    const double r = d / 2;
    const QPointF c = box.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Face and rim.
    const double rim = std::max(kStroke, d * 0.03);
    p.setPen(QPen(col.rim, rim));
    p.setBrush(col.face);
    p.drawEllipse(c, r - rim / 2, r - rim / 2);

    // Minute ticks, longer and thicker at the hours.
    const double outer = r - rim - d * 0.012;
    for (int m = 0; m < 60; ++m) {
        const bool hour = m % 5 == 0;
        p.setPen(QPen(col.ticks, hour ? std::max(1.5, d * 0.016) : std::max(1.0, d * 0.007), Qt::SolidLine,
                      Qt::FlatCap));
        p.drawLine(polar(c, outer - (hour ? d * 0.045 : d * 0.025), m * 6), polar(c, outer, m * 6));
    }

    // The twelve numerals.
    const QFont font = numeralFont(d * 0.13);
    const double numeralRadius = outer - d * 0.115;
    for (int h = 1; h <= 12; ++h)
        drawCentredText(p, QString::number(h), font, polar(c, numeralRadius, h * 30), col.numerals);

    // Day or night, between the centre and the seven, where no minute hand of a quarter hour lies.
    const QPointF skyMark = polar(c, r * 0.4, 210);
    if (face.sky == DialSky::Day) drawSun(p, skyMark, d * 0.035);
    if (face.sky == DialSky::Night) drawMoon(p, skyMark, d * 0.055);

    // Hands: the hour hand short and thick, the minute hand long and thinner; then the centre dot.
    drawHand(p, c, hourHandAngle(face), r * 0.5, r * 0.08, d * 0.07, col.hourHand);
    drawHand(p, c, minuteHandAngle(face), outer - d * 0.04, r * 0.1, d * 0.032, col.minuteHand);
    p.setPen(QPen(col.hourHand, std::max(1.0, d * 0.012)));
    p.setBrush(palette::accent);
    p.drawEllipse(c, d * 0.045, d * 0.045);
    p.restore();
}

Dial::Dial(QRectF box, const ClockFace& face)
    : Painted(box, [face](QPainter& p, const QRectF& b) { paintClockFace(p, b, face); }), face_(face) {
    setMouseEnabled(false);
}

Dial* clockFace(Node& parent, QRectF box, const ClockFace& face) { return parent.make<Dial>(box, face); }

Painted* sun(Node& parent, QRectF box) {
    auto* node = parent.make<Painted>(box, [](QPainter& p, const QRectF& b) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        drawSun(p, b.center(), std::min(b.width(), b.height()) / 2 / 1.9);
        p.restore();
    });
    return node;
}

void paintDigitalClock(QPainter& p, const QRectF& box, const QString& digits, DialSky sky) {
    const bool night = sky == DialSky::Night;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double stroke = std::max(kStroke, box.height() * 0.04);
    p.setPen(QPen(night ? palette::moonlight : palette::ink, stroke));
    p.setBrush(night ? palette::night : palette::card);
    const double radius = std::min(kRadius, box.height() / 4);
    p.drawRoundedRect(box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), radius, radius);
    // The digits as large as the plate allows, with room at the ends.
    QFont font = numeralFont(box.height() * 0.62);
    QPainterPath probe;
    probe.addText(0, 0, font, digits);
    const double fit = (box.width() - 2 * stroke - box.height() * 0.3) / probe.boundingRect().width();
    if (fit < 1) font.setPixelSize(std::max(1, qRound(font.pixelSize() * fit)));
    drawCentredText(p, digits, font, box.center(), night ? palette::moonlight : palette::ink);
    p.restore();
}

}  // namespace tid::look
