#pragma once

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "platform/ui/provider_scope.h"

namespace platform {

class Navigator;
class BuildContext;

enum class PageKind {
    Opaque,            // covers the pages beneath it
    FullscreenDialog,  // opaque, opened as a dialog that returns a value
    Overlay,           // translucent: the page beneath stays visible
};

// A screen on the navigator. It draws from state holders read through the scope and rebuilds
// when a holder it watches notifies. Hooks: inserted once, built after insertion and on every
// change, removed once when it leaves the navigator.
class Page : public QWidget {
    Q_OBJECT
public:
    // What an opaque page stands on unless it paints a colour of its own.
    static constexpr QRgb kBackground = 0xFFFAFAFA;

    explicit Page(PageKind kind = PageKind::Opaque);

    PageKind kind() const { return kind_; }
    bool isOpaque() const { return kind_ != PageKind::Overlay; }
    bool isMounted() const;

    Navigator* navigator() const;
    ProviderScope* scope() const;
    BuildContext context();

    template <class T>
    T* read() const {
        return scope()->read<T>();
    }

    // Reads a holder and rebuilds this page each time it notifies.
    template <class T>
    T* watch() {
        T* holder = read<T>();
        listenTo(holder);
        return holder;
    }

    // Schedules one rebuild on the next turn of the event loop; repeated calls coalesce.
    void markNeedsBuild();

    // A translucent page may dim what lies beneath and close on a tap outside its content.
    void setBarrier(QColor colour, bool dismissible);

    // A tap outside the fields takes the focus away, which closes the phone's keyboard.
    void setClearsFocusOnTap(bool clears) { clearsFocusOnTap_ = clears; }

    // False while the page waits for an answer that changes the application at the bank: the
    // customer stays until it has come, so that its outcome shows where it was asked for.
    virtual bool canLeave() const { return true; }

signals:
    void popped(const QVariant& result);

protected:
    virtual void onInserted() {}
    virtual void build() {}
    virtual void onRemoved() {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class Navigator;
    void attach(Navigator* navigator);
    void detach(const QVariant& result);
    void listenTo(ChangeNotifier* holder);

    PageKind kind_;
    QPointer<Navigator> navigator_;
    bool buildScheduled_ = false;
    QColor barrier_ = Qt::transparent;
    bool barrierDismissible_ = false;
    bool clearsFocusOnTap_ = false;
};

}  // namespace platform
