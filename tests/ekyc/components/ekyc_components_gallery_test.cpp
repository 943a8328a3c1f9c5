/*
 * Builds two phone-wide columns of the shared widgets in representative states and checks each
 * column's layout with LayoutCheck once it is shown. It then paints both shots side by side on a
 * grey sheet saved under EKYC_TEST_OUTPUT_DIR. column prepares a fixed 360-pixel white page with a
 * vertical layout, and the two fill functions add widgets to it. The header column drops its side
 * margins so that the banner and step indicators span the full width, while its buttons sit in an
 * inset layout of their own.
 */
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_banner.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/components/ekyc_dashed_seperator.h"
#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_label_info.h"
#include "ekyc/components/ekyc_label_info_cmnd.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_radio.h"
#include "ekyc/components/ekyc_step_indicator.h"
#include "ekyc/utils/ekyc_colors.h"
#include "support/layout_check.h"

using namespace ekyc;

namespace {

// Makes the page a fixed 360-wide white window with a vertical layout: 12 px spacing and 16 px on
// the sides and bottom. Callers override the margins as they need.
QVBoxLayout* column(QWidget* page) {
    page->setFixedWidth(360);
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 0, 16, 16);
    layout->setSpacing(12);
    return layout;
}

void fillHeaderColumn(QWidget* page) {
    QVBoxLayout* layout = column(page);
    // No side margins here, so the banner and step indicators run the full 360 width; the nested
    // button layout below puts 16 px back on each side.
    layout->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(new EKycBanner());
    // Step indicators for steps 1, 3 and 5.
    for (int step : {1, 3, 5}) {
        layout->addWidget(new EKycStepIndicator(step));
    }
    auto* buttons = new QVBoxLayout();
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(12);
    // The filled button in three flag combinations, as passed to its constructor.
    buttons->addWidget(new EKycButtonAction("Tiếp tục", true, false, [] {}));
    buttons->addWidget(new EKycButtonAction("Tiếp tục", false, false, [] {}));
    buttons->addWidget(new EKycButtonAction("Tiếp tục", true, true, [] {}));
    buttons->addWidget(new EKycButtonActionNoBg("Quay lại", [] {}));
    buttons->addWidget(new EKycRadio(true, "Số điện thoại của bạn", [] {}));
    buttons->addWidget(new EKycRadio(false, "Số tài khoản theo yêu cầu", [] {}));
    buttons->addWidget(
        new EKycMediumText("Để thông tin nhận diện được chính xác bạn vui lòng đảm bảo", 14, 400,
                           false, Qt::AlignLeft));
    buttons->addWidget(new EKycMediumText("Nhấn Bắt đầu thực hiện việc xác thực thông tin", 14, 400,
                                          true, Qt::AlignCenter));
    layout->addLayout(buttons);
    layout->addStretch();
}

void fillFieldColumn(QWidget* page) {
    QVBoxLayout* layout = column(page);
    layout->setContentsMargins(16, 16, 16, 16);
    // A phone field holding a partial number with no error, then one with an error text.
    layout->addWidget(new EKycEditTextPhoneNumber(
        "0912", "", [](const QString&) {}, [] {}));
    layout->addWidget(new EKycEditTextPhoneNumber(
        "09", "Số điện thoại không hợp lệ", [](const QString&) {}, [] {}));
    layout->addWidget(new EKycEditText({.title = "Tên đăng nhập",
                                        .subTitle = "Tên đăng nhập gồm chữ và số",
                                        .hintText = "Nhập tên đăng nhập"}));
    // An edit text with a value and an error, followed by a disabled one with only a value.
    layout->addWidget(new EKycEditText({.initialText = "nguyen van a",
                                        .title = "Tên đăng nhập",
                                        .subTitle = "Tên đăng nhập gồm chữ và số",
                                        .errorText = "Vui lòng nhập tên đăng nhập"}));
    layout->addWidget(new EKycEditText({.initialText = "0912345678", .enabled = false}));
    auto* row = new QHBoxLayout();
    row->addWidget(new EKycDropDownButton({{0, "Số đẹp 9 số", "9"}, {1, "Số đẹp 12 số", "12"}}, 1,
                                          [](int) {}));
    layout->addLayout(row);
    // Label rows in the three value colours, then a dashed rule and the long place-of-issue label.
    layout->addWidget(new EKycLabelInfo("Họ và tên", "NGUYỄN VĂN A", EKycColors::dark()));
    layout->addWidget(new EKycLabelInfo("Phí mở tài khoản", "Miễn phí", EKycColors::green()));
    layout->addWidget(new EKycLabelInfo("Lưu ý", "Thẻ chưa được kích hoạt", EKycColors::red()));
    layout->addWidget(new EKycDashedSeperator());
    layout->addWidget(
        new EKycLabelInfoCMND("Cục Cảnh sát quản lý hành chính về trật tự xã hội, Bộ Công an"));
    layout->addStretch();
}

}  // namespace

// Renders every shared widget in its main states into one picture for a person to look at.
class EKycComponentsGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void rendersEveryWidget() {
        // Each column is a phone-wide window of its own: some widgets size themselves by it.
        QWidget headers;
        QWidget fields;
        fillHeaderColumn(&headers);
        fillFieldColumn(&fields);
        QList<QImage> shots;
        for (QWidget* page : {&headers, &fields}) {
            // Each page is sized to its preferred height at 360 wide and must be exposed before
            // layout is checked. LayoutCheck settles it, and QVERIFY_LAYOUT fails on any fault it
            // finds.
            page->resize(360, page->sizeHint().height());
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page));
            LayoutCheck::settle(page);
            QVERIFY_LAYOUT(LayoutCheck::faults(page));
            shots << page->grab().toImage();
        }

        // The sheet is 2×360 + 3×8 = 744 px wide, with 8 px around and between the shots, and as
        // tall as the taller shot plus 16.
        QImage gallery(2 * 360 + 3 * 8, qMax(shots[0].height(), shots[1].height()) + 2 * 8,
                       QImage::Format_RGB32);
        gallery.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter painter(&gallery);
        painter.drawImage(8, 8, shots[0]);
        // The second shot starts at 8 + 360 + 8 = 376.
        painter.drawImage(2 * 8 + 360, 8, shots[1]);
        // Painting ends before the image is saved.
        painter.end();

        // EKYC_TEST_OUTPUT_DIR comes from the build; the folder is created if absent.
        const QString dir = EKYC_TEST_OUTPUT_DIR;
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(gallery.save(dir + "/ekyc_components_gallery.png"));
    }
};

QTEST_MAIN(EKycComponentsGalleryTest)
#include "ekyc_components_gallery_test.moc"
