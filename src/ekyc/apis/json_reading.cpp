/*
 * Typed readers over nlohmann::json for the record tables. Lookups treat null as absent, and type
 * checks throw JsonTypeError naming the key; nothing is converted, so each value must already have
 * the expected JSON type. decodeJsonObject works in three steps: it scans the raw bytes for
 * nesting depth, then parses, then insists on an object. Its errors carry only library error ids
 * and byte positions.
 */
#include "ekyc/apis/json_reading.h"

#include <limits>

namespace ekyc::wire {

namespace {

// Numbers are split into integer and fractional so a mismatch message tells 3 from 3.5; every
// other type keeps the library's own name.
QString typeName(const Json& value) {
    if (value.is_number_integer()) {
        return QStringLiteral("integer");
    }
    if (value.is_number_float()) {
        return QStringLiteral("fractional number");
    }
    return QString::fromLatin1(value.type_name());
}

// Always throws; e.g. an integer where text belongs gives "expected text, found integer" under the
// key.
[[noreturn]] void mismatch(const Json& value, const char* expected, const QString& key) {
    throw JsonTypeError(
        key, QStringLiteral("expected %1, found %2").arg(QLatin1String(expected), typeName(value)));
}

// Counts the levels of lists and objects outside strings; nothing is parsed yet.
bool nestedTooDeep(const QByteArray& body) {
    // The depth goes up at each opening bracket and down at each closing one. The parser, not this
    // count, judges whether brackets balance.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            // A backslash escapes exactly one character, so \" inside a text does not end it, and
            // a "[" inside a text is never counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 65th open level returns at once, before the rest of the body is scanned.
            if (++depth > kMaximumNesting) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

const Json* find(const Json& object, const char* key) {
    const auto found = object.find(key);
    // Null is treated as absent here, which lets R1, R2, R4 and R5 handle both cases alike.
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

QString toText(const Json& value, const QString& key) {
    if (!value.is_string()) {
        mismatch(value, "text", key);
    }
    return QString::fromStdString(value.get_ref<const std::string&>());
}

qint64 toInteger(const Json& value, const QString& key) {
    // Values above the qint64 maximum arrive as unsigned, e.g. 9223372036854775808, and are
    // refused as out of range instead of being converted. A float such as 3.0 fails the next test
    // as a fractional number.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
        throw JsonTypeError(key, QStringLiteral("integer out of range"));
    }
    if (!value.is_number_integer()) {
        mismatch(value, "integer", key);
    }
    return value.get<qint64>();
}

double toFractional(const Json& value, const QString& key) {
    // Any JSON number passes, so an integer 5 reads as 5.0.
    if (!value.is_number()) {
        mismatch(value, "fractional number", key);
    }
    return value.get<double>();
}

bool toBoolean(const Json& value, const QString& key) {
    if (!value.is_boolean()) {
        mismatch(value, "boolean", key);
    }
    return value.get<bool>();
}

void checkType(const Json& value, Kind kind, const QString& key) {
    // Each reader is called only for its check; the value is discarded, for keys that are typed
    // but dropped.
    switch (kind) {
        case Kind::Text:
            toText(value, key);
            break;
        case Kind::Integer:
            toInteger(value, key);
            break;
        case Kind::Fractional:
            toFractional(value, key);
            break;
        case Kind::Boolean:
            toBoolean(value, key);
            break;
    }
}

const Json& requireObject(const Json& value, const QString& key) {
    if (!value.is_object()) {
        mismatch(value, "object", key);
    }
    return value;
}

const Json& nested(const Json& object, const char* key, Presence presence) {
    // A static empty object, so the optional case can return a reference that outlives the call.
    static const Json empty = Json::object();
    requireObject(object);
    const Json* value = find(object, key);
    if (!value) {
        if (presence == Presence::Required) {
            throw JsonTypeError(QString::fromLatin1(key),
                                QStringLiteral("required, but absent or null"));
        }
        return empty;
    }
    return requireObject(*value, QString::fromLatin1(key));
}

const Json* findArray(const Json& object, const char* key) {
    requireObject(object);
    const Json* value = find(object, key);
    // Null has already become nullptr in find, so only a present value that is not a list is a
    // mismatch.
    if (value && !value->is_array()) {
        mismatch(*value, "list", QString::fromLatin1(key));
    }
    return value;
}

QStringList textList(const Json& object, const char* key) {
    QStringList texts;
    if (const Json* array = findArray(object, key)) {
        for (std::size_t i = 0; i < array->size(); ++i) {
            // Each element's error names its place, e.g. "tags[2]" for the third element of
            // "tags".
            texts << toText((*array)[i], QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i));
        }
    }
    return texts;
}

QList<Json> valueList(const Json& object, const char* key) {
    QList<Json> values;
    if (const Json* array = findArray(object, key)) {
        for (const Json& value : *array) {
            values.append(value);
        }
    }
    return values;
}

QString valueText(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    // Numbers, booleans, lists and objects are printed as compact JSON, e.g. 12, true or {"a":1}.
    return QString::fromStdString(value.dump());
}

Json decodeJsonObject(const QByteArray& body) {
    // Copying and printing a value recurse once per level: an answer nested deeper than any
    // record is refused before either can run out of stack.
    if (nestedTooDeep(body)) {
        throw DecodingError(
            QStringLiteral("DecodingError: the answer is nested deeper than %1 levels")
                .arg(kMaximumNesting));
    }
    Json decoded;
    try {
        // The parser checks UTF-8 itself: a malformed sequence is a parse error.
        decoded = Json::parse(body.constBegin(), body.constEnd());
    } catch (const Json::parse_error& error) {
        // The parser's own text quotes what it read last, which may be a secret.
        throw DecodingError(
            QStringLiteral("DecodingError: the answer is not UTF-8 JSON (error %1 at byte %2)")
                .arg(error.id)
                .arg(error.byte));
    } catch (const Json::exception& error) {
        // Any other library exception is reported by its id alone, for the same reason.
        throw DecodingError(
            QStringLiteral("DecodingError: the answer is not UTF-8 JSON (error %1)").arg(error.id));
    }
    // Valid JSON that is not an object is still refused, e.g. "[1]" gives "the answer is array,
    // not a JSON object".
    if (!decoded.is_object()) {
        throw DecodingError(QStringLiteral("DecodingError: the answer is %1, not a JSON object")
                                .arg(typeName(decoded)));
    }
    return decoded;
}

QString compactText(const nlohmann::ordered_json& object) {
    // ordered_json keeps the keys in insertion order; dump() without indent is compact and leaves
    // non-ASCII letters as UTF-8.
    return QString::fromStdString(object.dump());
}

}  // namespace ekyc::wire
