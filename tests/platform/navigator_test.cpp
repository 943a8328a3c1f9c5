/*
 * Tests the page stack a module shows to a customer. Before each test, init builds a fresh
 * ProviderScope that declares Counter, a shown 360x780 Navigator on that scope, and a ProbePage
 * home pushed first. cleanup takes them down again. Each test changes the stack through push, pop,
 * pushReplacement, pushForResult, back or key clicks. It then checks the stack, page visibility
 * and the hook counts that ProbePage records. Other cases cover the host channel told on leaving
 * the module, the singleton ToastPresenter, the rebuild of a watched holder and the alert dialog.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/host/method_channel.h"
#include "platform/host/system_navigator.h"
#include "platform/timers/timer.h"
#include "platform/ui/alert_dialog_page.h"
#include "platform/ui/navigator.h"
#include "platform/ui/toast_presenter.h"

using namespace platform;

namespace {

// A page that counts its hooks and keeps a timer running while it is on the navigator.
class ProbePage : public Page {
public:
    // Opaque by default, so it hides the pages beneath it; pass Overlay to keep the page below
    // visible, as overlayLeavesThePageBeneathVisible shows.
    explicit ProbePage(PageKind kind = PageKind::Opaque) : Page(kind) {}

    // Counts of onInserted, build and onRemoved calls. Tests read them to tell whether the
    // navigator ran each hook. For example, removed stays 0 for a page kept beneath another.
    int inserted = 0;
    int builds = 0;
    int removed = 0;
    // Raised every 5 ms by the timer that onInserted starts, so a page still on the stack keeps
    // counting even while hidden.
    int ticks = 0;
    // Returned by canLeave. With it false, back and the back keys leave the page on top, while pop
    // still removes it.
    bool leavable = true;

    bool canLeave() const override { return leavable; }

protected:
    // The timer starts here and is dropped in onRemoved, so ticks rise exactly while the navigator
    // holds the page.
    void onInserted() override {
        ++inserted;
        timer_ = Timer::periodic(5, [this](Timer&) { ++ticks; });
    }
    void build() override { ++builds; }
    void onRemoved() override {
        ++removed;
        // Resetting the timer stops the lambda that captures this, so no tick reaches the page
        // once it is removed and waiting to be deleted.
        timer_.reset();
    }

private:
    std::unique_ptr<Timer> timer_;
};

// Declared in the test scope so a page can watch it, and notifyListeners can drive rebuilds.
class Counter : public ChangeNotifier {
    Q_OBJECT
};

// Black text on white with no page set. The late toast in toastsGoWithTheirPage sets page by hand
// to tie itself to an earlier page.
Toast toast(const QString& message) {
    return {message, Qt::black, Qt::white};
}

}  // namespace

class NavigatorTest : public QObject {
    Q_OBJECT

private slots:
    // The scope is declared before the Navigator is built on it, and home_ is pushed last, so
    // every test starts with one page and a visible window.
    void init() {
        scope_ = new ProviderScope();
        scope_->declare<Counter>();
        navigator_ = new Navigator(scope_);
        navigator_->resize(360, 780);
        navigator_->show();
        home_ = new ProbePage();
        navigator_->push(home_);
    }

    // The host handler is cleared first so a lambda capturing a finished test's local list is
    // never called. The navigator goes before the scope it was built on. When a test has already
    // deleted it and set navigator_ to null, the delete does nothing.
    void cleanup() {
        MethodChannel::setHostHandler(SystemNavigator::kChannel, {});
        delete navigator_;
        delete scope_;
    }

    // A phone's back key, and Escape on a desktop, pop the top page; from the first page they
    // hand the customer back to the host app, which is told on a later turn.
    void systemBackGoesBackAPageThenLeavesTheModule_data() {
        // The key is stored as an int so both rows share one column type.
        QTest::addColumn<int>("key");
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("phone's back") << int(Qt::Key_Back);
    }

    // The stack is home, a ProbePage, then the dialog. The first key pops the dialog (three pages
    // to two), and the second pops the ProbePage. The third key, from the first page, must tell
    // the host kPop on a later turn, so QTRY waits for it, and home is never removed.
    void systemBackGoesBackAPageThenLeavesTheModule() {
        QFETCH(int, key);
        QStringList told;
        MethodChannel::setHostHandler(SystemNavigator::kChannel,
                                      [&](const QString& method, const QVariant&) {
                                          told << method;
                                          return QVariant();
                                      });
        auto* dialog = new AlertDialogPage("dialog", "Thông báo", QStringList{"Nội dung"}, {});
        navigator_->push(new ProbePage());
        navigator_->push(dialog);
        // Key clicks reach the navigator only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(navigator_));
        QTest::keyClick(navigator_, Qt::Key(key));
        QCOMPARE(navigator_->pages().size(), 2);
        QTest::keyClick(navigator_, Qt::Key(key));
        QCOMPARE(navigator_->pages(), QList<Page*>{home_});
        // Posted events are flushed so a deferred host call, had one been queued by the two pops,
        // would show up in told.
        QCoreApplication::processEvents();
        QVERIFY(told.isEmpty());

        QTest::keyClick(navigator_, Qt::Key(key));
        QTRY_COMPARE(told, QStringList{SystemNavigator::kPop});
        QCOMPARE(navigator_->pages(), QList<Page*>{home_});
        QCOMPARE(home_->removed, 0);
    }

    // A page waiting for an answer keeps the customer: going back leaves it on top (the first
    // page does not hand the customer to the host either) until it can be left again, while the
    // module itself can still close it.
    void goingBackWaitsWhileThePageCannotBeLeft() {
        // Records every method sent to the host, to prove nothing is sent.
        QStringList told;
        MethodChannel::setHostHandler(SystemNavigator::kChannel,
                                      [&](const QString& method, const QVariant&) {
                                          told << method;
                                          return QVariant();
                                      });
        auto* waiting = new ProbePage();
        waiting->leavable = false;
        navigator_->push(waiting);
        QVERIFY(QTest::qWaitForWindowActive(navigator_));
        // Escape, the back key and back() each leave waiting on top while canLeave returns false.
        QTest::keyClick(navigator_, Qt::Key_Escape);
        QTest::keyClick(navigator_, Qt::Key_Back);
        navigator_->back();
        QCOMPARE(navigator_->top(), waiting);
        QCOMPARE(waiting->removed, 0);

        waiting->leavable = true;
        navigator_->back();
        QCOMPARE(navigator_->pages(), QList<Page*>{home_});
        // An unleavable first page also keeps the host untold.
        home_->leavable = false;
        navigator_->back();
        QCoreApplication::processEvents();
        QVERIFY(told.isEmpty());

        // pop ignores canLeave, so the module can still close a page that would refuse going back.
        auto* closed = new ProbePage();
        closed->leavable = false;
        navigator_->push(closed);
        navigator_->pop();
        QCOMPARE(navigator_->pages(), QList<Page*>{home_});
    }

    // A toast belongs to its page: a page change takes away the toasts of the page left, and a
    // toast raised later by that page is not shown. The toasts of the page now on top show.
    void toastsGoWithTheirPage_data() {
        // Names the page change made after the two toasts are raised on left.
        QTest::addColumn<QString>("change");
        QTest::newRow("push") << "push";
        QTest::newRow("pop") << "pop";
        QTest::newRow("replacement") << "replacement";
    }

    // The presenter is a singleton, so history is cleared at the start and end of each row. Each
    // row starts from home plus left. Push covers left, pop returns to home, and replacement swaps
    // left for a new page. Any of the three must empty pending.
    void toastsGoWithTheirPage() {
        QFETCH(QString, change);
        auto& presenter = ToastPresenter::instance();
        presenter.clearHistory();
        auto* left = new ProbePage();
        navigator_->push(left);
        presenter.show(toast("on screen"));
        presenter.show(toast("waiting"));
        QCOMPARE(presenter.pending().size(), 2);

        if (change == "push") {
            navigator_->push(new ProbePage());
        } else if (change == "pop") {
            navigator_->pop();
        } else {
            navigator_->pushReplacement(new ProbePage());
        }
        QVERIFY(presenter.pending().isEmpty());

        // Tied to left by hand, so it is dropped; history then holds "on screen", "waiting" and
        // "next page", three toasts, with the dropped one not recorded.
        Toast late = toast("late");
        late.page = QPointer<Page>(left);
        presenter.show(late);
        QVERIFY(presenter.pending().isEmpty());
        presenter.show(toast("next page"));
        QCOMPARE(presenter.pending().size(), 1);
        QCOMPARE(presenter.pending().first().message, QStringLiteral("next page"));
        QCOMPARE(presenter.history().size(), 3);
        presenter.clearHistory();
    }

    // home_ stays on the stack, hidden and not removed. Its 5 ms timer must tick more than twice
    // again, which proves it is still alive. The new page ran each of its hooks once.
    void pushKeepsThePageBeneathAlive() {
        auto* next = new ProbePage();
        navigator_->push(next);
        QCOMPARE(navigator_->pages(), (QList<Page*>{home_, next}));
        QCOMPARE(home_->removed, 0);
        QVERIFY(!home_->isVisible());

        const int before = home_->ticks;
        QTRY_VERIFY(home_->ticks > before + 2);
        QCOMPARE(next->inserted, 1);
        QCOMPARE(next->builds, 1);
    }

    void pagesStandOnTheLightPageColourAndOverlaysLetThePageShow() {
        // A lone opaque page reads 0xFFFAFAFA at (5, 5). After home's Window colour becomes white
        // and an Overlay page goes on top, the pixel reads white, so the page beneath shows
        // through.
        QCOMPARE(navigator_->grab().toImage().pixel(5, 5), 0xFFFAFAFAu);

        QPalette colours = home_->palette();
        colours.setColor(QPalette::Window, Qt::white);
        home_->setPalette(colours);
        navigator_->push(new Page(PageKind::Overlay));
        QCOMPARE(navigator_->grab().toImage().pixel(5, 5), 0xFFFFFFFFu);
    }

    // The replaced page hands 7 through popped and runs onRemoved once. It is then deleted on a
    // later turn, which the QPointer going null confirms.
    void replacementRemovesTheOldTop() {
        auto* middle = new ProbePage();
        navigator_->push(middle);
        QPointer<ProbePage> watched = middle;
        QVariant handedBack;
        connect(middle, &Page::popped, this, [&](const QVariant& v) { handedBack = v; });

        auto* next = new ProbePage();
        navigator_->pushReplacement(next, 7);
        QCOMPARE(navigator_->pages(), (QList<Page*>{home_, next}));
        QCOMPARE(middle->removed, 1);
        QCOMPARE(handedBack, QVariant(7));
        QTRY_VERIFY(watched.isNull());
    }

    // A FullscreenDialog pushed for result covers home, and the awaitable is pending. pop with a
    // value makes it ready before pop returns, and waitFor yields that value.
    void popHandsItsResultToTheAwaitingPush() {
        auto* picker = new ProbePage(PageKind::FullscreenDialog);
        auto waiting = navigator_->pushForResult(picker);
        QVERIFY(!waiting.isReady());
        QVERIFY(!home_->isVisible());

        QPointer<ProbePage> watched = picker;
        navigator_->pop(QStringLiteral("Hà Nội"));
        // Read before the wait below lets the popped page be deleted.
        QCOMPARE(picker->removed, 1);
        QVERIFY(waiting.isReady());
        QCOMPARE(QCoro::waitFor(waiting), QVariant(QStringLiteral("Hà Nội")));
        QCOMPARE(navigator_->pages(), QList<Page*>{home_});
        QVERIFY(home_->isVisible());
        QTRY_VERIFY(watched.isNull());
    }

    // Nothing is left waiting for a page that goes without being popped.
    void aPageThatGoesUnpoppedHandsBackNoResult_data() {
        // The two ways a page can go without pop.
        QTest::addColumn<bool>("closeNavigator");
        QTest::newRow("the navigator closes") << true;
        QTest::newRow("the page is deleted") << false;
    }

    // The awaitable must complete with an empty QVariant in both rows. std::exchange nulls
    // navigator_, so cleanup's delete does nothing.
    void aPageThatGoesUnpoppedHandsBackNoResult() {
        QFETCH(bool, closeNavigator);
        auto* picker = new ProbePage(PageKind::FullscreenDialog);
        auto waiting = navigator_->pushForResult(picker);
        if (closeNavigator) {
            delete std::exchange(navigator_, nullptr);
        } else {
            delete picker;
        }
        QVERIFY(waiting.isReady());
        QCOMPARE(QCoro::waitFor(waiting), QVariant());
    }

    // Popping the only page changes nothing and runs no onRemoved.
    void theFirstPageCannotBePopped() {
        navigator_->pop();
        QCOMPARE(navigator_->pages(), QList<Page*>{home_});
        QCOMPARE(home_->removed, 0);
    }

    // An overlay keeps home drawn. An opaque page pushed over both hides the two beneath it.
    void overlayLeavesThePageBeneathVisible() {
        auto* overlay = new ProbePage(PageKind::Overlay);
        navigator_->push(overlay);
        QVERIFY(home_->isVisible());
        QVERIFY(overlay->isVisible());

        auto* cover = new ProbePage();
        navigator_->push(cover);
        QVERIFY(!home_->isVisible());
        QVERIFY(!overlay->isVisible());
    }

    // Two notifications in the same turn build nothing at once. They cause one build on a later
    // turn, and the 20 ms wait shows no second build follows.
    void watchedHolderRebuildsOncePerTurn() {
        auto* counter = home_->watch<Counter>();
        const int before = home_->builds;
        counter->notifyListeners();
        counter->notifyListeners();
        QCOMPARE(home_->builds, before);
        QTRY_COMPARE(home_->builds, before + 1);
        QTest::qWait(20);
        QCOMPARE(home_->builds, before + 1);
    }

    // The dialog's first argument becomes its objectName. home stays visible beneath it. Its
    // button runs the callback but leaves the dialog and the awaitable as they are. A click at (5,
    // 5), outside the dialog's content, pops it and completes the awaitable.
    void alertDialogClosesOnOutsideTapAndRunsItsButtons() {
        int pressed = 0;
        auto* dialog = new AlertDialogPage(QStringLiteral("alert_dialog_test"), "Thông báo",
                                           "Nội dung", {{"Đóng", [&] { ++pressed; }}});
        auto waiting = navigator_->pushForResult(dialog);
        QCOMPARE(navigator_->top()->objectName(), QStringLiteral("alert_dialog_test"));
        QVERIFY(home_->isVisible());

        auto* button = dialog->findChild<QPushButton*>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pressed, 1);
        QVERIFY(!waiting.isReady());

        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(waiting.isReady());
        QCOMPARE(navigator_->pages(), QList<Page*>{home_});
    }

private:
    // Rebuilt by init for each test and freed by cleanup.
    ProviderScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
    ProbePage* home_ = nullptr;
};

// Builds the application and runs each private slot, with init and cleanup around each.
QTEST_MAIN(NavigatorTest)
#include "navigator_test.moc"
