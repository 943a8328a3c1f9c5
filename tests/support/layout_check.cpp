#include "support/layout_check.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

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
    // A row meant to scroll sideways keeps its horizontal scrolling and no vertical one.
    const bool sideways = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                          area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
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

void walk(const QWidget* widget, QStringList& found) {
    checkText(widget, found);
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
        walk(child, found);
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
    walk(root, found);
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
