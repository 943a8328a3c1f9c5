#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "platform/ui/page.h"

class QFrame;
class QVBoxLayout;

namespace platform {
class WebView;
}

namespace ekyc {

class EKycButtonAction;

// The registration form that doubles as the contract: the service's contract page for the
// stored token, in a web view kept on the service's origin.
class EKycContract : public platform::Page {
    Q_OBJECT
public:
    EKycContract();

    const QString& contractUrl() const { return contractUrl_; }
    bool isContractUrlLoaded() const { return isContractUrlLoaded_; }
    // The web view, made once the address is known.
    platform::WebView* webView() const { return webView_; }
    EKycButtonAction* agreeButton() const { return agree_; }

    // The contract page of the service at baseUrl for a token, which travels as one query value.
    static QString contractUrlFor(const QString& baseUrl, const QString& token);

protected:
    void onInserted() override;
    void build() override;

private:
    void layOut();
    QCoro::Task<> loadBaseUrl();

    QString contractUrl_;
    bool isContractUrlLoaded_ = false;
    QFrame* box_ = nullptr;
    QVBoxLayout* boxContent_ = nullptr;
    platform::WebView* webView_ = nullptr;
    EKycButtonAction* agree_ = nullptr;
};

}  // namespace ekyc
