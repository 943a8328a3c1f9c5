#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <optional>

class QAbstractScrollArea;
class QMouseEvent;
class QPointingDevice;
class QScroller;
class QWidget;
class QWindow;

namespace platform {

// Tells a tap from a drag before any widget sees a stroke that lands in a finger-scrolled view.
// A drag moves the innermost view that can move along it and reaches no control, also where no
// view can move; a tap has its press and release handed on, unchanged, the moment the finger
// lifts, so it acts at once. It reads what the window receives from the window system: on a
// phone Qt makes mouse events of the touches no widget takes, so a finger and a desktop mouse
// take the same road.
class TouchStrokeRouter : public QObject {
    Q_OBJECT

public:
    // Starts routing the strokes of the whole application; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Stroke {
        QPointer<QWindow> window;
        QList<QPointer<QAbstractScrollArea>> views;
        QPointF position;
        QPointF scenePosition;
        QPointF globalPosition;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseEventSource source = Qt::MouseEventNotSynthesized;
        const QPointingDevice* device = nullptr;
        // A touch that stops a sliding view only stops it, as on a phone.
        bool stoppedASlide = false;
        bool dragging = false;
        QPointer<QWidget> moving;
    };

    TouchStrokeRouter() = default;

    bool press(QWindow* window, const QMouseEvent* event);
    bool move(const QMouseEvent* event);
    bool release(const QMouseEvent* event);
    void startDragging(QPointF globalPosition, QPointF moved);
    void feed(int input, QPointF globalPosition);
    void handOn(QWindow* window, const QMouseEvent& event);

    std::optional<Stroke> stroke_;
    const QEvent* handingOn_ = nullptr;
    QElapsedTimer clock_;
};

}  // namespace platform
