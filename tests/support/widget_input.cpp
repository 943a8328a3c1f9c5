/*
 * Sends input to widgets by hand: a wheel step dispatched through QApplication::notify, and an
 * option picked from a drop-down button's combo box popup.
 */
#include "support/widget_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include "ekyc/components/ekyc_drop_down_button.h"

void wheel(QWidget* over, int delta) {
    // Aims at the widget's centre, given both in local coordinates and as a global position.
    const QPointF at = QRectF(over->rect()).center();
    QWheelEvent event(at, over->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Marking the event spontaneous makes notify treat it as input from the window system, not as
    // an event sent by code.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(over, &event);
}

void pickFromMenu(ekyc::EKycDropDownButton* dropDown, int row) {
    QComboBox* combo = dropDown->comboBox();
    combo->showPopup();
    QAbstractItemView* menu = combo->view();
    // Waits until the popup is visible, because the view has no item geometry until it is shown.
    QTRY_VERIFY(menu->isVisible());
    // visualRect is in viewport coordinates, so the click goes to the viewport at the item's
    // centre.
    const QRect item = menu->visualRect(menu->model()->index(row, 0));
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, item.center());
}
