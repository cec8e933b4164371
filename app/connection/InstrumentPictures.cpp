/*
 * Draws the two instrument pictures in code onto transparent pixmaps. Both pictures use shared
 * helpers for a soft shadow, a shaded rounded body, a screen showing a sample reading, round keys
 * and a measuring aperture, each given its geometry in pixmap pixels. Later calls paint over
 * earlier ones, so the order of calls decides what lies on top. The handheld picture is 165 by 203
 * and the generic one 150 by 150, and both fit inside the 175 by 213 picture label of the status
 * dialog.
 */
#include "app/connection/InstrumentPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

const QColor kBodyLight(92, 99, 110);
const QColor kBodyDark(38, 42, 49);
const QColor kAccent(0, 150, 170);

QPixmap Canvas(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Shadow(QPainter& p, const QRectF& body, qreal radius)
{
    p.setPen(Qt::NoPen);
    // Four translucent copies are offset right and down, from (4, 5) to (1, 2); where they
    // overlap, next to the body, the shadow is darkest.
    for (int i = 4; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(body.translated(i, i + 1), radius, radius);
    }
}

void Body(QPainter& p, const QRectF& body, qreal radius)
{
    // The shading runs left to right from light to dark, with a lightened dark tone at 55 percent
    // of the width.
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, kBodyLight);
    shade.setColorAt(0.55, kBodyDark.lighter(130));
    shade.setColorAt(1, kBodyDark);
    p.setPen(QPen(QColor(20, 22, 26), 1.2));
    p.setBrush(shade);
    p.drawRoundedRect(body, radius, radius);
    // Highlight along the left edge.
    p.setPen(QPen(QColor(255, 255, 255, 50), 2));
    p.drawLine(QPointF(body.left() + radius * 0.6, body.top() + radius),
               QPointF(body.left() + radius * 0.6, body.bottom() - radius));
}

void Screen(QPainter& p, const QRectF& r, bool withReading)
{
    p.setPen(QPen(QColor(15, 15, 18), 2));
    p.setBrush(QColor(24, 26, 30));
    // The bezel is drawn 3 pixels outside the glass rectangle, and the glass is then painted over
    // its middle.
    p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 4, 4);
    QLinearGradient glass(r.topLeft(), r.bottomRight());
    glass.setColorAt(0, QColor(214, 240, 236));
    glass.setColorAt(1, QColor(150, 200, 196));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRect(r);
    if (!withReading) return;
    // A reading: three value lines and a colour patch.
    p.setBrush(QColor(205, 92, 60));
    // The patch starts 32 percent of the width from the right edge and is 24 percent wide, which
    // leaves an 8 percent margin on the right.
    p.drawRect(QRectF(r.right() - r.width() * 0.32, r.top() + 5, r.width() * 0.24, r.height() * 0.42));
    p.setPen(QColor(20, 50, 55));
    QFont font = p.font();
    // The text is a sixth of the screen height but at least 6 pixels. On the 72 by 56 handheld
    // screen that is 9 pixels, with baselines about 15.6, 31.1 and 46.7 pixels below the top.
    font.setPixelSize(std::max(6, int(r.height() / 6.0)));
    font.setBold(true);
    p.setFont(font);
    const char* lines[3] = {"L* 52.31", "a* 38.06", "b* 27.44"};
    const qreal step = r.height() / 3.6;
    for (int i = 0; i < 3; ++i)
        p.drawText(QPointF(r.left() + 5, r.top() + step * (i + 1)), QString::fromLatin1(lines[i]));
}

void RoundButton(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour)
{
    // The gradient's centre sits up and to the left by a third of the radius, so the highlight
    // falls on the upper left.
    QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour.darker(130));
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

void Aperture(QPainter& p, const QPointF& centre, qreal radius)
{
    // Three discs are drawn: a grey ring, a dark opening at 72 percent of the radius, and a glow
    // that fades to transparent at 45 percent.
    p.setPen(QPen(QColor(12, 12, 14), 1.5));
    p.setBrush(QColor(170, 174, 180));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(QColor(28, 30, 34));
    p.drawEllipse(centre, radius * 0.72, radius * 0.72);
    QRadialGradient light(centre, radius * 0.45);
    light.setColorAt(0, QColor(255, 255, 240));
    light.setColorAt(1, QColor(255, 255, 240, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(centre, radius * 0.45, radius * 0.45);
}

}  // namespace

QPixmap HandheldInstrumentPicture()
{
    QPixmap pixmap = Canvas(165, 203);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The body is 100 wide with its centre at x 82; the head, aperture, screen and middle pad
    // share that centre line.
    const QRectF body(32, 6, 100, 188);
    Shadow(p, body, 22);
    Body(p, body, 22);
    // Measuring head at the top, seen from the front as a lip with the aperture ring.
    QPainterPath head;
    // The head is drawn after the body, so it overlaps the body's top edge, which starts at y 6.
    head.addRoundedRect(QRectF(44, 0, 76, 26), 10, 10);
    p.setPen(QPen(QColor(20, 22, 26), 1));
    p.setBrush(QColor(30, 32, 36));
    p.drawPath(head);
    Aperture(p, QPointF(82, 13), 9);
    Screen(p, QRectF(46, 38, 72, 56), true);
    // Navigation pad and two keys.
    RoundButton(p, QPointF(82, 126), 17, QColor(70, 76, 86));
    RoundButton(p, QPointF(82, 126), 7, kAccent);
    RoundButton(p, QPointF(54, 160), 7, QColor(70, 76, 86));
    RoundButton(p, QPointF(110, 160), 7, QColor(70, 76, 86));
    // Model plate.
    p.setPen(QColor(220, 225, 230));
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // The text is centred across the body width, starting at y 172, just below the lower keys,
    // whose edges end at y 167.
    p.drawText(QRectF(body.left(), 172, body.width(), 16), Qt::AlignCenter, QStringLiteral("PV-110"));
    return pixmap;
}

QPixmap GenericInstrumentPicture()
{
    QPixmap pixmap = Canvas(150, 150);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A bench unit seen from above at an angle: body, screen, keys and the port.
    const QRectF body(14, 24, 118, 104);
    Shadow(p, body, 18);
    Body(p, body, 18);
    Screen(p, QRectF(28, 36, 62, 40), true);
    // Three keys sit in a column at x 110, 16 pixels apart, and the top one uses the accent
    // colour.
    for (int i = 0; i < 3; ++i) RoundButton(p, QPointF(110, 44 + i * 16), 6, i == 0 ? kAccent : QColor(70, 76, 86));
    Aperture(p, QPointF(58, 102), 16);
    p.setPen(QPen(kAccent, 3));
    p.drawLine(QPointF(92, 112), QPointF(120, 112));
    return pixmap;
}
