#include "art/looks.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "art/palette.h"

namespace tid::look {

void drawIcon(QPainter& p, Icon icon, const QRectF& b, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(b.width(), b.height());
    const QPointF c = b.center();
    QPen pen(color, std::max(2.0, s * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto pt = [&](double x, double y) { return QPointF(c.x() + x * s, c.y() + y * s); };
    switch (icon) {
        case Icon::Speaker: {
            QPainterPath body;
            body.moveTo(pt(-0.34, -0.12));
            body.lineTo(pt(-0.18, -0.12));
            body.lineTo(pt(0.0, -0.30));
            body.lineTo(pt(0.0, 0.30));
            body.lineTo(pt(-0.18, 0.12));
            body.lineTo(pt(-0.34, 0.12));
            body.closeSubpath();
            p.setBrush(color);
            p.drawPath(body);
            p.setBrush(Qt::NoBrush);
            for (double r : {0.16, 0.30}) {
                const QRectF arc(pt(0.02 - r, -r), QSizeF(2 * r * s, 2 * r * s));
                p.drawArc(arc, -50 * 16, 100 * 16);
            }
            break;
        }
        case Icon::Next:
        case Icon::Back: {
            const double d = icon == Icon::Next ? 1 : -1;
            p.drawLine(pt(-0.28 * d, 0), pt(0.26 * d, 0));
            p.drawPolyline(QPolygonF({pt(0.02 * d, -0.24), pt(0.26 * d, 0), pt(0.02 * d, 0.24)}));
            break;
        }
        case Icon::Home: {
            p.drawPolyline(QPolygonF({pt(-0.34, -0.02), pt(0, -0.32), pt(0.34, -0.02)}));
            p.drawPolyline(QPolygonF({pt(-0.24, -0.1), pt(-0.24, 0.3), pt(0.24, 0.3), pt(0.24, -0.1)}));
            p.drawPolyline(QPolygonF({pt(-0.07, 0.3), pt(-0.07, 0.1), pt(0.07, 0.1), pt(0.07, 0.3)}));
            break;
        }
        case Icon::Menu:
            for (double y : {-0.2, 0.0, 0.2}) p.drawLine(pt(-0.28, y), pt(0.28, y));
            break;
        case Icon::SkipForward:
        case Icon::SkipBack: {
            const double d = icon == Icon::SkipForward ? 1 : -1;
            for (double x0 : {-0.22, 0.04})
                p.drawPolyline(QPolygonF({pt((x0)*d, -0.2), pt((x0 + 0.18) * d, 0), pt((x0)*d, 0.2)}));
            break;
        }
        case Icon::Close:
        case Icon::Cross:
            p.drawLine(pt(-0.22, -0.22), pt(0.22, 0.22));
            p.drawLine(pt(-0.22, 0.22), pt(0.22, -0.22));
            break;
        case Icon::Info:
            p.drawLine(pt(0, -0.04), pt(0, 0.28));
            p.setBrush(color);
            p.setPen(Qt::NoPen);
            p.drawEllipse(pt(0, -0.22), s * 0.06, s * 0.06);
            break;
        case Icon::Replay: {
            const QRectF arc(pt(-0.26, -0.26), QSizeF(0.52 * s, 0.52 * s));
            p.drawArc(arc, 100 * 16, 290 * 16);
            const QPointF tip =
                pt(0.26 * std::cos(100 * M_PI / 180) * 1.0, -0.26 * std::sin(100 * M_PI / 180));
            p.drawPolyline(
                QPolygonF({tip + QPointF(0.13 * s, -0.07 * s), tip, tip + QPointF(0.09 * s, 0.12 * s)}));
            break;
        }
        case Icon::Tick:
            p.drawPolyline(QPolygonF({pt(-0.26, 0.0), pt(-0.08, 0.2), pt(0.28, -0.2)}));
            break;
    }
    p.restore();
}

RoundButton roundButton(Node& parent, QPointF center, double diameter, Icon icon) {
    RoundButton b;
    b.root = parent.make<Node>();
    b.root->moveTo(center);
    const double r = diameter / 2;
    const QRectF box(-r, -r, diameter, diameter);
    b.bg = b.root->make<Rect>(box, Qt::transparent, r);
    b.bg->setDecor(false);
    b.bg->setHandCursor(true);
    auto look = [&](QColor fill, QColor ring, QColor iconColor) {
        auto* n = b.root->make<Painted>(box.adjusted(-4, -4, 4, 4), [=](QPainter& p, const QRectF&) {
            p.setPen(ring.alpha() ? QPen(ring, kStroke + 1) : QPen(Qt::NoPen));
            p.setBrush(fill);
            p.drawEllipse(box.adjusted(2, 2, -2, -2));
            drawIcon(p, icon, box.adjusted(r * 0.35, r * 0.35, -r * 0.35, -r * 0.35), iconColor);
        });
        n->setMouseEnabled(false);
        return n;
    };
    b.playstate1 = look(palette::primary, Qt::transparent, palette::card);
    b.playstate2 = look(palette::primaryDark, palette::accent, palette::card);
    b.playstate3 = look(palette::accent, palette::primaryDark, palette::ink);
    showLook(b, 1);
    return b;
}

void showLook(const RoundButton& b, int look) {
    b.playstate1->setVisible(look == 1);
    b.playstate2->setVisible(look == 2);
    b.playstate3->setVisible(look == 3);
}

Rect* card(Node& parent, QRectF box, QColor fill) {
    auto* r = parent.make<Rect>(box, fill.isValid() ? fill : palette::card, kRadius);
    r->setStroke(palette::line, 2);
    return r;
}

TextButton textButton(Node& parent, QRectF box, const QString& caption, bool primaryStyle) {
    TextButton b;
    b.plate = parent.make<Rect>(box, primaryStyle ? palette::primary : palette::card, kRadius);
    if (!primaryStyle) b.plate->setStroke(palette::primary, 2);
    b.plate->setDecor(false);
    b.plate->setHandCursor(true);
    b.caption = parent.make<Text>(caption, kTextSize, primaryStyle ? palette::card : palette::primaryDark);
    b.caption->setBold(true);
    b.caption->setWidth(box.width() - 2 * kUnit);
    b.caption->setAlign(Align::Center);
    b.caption->moveTo(box.left() + kUnit, box.center().y() - b.caption->box().height() / 2);
    return b;
}

Painted* verdictMark(Node& parent, QRectF box, bool right) {
    return parent.make<Painted>(box, [right](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(right ? palette::right : palette::wrong);
        p.drawEllipse(r);
        const double inset = r.width() * (right ? 0.14 : 0.2);
        drawIcon(p, right ? Icon::Tick : Icon::Cross, r.adjusted(inset, inset, -inset, -inset),
                 palette::card);
    });
}

QString picture(const QString& name) { return QStringLiteral(":/pictures/%1.svg").arg(name); }

}  // namespace tid::look

namespace tid::look {

void paintSlot(QPainter& p, const QRectF& r, SlotLook look) {
    const QColor edge = look == SlotLook::Over || look == SlotLook::Lit ? palette::accent
                        : look == SlotLook::Filled                      ? palette::primary
                        : look == SlotLook::Right                       ? palette::right
                        : look == SlotLook::Wrong                       ? palette::wrong
                                                                        : palette::line;
    const bool soft = look == SlotLook::Over || look == SlotLook::Lit;
    p.setBrush(soft ? palette::accentSoft : palette::card);
    QPen pen(edge, look == SlotLook::Empty ? 2.5 : 4);
    if (look == SlotLook::Empty) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), kRadius, kRadius);
    if (look == SlotLook::Wrong)
        drawIcon(p, Icon::Cross, QRectF(r.right() - 40, r.top() + 6, 32, 32), palette::wrong);
}

void paintInputBox(QPainter& p, const QRectF& r, InputLook look) {
    const QColor edge = look == InputLook::Right   ? palette::right
                        : look == InputLook::Wrong ? palette::wrong
                                                   : palette::primary;
    p.setPen(QPen(edge, look == InputLook::Neutral ? kStroke : kStroke + 1));
    p.setBrush(palette::card);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), kRadius, kRadius);
    if (look == InputLook::Neutral) return;
    const bool right = look == InputLook::Right;
    const QRectF mark(r.right() - 18, r.top() - 12, 30, 30);
    p.setPen(QPen(palette::card, 2));
    p.setBrush(edge);
    p.drawEllipse(mark);
    const double inset = mark.width() * (right ? 0.14 : 0.2);
    drawIcon(p, right ? Icon::Tick : Icon::Cross, mark.adjusted(inset, inset, -inset, -inset), palette::card);
}

void paintDashes(QPainter& p, const QRectF& r, int count, const QColor& color) {
    if (count <= 0) return;
    const double pitch = r.width() / count, bar = pitch * 0.6;
    p.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        const double x = r.left() + pitch * i + (pitch - bar) / 2;
        p.drawLine(QPointF(x, r.bottom() - kStroke), QPointF(x + bar, r.bottom() - kStroke));
    }
}

void paintCard(QPainter& p, const QRectF& b, CardLook look) {
    const QColor fill = look == CardLook::Heard ? palette::accentSoft : palette::card;
    const QColor edge = look == CardLook::Wrong   ? palette::wrong
                        : look == CardLook::Heard ? palette::accent
                                                  : palette::line;
    p.setPen(QPen(edge, look == CardLook::Neutral ? 2 : 3));
    p.setBrush(fill);
    p.drawRoundedRect(b.adjusted(1.5, 1.5, -1.5, -1.5), kRadius, kRadius);
}

void paintPickCard(QPainter& p, const QRectF& b, PickLook look) {
    p.setRenderHint(QPainter::Antialiasing);
    const bool judged = look != PickLook::Neutral, right = look == PickLook::Right;
    const double stroke = judged ? kStroke + 3 : kStroke - 0.5;
    p.setPen(QPen(!judged ? palette::primary : right ? palette::right : palette::wrong, stroke));
    p.setBrush(!judged ? palette::card : right ? palette::rightSoft : palette::wrongSoft);
    p.drawRoundedRect(b.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), kRadius, kRadius);
}

QRectF pickMarkBox(const QRectF& b) {
    const double size = std::clamp(std::min(b.width(), b.height()) * 0.2, 36.0, 48.0);
    return {b.right() - size - 8, b.top() + 8, size, size};
}

void paintOkButton(QPainter& p, const QRectF& b, OkLook look) {
    p.setPen(look == OkLook::Hover ? QPen(palette::accent, kStroke + 1) : QPen(Qt::NoPen));
    p.setBrush(look == OkLook::Hover ? palette::primaryDark : palette::primary);
    p.drawRoundedRect(b.adjusted(2, 2, -2, -2), kRadius, kRadius);
}

void paintAnswerButton(QPainter& p, const QRectF& b, AnswerLook look, double phase) {
    const bool bright = look == AnswerLook::Flashing && phase < 0.5;
    const QColor edge = look == AnswerLook::Def     ? palette::primary
                        : look == AnswerLook::Wrong ? palette::wrong
                                                    : palette::right;
    p.setRenderHint(QPainter::Antialiasing);
    if (bright) {
        QColor glow = palette::right;
        glow.setAlphaF(0.35);
        p.setPen(QPen(glow, 10));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(b.adjusted(-3, -3, 3, 3), kRadius + 3, kRadius + 3);
    }
    p.setPen(QPen(edge, look == AnswerLook::Def ? 2.5 : 5));
    p.setBrush(look == AnswerLook::Def ? palette::card : bright ? palette::accentSoft : palette::card);
    p.drawRoundedRect(b.adjusted(2, 2, -2, -2), kRadius, kRadius);
    if (look == AnswerLook::Def) return;
    const double d = std::min(44.0, b.height() - 20);
    const QRectF mark(b.right() - d - 14, b.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawEllipse(mark);
    const double inset = d * (look == AnswerLook::Wrong ? 0.2 : 0.14);
    drawIcon(p, look == AnswerLook::Wrong ? Icon::Cross : Icon::Tick,
             mark.adjusted(inset, inset, -inset, -inset), palette::card);
}

void paintPlayingSign(QPainter& p, const QRectF& b, double phase) {
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accentSoft);
    p.drawEllipse(b.adjusted(4, 4, -4, -4));
    drawIcon(p, Icon::Speaker, b.adjusted(20, 20, -20, -20), palette::primaryDark);
    for (double k : {0.0, 0.5}) {
        const double t = std::fmod(phase + k, 1.0);
        QColor c = palette::accent;
        c.setAlphaF(1 - t);
        p.setPen(QPen(c, kStroke));
        p.setBrush(Qt::NoBrush);
        const double r = b.width() * (0.31 + 0.17 * t);
        p.drawEllipse(b.center(), r, r);
    }
}

namespace {
// An empty card, centred on its origin and taken by the pointer as a whole.
Node* blankCard(Node& parent, QSizeF size) {
    auto* n = parent.make<Node>();
    auto* plate = n->make<Rect>(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
                                palette::card, kRadius);
    plate->setStroke(palette::primary, 2.5);
    n->setMouseChildren(false);
    n->setHandCursor(true);
    return n;
}

// A card with a word or a letter.
Node* tileCard(Node& parent, const QString& text, QSizeF size, double textSize) {
    Node* n = blankCard(parent, size);
    auto* t = n->make<Text>(text, textSize, palette::ink);
    t->setBold(true);
    t->setWidth(size.width() - 8);
    t->setAlign(Align::Center);
    t->moveTo(-size.width() / 2 + 4, -t->box().height() / 2);
    return n;
}
}  // namespace

Node* wordTile(Node& parent, const QString& word, QSizeF size) {
    return tileCard(parent, word, size, kWordSize);
}

Node* pictureTile(Node& parent, QSizeF size) { return blankCard(parent, size); }

QRectF pictureTileFace(QSizeF size) {
    const double inset = 4;
    return QRectF(-size.width() / 2 + inset, -size.height() / 2 + inset, size.width() - 2 * inset,
                  size.height() - 2 * inset);
}

Rect* tilePlace(Node& parent, QRectF box) {
    auto* well = parent.make<Rect>(box, palette::paper, kRadius);
    well->setStroke(palette::line, 2);
    well->setMouseEnabled(false);
    return well;
}

void setTileLook(Node& tile, TileLook look) {
    for (Node* c : tile.childNodes())
        if (auto* plate = dynamic_cast<Rect*>(c)) {
            const bool lit = look == TileLook::Lit;
            plate->setFill(lit ? palette::accentSoft : palette::card);
            plate->setStroke(lit ? palette::accent : palette::primary, lit ? 4 : 2.5);
            return;
        }
}

Rect* rightFrame(Node& tile, QSizeF size) {
    const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    auto* frame = tile.make<Rect>(box.adjusted(3, 3, -3, -3), Qt::transparent, kRadius - 3);
    frame->setStroke(palette::right, 6);
    frame->setMouseEnabled(false);
    return frame;
}

PicturePanel picturePanel(Node& parent, QRectF box) {
    PicturePanel p;
    // The shadow falls straight down, a little: the card lies just above the page.
    auto* shadow = parent.make<Rect>(box.translated(0, kUnit - 2), palette::line, kRadius);
    p.shadow = shadow;
    p.root = parent.make<Node>();
    card(*p.root, box);
    auto* glow = p.root->make<Rect>(box.adjusted(-6, -6, 6, 6), Qt::transparent, kRadius + 6);
    glow->setStroke(palette::accent, 10);
    p.glow = glow;
    for (Node* n : {p.shadow, p.root}) {
        n->setMouseEnabled(false);
        n->setMouseChildren(false);
    }
    return p;
}

Node* letterTile(Node& parent, const QString& letter, QSizeF size) {
    return tileCard(parent, letter, size, kLetterSize);
}

void paintRowFrame(QPainter& p, const QRectF& b, bool right) {
    const QColor color = right ? palette::right : palette::wrong;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, kStroke + 2));
    p.setBrush(Qt::NoBrush);
    const double badge = 44;
    const QRectF frame = b.adjusted(3, 3, -badge / 2 - 3, -3);
    p.drawRoundedRect(frame, kRadius + 4, kRadius + 4);
    const QRectF mark(frame.right() - badge / 2, frame.center().y() - badge / 2, badge, badge);
    p.setPen(QPen(palette::card, 3));
    p.setBrush(color);
    p.drawEllipse(mark);
    const double inset = badge * (right ? 0.14 : 0.2);
    drawIcon(p, right ? Icon::Tick : Icon::Cross, mark.adjusted(inset, inset, -inset, -inset), palette::card);
}

Text* tileWord(Node& tile) {
    for (Node* c : tile.childNodes())
        if (auto* t = dynamic_cast<Text*>(c)) return t;
    return nullptr;
}

}  // namespace tid::look
