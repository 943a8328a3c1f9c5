#pragma once

// The reading rules of the service's wire records, over nlohmann::json:
//   R1 default   absent or null leaves the field at its default (the record's member initialiser)
//   R2 required  absent or null fails the reading
//   R3 type      a present value must have the field's type; nothing is converted
//   R4 nested    an absent or null object reads as an empty one; a present one must be an object
//   R5 list      absent or null reads as an empty list; every element must be an object
//   R6 other keys are ignored
// Every failure is a JsonTypeError naming the key. A record lists its keys once, in the order it
// reads them, as a table of Key entries handed to readKeys.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <variant>

#include "ekyc/apis/api_errors.h"

namespace nlohmann {

// Lets request records put QString values straight into JSON objects (written as UTF-8).
template <>
struct adl_serializer<QString> {
    template <typename BasicJson>
    static void to_json(BasicJson& json, const QString& text) {
        json = text.toStdString();
    }
};

}  // namespace nlohmann

namespace ekyc::wire {

using Json = nlohmann::json;

// The value types of the wire records. Fractional fields also take a JSON integer (0 reads as
// 0.0): an amount written without a fraction is still a valid amount.
enum class Kind { Text, Integer, Fractional, Boolean };
enum class Presence { Optional, Required };

// The value under the key, or nullptr when the key is absent or holds null.
const Json* find(const Json& object, const char* key);

// R3 for one present value; `key` names it in the error.
QString toText(const Json& value, const QString& key);
qint64 toInteger(const Json& value, const QString& key);
double toFractional(const Json& value, const QString& key);
bool toBoolean(const Json& value, const QString& key);
void checkType(const Json& value, Kind kind, const QString& key);

// The value itself when it is a JSON object; otherwise a type error.
const Json& requireObject(const Json& value, const QString& key = QString());

// R4 (R2 when required): the nested object under the key.
const Json& nested(const Json& object, const char* key, Presence presence = Presence::Optional);

// One key of a record's table: where its value goes, or only which type it must have when the
// record reads it and drops it.
template <class R>
struct Key {
    const char* name;
    std::variant<Kind, QString R::*, qint64 R::*, double R::*, bool R::*> target;
    Presence presence = Presence::Optional;
};

// Reads the keys in the table's order into the record (R1 to R3).
template <class R>
void readKeys(const Json& object, R& record, std::initializer_list<Key<R>> keys) {
    requireObject(object);
    for (const Key<R>& key : keys) {
        const QString name = QString::fromLatin1(key.name);
        const Json* value = find(object, key.name);
        if (!value) {
            if (key.presence == Presence::Required) {
                throw JsonTypeError(name, QStringLiteral("required, but absent or null"));
            }
            continue;
        }
        std::visit(
            [&](auto target) {
                using T = decltype(target);
                if constexpr (std::is_same_v<T, Kind>) {
                    checkType(*value, target, name);
                } else if constexpr (std::is_same_v<T, QString R::*>) {
                    record.*target = toText(*value, name);
                } else if constexpr (std::is_same_v<T, qint64 R::*>) {
                    record.*target = toInteger(*value, name);
                } else if constexpr (std::is_same_v<T, double R::*>) {
                    record.*target = toFractional(*value, name);
                } else {
                    record.*target = toBoolean(*value, name);
                }
            },
            key.target);
    }
}

// Runs a reading of something held under `where`, naming that place in its type error.
template <class F>
auto within(const QString& where, F&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const JsonTypeError& error) {
        throw error.within(where);
    }
}

// R4: the record T read from the nested object under the key.
template <class T>
T record(const Json& object, const char* key, Presence presence = Presence::Optional) {
    const Json& inner = nested(object, key, presence);
    return within(QString::fromLatin1(key), [&] { return T::fromJson(inner); });
}

// The array under the key, or nullptr when absent or null; a type error for anything else.
const Json* findArray(const Json& object, const char* key);

// R5: a list of records T, in the service's order.
template <class T>
QList<T> list(const Json& object, const char* key) {
    QList<T> items;
    const Json* array = findArray(object, key);
    if (!array) {
        return items;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        const QString where = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i);
        items.append(within(where, [&] { return T::fromJson(requireObject((*array)[i])); }));
    }
    return items;
}

// A list of texts: absent or null reads as empty; every element must be a text.
QStringList textList(const Json& object, const char* key);
// A list of any JSON values, taken as they come: absent or null reads as empty.
QList<Json> valueList(const Json& object, const char* key);
// How a page shows one such value as a line: a text as it is, anything else as JSON text.
QString valueText(const Json& value);

// Lists and objects nested deeper than this are refused; no record comes near it.
constexpr int kMaximumNesting = 64;

// The body of an answer as a JSON object: UTF-8 (a malformed sequence is an error), JSON nested
// at most kMaximumNesting levels, an object. Anything else is a DecodingError, whose text quotes
// nothing of the body.
Json decodeJsonObject(const QByteArray& body);

// A request record's JSON text: compact, keys in the given order, non-ASCII letters unescaped.
QString compactText(const nlohmann::ordered_json& object);

}  // namespace ekyc::wire
