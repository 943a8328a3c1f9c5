/*
 * Builds a modal alert as an overlay page: a translucent dimming barrier whose taps pop the page,
 * with a white card centred vertically between two stretches. The card stacks a wrapped title,
 * then the texts inside a scroll that grows with them up to kMostTextHeight, then a right-aligned
 * row of flat buttons, one per action. The single-text constructor hands the work to the list
 * constructor with a one-element list.
 */
#include "platform/ui/alert_dialog_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/touch_scroll.h"

namespace platform {

namespace {

constexpr int kMostTextHeight = 320;

// As tall as its texts at the width it is given, up to a limit, then it scrolls. A plain scroll
// view asks for a fixed height whatever its texts need at that width.
class TextScroll : public QScrollArea {
public:
    TextScroll() {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }

    // Asks the body how tall its wrapped labels get at this width and caps that at
    // kMostTextHeight; for example, a body needing 500 at a width of 280 gives 320. With no widget
    // set, it wants no height.
    int heightForWidth(int width) const override {
        return widget() ? qMin(kMostTextHeight, widget()->heightForWidth(width)) : 0;
    }

    // Pairs the body's preferred width with the height that width needs, so the first layout guess
    // already fits the wrapped texts.
    QSize sizeHint() const override {
        const int width = widget() ? widget()->sizeHint().width() : 0;
        return QSize(width, heightForWidth(width));
    }
};

}  // namespace

AlertDialogPage::AlertDialogPage(const QString& key, const QString& title, const QStringList& texts,
                                 QList<AlertAction> actions)
    : Page(PageKind::Overlay), actions_(std::move(actions)) {
    setObjectName(key);
    // The fourth value is the alpha, so the page beneath shows through dimmed; true lets a tap on
    // that area pop the alert.
    setBarrier(QColor(0, 0, 0, 0x8A), true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 24, 40, 24);
    outer->addStretch();
    outer->addWidget(makeCard(title, texts));
    outer->addStretch();
}

AlertDialogPage::AlertDialogPage(const QString& key, const QString& title, const QString& text,
                                 QList<AlertAction> actions)
    : AlertDialogPage(key, title, QStringList{text}, std::move(actions)) {}

QWidget* AlertDialogPage::makeCard(const QString& title, const QStringList& texts) {
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("alertCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#alertCard { background: white; border-radius: 4px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 8);
    layout->setSpacing(16);

    auto* titleLabel = new QLabel(title, card);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    // Plain text, so a title containing markup-like characters shows exactly as typed.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    layout->addWidget(titleLabel);

    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QString& content : texts) {
        auto* text = new QLabel(content);
        text->setObjectName(QStringLiteral("alertContent"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        column->addWidget(text);
    }
    auto* scroll = new TextScroll();
    scroll->setWidget(body);
    // Resizable, so the body takes the viewport's width and its labels wrap to that width instead
    // of widening the scroll.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(kMostTextHeight);
    TouchScroll::enable(scroll);
    // The texts stand on the card's white.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    layout->addWidget(scroll);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    // actions_ is filled in the initializer list, so it is ready before the constructor body calls
    // makeCard.
    for (const AlertAction& action : actions_) {
        auto* button = new QPushButton(action.label, card);
        button->setFlat(true);
        // Each button keeps its own copy of the callback, and a null one makes the press do
        // nothing. A press never closes the alert by itself, so a callback that should close it
        // must pop the page.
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
