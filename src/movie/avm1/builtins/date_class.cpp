// Date: time values in milliseconds (fractions kept, as the reference player keeps
// them), local time from the clock service's offset, the getters and setters in local
// and UTC forms, Date.UTC, and the player's text form.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "movie/avm1/builtins/clock.h"
#include "movie/avm1/builtins/date_math.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class DateObject : public Object {
public:
    DateObject(Object* proto, double time) : Object(proto), time(time) {}
    double time;
};

double offsetAt(double utc) { return std::isfinite(utc) ? currentClock()->localOffsetMs(utc) : 0; }
double toLocal(double utc) { return utc + offsetAt(utc); }
double toUtc(double local) {
    if (!std::isfinite(local)) return local;
    return local - offsetAt(local - offsetAt(local));
}

// Two-digit years (and smaller ones) mean the 1900s.
double fullYear(double y) { return (y < 100) ? y + 1900 : y; }

DateObject* thisDate(NativeCall& c) { return dynamic_cast<DateObject*>(c.thisObj); }

double numberArg(NativeCall& c, std::size_t i) { return c.vm.toNumber(c.arg(i)); }

// The time value from constructor-style arguments (year, month[, date, h, m, s, ms]).
double timeFromParts(NativeCall& c) {
    double parts[7] = {0, 0, 1, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 7 && i < c.argc(); ++i) parts[i] = numberArg(c, i);
    double day = date::makeDay(fullYear(parts[0]), parts[1], parts[2]);
    return date::makeDate(day, date::makeTime(parts[3], parts[4], parts[5], parts[6]));
}

Value dateConstruct(NativeCall& c) {
    double t;
    if (c.argc() == 0) t = currentClock()->nowUtcMs();
    else if (c.argc() == 1) t = numberArg(c, 0);
    else t = toUtc(timeFromParts(c));
    return Value(c.vm.heap().make<DateObject>(c.thisObj->proto(), t));
}

std::string displayString(double utc) { return date::toDisplayString(toLocal(utc), offsetAt(utc)); }

// Date() called as a function: the current date as text.
Value dateCall(NativeCall& c) { return Value(c.vm.makeString(displayString(currentClock()->nowUtcMs()))); }

Value dateUtc(NativeCall& c) {
    if (c.argc() < 2) return Value();
    return Value(timeFromParts(c));
}

// ---- getters ----

enum class Field { Year, Month, Date, Day, Hours, Minutes, Seconds, Ms };

double fieldOf(double t, Field f) {
    date::Fields x = date::fields(t);
    switch (f) {
    case Field::Year: return x.year;
    case Field::Month: return x.month;
    case Field::Date: return x.date;
    case Field::Day: return x.weekday;
    case Field::Hours: return x.hours;
    case Field::Minutes: return x.minutes;
    case Field::Seconds: return x.seconds;
    case Field::Ms: return x.ms;
    }
    return kNaN;
}

template <Field F, bool Utc>
Value getField(NativeCall& c) {
    DateObject* d = thisDate(c);
    if (!d) return Value();
    return Value(fieldOf(Utc ? d->time : toLocal(d->time), F));
}

Value getYear(NativeCall& c) {
    DateObject* d = thisDate(c);
    if (!d) return Value();
    return Value(fieldOf(toLocal(d->time), Field::Year) - 1900);
}

Value getUtcYear(NativeCall& c) {
    DateObject* d = thisDate(c);
    if (!d) return Value();
    return Value(fieldOf(d->time, Field::Year) - 1900);
}

Value getTime(NativeCall& c) {
    DateObject* d = thisDate(c);
    return d ? Value(d->time) : Value();
}

Value getTimezoneOffset(NativeCall& c) {
    DateObject* d = thisDate(c);
    if (!d) return Value();
    if (!std::isfinite(d->time)) return Value(kNaN);
    return Value((d->time - toLocal(d->time)) / 60000.0);
}

Value dateToString(NativeCall& c) {
    DateObject* d = thisDate(c);
    if (!d) return Value();  // not a date: no text (String() then says "[type Object]")
    return Value(c.vm.makeString(displayString(d->time)));
}

// ---- setters ----

// The setters (unlike the constructor and Date.UTC) refuse times beyond 100 million
// days from 1970.
double timeClip(double t) { return std::isfinite(t) && std::fabs(t) <= 8.64e15 ? t : kNaN; }

// Replaces fields from `first` on with the arguments (as many as were passed, up to
// `count`), keeping the others, and stores the new time.
Value setFields(NativeCall& c, bool utc, Field first, int count) {
    DateObject* d = thisDate(c);
    if (!d) return Value();
    double base = utc ? d->time : toLocal(d->time);
    if (!std::isfinite(base)) {  // an invalid date stays invalid
        d->time = kNaN;
        return Value(kNaN);
    }
    date::Fields f = date::fields(base);
    double parts[7] = {f.year, f.month, f.date, f.hours, f.minutes, f.seconds, f.ms};
    int start = first == Field::Year ? 0 : first == Field::Month ? 1 : first == Field::Date ? 2
              : first == Field::Hours ? 3 : first == Field::Minutes ? 4 : first == Field::Seconds ? 5 : 6;
    std::size_t given = std::min(c.argc(), std::size_t(count));
    if (given == 0) {
        // Without an argument the time is lost, except for the two setters below that
        // read the missing argument as undefined.
        if (first != Field::Month && first != Field::Minutes) {
            d->time = kNaN;
            return Value(kNaN);
        }
        given = 1;
    }
    for (std::size_t i = 0; i < given; ++i) {
        double v = numberArg(c, i);
        int field = start + int(i);
        // Odd readings of the reference player: setMonth takes a month that is not a
        // number as January, and setMinutes takes every argument that is not finite as
        // its integer conversion of it (-2^31).
        if (first == Field::Month && i == 0 && std::isnan(v)) v = 0;
        if (first == Field::Minutes && !std::isfinite(v)) v = -2147483648.0;
        parts[field] = v;
    }
    double t = date::makeDate(date::makeDay(parts[0], parts[1], parts[2]),
                              date::makeTime(parts[3], parts[4], parts[5], parts[6]));
    d->time = timeClip(utc ? t : toUtc(t));
    return Value(d->time);
}

template <Field F, int Count, bool Utc>
Value setField(NativeCall& c) {
    return setFields(c, Utc, F, Count);
}

// setYear(year[, month[, date]]) is setFullYear with 0 to 99 meaning the 1900s
// (the constructor maps negative years too; setYear does not).
Value setYear(NativeCall& c) {
    DateObject* d = thisDate(c);
    if (!d) return Value();
    if (c.argc() == 0 || !std::isfinite(toLocal(d->time))) {
        d->time = kNaN;
        return Value(kNaN);
    }
    std::vector<Value> args(c.args.begin(), c.args.end());
    double y = c.vm.toNumber(args[0]);
    if (y >= 0 && y <= 99) args[0] = Value(std::trunc(y) + 1900);
    NativeCall full{c.vm, c.thisValue, c.thisObj, args, c.callee, c.isConstruct};
    return setFields(full, false, Field::Year, 3);
}

Value setTime(NativeCall& c) {
    DateObject* d = thisDate(c);
    if (!d) return Value();
    // setTime truncates, unlike the constructor (which keeps fractions).
    d->time = c.argc() == 0 ? kNaN : timeClip(std::trunc(numberArg(c, 0)));
    return Value(d->time);
}

constexpr NativeMethod kMethods[] = {
    {"getFullYear", getField<Field::Year, false>},
    {"getYear", getYear},
    {"getMonth", getField<Field::Month, false>},
    {"getDate", getField<Field::Date, false>},
    {"getDay", getField<Field::Day, false>},
    {"getHours", getField<Field::Hours, false>},
    {"getMinutes", getField<Field::Minutes, false>},
    {"getSeconds", getField<Field::Seconds, false>},
    {"getMilliseconds", getField<Field::Ms, false>},
    {"getUTCFullYear", getField<Field::Year, true>},
    {"getUTCYear", getUtcYear},
    {"getUTCMonth", getField<Field::Month, true>},
    {"getUTCDate", getField<Field::Date, true>},
    {"getUTCDay", getField<Field::Day, true>},
    {"getUTCHours", getField<Field::Hours, true>},
    {"getUTCMinutes", getField<Field::Minutes, true>},
    {"getUTCSeconds", getField<Field::Seconds, true>},
    {"getUTCMilliseconds", getField<Field::Ms, true>},
    {"getTime", getTime},
    {"valueOf", getTime},
    {"getTimezoneOffset", getTimezoneOffset},
    {"toString", dateToString},
    {"setFullYear", setField<Field::Year, 3, false>},
    {"setYear", setYear},
    {"setMonth", setField<Field::Month, 2, false>},
    {"setDate", setField<Field::Date, 1, false>},
    {"setHours", setField<Field::Hours, 4, false>},
    {"setMinutes", setField<Field::Minutes, 3, false>},
    {"setSeconds", setField<Field::Seconds, 2, false>},
    {"setMilliseconds", setField<Field::Ms, 1, false>},
    {"setUTCFullYear", setField<Field::Year, 3, true>},
    {"setUTCMonth", setField<Field::Month, 2, true>},
    {"setUTCDate", setField<Field::Date, 1, true>},
    {"setUTCHours", setField<Field::Hours, 4, true>},
    {"setUTCMinutes", setField<Field::Minutes, 3, true>},
    {"setUTCSeconds", setField<Field::Seconds, 2, true>},
    {"setUTCMilliseconds", setField<Field::Ms, 1, true>},
    {"setTime", setTime},
};

constexpr NativeMethod kStatics[] = {
    {"UTC", dateUtc},
};

}  // namespace

void registerDate(Realm& realm) {
    Object* proto = realm.vm.newObject();
    realm.defineMethods(proto, kMethods);
    NativeFunction* ctor = realm.defineClass("Date", proto, dateCall, dateConstruct);
    realm.defineMethods(ctor, kStatics);
}

}  // namespace tintara::movie::avm1
