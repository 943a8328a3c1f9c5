#pragma once

#include <QList>
#include <QSize>
#include <QStringList>

class QWidget;

// What a customer would see as a broken page, found from the widgets themselves: visible
// siblings that overlap, label or button texts that do not fit their boxes, content wider than
// its place, text too close to the colour it stands on to be read. Stacked pages, the toast and
// widgets marked with the "overlay" property are drawn over the others on purpose and are left out
// of the overlap rule.
class LayoutCheck {
public:
    // The phone window and the smallest phone the module is laid out for.
    static const QList<QSize>& phoneSizes();

    // Runs pending layout requests and the events they post until no visible geometry moves.
    static void settle(QWidget* window);
    // One line per fault under root, naming the widgets; empty when the layout is clean.
    static QStringList faults(QWidget* root);
    // At each phone size: resizes window, settles, collects the faults and saves a picture
    // under the build's test output folder (name as given for the first size, name with the
    // size added for the others). The window gets its first size back.
    static QStringList checkAndPicture(QWidget* window, const QString& name);
};

// Fails the running test with every fault listed.
#define QVERIFY_LAYOUT(faultList)                                                \
    do {                                                                         \
        const QStringList layoutFaults_ = (faultList);                           \
        QVERIFY2(layoutFaults_.isEmpty(), qPrintable(layoutFaults_.join("\n"))); \
    } while (false)
