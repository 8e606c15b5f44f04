// Math: the constants and functions. The reference player converts the first two
// arguments of every Math function to numbers (so valueOf runs on both even for
// one-argument functions), and a function called with no argument gives NaN.

#include <cmath>
#include <limits>
#include <random>

#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The first argument as a number (NaN when absent), the second converted for its
// side effects (or returned through `second`).
double firstArg(NativeCall& c, double* second = nullptr) {
    if (c.argc() == 0) {
        if (second) *second = kNaN;
        return kNaN;
    }
    double a = c.vm.toNumber(c.arg(0));
    double b = c.argc() >= 2 ? c.vm.toNumber(c.arg(1)) : kNaN;
    if (second) *second = b;
    return a;
}

template <double (*F)(double)>
Value unary(NativeCall& c) {
    return Value(F(firstArg(c)));
}

double roundHalfUp(double x) { return std::floor(x + 0.5); }

Value mathMin(NativeCall& c) {
    if (c.argc() == 0) return Value(std::numeric_limits<double>::infinity());
    double b;
    double a = firstArg(c, &b);
    if (std::isnan(a) || std::isnan(b)) return Value(kNaN);
    return Value(b < a ? b : a);
}

Value mathMax(NativeCall& c) {
    if (c.argc() == 0) return Value(-std::numeric_limits<double>::infinity());
    double b;
    double a = firstArg(c, &b);
    if (std::isnan(a) || std::isnan(b)) return Value(kNaN);
    return Value(b > a ? b : a);
}

Value mathPow(NativeCall& c) {
    double b;
    double a = firstArg(c, &b);
    return Value(std::pow(a, b));
}

Value mathAtan2(NativeCall& c) {
    double x;
    double y = firstArg(c, &x);
    return Value(std::atan2(y, x));
}

Value mathRandom(NativeCall& c) {
    firstArg(c);  // converted all the same
    thread_local std::mt19937_64 engine{std::random_device{}()};  // players on several threads each draw their own
    return Value(std::uniform_real_distribution<double>(0.0, 1.0)(engine));
}

double absolute(double x) { return std::fabs(x); }
double arcCos(double x) { return std::acos(x); }
double arcSin(double x) { return std::asin(x); }
double arcTan(double x) { return std::atan(x); }
double ceiling(double x) { return std::ceil(x); }
double cosine(double x) { return std::cos(x); }
double exponential(double x) { return std::exp(x); }
double flooring(double x) { return std::floor(x); }
double logarithm(double x) { return std::log(x); }
double sine(double x) { return std::sin(x); }
double squareRoot(double x) { return std::sqrt(x); }
double tangent(double x) { return std::tan(x); }

constexpr NativeMethod kMethods[] = {
    {"abs", unary<absolute>},     {"acos", unary<arcCos>},  {"asin", unary<arcSin>},
    {"atan", unary<arcTan>},      {"atan2", mathAtan2},     {"ceil", unary<ceiling>},
    {"cos", unary<cosine>},       {"exp", unary<exponential>}, {"floor", unary<flooring>},
    {"log", unary<logarithm>},    {"max", mathMax},         {"min", mathMin},
    {"pow", mathPow},             {"random", mathRandom},   {"round", unary<roundHalfUp>},
    {"sin", unary<sine>},         {"sqrt", unary<squareRoot>}, {"tan", unary<tangent>},
};

}  // namespace

void registerMath(Realm& realm) {
    Object* math = realm.vm.newObject();
    realm.defineMethods(math, kMethods);
    constexpr std::uint32_t kConstant = prop::kHidden | prop::kReadOnly;
    math->define("E", Value(2.718281828459045), kConstant);
    math->define("LN10", Value(2.302585092994046), kConstant);
    math->define("LN2", Value(0.6931471805599453), kConstant);
    math->define("LOG10E", Value(0.4342944819032518), kConstant);
    math->define("LOG2E", Value(1.4426950408889634), kConstant);
    math->define("PI", Value(3.141592653589793), kConstant);
    math->define("SQRT1_2", Value(0.7071067811865476), kConstant);
    math->define("SQRT2", Value(1.4142135623730951), kConstant);
    realm.global->define("Math", Value(math), prop::kDontEnum);
}

}  // namespace tintara::movie::avm1
