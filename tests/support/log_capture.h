/*
 * Keeps only messages logged under the "print" category, in arrival order, and restores the
 * previous Qt message handler when destroyed.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the module's debug-log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    const QStringList& lines() const { return lines_; }
    QStringList linesStartingWith(const QString& prefix) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};
