#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/page.h"

namespace platform {

struct AlertAction {
    QString label;
    std::function<void()> onPressed;
};

// A modal alert over the current page: a title, scrollable texts one under the other and a row
// of text buttons.
// A tap outside the card closes it. The key names it among the pages (its object name).
class AlertDialogPage : public Page {
    Q_OBJECT
public:
    AlertDialogPage(const QString& key, const QString& title, const QStringList& texts,
                    QList<AlertAction> actions);
    AlertDialogPage(const QString& key, const QString& title, const QString& text,
                    QList<AlertAction> actions);

private:
    QWidget* makeCard(const QString& title, const QStringList& texts);
    QList<AlertAction> actions_;
};

}  // namespace platform
