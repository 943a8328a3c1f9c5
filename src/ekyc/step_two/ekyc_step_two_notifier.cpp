#include "ekyc/step_two/ekyc_step_two_notifier.h"

#include <array>
#include <utility>

#include "ekyc/apis/step_two_api.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/utils/ekyc_step_router.h"
#include "platform/log/debug_log.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kSuccess = QStringLiteral("SUCCESS");

// The length ranges of the wanted ending: the title shown and the range the search sends.
const QList<EKycDropDownButtonModel>& lengthRanges() {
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
    return QStringLiteral("TK %1 ký tự").arg(length);
}

// The page where the application goes on after step two; none for an unknown step.
platform::Page* nextPage(const QString& lastStep) {
    if (lastStep.isEmpty()) {
        return new EKycStepThree();
    }
    return EKycStepRouter::pageFor(lastStep);
}

void logFailure(const std::exception& error) {
    // The service client has already told the customer; the page only has to stay usable.
    platform::DebugLog::print(QString::fromUtf8(error.what()));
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

int EKycStepTwoNotifier::getCurrentSelectedAccountLength() const {
    const int index = selectedEKycStepTwoSelectButtonIndex_;
    if (index < 0 || index >= selectButtons_.size()) {
        return 0;
    }
    bool ok = false;
    const int length = selectButtons_[index].value.toInt(&ok, 10);
    return ok ? length : 0;
}

QCoro::Task<> EKycStepTwoNotifier::searchSpecialAccount(platform::BuildContext context) {
    // A second press while the call runs would select or search twice.
    if (isLoading_) {
        co_return;
    }
    setIsLoading(true);
    try {
        if (specialNumberType_ == kPhoneNumberType) {
            co_await selectPhoneNumber(context);
        } else {
            co_await searchTailNumber();
        }
    } catch (const std::exception& e) {
        logFailure(e);
    }
    setIsLoading(false);
}

QCoro::Task<> EKycStepTwoNotifier::selectPhoneNumber(platform::BuildContext context) {
    clearResults();
    const QString phone = context.read<EKycStepOneNotifier>()->phoneNumber();
    const auto answer = co_await StepTwoApi::selectSpecialAccount(phone);
    if (answer.status == kSuccess) {
        navigateStep(context);
    }
}

QCoro::Task<> EKycStepTwoNotifier::searchTailNumber() {
    clearResults();
    const SearchSpecialAccountRequestModel request{lengthRanges().at(selectedTailNumberType_).value,
                                                   tailNumber_, false};
    const auto answer = co_await StepTwoApi::searchSpecialAccount(request);
    if (answer.status == kSuccess) {
        fillResults(answer);
    }
    notifyListeners();
}

void EKycStepTwoNotifier::clearResults() {
    accountList_.clear();
    selectButtons_.clear();
    notifyListeners();
}

void EKycStepTwoNotifier::fillResults(const SearchSpecialAccountResponseModel& answer) {
    for (const auto& [length, list] : kVipLists) {
        const VipList& items = answer.data.*list;
        if (items.isEmpty()) {
            continue;
        }
        for (const auto& item : items) {
            accountList_.append(
                {0, item.account, item.onlineFeeAmount, item.offlineFeeAmount, length});
        }
        selectButtons_.append(
            {int(selectButtons_.size()), buttonTitle(length), QString::number(length)});
    }
    if (!selectButtons_.isEmpty()) {
        selectedEKycStepTwoSelectButtonIndex_ = 0;
    }
}

QCoro::Task<> EKycStepTwoNotifier::selectSpecialAccount(platform::BuildContext context,
                                                        EKycAccountListModel row) {
    if (!selectingAccountNumber_.isEmpty()) {
        co_return;
    }
    setSelectingAccountNumber(row.accountNumber);
    bool selected = false;
    try {
        const auto answer = co_await StepTwoApi::selectSpecialAccount(row.accountNumber);
        selected = answer.status == kSuccess;
    } catch (const std::exception& e) {
        logFailure(e);
    }
    setSelectingAccountNumber(QString());
    if (selected) {
        navigateStep(context);
    }
}

QCoro::Task<> EKycStepTwoNotifier::uselectedSpecialAccount(platform::BuildContext context) {
    if (isLoadingUnselectedAccount_) {
        co_return;
    }
    setIsLoadingUnselectedAccount(true);
    bool declined = false;
    try {
        const auto answer = co_await StepTwoApi::uselectedSpecialAccount();
        declined = answer.status == kSuccess;
    } catch (const std::exception& e) {
        logFailure(e);
    }
    setIsLoadingUnselectedAccount(false);
    if (declined) {
        navigateStep(context);
    }
}

void EKycStepTwoNotifier::navigateStep(const platform::BuildContext& context) {
    if (!context.mounted()) {
        return;
    }
    if (platform::Page* next = nextPage(lastStep_)) {
        context.navigator()->push(next);
    }
}

}  // namespace ekyc
