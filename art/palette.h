#pragma once

#include <QColor>

namespace tid::palette {

inline const QColor paper{0xF7, 0xF1, 0xE6};        // background
inline const QColor card{0xFF, 0xFF, 0xFF};         // cards and panels
inline const QColor ink{0x2D, 0x2A, 0x32};          // text
inline const QColor inkSoft{0x5E, 0x58, 0x66};      // secondary text
inline const QColor primary{0x2C, 0x6E, 0x8A};      // buttons
inline const QColor primaryDark{0x1F, 0x51, 0x68};  // pressed and hovered buttons
inline const QColor accent{0xE8, 0xA3, 0x3D};       // highlights, points
inline const QColor accentSoft{0xF6, 0xD9, 0xA8};   // soft highlights
inline const QColor right{0x2F, 0x8A, 0x57};        // right answers
inline const QColor wrong{0xC4, 0x47, 0x3A};        // wrong answers
inline const QColor rightSoft{0xDD, 0xF0, 0xE3};    // behind a right answer
inline const QColor wrongSoft{0xF7, 0xDE, 0xDA};    // behind a wrong answer
inline const QColor line{0xDC, 0xD2, 0xC3};         // outlines and dividers
inline const QColor night{0x1C, 0x34, 0x4C};        // the night sky, as the night pictures paint it
inline const QColor moonlight{0xFB, 0xEF, 0xD6};    // what shines on the night sky
inline const QColor hourHand{0xD9, 0x4A, 0x3A};     // a dial's hour hand, on the day and the night face
inline const QColor minuteHand{0x2F, 0x8F, 0xB0};   // a dial's minute hand, on the day and the night face

}  // namespace tid::palette

namespace tid::look {

inline constexpr double kRadius = 14;      // the one corner radius
inline constexpr double kUnit = 8;         // the one spacing unit
inline constexpr double kStroke = 3;       // the one stroke weight
inline constexpr double kWordSize = 30;    // words to learn
inline constexpr double kLetterSize = 40;  // a letter on a letter tile
inline constexpr double kTextSize = 22;    // other text
inline constexpr double kSmallSize = 20;   // the smallest text
inline constexpr double kTarget = 64;      // the usual touch target

}  // namespace tid::look
