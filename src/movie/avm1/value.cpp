/*
 * Compares two values without converting either: different types are unequal, and objects are
 * equal only when they are the same object.
 */
#include "movie/avm1/value.h"

namespace tintara::movie::avm1 {

bool Value::strictEquals(const Value& other) const {
    if (type() != other.type()) return false;
    switch (type()) {
    case ValueType::Undefined:
    case ValueType::Null: return true;
    case ValueType::Boolean: return asBool() == other.asBool();
    // The reference player takes NaN to be equal to NaN.
    case ValueType::Number:
        // NaN is the one number unequal to itself, so the second half holds when both are NaN.
        return asNumber() == other.asNumber() || (asNumber() != asNumber() && other.asNumber() != other.asNumber());
    case ValueType::String: return asString() == other.asString();
    case ValueType::Object: return asObject() == other.asObject();
    }
    return false;
}

}  // namespace tintara::movie::avm1
