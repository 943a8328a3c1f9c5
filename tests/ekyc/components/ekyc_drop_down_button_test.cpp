#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTest>

#include "ekyc/components/ekyc_drop_down_button.h"

using namespace ekyc;

namespace {

QList<EKycDropDownButtonModel> lengths() {
    return {{0, "Số đẹp 9 số", "9"},
            {1, "Số đẹp 10 số", "10"},
            {2, "Số đẹp 12 số", "12"},
            {3, "Số đẹp 14 số", "14"}};
}

}  // namespace

class EKycDropDownButtonTest : public QObject {
    Q_OBJECT

private slots:
    void reportsThePickAndKeepsThePagesIndex() {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        QList<int> picked;
        auto* dropDown = new EKycDropDownButton(
            lengths(), 2, [&](int id) { picked << id; }, &window);
        row->addWidget(dropDown);
        window.resize(360, 80);
        window.show();
        QCOMPARE(dropDown->shownTitle(), QString("Số đẹp 12 số"));

        QComboBox* combo = dropDown->comboBox();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QCOMPARE(first.height(), 48);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());

        QCOMPARE(picked, QList<int>{0});
        QCOMPARE(dropDown->shownTitle(), QString("Số đẹp 12 số"));
        dropDown->setSelectedIndex(0);
        QCOMPARE(dropDown->shownTitle(), QString("Số đẹp 9 số"));
    }

    void reportsTheIdOfThePickedModel() {
        QList<int> picked;
        EKycDropDownButton dropDown({{7, "Mục đích khác", "OTHER"}, {4, "Tiết kiệm", "SAVING"}}, 0,
                                    [&](int id) { picked << id; });
        dropDown.show();
        emit dropDown.comboBox()->activated(1);
        QCOMPARE(picked, QList<int>{4});
    }

    void indexOutsideTheListShowsNothing() {
        EKycDropDownButton dropDown(lengths(), 9, [](int) {});
        QCOMPARE(dropDown.shownTitle(), QString());
        dropDown.setItems({});
        dropDown.setSelectedIndex(0);
        QCOMPARE(dropDown.shownTitle(), QString());
    }
};

QTEST_MAIN(EKycDropDownButtonTest)
#include "ekyc_drop_down_button_test.moc"
