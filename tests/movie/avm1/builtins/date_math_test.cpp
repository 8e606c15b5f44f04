/*
 * Checks the date arithmetic by calling it directly, without a script: splitting a time value into
 * calendar fields, composing one from day and clock parts, and printing one as text. Time values
 * are milliseconds from the start of 1970. Months and weekdays count from 0, so time 0 reads as
 * month 0, date 1, weekday 4, a Thursday. Callers add the zone offset themselves.
 */
#include "movie/avm1/builtins/date_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "movie/avm1/convert.h"

namespace tintara::movie::avm1::date {
namespace {

constexpr double kOffset = (5 * 60 + 45) * 60000.0;  // UTC+05:45

// Goes through numberToString so that NaN fields can be compared as text; as numbers they would
// not equal themselves.
std::string describe(double t) {
    Fields f = fields(t);
    return numberToString(f.year) + "-" + numberToString(f.month) + "-" + numberToString(f.date) + " d" +
           numberToString(f.weekday) + " " + numberToString(f.hours) + ":" + numberToString(f.minutes) + ":" +
           numberToString(f.seconds) + "." + numberToString(f.ms);
}

TEST(DateMath, FieldsOfTimeValues) {
    struct Case { double t; const char* fields; };
    const Case cases[] = {
        {0, "1970-0-1 d4 0:0:0.0"},
        {-500, "1969-11-31 d3 23:59:59.500"},
        {981152406000.0, "2001-1-2 d5 22:20:6.0"},
        {1594844387653.0, "2020-6-15 d3 20:19:47.653"},
        {-1594844387653.0, "1919-5-19 d4 3:40:12.347"},
        {8.64e15, "275760-8-13 d6 0:0:0.0"},
        {-8.64e15 - 1, "-271821-3-19 d1 23:59:59.999"},
        {951782400000.0, "2000-1-29 d2 0:0:0.0"},  // a leap day
        {NAN, "NaN-NaN-NaN dNaN NaN:NaN:NaN.NaN"},
        {INFINITY, "-2147481678-0--2147483647 d-2147483641 -2147483624:-2147483588:-2147483588.-2147482648"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.t), c.fields) << numberToString(c.t);
}

TEST(DateMath, MakeDayAndTime) {
    // 04:05:06 on 3 February at UTC+05:45 is 22:20:06 on 2 February in UTC, the same instant as in
    // the fields table.
    EXPECT_EQ(makeDate(makeDay(2001, 1, 3), makeTime(4, 5, 6, 0)) - kOffset, 981152406000.0);
    EXPECT_EQ(makeDate(makeDay(1901, 2, 1), makeTime(0, 0, 0, 0)), -2172355200000.0);
    EXPECT_EQ(makeDate(makeDay(1900, 0, 0), makeTime(0, 0, 0, 0)), -2209075200000.0);
    // Out-of-range parts carry over; fractions are truncated.
    EXPECT_EQ(makeDate(makeDay(7002.5, 13.5, 32.5), makeTime(24.5, 60.5, 60.5, 1000.5)), 158831542861000.0);
    // Month -2 of 1899 is November 1898 and its date -3 is 28 October; the negative clock parts
    // then step back to 19:54:53.993 on the 27th.
    EXPECT_EQ(makeDate(makeDay(1899, -2, -3), makeTime(-4, -5, -6, -7)), -2246155506007.0);
    EXPECT_TRUE(std::isnan(makeDay(0, NAN, 0)));
    EXPECT_TRUE(std::isnan(makeTime(0, 0, NAN, 0)));
    EXPECT_EQ(makeDate(makeDay(1900, 0, 0), makeTime(0, INFINITY, 0, 0)), INFINITY);
    // A NaN year gives a huge finite number, unlike the NaN month above.
    EXPECT_EQ(numberToString(makeDate(makeDay(NAN, 0, 0), 0)), "-6.77681005680576e+19");
}

TEST(DateMath, DisplayString) {
    EXPECT_EQ(toDisplayString(981152406000.0 + kOffset, kOffset), "Sat Feb 3 04:05:06 GMT+0545 2001");
    EXPECT_EQ(toDisplayString(kOffset, kOffset), "Thu Jan 1 05:45:00 GMT+0545 1970");
    // The first argument is already local time; the offset only supplies the GMT label, so 0 still
    // prints midnight.
    EXPECT_EQ(toDisplayString(0, -8 * 3600000.0), "Thu Jan 1 00:00:00 GMT-0800 1970");
    EXPECT_EQ(toDisplayString(-8.64e15, 0), "Tue Apr 20 00:00:00 GMT+0000 -271821");
    EXPECT_EQ(toDisplayString(NAN, kOffset), "Invalid Date");
    EXPECT_EQ(toDisplayString(INFINITY, kOffset), "Invalid Date");
}

}  // namespace
}  // namespace tintara::movie::avm1::date
