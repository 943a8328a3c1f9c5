/*
 * Gives each declared type one holder made on demand: a read finds the type's entry in declaration
 * order, creates the holder on the first read and returns that same holder after it, and the scope
 * deletes every holder made when it goes.
 */
#include "platform/ui/provider_scope.h"

namespace platform {

ProviderScope::~ProviderScope() {
    // Holders are deleted in reverse declaration order, so one declared later goes before those
    // declared earlier.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        delete entry->instance;
    }
}

ChangeNotifier* ProviderScope::instanceOf(std::type_index type) {
    auto& entry = const_cast<Entry&>(find(type));
    if (!entry.instance) {
        entry.instance = entry.create();
    }
    return entry.instance;
}

const ProviderScope::Entry& ProviderScope::find(std::type_index type) const {
    for (const auto& entry : entries_) {
        if (entry.type == type) {
            return entry;
        }
    }
    throw std::logic_error(std::string("No provider declared for ") + type.name());
}

QStringList ProviderScope::entryNames() const {
    QStringList names;
    for (const auto& entry : entries_) {
        names << QString::fromLatin1(entry.name);
    }
    return names;
}

QStringList ProviderScope::createdNames() const {
    QStringList names;
    for (const auto& entry : entries_) {
        if (entry.instance) {
            names << QString::fromLatin1(entry.name);
        }
    }
    return names;
}

}  // namespace platform
