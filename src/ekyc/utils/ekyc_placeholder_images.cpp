#include "ekyc/utils/ekyc_placeholder_images.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_gif_encoder.h"

namespace ekyc {

namespace {

const QHash<QString, QSize>& sizes() {
    // Sizes by base name; a name missing here falls back to 24 x 24 in size().
    static const QHash<QString, QSize> table = {
        {"bg_liveness_msg", {296, 105}},
        {"camera_temp", {328, 228}},
        {"ic_account", {18, 14}},
        {"ic_arrow_down", {14, 14}},
        {"ic_arrow_right", {24, 24}},
        {"ic_back", {24, 24}},
        {"ic_capture", {80, 80}},
        {"ic_capture_disabled", {80, 80}},
        {"ic_check_success", {26, 26}},
        {"ic_checkbox_checked", {12, 12}},
        {"ic_checkbox_unchecked", {12, 12}},
        {"ic_checked", {18, 18}},
        {"ic_close", {16, 16}},
        {"ic_credit_card", {16, 16}},
        {"ic_home", {16, 16}},
        {"ic_indicator_1_active", {22, 22}},
        {"ic_indicator_2_active", {22, 22}},
        {"ic_indicator_2_inactive", {22, 22}},
        {"ic_indicator_3_active", {22, 22}},
        {"ic_indicator_3_inactive", {22, 22}},
        {"ic_indicator_4_active", {22, 22}},
        {"ic_indicator_4_inactive", {22, 22}},
        {"ic_indicator_5_active", {22, 22}},
        {"ic_indicator_5_inactive", {22, 22}},
        {"ic_indicator_passed", {22, 22}},
        {"ic_liveness_avatar_1", {78, 78}},
        {"ic_person", {16, 16}},
        {"ic_point", {14, 10}},
        {"ic_radio", {18, 18}},
        {"ic_radio_active", {18, 18}},
        {"ic_step_three_cccd", {272, 172}},
        {"ic_success", {160, 160}},
        {"ic_switch_camera", {24, 24}},
        {"ic_x", {16, 16}},
        {"liveness_face_bg", {360, 780}},
        {"liveness_instruction", {300, 200}},
        {"main_banner_default", {360, 100}},
        {"zel_icon", {16, 16}},
    };
    return table;
}

QString baseName(const QString& name) {
    // Drops the folder and the last suffix: "assets/images/ic_back.png" gives "ic_back".
    return QFileInfo(name).completeBaseName();
}

QRectF inset(const QImage& image, qreal margin) {
    // Shrinks the image rectangle by margin on every side; a 0.5 margin with a 1-pixel pen keeps
    // the whole stroke inside the image.
    return QRectF(image.rect()).adjusted(margin, margin, -margin, -margin);
}

void drawCheck(QPainter& p, const QRectF& box, const QColor& colour) {
    // The pen scales with the box but is never thinner than 1.5: a 12-pixel checkbox gets 1.5 and
    // a 26-pixel icon gets 3.25. The points are fractions of the box, so one path serves every
    // size.
    p.setPen(QPen(colour, qMax(1.5, box.width() / 8), Qt::SolidLine, Qt::RoundCap));
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
    tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.3);
    p.drawPath(tick);
}

void drawChevron(QPainter& p, const QRectF& box, qreal angle, const QColor& colour) {
    p.save();
    p.translate(box.center());
    // An angle of 0 points the chevron right, 90 down and 180 left, since Qt rotates clockwise
    // with y pointing down.
    p.rotate(angle);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arms span a quarter of the box: 6 pixels for a 24-pixel icon, 5 for the enlarged
    // 20-pixel box of ic_arrow_down.
    const qreal s = box.width() / 4;
    p.drawPolyline(QPolygonF({{-s / 2, -s}, {s / 2, 0}, {-s / 2, s}}));
    p.restore();
}

void drawCross(QPainter& p, const QRectF& box, const QColor& colour) {
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

void drawIndicator(QPainter& p, const QImage& image, const QString& base) {
    const QRectF circle = inset(image, 1);
    if (base == QLatin1String("ic_indicator_passed")) {
        p.setPen(Qt::NoPen);
        p.setBrush(EKycColors::green());
        p.drawEllipse(circle);
        drawCheck(p, circle, Qt::white);
        return;
    }
    // "_inactive" does not end with "_active", so only the active names are filled green.
    const bool active = base.endsWith(QLatin1String("_active"));
    p.setPen(active ? Qt::NoPen : QPen(EKycColors::grey(), 1));
    p.setBrush(active ? EKycColors::green() : QColor(Qt::white));
    p.drawEllipse(circle);
    QFont font;
    font.setPixelSize(image.height() / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(active ? QColor(Qt::white) : EKycColors::grey());
    // The digit is the third underscore-separated field, "3" for "ic_indicator_3_active", at half
    // the height: 11 pixels for a 22-pixel indicator.
    p.drawText(circle, Qt::AlignCenter, base.section('_', 2, 2));
}

void drawRadio(QPainter& p, const QImage& image, bool active) {
    const QColor colour = active ? EKycColors::green() : EKycColors::grey();
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(inset(image, 1));
    if (active) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The inner dot is inset by a quarter of the width, so it spans half the circle.
        p.drawEllipse(inset(image, image.width() / 4.0));
    }
}

void drawCheckbox(QPainter& p, const QImage& image, bool checked) {
    p.setPen(QPen(checked ? EKycColors::green() : EKycColors::grey(), 1));
    p.setBrush(checked ? EKycColors::green() : QColor(Qt::white));
    p.drawRoundedRect(inset(image, 0.5), 2, 2);
    if (checked) {
        drawCheck(p, QRectF(image.rect()), Qt::white);
    }
}

void drawCapture(QPainter& p, const QImage& image, bool enabled) {
    p.setPen(QPen(EKycColors::buttonGrey(), 3));
    p.setBrush(Qt::white);
    p.drawEllipse(inset(image, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? EKycColors::green() : EKycColors::buttonGrey());
    // The centre disc leaves a sixth of the width on each side as a white ring, and is green only
    // for the enabled button.
    p.drawEllipse(inset(image, image.width() / 6.0));
}

// A tinted box with a cross, and the picture's name when there is room for it.
void drawGeneric(QPainter& p, const QImage& image, const QString& base, int frame = 0) {
    const QRectF box = inset(image, 0.5);
    p.setPen(QPen(EKycColors::green(), 1));
    p.setBrush(QColor(0xE6, 0xF7, 0xED));
    // The corner radius is a quarter of the box height, up to 8 pixels; the 18 x 14 account icon,
    // inset to a height of 13, gets 3.25.
    p.drawRoundedRect(box, qMin(8.0, box.height() / 4), qMin(8.0, box.height() / 4));
    p.setPen(QPen(QColor(0xB8, 0xE6, 0xCB), 1));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
    if (frame > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(EKycColors::green());
        const qreal r = image.height() / 10.0;
        // The dot moves along the bottom with the frame number: frames 1 to 4 put it at 0.35, 0.5,
        // 0.65 and 0.8 of the width.
        p.drawEllipse(QPointF(image.width() * (0.2 + 0.15 * frame), image.height() * 0.8), r, r);
    }
    // Pictures narrower than 100 pixels show only the box and the cross, without the name.
    if (image.width() < 100) {
        return;
    }
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(EKycColors::dark());
    p.drawText(box, Qt::AlignCenter, base);
}

// The card window: marks at the corners and an open middle where the camera preview shows.
void drawCardWindow(QPainter& p, const QImage& image) {
    const QRectF box = inset(image, 1.5);
    p.setPen(QPen(EKycColors::green(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 8, 8);
    p.setPen(QPen(EKycColors::green(), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The corner arms are a sixth of the shorter side: the 328 x 228 window, inset to 325 x 225,
    // gets 37.5-pixel arms.
    const qreal arm = qMin(box.width(), box.height()) / 6;
    for (const QPointF& corner :
         {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
        // Each arm points from its corner towards the centre, so the signs flip from corner to
        // corner.
        const qreal dx = corner.x() < box.center().x() ? arm : -arm;
        const qreal dy = corner.y() < box.center().y() ? arm : -arm;
        p.drawPolyline(QPolygonF({corner + QPointF(0, dy), corner, corner + QPointF(dx, 0)}));
    }
}

// White around an open oval, where the camera preview shows the face. The oval stays clear of
// the message above it and of the countdown below it down to a 320 x 640 screen.
void drawFaceFrame(QPainter& p, const QImage& image) {
    // For the 360 x 780 picture the oval starts at x 54, y 218.4 and measures 252 x 315.9.
    const QRectF oval(image.width() * 0.15, image.height() * 0.28, image.width() * 0.7,
                      image.height() * 0.405);
    QPainterPath mask;
    mask.addRect(QRectF(image.rect()));
    mask.addEllipse(oval);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The path's default odd-even fill leaves the ellipse inside the rectangle unpainted, which
    // makes the hole.
    p.drawPath(mask);
    p.setPen(QPen(EKycColors::green(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(oval);
}

// Two arrows chasing each other round a circle; the preview shows between them.
void drawSwitchCamera(QPainter& p, const QImage& image) {
    const QRectF ring = inset(image, image.width() / 5.0);
    const QColor colour = EKycColors::dark();
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree; two 120-degree arcs starting at 30 and 210
    // degrees leave gaps around 0 and 180 degrees.
    p.drawArc(ring, 30 * 16, 120 * 16);
    p.drawArc(ring, 210 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal r = ring.width() / 2;
    const qreal tip = r / 2.5;
    for (const qreal side : {1.0, -1.0}) {
        // The arrowheads sit at the arcs' ends, 150 and 330 degrees (cos 150 is about -0.87); the
        // first points down and the second up.
        const QPointF end = ring.center() + QPointF(-side * r * 0.87, -side * r * 0.5);
        p.drawPolygon(QPolygonF(
            {end + QPointF(-tip, 0), end + QPointF(tip, 0), end + QPointF(0, side * tip * 1.2)}));
    }
}

void drawMessageBubble(QPainter& p, const QImage& image) {
    p.setPen(QPen(EKycColors::buttonGrey(), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(inset(image, 0.5), 12, 12);
}

void drawPicture(QPainter& p, const QImage& image, const QString& base) {
    const QRectF box(image.rect());
    // Order matters where prefixes overlap. "ic_radio" also covers ic_radio_active, and
    // "ic_capture" also covers ic_capture_disabled, which is drawn grey because only the exact
    // name counts as enabled.
    if (base.startsWith(QLatin1String("ic_indicator_"))) {
        drawIndicator(p, image, base);
    } else if (base.startsWith(QLatin1String("ic_radio"))) {
        drawRadio(p, image, base.endsWith(QLatin1String("_active")));
    } else if (base.startsWith(QLatin1String("ic_checkbox_"))) {
        drawCheckbox(p, image, base.endsWith(QLatin1String("_checked")));
    } else if (base == QLatin1String("ic_checked")) {
        drawCheck(p, box, EKycColors::green());
    } else if (base == QLatin1String("ic_check_success")) {
        p.setPen(Qt::NoPen);
        p.setBrush(EKycColors::green());
        p.drawEllipse(inset(image, 1));
        drawCheck(p, box, Qt::white);
    } else if (base == QLatin1String("ic_back")) {
        drawChevron(p, box, 180, EKycColors::dark());
    } else if (base == QLatin1String("ic_arrow_down")) {
        drawChevron(p, box.adjusted(-3, -3, 3, 3), 90, EKycColors::dark());
    } else if (base == QLatin1String("ic_arrow_right")) {
        drawChevron(p, box, 0, EKycColors::buttonGrey());
    } else if (base == QLatin1String("ic_close") || base == QLatin1String("ic_x")) {
        drawCross(p, inset(image, image.width() / 4.0), EKycColors::dark());
    } else if (base.startsWith(QLatin1String("ic_capture"))) {
        drawCapture(p, image, base == QLatin1String("ic_capture"));
    } else if (base == QLatin1String("camera_temp")) {
        drawCardWindow(p, image);
    } else if (base == QLatin1String("liveness_face_bg")) {
        drawFaceFrame(p, image);
    } else if (base == QLatin1String("ic_switch_camera")) {
        drawSwitchCamera(p, image);
    } else if (base == QLatin1String("bg_liveness_msg")) {
        drawMessageBubble(p, image);
    } else {
        drawGeneric(p, image, base);
    }
}

QImage blank(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Transparent, so a still placeholder keeps only what was drawn.
    image.fill(Qt::transparent);
    return image;
}

QList<QImage> animationFrames(const QString& name) {
    QList<QImage> frames;
    for (int frame = 1; frame <= 4; ++frame) {
        QImage image = blank(EKycPlaceholderImages::size(name));
        // Animation frames are filled white because the encoder writes no transparency.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Every .gif placeholder uses the generic drawing, whatever its name, with a dot that
        // moves from frame to frame.
        drawGeneric(p, image, baseName(name), frame);
        frames << image;
    }
    return frames;
}

}  // namespace

QSize EKycPlaceholderImages::size(const QString& name) {
    return sizes().value(baseName(name), QSize(24, 24));
}

QImage EKycPlaceholderImages::image(const QString& name) {
    QImage image = blank(size(name));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawPicture(p, image, baseName(name));
    return image;
}

QByteArray EKycPlaceholderImages::encoded(const QString& name) {
    if (name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        // Four frames at 50 centiseconds each make a two-second loop.
        return EKycGifEncoder::encode(animationFrames(name), 50);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Any other name, whatever its extension, is encoded as PNG.
    image(name).save(&buffer, "PNG");
    return bytes;
}

}  // namespace ekyc
