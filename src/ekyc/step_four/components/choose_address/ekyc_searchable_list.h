#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"
#include "platform/ui/page.h"

class QListWidget;

namespace platform {
class Navigator;
}

namespace ekyc {

class EKycTextField;

// The full-screen picker of one level of the catalogue: a back row, a search field and the
// entries that match the search. It closes with the tapped entry, or with no result.
class EKycSearchableList : public platform::Page {
    Q_OBJECT
public:
    explicit EKycSearchableList(QList<EKycSearchableListModel> items);

    // Opens a picker over the entries as a full-screen dialog; no value when it was left
    // without a choice.
    static QCoro::Task<std::optional<EKycSearchableListModel>> pick(
        platform::Navigator* navigator, QList<EKycSearchableListModel> items);

    const QList<EKycSearchableListModel>& filteredItems() const { return filteredItems_; }
    // The entries whose accent-free name, name or code holds the text, any letter case.
    static QList<EKycSearchableListModel> filter(const QList<EKycSearchableListModel>& items,
                                                 const QString& text);

    QWidget* backRow() const { return back_; }
    EKycTextField* searchField() const { return search_; }
    QListWidget* list() const { return list_; }

protected:
    void onInserted() override;

private:
    QWidget* makeBackRow();
    void onSearch(const QString& text);
    void showItems();
    void onPicked(int row);

    QList<EKycSearchableListModel> items_;
    QList<EKycSearchableListModel> filteredItems_;
    QWidget* back_ = nullptr;
    EKycTextField* search_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace ekyc
