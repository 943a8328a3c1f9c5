#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace ekyc {

class EKycCheckedButtons;
class EKycDropDownButton;
class EKycEditText;
class EKycTextLine;

// The virtual-card question ("Có" / "Không") and the card-activation information: the
// security question and its answer. It shows the state its page passes and reports every
// answer through its callbacks; it validates nothing itself.
class EKycOpenVirtualCard : public QWidget {
    Q_OBJECT
public:
    struct State {
        int openVirtualCard = -1;  // -1 unanswered, 0 yes, 1 no
        QString errorVirtualCard;
        QString answerError;
        bool isLeadInfoLoaded = false;
        QString secretQuestion;  // "SQM" or "SQS"
        QString answerQuestion;
    };

    struct Callbacks {
        std::function<void(int)> onVirtualCardPicked;                // the option's index
        std::function<void(const QString&)> onSecretQuestionPicked;  // "SQM" or "SQS"
        std::function<void(const QString&)> onAnswerChanged;
    };

    explicit EKycOpenVirtualCard(Callbacks callbacks, QWidget* parent = nullptr);

    void setState(const State& state);

    EKycCheckedButtons* virtualCardQuestion() const { return question_; }
    EKycDropDownButton* securityQuestion() const { return securityQuestion_; }
    EKycEditText* answerField() const { return answer_; }
    QString shownVirtualCardError() const;
    QString shownAnswerError() const;
    // The question or the answer field whose error shows, the question first; none when neither.
    QWidget* firstFault() const;

private:
    void onSecurityQuestionPicked(int id);

    Callbacks callbacks_;
    EKycCheckedButtons* question_ = nullptr;
    QWidget* virtualCardErrorRow_ = nullptr;
    EKycTextLine* virtualCardError_ = nullptr;
    EKycDropDownButton* securityQuestion_ = nullptr;
    EKycEditText* answer_ = nullptr;
    QWidget* answerErrorRow_ = nullptr;
    EKycTextLine* answerError_ = nullptr;
};

}  // namespace ekyc
