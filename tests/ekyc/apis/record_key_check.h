/*
 * Spec's chained builders collect one KeySpec row per wire key. An invalid default marks a row
 * required, and an empty field reader marks it dropped. checkKeys turns those rows into JSON
 * fixtures with sampleOf and runs each through the caller's parse function. It turns read values
 * back into comparable QVariants with variantOf, and wrongValuesFor supplies the mistyped values.
 * Every mismatch, unexpected success or unexpected exception becomes one labelled line in the
 * returned list, so one run reports all broken keys of a table instead of stopping at the first.
 */
#pragma once

// A check of a wire record's key table against the reading rules: the test restates the table
// (key, type, field or dropped, default, required) and the check builds the fixtures from it:
// complete (plus an unknown key), keys absent, keys null, each required key absent and null, and
// each key, kept or dropped, holding values of other types.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <nlohmann/json.hpp>

#include "ekyc/apis/api_errors.h"

namespace record_check {

using Json = nlohmann::json;

// The JSON type a key must carry; it picks the sample, the wrong-typed values and the QVariant
// type a read value is compared as.
enum class Kind { Text, Integer, Fractional, Boolean };

// One row of the table; its default is compared only for rows with a field reader, so for dropped
// rows the default matters only through isRequired.
template <class R>
struct KeySpec {
    QString key;
    Kind kind;
    std::function<QVariant(const R&)> field;  // empty: read, type-checked and dropped
    QVariant absent;                          // the value when absent or null; invalid: required
};

template <class R>
struct Spec {
    QList<KeySpec<R>> keys;

    // Wraps a pointer to member as a function of the record; C is deduced from the pointer and may
    // be a base class of R, so members declared on a shared base can be read from a derived
    // record.
    template <class C, class M>
    static std::function<QVariant(const R&)> reader(M C::*member) {
        return [member](const R& record) { return QVariant::fromValue(record.*member); };
    }
    template <class C>
    Spec& text(const char* key, QString C::*member, const QString& absent = QStringLiteral("")) {
        keys.append({key, Kind::Text, reader(member), absent});
        return *this;
    }
    template <class C>
    Spec& requiredText(const char* key, QString C::*member) {
        keys.append({key, Kind::Text, reader(member), QVariant()});
        return *this;
    }
    template <class C>
    Spec& integer(const char* key, qint64 C::*member) {
        // The default is built as qint64, the same type reader wraps an integer member in, so
        // absent and null reads compare like with like.
        keys.append({key, Kind::Integer, reader(member), QVariant::fromValue(qint64(0))});
        return *this;
    }
    template <class C>
    Spec& fractional(const char* key, double C::*member) {
        keys.append({key, Kind::Fractional, reader(member), QVariant(0.0)});
        return *this;
    }
    template <class C>
    Spec& boolean(const char* key, bool C::*member, bool absent = false) {
        keys.append({key, Kind::Boolean, reader(member), QVariant(absent)});
        return *this;
    }
    Spec& dropped(const char* key, Kind kind) {
        // A dropped key has no reader but gets a valid default so that isRequired treats it as
        // optional: it is left out of the absent fixture, set to null in the null fixture, and
        // still given wrong-typed values.
        const QVariant absent = kind == Kind::Text      ? QVariant(QString())
                                : kind == Kind::Boolean ? QVariant(false)
                                                        : QVariant(0);
        keys.append({key, kind, {}, absent});
        return *this;
    }
    Spec& droppedTexts(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            dropped(name, Kind::Text);
        }
        return *this;
    }
};

inline bool isRequired(const auto& key) {
    return !key.absent.isValid();
}

template <class R>
Json sampleOf(const KeySpec<R>& key, int index) {
    switch (key.kind) {
        case Kind::Text:
            return (key.key + QStringLiteral(" – Ánh")).toStdString();
        case Kind::Integer:
            return 40 + index;
        case Kind::Fractional:
            return 1500.5 + index;
        case Kind::Boolean:
            // An optional boolean gets the opposite of its default, so a reader that just returns
            // the default fails the complete fixture; a required one gets true.
            return isRequired(key) || !key.absent.toBool();
    }
    return nullptr;
}

// Turns a sample back into the QVariant type the reader yields for that kind; samples made by
// sampleOf for the same kind always convert.
inline QVariant variantOf(const Json& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return QString::fromStdString(value.get<std::string>());
        case Kind::Integer:
            return QVariant::fromValue(value.get<qint64>());
        case Kind::Fractional:
            return value.get<double>();
        case Kind::Boolean:
            return value.get<bool>();
    }
    return {};
}

// Values of other JSON types for each kind, with null left out since null means absent. Fractional
// has no integer because an integer amount must read as a fraction, and Boolean includes 1 so a
// number must not pass as a boolean.
inline QList<Json> wrongValuesFor(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return {12, true, Json::object(), Json::array({"a"})};
        case Kind::Integer:
            return {"12", 1.5, true};
        case Kind::Fractional:
            return {"1.5", true};
        case Kind::Boolean:
            return {"true", 1};
    }
    return {};
}

// Problems found, empty when the record reads its keys as the table says. `parse` reads an object
// of the level under test (wrapping it where the record needs more around it); `base` holds what
// that level needs besides the keys of the table.
template <class R>
QStringList checkKeys(const Spec<R>& spec, const std::function<R(const Json&)>& parse,
                      const Json& base = Json::object(), bool wrongTypeFails = true) {
    const QList<KeySpec<R>>& keys = spec.keys;
    QStringList problems;
    // Runs parse and then the check on its result; any std::exception, a type error included, is
    // recorded as a failed read and the remaining fixtures still run.
    const auto reads = [&](const QString& label, const Json& object, const auto& check) {
        try {
            check(parse(object));
        } catch (const std::exception& error) {
            problems << label + QStringLiteral(": failed: ") + QString::fromUtf8(error.what());
        }
    };
    // The fixture must be refused with a JsonTypeError whose path ends with the key, for example
    // data.vip7[1].vatAmount for vatAmount. A success, another exception type, or a path ending
    // elsewhere each becomes a problem.
    const auto fails = [&](const QString& label, const Json& object, const QString& key) {
        try {
            parse(object);
            problems << label + QStringLiteral(": read without error");
        } catch (const ekyc::JsonTypeError& error) {
            if (!error.path().endsWith(key)) {
                problems << label + QStringLiteral(": the error names ") + error.path();
            }
        } catch (const std::exception& error) {
            problems << label + QStringLiteral(": not a type error: ") +
                            QString::fromUtf8(error.what());
        }
    };
    const auto compare = [&](const QString& label, const QVariant& actual,
                             const QVariant& expected) {
        if (actual != expected) {
            problems << QStringLiteral("%1: %2 instead of %3")
                            .arg(label, actual.toString(), expected.toString());
        }
    };

    // Every key gets its sample on top of base, plus an unknown key the reader must ignore. Each
    // failure fixture below starts from this object, so it differs from a readable answer in one
    // key only.
    Json complete = base;
    for (int i = 0; i < keys.size(); ++i) {
        complete[keys[i].key.toStdString()] = sampleOf(keys[i], i);
    }
    complete["unknownKey"] = Json::array({1, Json{{"x", 2}}});
    reads(QStringLiteral("complete"), complete, [&](const R& record) {
        for (int i = 0; i < keys.size(); ++i) {
            if (keys[i].field) {
                compare("complete " + keys[i].key, keys[i].field(record),
                        variantOf(sampleOf(keys[i], i), keys[i].kind));
            }
        }
    });

    // Only required keys keep their samples, so every optional key, kept or dropped, is missing.
    Json absent = base;
    for (int i = 0; i < keys.size(); ++i) {
        if (isRequired(keys[i])) {
            absent[keys[i].key.toStdString()] = sampleOf(keys[i], i);
        }
    }
    // Like absent, but each optional key is present as null, which must read the same as absent.
    Json nulls = absent;
    for (const auto& key : keys) {
        if (!isRequired(key)) {
            nulls[key.key.toStdString()] = nullptr;
        }
    }
    for (const auto& [name, object] :
         {std::pair{QStringLiteral("absent"), absent}, std::pair{QStringLiteral("null"), nulls}}) {
        // A copy: clang 14 cannot capture a structured binding.
        const QString label = name;
        reads(label, object, [&](const R& record) {
            for (const auto& key : keys) {
                if (key.field && !isRequired(key)) {
                    compare(label + " " + key.key, key.field(record), key.absent);
                }
            }
        });
    }

    for (const auto& key : keys) {
        const std::string name = key.key.toStdString();
        // Removing and then nulling the key in a copy of complete leaves every other key valid, so
        // the failure can only come from this key.
        if (isRequired(key)) {
            Json without = complete;
            without.erase(name);
            fails("required " + key.key + " absent", without, key.key);
            without[name] = nullptr;
            fails("required " + key.key + " null", without, key.key);
        }
        // Each wrong value replaces the sample in its own copy of complete; the label quotes it as
        // dumped JSON, for example vatAmount holding "1.5".
        if (wrongTypeFails) {
            for (const Json& wrong : wrongValuesFor(key.kind)) {
                Json object = complete;
                object[name] = wrong;
                fails(QStringLiteral("%1 holding %2")
                          .arg(key.key, QString::fromStdString(wrong.dump())),
                      object, key.key);
            }
        }
        // A kept fractional key must also accept an integer: 7 must read as 7.0.
        if (key.kind == Kind::Fractional && key.field) {
            Json object = complete;
            object[name] = 7;  // an amount written without a fraction
            reads(key.key + " as an integer", object, [&](const R& record) {
                compare(key.key + " as an integer", key.field(record), QVariant(7.0));
            });
        }
    }
    return problems;
}

}  // namespace record_check
