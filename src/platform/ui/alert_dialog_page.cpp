#include "platform/ui/alert_dialog_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace platform {

AlertDialogPage::AlertDialogPage(const QString& key, const QString& title, const QString& content,
                                 QList<AlertAction> actions)
    : Page(PageKind::Overlay), actions_(std::move(actions)) {
    setObjectName(key);
    setBarrier(QColor(0, 0, 0, 0x8A), true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 24, 40, 24);
    outer->addStretch();
    outer->addWidget(makeCard(title, content));
    outer->addStretch();
}

QWidget* AlertDialogPage::makeCard(const QString& title, const QString& content) {
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("alertCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#alertCard { background: white; border-radius: 4px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 8);
    layout->setSpacing(16);

    auto* titleLabel = new QLabel(title, card);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    layout->addWidget(titleLabel);

    auto* text = new QLabel(content);
    text->setObjectName(QStringLiteral("alertContent"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    auto* scroll = new QScrollArea(card);
    scroll->setWidget(text);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(320);
    layout->addWidget(scroll);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    for (const AlertAction& action : actions_) {
        auto* button = new QPushButton(action.label, card);
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [callback = action.onPressed] {
            if (callback) {
                callback();
            }
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return card;
}

}  // namespace platform
