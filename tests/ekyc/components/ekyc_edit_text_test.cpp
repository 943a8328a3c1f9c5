/*
 * Exercises EKycEditText and its phone-number variant inside a Screen, whose extra button lets a
 * test move focus away. Tests drive the inner EKycTextField with keys, pastes and focus changes.
 * They then read text(), the strings the callback recorded, which EKycTextLine children are
 * visible, and the colour of the field's top border. The rules covered are: a hint shrinks its
 * font to fit, typing hides an error until the page sets one again, the length limit bounds only
 * typing and pasting, only user edits call back, and set calls keep focus and cursor. The phone
 * counter shows how many of ten digits are left.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/components/ekyc_text_line.h"

using namespace ekyc;

namespace {

// A phone-wide window with the field under test and a button that can take the focus from it.
class Screen {
public:
    // other is created first and the stretch added after it, so fields put in later at index 0
    // land above the button.
    Screen() : other(new QPushButton("other", &window)) {
        window.resize(360, 400);
        column = new QVBoxLayout(&window);
        column->addWidget(other);
        // As on a page, room left over stays below the fields.
        column->addStretch();
    }

    // Inserting at index 0 keeps each field above other and the stretch; the same pointer comes
    // back with its concrete type so tests can call its own members.
    template <class Field>
    Field* put(Field* field) {
        column->insertWidget(0, field);
        window.show();
        window.activateWindow();
        // Focus moves only inside the active window.
        if (!QTest::qWaitForWindowActive(&window)) {
            qWarning("the test window did not become active");
        }
        return field;
    }

    QWidget window;
    QPushButton* other;
    QVBoxLayout* column;
};

// Walks every EKycTextLine below widget and returns the first with exactly text that
// isVisibleTo(widget), so a line hidden by itself or by a hidden parent does not count; it returns
// null on no match, which tests use as a boolean.
EKycTextLine* lineShowing(const QWidget* widget, const QString& text) {
    for (auto* line : widget->findChildren<EKycTextLine*>()) {
        if (line->text() == text && line->isVisibleTo(widget)) {
            return line;
        }
    }
    return nullptr;
}

// The pixel at the middle of the grab's top row is the border; QImage::pixel gives it as
// 0xAARRGGBB, which is how the tests compare it.
QRgb restingBorder(EKycTextField* field) {
    return field->grab().toImage().pixel(field->width() / 2, 0);
}

const QString kError = "Vui lòng nhập tên đăng nhập";
const QString kHelp = "Tên đăng nhập gồm chữ và số";

}  // namespace

class EKycEditTextTest : public QObject {
    Q_OBJECT

private slots:
    void aHintFitsItsFieldWholeAtPhoneWidths_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("smaller");
        const QString email = "Vui lòng nhập email để nhận thông tin giao dịch";
        // At width 288 a short hint keeps the field's own pixel size, while the long e-mail hint
        // must get a smaller font that is still at least 10 pixels.
        QTest::newRow("short hint keeps the field's size") << "Ví dụ: 686868" << 288 << false;
        QTest::newRow("e-mail hint on a narrow phone") << email << 288 << true;
    }

    void aHintFitsItsFieldWholeAtPhoneWidths() {
        QFETCH(QString, hint);
        QFETCH(int, width);
        QFETCH(bool, smaller);
        EKycEditText::Options options;
        options.hintText = hint;
        EKycEditText edit(options);
        edit.setFixedWidth(width);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        EKycTextField& field = *edit.field();
        const QFont font = field.hintFont();
        // The hint measured in the font the field chose must fit inside the rect the hint is drawn
        // in.
        QVERIFY(QFontMetrics(font).horizontalAdvance(hint) <= field.hintRect().width());
        QCOMPARE(font.pixelSize() < field.font().pixelSize(), smaller);
        QVERIFY(font.pixelSize() >= 10);
        // What the field draws is its hint in the hint grey, and not also the platform's cut
        // copy of it.
        QCOMPARE(field.palette().color(QPalette::PlaceholderText).alpha(), 0);
        const QImage shown = field.grab().toImage();
        bool grey = false;
        // Both loops stop at the first pixel of the exact hint grey, so one match is enough to
        // pass.
        for (int y = 0; y < shown.height() && !grey; ++y) {
            for (int x = 0; x < shown.width() && !grey; ++x) {
                grey = shown.pixel(x, y) == QColor(0xA7, 0xAD, 0xB2).rgb();
            }
        }
        QVERIFY(grey);
    }

    void typingClearsTheShownErrorAndBringsBackTheHelpLine() {
        Screen screen;
        QStringList changes;
        auto* edit =
            screen.put(new EKycEditText({.title = "Tên đăng nhập",
                                         .subTitle = kHelp,
                                         .errorText = kError,
                                         .callback = [&](const QString& t) { changes << t; }}));
        // An error given at build time takes the help line's place, and the border shows the error
        // colour.
        QVERIFY(lineShowing(edit, kError));
        QVERIFY(!lineShowing(edit, kHelp));
        QCOMPARE(restingBorder(edit->field()), 0xFFE10700u);

        // One key both swaps the error for the help line and calls back once with the whole text
        // "a".
        QTest::keyClick(edit->field(), Qt::Key_A);
        QVERIFY(!lineShowing(edit, kError));
        QVERIFY(lineShowing(edit, kHelp));
        QCOMPARE(changes, QStringList{"a"});
        screen.other->setFocus();
        // Once focus leaves, the border stays white: the cleared error does not return by itself.
        QCOMPARE(restingBorder(edit->field()), 0xFFFFFFFFu);

        // The page's next rebuild hands over the holder's error again.
        edit->setErrorText("Tên đăng nhập đã tồn tại");
        QVERIFY(lineShowing(edit, "Tên đăng nhập đã tồn tại"));
        QVERIFY(!lineShowing(edit, kHelp));
    }

    void emptyTitleLeavesNoRoomAboveTheField() {
        Screen screen;
        auto* edit = screen.put(new EKycEditText({.title = ""}));
        // With an empty title the field starts at the top; after setTitle it drops by the title
        // line's height plus an 8-pixel gap, once layout has run, hence QTRY_COMPARE.
        QCOMPARE(edit->field()->y(), 0);
        edit->setTitle("Email");
        QTRY_COMPARE(edit->field()->y(), lineShowing(edit, "Email")->height() + 8);
    }

    void lengthLimitCutsTypedAndPastedText_data() {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // maxLength 0 leaves the option at its default, which this row shows to be 200: 250 pasted
        // characters keep 200.
        QTest::newRow("default 200") << 0 << QString(250, 'x') << QString(200, 'x');
        QTest::newRow("limit 6") << 6 << "0123456789"
                                 << "012345";
        QTest::newRow("within limit") << 6 << "0123"
                                      << "0123";
    }

    void lengthLimitCutsTypedAndPastedText() {
        QFETCH(int, maxLength);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        Screen screen;
        QStringList changes;
        EKycEditText::Options options{.callback = [&](const QString& t) { changes << t; }};
        if (maxLength > 0) {
            options.maxLength = maxLength;
        }
        auto* edit = screen.put(new EKycEditText(options));

        QGuiApplication::clipboard()->setText(pasted);
        edit->field()->setFocus();
        QTest::keySequence(edit->field(), QKeySequence::Paste);
        // Pasting both cuts the text and calls back once with the cut result.
        QCOMPARE(edit->text(), kept);
        QCOMPARE(changes, QStringList{kept});

        QTest::keyClick(edit->field(), Qt::Key_Z);
        // With limit 6, "012345" is full, so Z is dropped; "0123" is not, so the text becomes
        // "0123z".
        const bool full = kept.size() == (maxLength > 0 ? maxLength : 200);
        QCOMPARE(edit->text(), full ? kept : kept + "z");
    }

    void aLongerGivenTextIsShownWholeAndOnlyTypingIsLimited() {
        Screen screen;
        const QString email = "nguyen.van.an.1990.hanoi@example.com.vn";
        QVERIFY(email.size() > 35);
        // The 39-character address passes the 35 limit and is shown whole; Z at the end is
        // refused, and even after one Backspace, 38 characters are still over the limit, so the
        // second Z is refused too.
        auto* edit = screen.put(new EKycEditText({.initialText = email, .maxLength = 35}));
        QCOMPARE(edit->text(), email);

        edit->field()->setFocus();
        edit->field()->end(false);
        QTest::keyClick(edit->field(), Qt::Key_Z);
        QCOMPARE(edit->text(), email);
        QTest::keyClick(edit->field(), Qt::Key_Backspace);
        QTest::keyClick(edit->field(), Qt::Key_Z);
        QCOMPARE(edit->text(), email.chopped(1));

        edit->field()->clearFocus();
        // A text set by the page is never cut, even one past the limit.
        edit->setText(email + "x");
        QCOMPARE(edit->text(), email + "x");
    }

    void onlyUserEditsCallBack() {
        Screen screen;
        QStringList changes;
        auto* edit = screen.put(new EKycEditText(
            {.initialText = "abc", .callback = [&](const QString& t) { changes << t; }}));
        // setText does not call back; only the Backspace the user types does, with "abc".
        edit->setText("abcd");
        QCOMPARE(edit->text(), QString("abcd"));
        QVERIFY(changes.isEmpty());

        edit->field()->setFocus();
        edit->field()->end(false);
        QTest::keyClick(edit->field(), Qt::Key_Backspace);
        QCOMPARE(changes, QStringList{"abc"});
    }

    void disabledFieldShowsItsTextAndTakesNoTyping() {
        Screen screen;
        int changes = 0;
        auto* edit = screen.put(new EKycEditText({.initialText = "0912345678",
                                                  .enabled = false,
                                                  .callback = [&](const QString&) { ++changes; }}));
        // A disabled field takes no focus from a click, so the typed keys reach nothing and the
        // callback never runs.
        QTest::mouseClick(edit->field(), Qt::LeftButton);
        QTest::keyClicks(edit->field(), "99");
        QVERIFY(!edit->field()->hasFocus());
        QCOMPARE(edit->text(), QString("0912345678"));
        QCOMPARE(changes, 0);
    }

    void losingFocusCallsBackGainingDoesNot() {
        Screen screen;
        int lost = 0;
        auto* edit = screen.put(new EKycEditText({.onEditTextLostFocus = [&] { ++lost; }}));
        edit->field()->setFocus();
        QTRY_VERIFY(edit->field()->hasFocus());
        QCOMPARE(lost, 0);
        screen.other->setFocus();
        // Focus-out reaches the field through events, so the count is polled until it becomes 1.
        QTRY_COMPARE(lost, 1);
    }

    void inPlaceUpdateKeepsFocusAndCursor() {
        Screen screen;
        auto* edit = screen.put(new EKycEditText({.initialText = "", .errorText = kError}));
        edit->field()->setFocus();
        QTest::keyClicks(edit->field(), "nguyen");
        edit->field()->setCursorPosition(3);

        // A rebuild while typing: the holder's copy may lag one keystroke behind.
        edit->setText("nguye");
        edit->setErrorText("");
        edit->setEnabled(true);
        QVERIFY(edit->field()->hasFocus());
        QCOMPARE(edit->text(), QString("nguyen"));
        QCOMPARE(edit->field()->cursorPosition(), 3);

        screen.other->setFocus();
        edit->setText("tran");
        QCOMPARE(edit->text(), QString("tran"));
    }

    void phoneCounterCountsDigitsLeft() {
        Screen screen;
        QStringList changes;
        // The arguments are initial text, error text, change callback and lost-focus callback;
        // four digits leave 10 - 4 = 6.
        auto* phone = screen.put(new EKycEditTextPhoneNumber(
            "0912", "", [&](const QString& t) { changes << t; }, [] {}));
        QCOMPARE(phone->counterText(), QString("Còn lại 6/10 số"));

        phone->field()->setFocus();
        phone->field()->end(false);
        QTest::keyClicks(phone->field(), "345678");
        QCOMPARE(phone->counterText(), QString("Còn lại 0/10 số"));
        QCOMPARE(changes.size(), 6);
        QCOMPARE(changes.last(), QString("0912345678"));

        // An eleventh digit is refused: the text, counter and callback count stay as they were.
        QTest::keyClick(phone->field(), Qt::Key_9);
        QCOMPARE(phone->text(), QString("0912345678"));
        QCOMPARE(phone->counterText(), QString("Còn lại 0/10 số"));
        QCOMPARE(changes.size(), 6);

        screen.other->setFocus();
        // setText updates the counter to 8 left without calling back.
        phone->setText("09");
        QCOMPARE(phone->counterText(), QString("Còn lại 8/10 số"));
        QCOMPARE(changes.size(), 6);
    }

    void phoneErrorStaysOverTheCounterWhileTyping() {
        Screen screen;
        int lost = 0;
        const QString error = "Số điện thoại không hợp lệ";
        auto* phone = screen.put(new EKycEditTextPhoneNumber(
            "091", error, [](const QString&) {}, [&] { ++lost; }));
        const EKycTextLine* errorLine = lineShowing(phone, error);
        QVERIFY(errorLine);
        const EKycTextLine* counter = lineShowing(phone, "Còn lại 7/10 số");
        QVERIFY(counter);
        // The counter line is laid out below the error line.
        QVERIFY(counter->y() > errorLine->y());
        QCOMPARE(restingBorder(phone->field()), 0xFFE10700u);

        phone->field()->setFocus();
        QTest::keyClick(phone->field(), Qt::Key_2);
        // Unlike the plain edit, typing keeps the phone field's error shown, and leaving still
        // calls the lost-focus callback.
        QVERIFY(lineShowing(phone, error));
        screen.other->setFocus();
        QTRY_COMPARE(lost, 1);

        // Only the page clearing the error removes its line and brings the white border back.
        phone->setErrorText("");
        QVERIFY(!lineShowing(phone, error));
        QCOMPARE(restingBorder(phone->field()), 0xFFFFFFFFu);
    }
};

QTEST_MAIN(EKycEditTextTest)
#include "ekyc_edit_text_test.moc"
