/*
 * Shows the contract page inside a rounded box sized from the screen, with an agree button that
 * pops the page. Insertion lays the page out and starts an async load of the base URL and token.
 * When both arrive and the page still exists, the load builds the address, records whether
 * transport to it is allowed and asks for a rebuild. build then makes the web view once, and only
 * after the address has been accepted.
 */
#include "ekyc/step_four/ekyc_contract.h"

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "ekyc/apis/api_helper.h"
#include "ekyc/apis/log_masker.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/utils/ekyc_screen_size.h"
#include "platform/async/unawaited.h"
#include "platform/log/debug_log.h"
#include "platform/ui/app_host.h"
#include "platform/ui/navigator.h"
#include "platform/web/web_view.h"

namespace ekyc {

EKycContract::EKycContract() {
    setObjectName(QStringLiteral("EKycContract"));
    setClearsFocusOnTap(true);
}

// The token is percent-encoded so it stays one query value, e.g. "a&b" becomes "a%26b".
QString EKycContract::contractUrlFor(const QString& baseUrl, const QString& token) {
    return baseUrl + QStringLiteral("contract?token=") +
           QString::fromLatin1(QUrl::toPercentEncoding(token));
}

void EKycContract::onInserted() {
    layOut();
    // Not awaited, so insertion finishes while the address loads.
    platform::unawaited(loadBaseUrl());
}

void EKycContract::layOut() {
    auto* column = EKycPageLayout::columnOf(this);
    column->addSpacing(24);
    column->addWidget(
        new EKycMediumText(QStringLiteral("Thông tin hợp đồng"), 18, 700, false, Qt::AlignHCenter));
    column->addSpacing(24);

    box_ = new QFrame();
    box_->setObjectName(QStringLiteral("contractBox"));
    box_->setStyleSheet(
        QStringLiteral("QFrame#contractBox { border: 1px solid #D0D0D0; border-radius: 20px; }"));
    // The box tracks the screen at 90% of its width and 70% of its height, e.g. 400 by 800 gives
    // 360 by 560.
    EKycScreenSize::follow(box_, [box = box_](QSize screen) {
        box->setFixedSize(qRound(screen.width() * 0.9), qRound(screen.height() * 0.7));
    });
    boxContent_ = new QVBoxLayout(box_);
    boxContent_->setContentsMargins(16, 16, 16, 16);
    column->addWidget(box_, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    agree_ = new EKycButtonAction(QStringLiteral("Đồng ý"), true, false, [this] {
        // The button may fire after the page has left the navigator; only a mounted page pops.
        if (isMounted()) {
            navigator()->pop();
        }
    });
    column->addWidget(EKycPageLayout::betweenSides(agree_));
    column->addStretch();
}

void EKycContract::build() {
    // The address carries the session token: the log line shows it masked.
    platform::DebugLog::print(LogMasker::mask(QStringLiteral("AAAA: ") + contractUrl_));
    // The web view is made once, and only after the address has passed the transport check; later
    // builds leave it as it is.
    if (isContractUrlLoaded_ && !webView_) {
        webView_ = new platform::WebView(QUrl(contractUrl_));
        boxContent_->addWidget(webView_);
    }
}

QCoro::Task<> EKycContract::loadBaseUrl() {
    // Lets the coroutine see whether the page was destroyed during either await.
    QPointer<EKycContract> self(this);
    const QString baseUrl = co_await ApiHelper::getUrl();
    const std::optional<QString> token = co_await ApiHelper::getJWT();
    // With no token or a destroyed page nothing changes, so no web view is ever made.
    if (!self || !token) {
        co_return;
    }
    contractUrl_ = contractUrlFor(baseUrl, *token);
    // The address carries the token: it goes to no address the service client would refuse.
    isContractUrlLoaded_ = ApiHelper::isTransportAllowed(QUrl(contractUrl_));
    markNeedsBuild();
}

}  // namespace ekyc
