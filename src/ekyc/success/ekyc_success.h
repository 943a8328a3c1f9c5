#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "ekyc/apis/models/response/finish_response_model.h"
#include "platform/ui/page.h"

class QLabel;
class QVBoxLayout;

namespace ekyc {

class EKycButtonAction;

// The closing page: the opened account and the services registered, a note on special numbers
// with the guide link, and the button that downloads the digital-banking app.
class EKycSuccess : public platform::Page {
    Q_OBJECT
public:
    explicit EKycSuccess(FinishResponseModel finish);

    const FinishResponseModel& finish() const { return finish_; }
    const QString& supportBaseUrl() const { return supportBaseUrl_; }
    bool isSupportBaseUrlLoaded() const { return isSupportBaseUrlLoaded_; }

    QLabel* note() const { return note_; }
    EKycButtonAction* loginButton() const { return login_; }

protected:
    void onInserted() override;

private:
    void layOut();
    QWidget* makeTitle();
    QWidget* makeAccountCard();
    void addRow(QVBoxLayout* card, const QString& label, const QString& value, QRgb colour);
    void addRule(QVBoxLayout* card);
    QWidget* makeNote();
    QCoro::Task<> loadBaseUrl();
    QCoro::Task<> openSupportLink();
    QCoro::Task<> launchUrl();

    FinishResponseModel finish_;
    QString supportBaseUrl_;
    bool isSupportBaseUrlLoaded_ = false;
    QLabel* note_ = nullptr;
    EKycButtonAction* login_ = nullptr;
};

}  // namespace ekyc
