/*
 * Splits millisecond times into calendar fields and puts such fields back together, all in
 * doubles. Going down, the field functions find the day number, then the year that holds it, then
 * the month and date from the day's place in that year. Going up, makeDay and makeTime turn parts
 * into a day number and milliseconds, which makeDate joins. Day 0 is 1 January 1970, and months
 * count from 0 but dates from 1. NaN stays NaN in the results, while infinities are treated
 * differently from step to step.
 */
#include "movie/avm1/builtins/date_math.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "movie/avm1/convert.h"

namespace tintara::movie::avm1::date {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMsPerHour = 3600000.0, kMsPerMinute = 60000.0, kMsPerSecond = 1000.0;

// std::fmod takes the sign of its first operand, so times before 1970 need the correction: for -1
// and 7 it gives -1, and adding 7 makes 6.
double positiveMod(double a, double b) {
    double r = std::fmod(a, b);
    return r < 0 ? r + b : r;
}

bool isLeap(double year) { return daysInYear(year) == 366; }

// First day of each month (within the year) for common and leap years.
constexpr int kMonthStart[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

double dayWithinYear(double t) { return day(t) - dayFromYear(yearFromTime(t)); }

}  // namespace

double day(double t) { return std::floor(t / kMsPerDay); }
double timeWithinDay(double t) { return positiveMod(t, kMsPerDay); }

double daysInYear(double y) {
    if (std::fmod(y, 4) != 0) return 365;
    if (std::fmod(y, 100) != 0) return 366;
    if (std::fmod(y, 400) != 0) return 365;
    return 366;
}

// Adds the leap days passed since 1970 to 365 per year. For 1973 that is 1095 + 1 - 0 + 0 = 1096,
// the extra day being that of 1972.
double dayFromYear(double y) {
    return 365 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) +
           std::floor((y - 1601) / 400);
}

double yearFromTime(double t) {
    if (!std::isfinite(t)) return kNaN;
    double d = day(t);
    // Only an estimate from the mean year length; the loops settle it. Day 365 gives 0.999, so
    // 1970, and the second loop moves on to 1971, whose first day is 365.
    double y = std::floor(d / 365.2425) + 1970;
    while (dayFromYear(y) > d) --y;
    while (dayFromYear(y + 1) <= d) ++y;
    return y;
}

double monthFromTime(double t) {
    if (!std::isfinite(t)) return kNaN;
    int leap = isLeap(yearFromTime(t)) ? 1 : 0;
    double d = dayWithinYear(t);
    // Stops at 11, so the table's last column is never needed here. Day 59 of a leap year is below
    // 60 and stays in February; in a common year it is 1 March.
    int m = 0;
    while (m < 11 && d >= kMonthStart[leap][m + 1]) ++m;
    return m;
}

double dateFromTime(double t) {
    if (!std::isfinite(t)) return kNaN;
    int leap = isLeap(yearFromTime(t)) ? 1 : 0;
    return dayWithinYear(t) - kMonthStart[leap][int(monthFromTime(t))] + 1;
}

// Day 0 was a Thursday, hence the 4.
double weekDay(double t) { return std::isfinite(t) ? positiveMod(day(t) + 4, 7) : kNaN; }
double hourFromTime(double t) { return std::isfinite(t) ? std::floor(positiveMod(t, kMsPerDay) / kMsPerHour) : kNaN; }
double minFromTime(double t) { return std::isfinite(t) ? std::floor(positiveMod(t, kMsPerHour) / kMsPerMinute) : kNaN; }
double secFromTime(double t) { return std::isfinite(t) ? std::floor(positiveMod(t, kMsPerMinute) / kMsPerSecond) : kNaN; }
double msFromTime(double t) { return std::isfinite(t) ? std::floor(positiveMod(t, kMsPerSecond)) : kNaN; }

double makeTime(double hour, double min, double sec, double ms) {
    if (!std::isfinite(hour) || !std::isfinite(min) || !std::isfinite(sec) || !std::isfinite(ms)) {
        // The reference player lets an infinite part through as an infinite time.
        if (std::isnan(hour) || std::isnan(min) || std::isnan(sec) || std::isnan(ms)) return kNaN;
        return hour * kMsPerHour + min * kMsPerMinute + sec * kMsPerSecond + ms;
    }
    // Parts are not limited to their usual ranges: 25 hours give 90000000 ms, which makeDate
    // carries into the next day.
    return std::trunc(hour) * kMsPerHour + std::trunc(min) * kMsPerMinute + std::trunc(sec) * kMsPerSecond +
           std::trunc(ms);
}

double makeDay(double year, double month, double date) {
    if (std::isnan(month) || std::isinf(month) || std::isnan(date)) return kNaN;
    // A year that is not a number becomes the most negative 32-bit integer, as the
    // reference player's integer conversion makes it.
    if (!std::isfinite(year)) year = -2147483648.0;
    // An infinite date passes through makeDate as an infinite time, which fields handles on its
    // own.
    if (std::isinf(date)) return date;
    double y = std::trunc(year), m = std::trunc(month), dt = std::trunc(date);
    // Months outside 0 to 11 move the year: month 13 of 2001 becomes February 2002, and month -1
    // becomes December 2000.
    double ym = y + std::floor(m / 12);
    double mn = positiveMod(m, 12);
    int leap = isLeap(ym) ? 1 : 0;
    return dayFromYear(ym) + kMonthStart[leap][int(mn)] + dt - 1;
}

double makeDate(double day, double time) {
    if (std::isnan(day) || std::isnan(time)) return kNaN;
    return day * kMsPerDay + time;
}

Fields fields(double t) {
    Fields f;
    if (std::isnan(t)) {
        f.year = f.month = f.date = f.hours = f.minutes = f.seconds = f.ms = f.weekday = kNaN;
        return f;
    }
    // Both infinities give the same fields. These values are far outside the normal ranges, so
    // they must not be used as table indexes.
    if (std::isinf(t)) {
        // Its arithmetic turned the infinity into -2^31 and then added the usual
        // corrections for negative remainders.
        constexpr double kMin = -2147483648.0;
        f.year = kMin + 1970;
        f.month = 0;
        f.date = kMin + 1;
        f.weekday = kMin + 7;
        f.hours = kMin + 24;
        f.minutes = kMin + 60;
        f.seconds = kMin + 60;
        f.ms = kMin + 1000;
        return f;
    }
    f.year = yearFromTime(t);
    f.month = monthFromTime(t);
    f.date = dateFromTime(t);
    f.weekday = weekDay(t);
    f.hours = hourFromTime(t);
    f.minutes = minFromTime(t);
    f.seconds = secFromTime(t);
    f.ms = msFromTime(t);
    return f;
}

std::string toDisplayString(double localTime, double offsetMs) {
    // Must come before the table lookups below, since the weekday and month of a non-finite time
    // are no valid indexes.
    if (!std::isfinite(localTime)) return "Invalid Date";
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Fields f = fields(localTime);
    double offsetMinutes = std::round(offsetMs / kMsPerMinute);
    // The sign is taken apart first so that the division and remainder work on a positive count:
    // -150 minutes print as -0230.
    char sign = offsetMinutes < 0 ? '-' : '+';
    int absMinutes = int(std::fabs(offsetMinutes));
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %s %s %02d:%02d:%02d GMT%c%02d%02d %s", kDays[int(f.weekday)],
                  kMonths[int(f.month)], numberToString(f.date).c_str(), int(f.hours), int(f.minutes),
                  int(f.seconds), sign, absMinutes / 60, absMinutes % 60, numberToString(f.year).c_str());
    return buf;
}

}  // namespace tintara::movie::avm1::date
