#pragma once

#include <QObject>

namespace platform {

// A state holder that tells its listeners after it changed.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyListeners() { emit changed(); }

signals:
    void changed();
};

}  // namespace platform
