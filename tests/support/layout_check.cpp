#include "support/layout_check.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <algorithm>
#include <cmath>

#include "platform/ui/page.h"

namespace {

bool drawnOverOthers(const QWidget* widget) {
    return qobject_cast<const platform::Page*>(widget) ||
           widget->objectName() == QStringLiteral("toast") || widget->property("overlay").toBool();
}

bool shown(const QWidget* widget) {
    return widget->isVisible() && !widget->isWindow() && !widget->geometry().isEmpty();
}

// Visible and wanting room, but laid out with none: whatever it holds cannot be seen.
bool squeezedAway(const QWidget* widget) {
    if (!widget->isVisible() || widget->isWindow() || !widget->geometry().isEmpty()) {
        return false;
    }
    const QSize hint = widget->sizeHint();
    return hint.width() > 0 && hint.height() > 0;
}

// Scroll views move their content about; what it may not do is covered by the viewport rule.
bool isViewport(const QWidget* widget) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

QString textOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return QString();
}

QString describe(const QWidget* widget) {
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        name += QLatin1Char('#') + widget->objectName();
    }
    const QString text = textOf(widget).simplified();
    if (!text.isEmpty()) {
        name += QStringLiteral(" \"%1\"").arg(text.size() > 40 ? text.left(40) + "…" : text);
    }
    const QRect r = widget->geometry();
    return name +
           QStringLiteral(" [%1,%2 %3x%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void checkText(const QWidget* widget, QStringList& found) {
    if (textOf(widget).isEmpty()) {
        return;
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label && label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height()) {
            found << QStringLiteral("wrapped text cut: %1 needs a height of %2")
                         .arg(describe(widget))
                         .arg(needed);
        }
        return;
    }
    const QSize hint = widget->sizeHint();
    if (hint.width() > widget->width() || hint.height() > widget->height()) {
        found << QStringLiteral("text does not fit: %1 needs %2")
                     .arg(describe(widget), sizeText(hint));
    }
}

// The deepest widget under content that cannot be narrower than width: the one to fix.
const QWidget* widestInside(const QWidget* content, int width) {
    const QWidget* culprit = nullptr;
    for (const QWidget* child : content->findChildren<QWidget*>()) {
        const int least = qMax(child->minimumWidth(), child->minimumSizeHint().width());
        if (child->isVisible() && least > width) {
            culprit = child;
        }
    }
    return culprit;
}

void checkViewport(const QWidget* widget, QStringList& found) {
    auto* area = qobject_cast<const QScrollArea*>(widget);
    if (!area || !area->widget()) {
        return;
    }
    // A row meant to scroll sideways keeps its horizontal scrolling, by bar or by drag, and no
    // vertical one.
    const bool sideways = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                          (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
                           QScroller::hasScroller(area->viewport()));
    const int room = area->viewport()->width();
    if (!sideways && area->widget()->width() > room) {
        const QWidget* culprit = widestInside(area->widget(), room);
        found << QStringLiteral("content wider than its viewport: %1 is %2 wide in %3 wide %4%5")
                     .arg(describe(area->widget()))
                     .arg(area->widget()->width())
                     .arg(room)
                     .arg(describe(area))
                     .arg(culprit ? QStringLiteral(", held wide by ") + describe(culprit)
                                  : QString());
    }
}

void checkChildren(const QWidget* parent, const QList<QWidget*>& children, QStringList& found) {
    for (int i = 0; i < children.size(); ++i) {
        const QWidget* a = children[i];
        if (drawnOverOthers(a)) {
            continue;
        }
        const QRect r = a->geometry();
        if (!isViewport(parent) && (r.left() < 0 || r.right() >= parent->width())) {
            found << QStringLiteral("runs past the side of %1: %2")
                         .arg(describe(parent), describe(a));
        }
        for (int j = i + 1; j < children.size(); ++j) {
            const QWidget* b = children[j];
            if (!drawnOverOthers(b) && r.intersects(b->geometry())) {
                found << QStringLiteral("overlap in %1: %2 and %3")
                             .arg(describe(parent), describe(a), describe(b));
            }
        }
    }
}

// What the window shows, to read colours from.
struct Canvas {
    const QWidget* root = nullptr;
    QImage image;
};

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(QRgb colour) {
    const auto linear = [](int value) {
        const double s = value / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double one = luminance(a);
    const double other = luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

constexpr double kLeastContrast = 3.0;

// Colours the bank's design sets on purpose although they read below the least contrast: the
// brand green and the greys of its links, labels, table heads and outlined buttons on its light
// surfaces (white, the pale greys of rows and boxes, a page's default background), and white on
// the grey of its buttons.
struct DesignPair {
    QRgb text;
    QRgb background;
    // How far, in RGB distance, the background may lie from the pair's.
    double reach;
};
constexpr double kLightSurfaces = 28;
constexpr DesignPair kDesignPairs[] = {
    {0xFF00B74F, 0xFFFFFFFF, kLightSurfaces},
    {0xFFC4C4C4, 0xFFFFFFFF, kLightSurfaces},
    {0xFFA7ADB2, 0xFFFFFFFF, kLightSurfaces},
    {0xFFFFFFFF, 0xFFC4C4C4, 3},
    // The spinner that stands in for the title of a busy button.
    {0xFF939393, 0xFFC4C4C4, 3},
};

double distance(QRgb a, QRgb b) {
    return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b));
}

// Antialiased text shows as a blend between its background and its colour.
bool isBlendTowards(QRgb shown, QRgb background, QRgb colour) {
    const double share =
        std::clamp(distance(background, shown) / distance(background, colour), 0.0, 1.0);
    const auto mix = [share](int from, int to) {
        return int(std::lround(from + share * (to - from)));
    };
    const QRgb blend =
        qRgb(mix(qRed(background), qRed(colour)), mix(qGreen(background), qGreen(colour)),
             mix(qBlue(background), qBlue(colour)));
    return distance(blend, shown) <= 8;
}

bool isDesignPair(QRgb text, QRgb background) {
    return std::any_of(std::begin(kDesignPairs), std::end(kDesignPairs),
                       [text, background](const DesignPair& pair) {
                           return distance(background, pair.background) <= pair.reach &&
                                  isBlendTowards(text, background, pair.text);
                       });
}

// The part of widget the customer sees, in root's coordinates: clipped by its parents and less
// what pages, overlays and toasts stacked later cover.
QRegion seenRegion(const QWidget* widget, const QWidget* root) {
    QRegion seen = widget->visibleRegion().translated(widget->mapTo(root, QPoint(0, 0)));
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(siblings[i]);
            if (above && drawnOverOthers(above) && shown(above)) {
                seen -= QRect(above->parentWidget()->mapTo(root, above->pos()), above->size());
            }
        }
    }
    return seen;
}

void checkContrast(const QWidget* widget, const Canvas& canvas, QStringList& found) {
    if (textOf(widget).simplified().isEmpty() || !widget->isEnabled()) {
        return;
    }
    const QRegion seen = seenRegion(widget, canvas.root) & canvas.image.rect();
    // A text scrolled or covered more than half away is not read here; its page shows it whole
    // in another state.
    qint64 seenArea = 0;
    for (const QRect& box : seen) {
        seenArea += qint64(box.width()) * box.height();
    }
    if (seenArea == 0 || 2 * seenArea < qint64(widget->width()) * widget->height()) {
        return;
    }
    QHash<QRgb, int> counts;
    for (const QRect& box : seen) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                ++counts[canvas.image.pixel(x, y) | 0xFF000000u];
            }
        }
    }
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(background)) {
            background = it.key();
        }
    }
    // The strongest pixel is the body of the text; antialiased edges only blend towards it.
    QRgb text = background;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (contrast(it.key(), background) > contrast(text, background)) {
            text = it.key();
        }
    }
    const double ratio = contrast(text, background);
    if (ratio >= kLeastContrast || isDesignPair(text, background)) {
        return;
    }
    found << QStringLiteral("text too faint: %1 shows %2 on %3, contrast %4:1")
                 .arg(describe(widget), QColor(text).name(), QColor(background).name())
                 .arg(ratio, 0, 'f', 1);
}

// A button the window cuts can still be reached when a scroll view can bring it in.
void checkReach(const QWidget* widget, const QWidget* root, QStringList& found) {
    if (!qobject_cast<const QAbstractButton*>(widget)) {
        return;
    }
    const QRect box(widget->mapTo(root, QPoint(0, 0)), widget->size());
    if (root->rect().contains(box)) {
        return;
    }
    for (const QWidget* w = widget->parentWidget(); w && w != root; w = w->parentWidget()) {
        if (isViewport(w)) {
            return;
        }
    }
    found << QStringLiteral("out of reach: %1 stands outside the window and nothing scrolls to it")
                 .arg(describe(widget));
}

void walk(const QWidget* widget, const Canvas& canvas, QStringList& found) {
    checkText(widget, found);
    checkContrast(widget, canvas, found);
    checkReach(widget, canvas.root, found);
    checkViewport(widget, found);
    QList<QWidget*> children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && squeezedAway(child)) {
            found << QStringLiteral("squeezed to nothing: %1 wants %2")
                         .arg(describe(child), sizeText(child->sizeHint()));
        }
        if (child && shown(child)) {
            children << child;
        }
    }
    checkChildren(widget, children, found);
    for (const QWidget* child : children) {
        walk(child, canvas, found);
    }
}

QList<QRect> geometries(const QWidget* window) {
    QList<QRect> all{window->geometry()};
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        all << (child->isVisible() ? child->geometry() : QRect());
    }
    return all;
}

}  // namespace

const QList<QSize>& LayoutCheck::phoneSizes() {
    static const QList<QSize> sizes{QSize(360, 780), QSize(320, 640)};
    return sizes;
}

void LayoutCheck::settle(QWidget* window) {
    QList<QRect> before;
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QList<QRect> now = geometries(window);
        if (now == before) {
            return;
        }
        before = std::move(now);
    }
}

QStringList LayoutCheck::faults(QWidget* root) {
    QStringList found;
    walk(root, Canvas{root, root->grab().toImage()}, found);
    return found;
}

QStringList LayoutCheck::checkAndPicture(QWidget* window, const QString& name) {
    const QSize original = window->size();
    const QString dir = QStringLiteral(EKYC_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    QStringList found;
    for (const QSize& size : phoneSizes()) {
        window->resize(size);
        settle(window);
        if (window->size() != size) {
            found << sizeText(size) +
                         QStringLiteral(": the window cannot take this size, it stays ") +
                         sizeText(window->size());
        }
        for (const QString& fault : faults(window)) {
            found << sizeText(size) + QStringLiteral(": ") + fault;
        }
        QString file = name;
        if (size != phoneSizes().first()) {
            file.insert(file.lastIndexOf(QLatin1Char('.')), QLatin1Char('_') + sizeText(size));
        }
        window->grab().save(dir + QLatin1Char('/') + file);
    }
    window->resize(original);
    settle(window);
    return found;
}
