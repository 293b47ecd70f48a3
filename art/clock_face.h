#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <array>
#include <optional>

#include "platform/node.h"

namespace tid::look {

/// What a dial's face tells of the time of day.
enum class DialSky {
    Plain,  // a light face
    Day,    // a light face with a small sun
    Night,  // a dark blue face with a small moon
};

/// A clock face showing a time.
struct ClockFace {
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    DialSky sky = DialSky::Plain;
};

/// The angles of the hands in degrees, clockwise from twelve: the hour hand moves on with the minutes,
/// so that at 8:30 it points halfway between 8 and 9.
double hourHandAngle(const ClockFace& face);
double minuteHandAngle(const ClockFace& face);

/// The shapes a dial is painted of, in the largest square centred in `box`.
struct DialShapes {
    QPainterPath face;  // the whole round face, rim included
    double rimWidth = 0;
    QPainterPath ticks;
    double tickInner = 0;                   // the distance from the centre at which the hour ticks begin
    std::array<QPainterPath, 12> numerals;  // "1" to "12"
    QPainterPath skyMark;                   // the sun or the moon; empty on a plain face
    QPainterPath hourHand, minuteHand, hub;
};
DialShapes dialShapes(const QRectF& box, const ClockFace& face);

/// Paints the dial in the largest square centred in `box`: a round face with minute ticks, the twelve
/// numerals, a short thick hour hand, a long thinner minute hand and a centre dot.
void paintClockFace(QPainter& p, const QRectF& box, const ClockFace& face);
/// The same with its shapes made before, by `dialShapes` for the same box and face.
void paintClockFace(QPainter& p, const QRectF& box, const ClockFace& face, const DialShapes& shapes);
/// A dial on the display: it paints its face and tells which face it paints.
class Dial final : public Painted {
  public:
    Dial(QRectF box, const ClockFace& face);
    const ClockFace& face() const { return face_; }

  private:
    /// The shapes for `box`, made once: laying them out costs many times more than filling them, and a
    /// dial is painted again whenever something moves over it.
    const DialShapes& shapesFor(const QRectF& box);

    ClockFace face_;
    QRectF shapesBox_;
    std::optional<DialShapes> shapes_;
};

/// A dial of `box` in `parent`; it takes no pointer input, so a press reaches what lies beneath it.
Dial* clockFace(Node& parent, QRectF box, const ClockFace& face);

/// A sun as the day dials show it, large, in the largest square centred in `box`; like all painted art
/// it takes no pointer input, so a press reaches what lies beneath it.
Painted* sun(Node& parent, QRectF box);

}  // namespace tid::look
