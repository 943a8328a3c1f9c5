#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "platform/ui/change_notifier.h"

namespace platform {

// Holds one state holder per type for as long as the scope lives. Entries are declared in a
// fixed order; each holder is created the first time it is read.
class ProviderScope : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ProviderScope() override;

    template <class T>
    void declare() {
        entries_.push_back({std::type_index(typeid(T)), T::staticMetaObject.className(),
                            [] { return static_cast<ChangeNotifier*>(new T()); }, nullptr});
    }

    template <class T>
    T* read() {
        return static_cast<T*>(instanceOf(std::type_index(typeid(T))));
    }

    template <class T>
    bool isCreated() const {
        return find(std::type_index(typeid(T))).instance != nullptr;
    }

    // Class names of the entries in declaration order, and of the holders made so far.
    QStringList entryNames() const;
    QStringList createdNames() const;

private:
    struct Entry {
        std::type_index type;
        const char* name;
        std::function<ChangeNotifier*()> create;
        ChangeNotifier* instance;
    };

    ChangeNotifier* instanceOf(std::type_index type);
    const Entry& find(std::type_index type) const;

    std::vector<Entry> entries_;
};

}  // namespace platform
