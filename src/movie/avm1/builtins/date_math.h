#pragma once

// The day and time arithmetic behind Date (ECMA-262's MakeDay, MakeTime and the
// field functions) on time values in milliseconds since 1970 UTC, and the reference
// player's text form of a date. Pure functions; the local offset is passed in.

#include <string>

namespace tintara::movie::avm1::date {

inline constexpr double kMsPerDay = 86400000.0;

// The fields of one time value (UTC or local, as the caller shifted it).
struct Fields {
    double year = 0, month = 0, date = 1, hours = 0, minutes = 0, seconds = 0, ms = 0;
    double weekday = 0;  // 0 = Sunday
};

double day(double t);            // floor(t / ms per day)
double timeWithinDay(double t);  // 0 .. ms per day
double daysInYear(double year);
double dayFromYear(double year);  // day number of 1 January
double yearFromTime(double t);
double monthFromTime(double t);  // 0..11
double dateFromTime(double t);   // 1..31
double weekDay(double t);
double hourFromTime(double t);
double minFromTime(double t);
double secFromTime(double t);
double msFromTime(double t);

// MakeTime and MakeDay: every argument is truncated; a non-finite one gives NaN.
double makeTime(double hour, double min, double sec, double ms);
double makeDay(double year, double month, double date);
double makeDate(double day, double time);

// All fields of t. For an infinite t the reference player reports the values its
// integer arithmetic arrives at (large negative numbers), which are kept.
Fields fields(double t);

// "Sat Feb 3 04:05:06 GMT+0545 2001" for a local time value and its offset in ms;
// "Invalid Date" for NaN and the infinities.
std::string toDisplayString(double localTime, double offsetMs);

}  // namespace tintara::movie::avm1::date
