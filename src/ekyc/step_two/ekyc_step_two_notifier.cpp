/*
 * Holds the state of step two and runs its three service calls. Setters store a value and notify
 * listeners, which makes the page rebuild. Each call first checks isBusy, so only one runs at a
 * time. It then raises its own flag, awaits the service through ServiceErrorHandler::attempt,
 * checks through a QPointer that the notifier still exists, lowers the flag and, on a "SUCCESS"
 * status, pushes the next page chosen from lastStep_. A tail search instead turns the answer's
 * per-length lists into table rows and one length button per non-empty list.
 */
#include "ekyc/step_two/ekyc_step_two_notifier.h"

#include <QPointer>
#include <array>
#include <utility>

#include "ekyc/apis/step_two_api.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/utils/ekyc_step_router.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kSuccess = QStringLiteral("SUCCESS");

// The length ranges of the wanted ending: the title shown and the range the search sends.
const QList<EKycDropDownButtonModel>& lengthRanges() {
    // Built once on first use. Each entry's position is the index that setSelectedTailNumberType
    // stores and searchTailNumber looks up.
    static const QList<EKycDropDownButtonModel> ranges{
        {0, QStringLiteral("3 đến 6 số"), QStringLiteral("3-6")},
        {1, QStringLiteral("7 đến 9 số"), QStringLiteral("7-9")},
        {2, QStringLiteral("10 đến 12 số"), QStringLiteral("10-12")},
        {3, QStringLiteral("13 đến 15 số"), QStringLiteral("13-15")},
    };
    return ranges;
}

using VipList = QList<SearchSpecialAccountResponseModel::DataItem>;
using Data = SearchSpecialAccountResponseModel::Data;

// The answer's lists by account length, shortest first.
constexpr std::array<std::pair<int, VipList Data::*>, 10> kVipLists{{
    {3, &Data::vip3},
    {4, &Data::vip4},
    {5, &Data::vip5},
    {6, &Data::vip6},
    {7, &Data::vip7},
    {8, &Data::vip8},
    {9, &Data::vip9},
    {10, &Data::vip10},
    {11, &Data::vip11},
    {12, &Data::vip12},
}};

QString buttonTitle(int length) {
    // The service puts the numbers of three and four digits together under vip3.
    if (length == 3) {
        return QStringLiteral("TK 3 - 4 ký tự");
    }
    // Example: length 7 gives "TK 7 ký tự".
    return QStringLiteral("TK %1 ký tự").arg(length);
}

// The page where the application goes on after step two; none for an unknown step.
platform::Page* nextPage(const QString& lastStep) {
    // With no last step, step three follows.
    if (lastStep.isEmpty()) {
        return new EKycStepThree();
    }
    // The router may give no page; navigateStep reports that case.
    return EKycStepRouter::pageFor(lastStep);
}

}  // namespace

void EKycStepTwoNotifier::setLastStep(const QString& value) {
    lastStep_ = value;
    notifyListeners();
}

void EKycStepTwoNotifier::setSpecialNumberType(const QString& value) {
    specialNumberType_ = value;
    notifyListeners();
}

void EKycStepTwoNotifier::setIsLoading(bool value) {
    isLoading_ = value;
    notifyListeners();
}

void EKycStepTwoNotifier::initTailNumberTypeDropDownButtonList() {
    tailNumberTypes_ = lengthRanges();
}

void EKycStepTwoNotifier::setSelectedTailNumberType(int index) {
    // An index outside the four ranges is ignored without notifying, so the stored index stays
    // usable for searchTailNumber.
    if (index < 0 || index >= lengthRanges().size()) {
        return;
    }
    selectedTailNumberType_ = index;
    notifyListeners();
}

void EKycStepTwoNotifier::setIsLoadingUnselectedAccount(bool value) {
    isLoadingUnselectedAccount_ = value;
    notifyListeners();
}

void EKycStepTwoNotifier::setSelectedEKycStepTwoSelectButtonIndex(int index) {
    selectedEKycStepTwoSelectButtonIndex_ = index;
    notifyListeners();
}

void EKycStepTwoNotifier::setSelectingAccountNumber(const QString& value) {
    selectingAccountNumber_ = value;
    notifyListeners();
}

bool EKycStepTwoNotifier::isBusy() const {
    // One call at a time: each of them can end by pushing the next page.
    return isLoading_ || isLoadingUnselectedAccount_ || !selectingAccountNumber_.isEmpty();
}

bool EKycStepTwoNotifier::isChoosing() const {
    // Unlike isBusy, a running tail search does not count: the page can be left during a search
    // but not while a number is being reserved or released.
    return isSelectingPhoneNumber_ || isLoadingUnselectedAccount_ ||
           !selectingAccountNumber_.isEmpty();
}

int EKycStepTwoNotifier::getCurrentSelectedAccountLength() const {
    const int index = selectedEKycStepTwoSelectButtonIndex_;
    // Example: with buttons for lengths 3 and 7 and index 1, the value "7" gives 7. A missing
    // button or a value that is not a number gives 0.
    if (index < 0 || index >= selectButtons_.size()) {
        return 0;
    }
    bool ok = false;
    const int length = selectButtons_[index].value.toInt(&ok, 10);
    return ok ? length : 0;
}

QCoro::Task<> EKycStepTwoNotifier::searchSpecialAccount(platform::BuildContext context) {
    if (isBusy()) {
        co_return;
    }
    setIsLoading(true);
    QPointer<EKycStepTwoNotifier> self(this);
    if (specialNumberType_ == kPhoneNumberType) {
        // Set without notifying; it only feeds isChoosing, which keeps the page from being left
        // during the call.
        isSelectingPhoneNumber_ = true;
        co_await selectPhoneNumber(context);
        // If the notifier is gone, its flags are not touched.
        if (self) {
            isSelectingPhoneNumber_ = false;
        }
    } else {
        co_await searchTailNumber();
    }
    if (self) {
        setIsLoading(false);
    }
}

QCoro::Task<> EKycStepTwoNotifier::selectPhoneNumber(platform::BuildContext context) {
    // Read before the await, so the number is the one step one holds when the call starts.
    const QString phone = context.read<EKycStepOneNotifier>()->phoneNumber();
    QPointer<EKycStepTwoNotifier> self(this);
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepTwoApi::selectSpecialAccount(phone));
    // Any answer of the service replaces the numbers found before; a call that got none keeps them.
    if (!self || !answer) {
        co_return;
    }
    replaceResults({}, {});
    if (answer->status == kSuccess) {
        navigateStep(context);
    }
}

QCoro::Task<> EKycStepTwoNotifier::searchTailNumber() {
    // Built before the await from the selected range's value, such as "7-9", and the typed ending.
    const SearchSpecialAccountRequestModel request{lengthRanges().at(selectedTailNumberType_).value,
                                                   tailNumber_, false};
    QPointer<EKycStepTwoNotifier> self(this);
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepTwoApi::searchSpecialAccount(request));
    // A search the service refused leaves an empty table; one that got no answer keeps the numbers
    // found before.
    if (!self || !answer) {
        co_return;
    }
    if (answer->status != kSuccess) {
        replaceResults({}, {});
        co_return;
    }
    fillResults(*answer);
}

void EKycStepTwoNotifier::replaceResults(QList<EKycAccountListModel> rows,
                                         QList<EKycStepTwoSelectButtonModel> buttons) {
    accountList_ = std::move(rows);
    selectButtons_ = std::move(buttons);
    // A new non-empty set of buttons starts at the first one; with no buttons the old index stays
    // but finds no button, so the length is 0.
    if (!selectButtons_.isEmpty()) {
        selectedEKycStepTwoSelectButtonIndex_ = 0;
    }
    notifyListeners();
}

void EKycStepTwoNotifier::fillResults(const SearchSpecialAccountResponseModel& answer) {
    QList<EKycAccountListModel> rows;
    QList<EKycStepTwoSelectButtonModel> buttons;
    // Lists are visited shortest first, so rows and buttons come out in length order. Example: two
    // numbers under vip3 and one under vip7 give three rows and the buttons "TK 3 - 4 ký tự" at 0
    // and "TK 7 ký tự" at 1.
    for (const auto& [length, list] : kVipLists) {
        const VipList& items = answer.data.*list;
        if (items.isEmpty()) {
            continue;
        }
        for (const auto& item : items) {
            rows.append({0, item.account, item.onlineFeeAmount, item.offlineFeeAmount, length});
        }
        // The button index is its position in the list, which getCurrentSelectedAccountLength uses
        // to find it.
        buttons.append({int(buttons.size()), buttonTitle(length), QString::number(length)});
    }
    replaceResults(std::move(rows), std::move(buttons));
}

// row is taken by value, so the coroutine keeps its own copy across the await.
QCoro::Task<> EKycStepTwoNotifier::selectSpecialAccount(platform::BuildContext context,
                                                        EKycAccountListModel row) {
    if (isBusy()) {
        co_return;
    }
    // Marks the row being selected: the table disables every button and shows a spinner on this
    // row, and isBusy blocks other calls.
    setSelectingAccountNumber(row.accountNumber);
    QPointer<EKycStepTwoNotifier> self(this);
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepTwoApi::selectSpecialAccount(row.accountNumber));
    if (!self) {
        co_return;
    }
    // Cleared whatever the answer, so after a failed choice the buttons are enabled again.
    setSelectingAccountNumber(QString());
    if (answer && answer->status == kSuccess) {
        navigateStep(context);
    }
}

QCoro::Task<> EKycStepTwoNotifier::uselectedSpecialAccount(platform::BuildContext context) {
    if (isBusy()) {
        co_return;
    }
    // Shows the spinner in place of the decline link.
    setIsLoadingUnselectedAccount(true);
    QPointer<EKycStepTwoNotifier> self(this);
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepTwoApi::uselectedSpecialAccount());
    if (!self) {
        co_return;
    }
    setIsLoadingUnselectedAccount(false);
    if (answer && answer->status == kSuccess) {
        navigateStep(context);
    }
}

void EKycStepTwoNotifier::navigateStep(const platform::BuildContext& context) {
    // No page is pushed for a context that has left the tree.
    if (!context.mounted()) {
        return;
    }
    platform::Page* next = nextPage(lastStep_);
    if (!next) {
        // An unknown last step is reported as an unusable answer and the customer stays on this
        // page.
        ServiceErrorHandler::reportUnusableAnswer(
            QStringLiteral("Step two goes on at the unknown step %1").arg(lastStep_));
        return;
    }
    context.navigator()->push(next);
}

}  // namespace ekyc
