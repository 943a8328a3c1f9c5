#pragma once

#include <QObject>
#include <QRectF>
#include <optional>

class QWidget;

namespace platform {

// Keeps the text field that has the focus in view: when a field in a finger-scrolled view takes
// the focus, or the on-screen keyboard comes, goes or changes, the views around it scroll until
// the field stands whole inside them and above the keyboard.
class FieldIntoView : public QObject {
    Q_OBJECT

public:
    // Starts keeping fields in view for the whole application; later calls do nothing.
    static void install();

    // Stands in for the platform's keyboard (its rectangle in window coordinates, or none for
    // the platform's own) where no on-screen keyboard exists, as in tests.
    static void setKeyboardRectangle(std::optional<QRectF> rectangle);

private:
    FieldIntoView();

    static QRectF keyboardRectangle();
    static void bringIntoView(QWidget* field);
};

}  // namespace platform
