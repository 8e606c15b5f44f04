#pragma once

// AVM1 values. A Value is undefined, null, a boolean, a number, a string or an
// object. Strings are immutable, reference-counted UTF-8 byte strings (they can
// hold no references, so they need no tracing); string methods give them UTF-16
// code-unit semantics (see utf16.h). Objects live on the collected Heap and are
// held by plain pointers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tintara::movie::avm1 {

class Object;

// Bytes held for a heap outside its objects (strings, decoded bitmaps). Shared, so that
// a string outliving its heap still has somewhere to give its bytes back.
struct OutsideBytes {
    std::size_t bytes = 0;
};

// An immutable string shared between values. The empty string needs no allocation.
class Str {
public:
    Str() = default;
    Str(std::string s) : data_(s.empty() ? nullptr : std::make_shared<const std::string>(std::move(s))) {}
    Str(std::string_view s) : Str(std::string(s)) {}
    Str(const char* s) : Str(std::string(s)) {}
    // A string whose bytes count in `account` while it lives.
    Str(std::string s, const std::shared_ptr<OutsideBytes>& account) {
        if (s.empty()) return;
        auto counted = std::make_shared<Counted>(std::move(s), account);
        data_ = std::shared_ptr<const std::string>(counted, &counted->text);
    }

    const std::string& str() const { return data_ ? *data_ : empty(); }
    std::string_view view() const { return str(); }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return data_ ? data_->size() : 0; }
    bool isEmpty() const { return size() == 0; }
    friend bool operator==(const Str& a, const Str& b) {
        return a.data_ == b.data_ || a.view() == b.view();
    }

private:
    struct Counted {
        Counted(std::string s, std::shared_ptr<OutsideBytes> a) : text(std::move(s)), account(std::move(a)) {
            account->bytes += text.size();
        }
        ~Counted() { account->bytes -= text.size(); }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
        std::string text;
        std::shared_ptr<OutsideBytes> account;
    };
    static const std::string& empty() {
        static const std::string kEmpty;
        return kEmpty;
    }
    std::shared_ptr<const std::string> data_;
};

struct Undefined {
    friend bool operator==(Undefined, Undefined) { return true; }
};
struct Null {
    friend bool operator==(Null, Null) { return true; }
};

enum class ValueType : std::uint8_t { Undefined, Null, Boolean, Number, String, Object };

class Value {
public:
    Value() = default;
    Value(Undefined) {}
    Value(Null) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(double n) : v_(n) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(Str s) : v_(std::move(s)) {}
    Value(const char* s) : v_(Str(s)) {}
    Value(std::string s) : v_(Str(std::move(s))) {}
    Value(Object* o) : v_(o) {
        if (!o) v_ = Null{};
    }

    ValueType type() const { return static_cast<ValueType>(v_.index()); }
    bool isUndefined() const { return type() == ValueType::Undefined; }
    bool isNull() const { return type() == ValueType::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == ValueType::Boolean; }
    bool isNumber() const { return type() == ValueType::Number; }
    bool isString() const { return type() == ValueType::String; }
    bool isObject() const { return type() == ValueType::Object; }
    bool isPrimitive() const { return !isObject(); }

    bool asBool() const { return std::get<bool>(v_); }
    double asNumber() const { return std::get<double>(v_); }
    const Str& asString() const { return std::get<Str>(v_); }
    Object* asObject() const { return std::get<Object*>(v_); }
    // The object, or null for any other value.
    Object* objectOrNull() const { return isObject() ? asObject() : nullptr; }

    // Same type and same value (NaN equals NaN, as in the reference player); strings
    // compare by content.
    bool strictEquals(const Value& other) const;

private:
    std::variant<Undefined, Null, bool, double, Str, Object*> v_;
};

}  // namespace tintara::movie::avm1
