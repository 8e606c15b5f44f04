// flash.filters.BitmapFilter and its subclasses as data holders. Every setting is a
// getter/setter pair on the class's prototype that clamps and rounds the way the
// reference player does (alphas are kept in 8 bits, so 0.5 reads back as 127/255;
// angles are kept in radians and read in degrees modulo 360; blur and strength stop
// at 255, quality at 15). Arrays read back as fresh copies.

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "movie/avm1/array_object.h"
#include "movie/avm1/builtins/filter_object.h"
#include "movie/avm1/builtins/flash_package.h"
#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/heap.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

namespace {

// Implements the script-visible filter objects and converts them to and from swf::Filter records.
// Static tables list each class's fields, and a field's index in its table selects both its
// accessor pair and its slot in a FilterObject. Script writes and constructor arguments go through
// setField, which converts by Kind; script reads go through getFieldValue, which turns stored
// units back into script units. filterRecordOf and makeFilterObject work on the stored slots
// directly, so records skip the script conversions. registerFilters builds the prototypes that
// makeFilterObject later looks up by class name.
enum class Kind : std::uint8_t {
    Raw,          // any number, kept as it is (distance, divisor, bias)
    Blur,         // 0..255
    Strength,     // 0..255
    Quality,      // integer 0..15
    Angle,        // degrees in, radians kept
    Color,        // 24-bit RGB
    Alpha,        // 0..1 kept as a byte
    Bool,
    BevelType,    // "inner", "outer", "full" (anything else)
    Mode,         // "wrap" (anything else), "clamp", "ignore", "color"
    Int,          // truncated integer (componentX)
    Scale,        // -65535..65535
    MatrixSize,   // integer 0..15; the convolution matrix grows to fit
    ColorMatrix,  // 20 numbers
    ConvMatrix,   // matrixX * matrixY numbers at least
    GradientColors,  // up to 16 24-bit colours; alphas and ratios follow their count
    GradientAlphas,  // 0..1, kept in 8 bits (rounded)
    GradientRatios,  // integers 0..255
    Bitmap,       // any object (DisplacementMapFilter.mapBitmap)
    MapPoint,     // a point with integer coordinates
};

// One row of a class's settings table. The row's position matters as much as its content: it is
// the constructor argument number, the index into FilterObject::values and lists, and the template
// argument of the accessors. For Bool, initial counts as true when it is not zero; for Alpha it is
// on the script scale of 0 to 1.
struct Field {
    const char* name;
    Kind kind;
    double initial = 0;
};

// Indexes kClasses, so the enumerators and the rows of that table must stay in the same order.
enum class ClassId : std::uint8_t { Bevel, Blur, ColorMatrix, Convolution, Displacement, DropShadow, Glow,
                                    GradientBevel, GradientGlow };

// Stored as it stands for a new filter's angle, while setField converts an assigned 45 with full
// precision. A default angle and an explicitly set 45 therefore read back slightly differently.
constexpr double kDefaultAngle = 0.785398163;  // radians: the reference player reads it as 44.9999999772279

constexpr Field kBevel[] = {
    {"distance", Kind::Raw, 4}, {"angle", Kind::Angle, 45}, {"highlightColor", Kind::Color, 0xFFFFFF},
    {"highlightAlpha", Kind::Alpha, 1}, {"shadowColor", Kind::Color, 0}, {"shadowAlpha", Kind::Alpha, 1},
    {"blurX", Kind::Blur, 4}, {"blurY", Kind::Blur, 4}, {"strength", Kind::Strength, 1},
    {"quality", Kind::Quality, 1}, {"type", Kind::BevelType, 0}, {"knockout", Kind::Bool, 0},
};
constexpr Field kBlur[] = {{"blurX", Kind::Blur, 4}, {"blurY", Kind::Blur, 4}, {"quality", Kind::Quality, 1}};
constexpr Field kColorMatrix[] = {{"matrix", Kind::ColorMatrix}};
// matrixX and matrixY stand before matrix because the constructor applies arguments in row order:
// the size must be known when a short matrix is padded to matrixX * matrixY.
constexpr Field kConvolution[] = {
    {"matrixX", Kind::MatrixSize, 0}, {"matrixY", Kind::MatrixSize, 0}, {"matrix", Kind::ConvMatrix},
    {"divisor", Kind::Raw, 1}, {"bias", Kind::Raw, 0}, {"preserveAlpha", Kind::Bool, 1},
    {"clamp", Kind::Bool, 1}, {"color", Kind::Color, 0}, {"alpha", Kind::Alpha, 0},
};
// mapBitmap and mapPoint have no numeric default: the first starts as an empty Value, the second
// as the point 0, 0.
constexpr Field kDisplacement[] = {
    {"mapBitmap", Kind::Bitmap}, {"mapPoint", Kind::MapPoint}, {"componentX", Kind::Int, 0},
    {"componentY", Kind::Int, 0}, {"scaleX", Kind::Scale, 0}, {"scaleY", Kind::Scale, 0},
    {"mode", Kind::Mode, 0}, {"color", Kind::Color, 0}, {"alpha", Kind::Alpha, 0},
};
constexpr Field kDropShadow[] = {
    {"distance", Kind::Raw, 4}, {"angle", Kind::Angle, 45}, {"color", Kind::Color, 0}, {"alpha", Kind::Alpha, 1},
    {"blurX", Kind::Blur, 4}, {"blurY", Kind::Blur, 4}, {"strength", Kind::Strength, 1},
    {"quality", Kind::Quality, 1}, {"inner", Kind::Bool, 0}, {"knockout", Kind::Bool, 0},
    {"hideObject", Kind::Bool, 0},
};
constexpr Field kGlow[] = {
    {"color", Kind::Color, 0xFF0000}, {"alpha", Kind::Alpha, 1}, {"blurX", Kind::Blur, 6},
    {"blurY", Kind::Blur, 6}, {"strength", Kind::Strength, 2}, {"quality", Kind::Quality, 1},
    {"inner", Kind::Bool, 0}, {"knockout", Kind::Bool, 0},
};
// Shared by both gradient classes. colors must stay ahead of alphas and ratios: setting colors
// sets the count of slots in use, which the other two read when the constructor applies them in
// this order.
constexpr Field kGradient[] = {
    {"distance", Kind::Raw, 4}, {"angle", Kind::Angle, 45}, {"colors", Kind::GradientColors},
    {"alphas", Kind::GradientAlphas}, {"ratios", Kind::GradientRatios}, {"blurX", Kind::Blur, 4}, {"blurY", Kind::Blur, 4},
    {"strength", Kind::Strength, 1}, {"quality", Kind::Quality, 1}, {"type", Kind::BevelType, 0},
    {"knockout", Kind::Bool, 0},
};

// for..in lists the settings in this order, then clone (the tables above are in
// constructor argument order).
constexpr const char* kBevelOrder[] = {"distance", "angle", "highlightColor", "highlightAlpha", "shadowColor",
                                       "shadowAlpha", "quality", "strength", "knockout", "blurX", "blurY", "type"};
constexpr const char* kBlurOrder[] = {"blurX", "blurY", "quality"};
constexpr const char* kColorMatrixOrder[] = {"matrix"};
constexpr const char* kConvolutionOrder[] = {"matrixX", "matrixY", "matrix", "divisor", "bias",
                                             "preserveAlpha", "clamp", "color", "alpha"};
constexpr const char* kDisplacementOrder[] = {"mapBitmap", "mapPoint", "componentX", "componentY", "scaleX",
                                              "scaleY", "mode", "color", "alpha"};
constexpr const char* kDropShadowOrder[] = {"distance", "angle", "color", "alpha", "quality", "inner",
                                            "knockout", "blurX", "blurY", "strength", "hideObject"};
constexpr const char* kGlowOrder[] = {"color", "alpha", "quality", "inner", "knockout", "blurX", "blurY", "strength"};
constexpr const char* kGradientOrder[] = {"distance", "angle", "colors", "alphas", "ratios", "blurX",
                                          "blurY", "quality", "strength", "knockout", "type"};

// Ties a class name to its field table. Every name in order must also occur in fields, since
// defineFilterClass uses the looked-up position as an array index without testing for -1.
struct FilterClass {
    const char* name;
    std::span<const Field> fields;
    const char* initialType;  // BevelType / Mode default
    std::span<const char* const> order;
};

constexpr FilterClass kClasses[] = {
    {"BevelFilter", kBevel, "inner", kBevelOrder},
    {"BlurFilter", kBlur, nullptr, kBlurOrder},
    {"ColorMatrixFilter", kColorMatrix, nullptr, kColorMatrixOrder},
    {"ConvolutionFilter", kConvolution, nullptr, kConvolutionOrder},
    {"DisplacementMapFilter", kDisplacement, "wrap", kDisplacementOrder},
    {"DropShadowFilter", kDropShadow, nullptr, kDropShadowOrder},
    {"GlowFilter", kGlow, nullptr, kGlowOrder},
    {"GradientBevelFilter", kGradient, "inner", kGradientOrder},
    {"GradientGlowFilter", kGradient, "inner", kGradientOrder},
};

// The cast from ClassId is the whole lookup, with no range check. Being constexpr, it also lets
// propertyTable size its array from the field count at compile time.
constexpr const FilterClass& classOf(ClassId id) { return kClasses[std::size_t(id)]; }

// A gradient filter keeps 16 slots each of colours, alphas and ratios and a count of
// the ones in use (stored as the colours field's value): slots past the count keep
// their old values and come back when the count grows again.
constexpr std::size_t kGradientSlots = 16;

// The native state behind every filter class here. Scalars sit in values and number lists in
// lists, both indexed by field, so a list field leaves its scalar slot idle, except that colors
// keeps the gradient count there. Both outer vectors are sized once in the constructor and not
// resized afterwards, which keeps the references setField takes into them valid while script
// conversions run.
class FilterObject : public Object {
public:
    // Fills the slots with defaults already in stored form, without going through setField. A
    // default alpha of 1 becomes 255.
    FilterObject(Object* proto, ClassId id) : Object(proto), id(id) {
        const FilterClass& cls = classOf(id);
        values.resize(cls.fields.size());
        lists.resize(cls.fields.size());
        for (std::size_t i = 0; i < cls.fields.size(); ++i) {
            const Field& f = cls.fields[i];
            switch (f.kind) {
            // The constant is already in radians, whereas the table's initial value is in degrees.
            case Kind::Angle: values[i] = Value(kDefaultAngle); break;
            case Kind::Alpha: values[i] = Value(std::floor(f.initial * 255)); break;
            case Kind::Bool: values[i] = Value(f.initial != 0); break;
            case Kind::BevelType:
            case Kind::Mode: values[i] = Value(cls.initialType); break;
            // The identity matrix as 4 rows of 5 numbers: each output channel takes its own input
            // times 1, and the fifth column, the offset, is 0.
            case Kind::ColorMatrix: lists[i] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; break;
            case Kind::Bitmap: values[i] = Value(); break;
            case Kind::MapPoint: lists[i] = {0, 0}; break;
            // The count of gradient stops in use starts at 0, so colors, alphas and ratios all
            // read as empty arrays although 16 zeroed slots are allocated for each.
            case Kind::GradientColors: values[i] = Value(0.0); [[fallthrough]];
            case Kind::GradientAlphas:
            case Kind::GradientRatios: lists[i].assign(kGradientSlots, 0); break;
            default: values[i] = Value(f.initial); break;
            }
        }
    }
    // Reports the stored values to the collector. A mapBitmap object may be reachable only through
    // this filter, so leaving the loop out would let it be freed while still referenced. The lists
    // hold plain doubles and need no marking.
    void trace(Tracer& t) override {
        for (const Value& v : values) t.mark(v);
        Object::trace(t);
    }
    ClassId id;
    std::vector<Value> values;               // by field; alphas as bytes, angles in radians
    std::vector<std::vector<double>> lists;  // by field, for the list kinds
};

// Linear search by name, giving -1 when the class has no such field. Many callers cast the result
// straight to an index, so they must pass only names that belong to the object's class.
int fieldIndex(ClassId id, std::string_view name) {
    const FilterClass& cls = classOf(id);
    for (std::size_t i = 0; i < cls.fields.size(); ++i)
        if (name == cls.fields[i].name) return int(i);
    return -1;
}

// NaN has to be caught first, because comparisons with it are false and min and max would not
// bring it into range. It becomes the lower bound: 0 for a blur, but -65535 for a scale.
double clampTo(double v, double lo, double hi) {
    if (std::isnan(v)) return lo;
    return std::max(lo, std::min(v, hi));
}

// The elements of an array-like value as numbers (a string or other object counts by
// its `length`), or none when it has no length.
std::vector<double> numbersOf(Vm& vm, const Value& v) {
    std::vector<double> out;
    // Only a real array has its elements read. The length is tested again on each pass, so the
    // loop stays in bounds if converting an element changes the array.
    if (auto* a = dynamic_cast<ArrayObject*>(v.objectOrNull())) {
        for (std::size_t i = 0; i < a->length(); ++i) out.push_back(vm.toNumber(a->at(i)));
        return out;
    }
    double length = 0;
    if (v.isString() || v.isObject()) length = vm.toInteger(vm.getMember(v, "length"));
    // For anything else only the length counts: the string "abc" gives three NaNs, whatever its
    // characters. The cap of 4096 keeps a huge length property from causing a huge allocation, and
    // a negative length gives an empty list.
    for (double i = 0; i < std::min(length, 4096.0); ++i) out.push_back(std::nan(""));
    return out;
}

// Valid only for the two gradient classes, since other classes have no colors field and the lookup
// would give -1. The result is normally 0 to 16, because every writer limits it to kGradientSlots
// or to the previous count.
std::size_t gradientCount(const FilterObject* f) {
    const Value& v = f->values[std::size_t(fieldIndex(f->id, "colors"))];
    return v.isNumber() ? std::size_t(v.asNumber()) : 0;
}

void setGradientCount(FilterObject* f, std::size_t count) {
    f->values[std::size_t(fieldIndex(f->id, "colors"))] = Value(double(count));
}

// A coordinate as the reference player converts it: NaN and out of range give the lowest int.
double pointCoordinate(double d) { return d >= -2147483648.0 && d < 2147483648.0 ? std::trunc(d) : -2147483648.0; }

// mapPoint takes any object with both x and y, else the origin. Both coordinates are
// read even when one throws; the point is set, then the first exception passed on.
void setMapPoint(Vm& vm, std::vector<double>& point, const Value& v) {
    // The origin is stored before anything is read, so a non-object, or an object lacking x or y,
    // resets the point rather than keeping the old one.
    Object* p = v.objectOrNull();
    point = {0, 0};
    if (!p) return;
    std::optional<ScriptThrow> failure;
    // Gives no value when the property is missing and the lowest int when reading or converting it
    // throws. The two cases differ: a missing x leaves the whole point at the origin, while a
    // throwing x still lets y be stored beside -2147483648.
    auto coordinate = [&](const char* name) {
        if (!vm.has(p, name)) return std::optional<double>();
        try {
            return std::optional<double>(pointCoordinate(vm.toNumber(vm.get(p, name))));
        } catch (const ScriptThrow& t) {
            if (!failure) failure = t;
            return std::optional<double>(-2147483648.0);
        }
    };
    // The two initialisers run left to right, so x is read before y and an exception from x is the
    // one passed on when both throw.
    std::optional<double> x = coordinate("x"), y = coordinate("y");
    if (x && y) point = {*x, *y};
    if (failure) throw *failure;
}

// Converts a script value by the field's Kind and stores it. The index must come from the object's
// own class table. Conversions such as toNumber may throw; in most cases they finish before the
// slot is written, so the old value then survives, while MapPoint stores a point before passing
// the exception on.
void setField(Vm& vm, FilterObject* f, int index, const Value& v) {
    const Field& field = classOf(f->id).fields[std::size_t(index)];
    Value& slot = f->values[std::size_t(index)];
    std::vector<double>& list = f->lists[std::size_t(index)];
    switch (field.kind) {
    case Kind::Raw: slot = Value(vm.toNumber(v)); break;
    case Kind::Blur:
    case Kind::Strength: slot = Value(clampTo(vm.toNumber(v), 0, 255)); break;
    case Kind::Quality: slot = Value(clampTo(vm.toInteger(v), 0, 15)); break;
    // fmod keeps the sign of its input, so 450 is stored as 90 degrees and -90 stays -90. NaN and
    // infinity both end up as NaN.
    case Kind::Angle: slot = Value(std::fmod(vm.toNumber(v), 360.0) * std::numbers::pi / 180.0); break;
    // Keeps the low 24 bits, so 0x12345678 is stored as 0x345678 and an alpha byte in the number
    // is dropped.
    case Kind::Color: slot = Value(double(vm.toUint32(v) & 0xFFFFFFu)); break;
    // Rounds down, unlike gradient alphas: 0.5 * 255 = 127.5 is stored as 127 here and as 128
    // there.
    case Kind::Alpha: slot = Value(std::floor(clampTo(vm.toNumber(v), 0, 1) * 255)); break;
    case Kind::Bool: slot = Value(vm.toBoolean(v)); break;
    case Kind::BevelType: {
        Str s = vm.toString(v);
        slot = Value(s.view() == "inner" || s.view() == "outer" ? s : Str("full"));
        break;
    }
    case Kind::Mode: {
        Str s = vm.toString(v);
        bool known = s.view() == "clamp" || s.view() == "ignore" || s.view() == "color";
        slot = Value(known ? s : Str("wrap"));
        break;
    }
    case Kind::Int: slot = Value(double(vm.toInt32(v))); break;
    case Kind::Scale: slot = Value(clampTo(vm.toNumber(v), -65535, 65535)); break;
    case Kind::MatrixSize: {
        // The new size is stored before need is computed, so the product below already uses it.
        // With matrixY at 3, setting matrixX to 4 asks for 12 entries; the largest product is 15 *
        // 15 = 225.
        slot = Value(clampTo(vm.toInteger(v), 0, 15));
        // The convolution matrix grows (never shrinks) to matrixX * matrixY.
        int mi = fieldIndex(f->id, "matrix");
        std::size_t need = std::size_t(vm.toNumber(f->values[std::size_t(fieldIndex(f->id, "matrixX"))]) *
                                       vm.toNumber(f->values[std::size_t(fieldIndex(f->id, "matrixY"))]));
        // Growth appends zeros at the end and does not move existing entries into new rows. Going
        // from 3x3 to 4x3 keeps the nine numbers in front and adds three zeros, so the old rows
        // fall at different positions. On shrinking, the surplus stays stored and is cut off only
        // in the record.
        if (f->lists[std::size_t(mi)].size() < need) f->lists[std::size_t(mi)].resize(need, 0);
        break;
    }
    case Kind::ColorMatrix: {
        if (v.isNullish()) break;
        std::vector<double> n = numbersOf(vm, v);
        // Fixes the size at 20 in both directions: extra numbers are dropped and absent ones
        // become NaN. Script reads the NaN back, while filterRecordOf turns it into 0.
        n.resize(20, std::nan(""));
        list = n;
        break;
    }
    case Kind::ConvMatrix: {
        if (v.isNullish()) break;
        std::vector<double> n = numbersOf(vm, v);
        std::size_t need = std::size_t(vm.toNumber(f->values[std::size_t(fieldIndex(f->id, "matrixX"))]) *
                                       vm.toNumber(f->values[std::size_t(fieldIndex(f->id, "matrixY"))]));
        // A short array is filled with zeros up to the current size, so 5 numbers for a 3x3 matrix
        // become 9. A longer one is kept whole, and its tail comes into use if matrixX or matrixY
        // is raised later.
        if (n.size() < need) n.resize(need, 0);
        list = n;
        break;
    }
    case Kind::GradientColors: {
        if (v.isNullish()) break;
        std::vector<double> n = numbersOf(vm, v);
        // Elements past the sixteenth are ignored. This count also decides how many alphas and
        // ratios are in use, so assigning more colours can expose values left in their slots from
        // earlier.
        std::size_t count = std::min(n.size(), kGradientSlots);
        for (std::size_t i = 0; i < count; ++i)
            list[i] = std::isfinite(n[i]) ? double(std::uint32_t(std::int64_t(n[i])) & 0xFFFFFFu) : 0;
        slot = Value(double(count));
        break;
    }
    case Kind::GradientAlphas: {
        // Every slot in use is set; one the array does not reach becomes opaque.
        if (v.isNullish()) break;
        // The array's length never changes the count here, unlike colors and ratios. With three
        // colours, [0.5] stores 128, 255, 255, and a fourth element would be ignored.
        std::vector<double> n = numbersOf(vm, v);
        std::size_t count = gradientCount(f);
        for (std::size_t i = 0; i < count; ++i) list[i] = i < n.size() ? std::round(clampTo(n[i], 0, 1) * 255) : 255;
        break;
    }
    case Kind::GradientRatios: {
        // A shorter array shortens the gradient.
        if (v.isNullish()) break;
        std::vector<double> n = numbersOf(vm, v);
        // Can lower the count but not raise it: three colours with ratios [0, 255] leave two
        // stops. The third colour and alpha stay in their slots, out of use.
        std::size_t count = std::min(gradientCount(f), n.size());
        for (std::size_t i = 0; i < count; ++i) list[i] = std::trunc(clampTo(n[i], 0, 255));
        setGradientCount(f, count);
        break;
    }
    // A value that is not an object is ignored, and the earlier bitmap stays.
    case Kind::Bitmap:
        if (v.isObject()) slot = v;
        break;
    case Kind::MapPoint: setMapPoint(vm, list, v); break;
    }
}

// Builds a new script array on each call, so changing an element of the returned array does not
// touch the filter until script assigns the array back.
Value arrayOf(Vm& vm, const std::vector<double>& values) {
    ArrayObject* a = vm.newArray();
    for (double d : values) a->push(Value(d));
    return Value(a);
}

// Undoes the stored units of setField: radians to degrees, and bytes to fractions. An alpha set to
// 0.5 was stored as 127 and reads as about 0.498.
Value getFieldValue(Vm& vm, FilterObject* f, int index) {
    const Field& field = classOf(f->id).fields[std::size_t(index)];
    const Value& slot = f->values[std::size_t(index)];
    const std::vector<double>& list = f->lists[std::size_t(index)];
    switch (field.kind) {
    case Kind::Angle: return Value(slot.asNumber() * 180.0 / std::numbers::pi);
    case Kind::Alpha: return Value(slot.asNumber() / 255.0);
    case Kind::ColorMatrix:
    case Kind::ConvMatrix: return arrayOf(vm, list);
    case Kind::GradientColors:
    // Only the slots in use are shown; the list itself always has 16 entries.
    case Kind::GradientRatios: return arrayOf(vm, {list.begin(), list.begin() + std::ptrdiff_t(gradientCount(f))});
    case Kind::GradientAlphas: {
        std::vector<double> alphas;
        for (std::size_t i = 0; i < gradientCount(f); ++i) alphas.push_back(list[i] / 255.0);
        return arrayOf(vm, alphas);
    }
    case Kind::MapPoint: {
        // Builds a new object for each read, so changing its x leaves the filter as it was.
        // Without a registered Point prototype the result is a plain object carrying x and y. The
        // list always holds exactly two numbers here.
        Object* proto = vm.realm().proto("Point");
        Object* p = vm.newObject(proto ? proto : vm.realm().objectProto);
        p->define("x", Value(list[0]));
        p->define("y", Value(list[1]));
        return Value(p);
    }
    default: return slot;
    }
}

template <ClassId C, int I>
Value getter(NativeCall& c) {
    auto* f = nativeAs<FilterObject>(c.thisObj);
    if (!f || f->id != C) return Value();
    return getFieldValue(c.vm, f, I);
}

template <ClassId C, int I>
Value setter(NativeCall& c) {
    auto* f = nativeAs<FilterObject>(c.thisObj);
    // A foreign object or another filter class is ignored silently, for the same reason as in the
    // getter.
    if (f && f->id == C) setField(c.vm, f, I, c.arg(0));
    return Value();
}

template <ClassId C, std::size_t... I>
std::array<NativeProperty, sizeof...(I)> propertyTable(std::index_sequence<I...>) {
    // Expands one entry per field in table order, so entry k always belongs to fields[k]. Each
    // pair is its own template instance, which is how a plain function pointer knows its field.
    return {NativeProperty{classOf(C).fields[I].name, getter<C, int(I)>, setter<C, int(I)>, prop::kDontDelete}...};
}

template <ClassId C>
Value construct(NativeCall& c) {
    // A new native object replaces the one passed in but takes over its prototype, so an instance
    // whose prototype is not the class's own keeps its inheritance.
    auto* f = c.vm.heap().make<FilterObject>(c.thisObj->proto(), C);
    const FilterClass& cls = classOf(C);
    // Arguments are applied left to right, which the matrix and gradient fields depend on. An
    // undefined argument is skipped and its default stays; arguments beyond the table are ignored.
    for (std::size_t i = 0; i < cls.fields.size() && i < c.argc(); ++i)
        if (!c.arg(i).isUndefined()) setField(c.vm, f, int(i), c.arg(i));
    // The reference player's ConvolutionFilter makes a colour given without an alpha opaque.
    if constexpr (C == ClassId::Convolution)
        if (c.argc() == 8) setField(c.vm, f, fieldIndex(C, "alpha"), Value(1.0));
    return Value(f);
}

// Copies the stored slots rather than going through getters and setters, so alphas and angles are
// not rounded a second time and gradient slots out of use come along too. The number lists become
// independent, while a mapBitmap still refers to the same object.
Value filterClone(NativeCall& c) {
    auto* f = nativeAs<FilterObject>(c.thisObj);
    if (!f) return Value();
    auto* copy = c.vm.heap().make<FilterObject>(f->proto(), f->id);
    copy->values = f->values;
    copy->lists = f->lists;
    return Value(copy);
}

// Creates no FilterObject, so a bare BitmapFilter has no settings and filterRecordOf gives no
// record for it.
Value bitmapFilterCtor(NativeCall&) { return Value(); }

// The base class's clone answers nothing: only the real filters copy.
Value baseClone(NativeCall&) { return Value(); }

template <ClassId C>
void defineFilterClass(Realm& realm, Object* package, Object* baseProto) {
    // Built once per class and shared by all realms, since it holds only names and function
    // pointers.
    static const auto kProps = propertyTable<C>(std::make_index_sequence<classOf(C).fields.size()>());
    // Enumerable, like the settings; defined in the order for..in shows them.
    static constexpr NativeMethod kMethods[] = {{"clone", filterClone, prop::kDontDelete}};
    Object* proto = realm.vm.newObject(baseProto);
    // Walks the display order but looks each entry up by its table position, then defines the
    // properties one at a time so that they are created in display order.
    for (const char* name : classOf(C).order)
        realm.defineProperties(proto, std::span(&kProps[std::size_t(fieldIndex(C, name))], 1));
    // Added after the settings so that clone is listed last; it hides the clone inherited from
    // baseProto.
    realm.defineMethods(proto, kMethods);
    NativeFunction* ctor = realm.defineClass(nullptr, proto, construct<C>, construct<C>);
    ctor->setSuperBuildsPart();
    // makeFilterObject finds the prototype under this same name, so filters built from records
    // share it with those built by script.
    realm.protos[classOf(C).name] = proto;
    package->define(classOf(C).name, Value(ctor), prop::kDontEnum);
}

// ---- records ----

double number(const FilterObject* f, std::string_view name) {
    int i = fieldIndex(f->id, name);
    const Value& v = f->values[std::size_t(i)];
    return v.isNumber() ? v.asNumber() : (v.isBool() ? double(v.asBool()) : 0);
}
bool flag(const FilterObject* f, std::string_view name) {
    const Value& v = f->values[std::size_t(fieldIndex(f->id, name))];
    return v.isBool() && v.asBool();
}
std::string text(const FilterObject* f, std::string_view name) {
    const Value& v = f->values[std::size_t(fieldIndex(f->id, name))];
    return v.isString() ? v.asString().str() : std::string();
}
// Returns a reference into the object rather than a copy, so it must not outlive the filter.
const std::vector<double>& list(const FilterObject* f, std::string_view name) {
    return f->lists[std::size_t(fieldIndex(f->id, name))];
}
swf::Rgba rgba(const FilterObject* f, std::string_view color, std::string_view alpha) {
    // The colour is a 24-bit number and the alpha already a byte, so no scaling is needed:
    // 0xFF8000 with alpha 127 gives 255, 128, 0, 127.
    auto c = std::uint32_t(number(f, color));
    return {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), std::uint8_t(number(f, alpha))};
}
// NaN and the infinities, which script can store in matrices, divisor and bias, become 0 in the
// record.
float toFloat(double d) { return std::isfinite(d) ? float(d) : 0.0f; }

// Stores as given, without the clamps and unit changes of setField. Callers must pass stored
// units: radians for angle, a byte for alpha.
void setNumber(FilterObject* f, std::string_view name, double v) { f->values[std::size_t(fieldIndex(f->id, name))] = Value(v); }
void setFlag(FilterObject* f, std::string_view name, bool v) { f->values[std::size_t(fieldIndex(f->id, name))] = Value(v); }
void setColor(FilterObject* f, std::string_view color, std::string_view alpha, swf::Rgba c) {
    setNumber(f, color, double((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b));
    setNumber(f, alpha, double(c.a));
}
// onTop wins over inner, so both flags set gives "full", and neither gives "outer".
const char* bevelType(bool inner, bool onTop) { return onTop ? "full" : (inner ? "inner" : "outer"); }

}  // namespace

// Builds a renderer record from a script value, or none when the value is not one of the native
// filters. Stored units match the record's, so most fields are copied as they are, with quality
// becoming the number of passes.
std::optional<swf::Filter> filterRecordOf(Vm&, const Value& value) {
    auto* f = nativeAs<FilterObject>(value.objectOrNull());
    if (!f) return std::nullopt;
    switch (f->id) {
    case ClassId::Blur: {
        swf::BlurFilter r;
        r.blurX = number(f, "blurX"), r.blurY = number(f, "blurY"), r.passes = int(number(f, "quality"));
        return r;
    }
    case ClassId::DropShadow: {
        swf::DropShadowFilter r;
        r.color = rgba(f, "color", "alpha");
        r.blurX = number(f, "blurX"), r.blurY = number(f, "blurY"), r.angle = number(f, "angle");
        r.distance = number(f, "distance"), r.strength = number(f, "strength");
        // hideObject and compositeSource are opposites, so the flag is inverted here and again in
        // makeFilterObject.
        r.inner = flag(f, "inner"), r.knockout = flag(f, "knockout"), r.compositeSource = !flag(f, "hideObject");
        r.passes = int(number(f, "quality"));
        return r;
    }
    case ClassId::Glow: {
        swf::GlowFilter r;
        r.color = rgba(f, "color", "alpha");
        r.blurX = number(f, "blurX"), r.blurY = number(f, "blurY"), r.strength = number(f, "strength");
        r.inner = flag(f, "inner"), r.knockout = flag(f, "knockout"), r.passes = int(number(f, "quality"));
        return r;
    }
    case ClassId::Bevel: {
        swf::BevelFilter r;
        r.highlightColor = rgba(f, "highlightColor", "highlightAlpha");
        r.shadowColor = rgba(f, "shadowColor", "shadowAlpha");
        r.blurX = number(f, "blurX"), r.blurY = number(f, "blurY"), r.angle = number(f, "angle");
        r.distance = number(f, "distance"), r.strength = number(f, "strength");
        std::string type = text(f, "type");
        // For "full" both inner and onTop are true; bevelType turns that pair back into "full".
        r.inner = type != "outer", r.onTop = type == "full";
        r.knockout = flag(f, "knockout"), r.passes = int(number(f, "quality"));
        return r;
    }
    case ClassId::GradientBevel:
    case ClassId::GradientGlow: {
        swf::GradientGlowFilter r;
        r.bevel = f->id == ClassId::GradientBevel;
        const auto &colors = list(f, "colors"), &alphas = list(f, "alphas"), &ratios = list(f, "ratios");
        // The record takes at most 15 stops although script can hold 16, so a sixteenth stop reads
        // back in script but is not passed on.
        std::size_t n = std::min(gradientCount(f), std::size_t(15));
        for (std::size_t i = 0; i < n; ++i) {
            auto c = std::isfinite(colors[i]) ? std::uint32_t(std::int64_t(colors[i])) : 0u;
            double a = clampTo(alphas[i], 0, 255), ratio = clampTo(ratios[i], 0, 255);
            r.gradient.push_back({std::uint8_t(ratio), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c),
                                                        std::uint8_t(a)}});
        }
        r.blurX = number(f, "blurX"), r.blurY = number(f, "blurY"), r.angle = number(f, "angle");
        r.distance = number(f, "distance"), r.strength = number(f, "strength");
        std::string type = text(f, "type");
        // Here "full" sets onTop alone, unlike the plain bevel above; bevelType looks at onTop
        // first and still gives "full" for it.
        r.inner = type == "inner", r.onTop = type == "full";
        r.knockout = flag(f, "knockout"), r.passes = int(number(f, "quality"));
        return r;
    }
    case ClassId::ColorMatrix: {
        swf::ColorMatrixFilter r;
        const auto& m = list(f, "matrix");
        for (std::size_t i = 0; i < 20 && i < m.size(); ++i) r.matrix[i] = toFloat(m[i]);
        return r;
    }
    case ClassId::Convolution: {
        swf::ConvolutionFilter r;
        r.matrixX = int(number(f, "matrixX")), r.matrixY = int(number(f, "matrixY"));
        const auto& m = list(f, "matrix");
        // The stored list may be longer than the current size, since it does not shrink. After
        // going from 4x4 to 3x3 only the first 9 of 16 numbers are used, and the resize below
        // fills any shortage with zeros.
        for (std::size_t i = 0; i < std::size_t(r.matrixX * r.matrixY) && i < m.size(); ++i) r.matrix.push_back(toFloat(m[i]));
        r.matrix.resize(std::size_t(r.matrixX * r.matrixY), 0.0f);
        r.divisor = toFloat(number(f, "divisor")), r.bias = toFloat(number(f, "bias"));
        r.defaultColor = rgba(f, "color", "alpha");
        r.clamp = flag(f, "clamp"), r.preserveAlpha = flag(f, "preserveAlpha");
        return r;
    }
    // A displacement map filter has no record form here, so callers get the same empty answer as
    // for a non-filter.
    case ClassId::Displacement: return std::nullopt;
    }
    return std::nullopt;
}

// The reverse of filterRecordOf: wraps a record in a new script object, writing stored units
// straight into the slots. Settings a record does not carry keep the constructor's defaults.
Object* makeFilterObject(Vm& vm, const swf::Filter& filter) {
    auto make = [&vm](ClassId id) {
        // Falls back to the plain object prototype when the class is not registered; the native
        // data is still there, but the filter accessors are not inherited.
        Object* proto = vm.realm().proto(classOf(id).name);
        return vm.heap().make<FilterObject>(proto ? proto : vm.realm().objectProto, id);
    };
    return std::visit(
        [&](const auto& r) -> Object* {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, swf::BlurFilter>) {
                FilterObject* f = make(ClassId::Blur);
                setNumber(f, "blurX", r.blurX), setNumber(f, "blurY", r.blurY), setNumber(f, "quality", r.passes);
                return f;
            } else if constexpr (std::is_same_v<T, swf::DropShadowFilter>) {
                FilterObject* f = make(ClassId::DropShadow);
                setColor(f, "color", "alpha", r.color);
                setNumber(f, "blurX", r.blurX), setNumber(f, "blurY", r.blurY), setNumber(f, "angle", r.angle);
                setNumber(f, "distance", r.distance), setNumber(f, "strength", r.strength);
                setFlag(f, "inner", r.inner), setFlag(f, "knockout", r.knockout), setFlag(f, "hideObject", !r.compositeSource);
                setNumber(f, "quality", r.passes);
                return f;
            } else if constexpr (std::is_same_v<T, swf::GlowFilter>) {
                FilterObject* f = make(ClassId::Glow);
                setColor(f, "color", "alpha", r.color);
                setNumber(f, "blurX", r.blurX), setNumber(f, "blurY", r.blurY), setNumber(f, "strength", r.strength);
                setFlag(f, "inner", r.inner), setFlag(f, "knockout", r.knockout), setNumber(f, "quality", r.passes);
                return f;
            } else if constexpr (std::is_same_v<T, swf::BevelFilter>) {
                FilterObject* f = make(ClassId::Bevel);
                setColor(f, "highlightColor", "highlightAlpha", r.highlightColor);
                setColor(f, "shadowColor", "shadowAlpha", r.shadowColor);
                setNumber(f, "blurX", r.blurX), setNumber(f, "blurY", r.blurY), setNumber(f, "angle", r.angle);
                setNumber(f, "distance", r.distance), setNumber(f, "strength", r.strength);
                f->values[std::size_t(fieldIndex(f->id, "type"))] = Value(bevelType(r.inner, r.onTop));
                setFlag(f, "knockout", r.knockout), setNumber(f, "quality", r.passes);
                return f;
            } else if constexpr (std::is_same_v<T, swf::GradientGlowFilter>) {
                FilterObject* f = make(r.bevel ? ClassId::GradientBevel : ClassId::GradientGlow);
                auto& colors = f->lists[std::size_t(fieldIndex(f->id, "colors"))];
                auto& alphas = f->lists[std::size_t(fieldIndex(f->id, "alphas"))];
                auto& ratios = f->lists[std::size_t(fieldIndex(f->id, "ratios"))];
                // Limits the record's stops to the 16 slots the object owns. Slots beyond count
                // keep the zeros from construction.
                std::size_t count = std::min(r.gradient.size(), kGradientSlots);
                for (std::size_t i = 0; i < count; ++i) {
                    const auto& g = r.gradient[i];
                    colors[i] = double((std::uint32_t(g.color.r) << 16) | (std::uint32_t(g.color.g) << 8) | g.color.b);
                    alphas[i] = g.color.a;
                    ratios[i] = g.ratio;
                }
                // Must accompany the slot writes: with the count left at 0, the stops just stored
                // would be invisible to script and to filterRecordOf.
                setGradientCount(f, count);
                setNumber(f, "blurX", r.blurX), setNumber(f, "blurY", r.blurY), setNumber(f, "angle", r.angle);
                setNumber(f, "distance", r.distance), setNumber(f, "strength", r.strength);
                f->values[std::size_t(fieldIndex(f->id, "type"))] = Value(bevelType(r.inner, r.onTop));
                setFlag(f, "knockout", r.knockout), setNumber(f, "quality", r.passes);
                return f;
            } else if constexpr (std::is_same_v<T, swf::ColorMatrixFilter>) {
                FilterObject* f = make(ClassId::ColorMatrix);
                // Index 0 is safe to name directly because matrix is the only field of this class.
                f->lists[0].assign(std::begin(r.matrix), std::end(r.matrix));
                return f;
            } else {
                // A new alternative in swf::Filter that has no branch above fails to compile here
                // instead of being treated as a convolution.
                static_assert(std::is_same_v<T, swf::ConvolutionFilter>);
                FilterObject* f = make(ClassId::Convolution);
                // Writing the sizes directly does not grow the matrix as setField would; the list
                // takes whatever length the record has.
                setNumber(f, "matrixX", r.matrixX), setNumber(f, "matrixY", r.matrixY);
                f->lists[std::size_t(fieldIndex(f->id, "matrix"))].assign(r.matrix.begin(), r.matrix.end());
                setNumber(f, "divisor", r.divisor), setNumber(f, "bias", r.bias);
                setColor(f, "color", "alpha", r.defaultColor);
                setFlag(f, "clamp", r.clamp), setFlag(f, "preserveAlpha", r.preserveAlpha);
                return f;
            }
        },
        filter);
}

// Creates the base prototype first, because each class below inherits from it; that shared parent
// is what makes every filter an instance of BitmapFilter.
void registerFilters(Realm& realm) {
    Object* package = flashPackage(realm, "filters");

    static constexpr NativeMethod kBaseMethods[] = {{"clone", baseClone}};
    Object* baseProto = realm.vm.newObject();
    realm.defineMethods(baseProto, kBaseMethods);
    NativeFunction* base = realm.defineClass(nullptr, baseProto, bitmapFilterCtor);
    realm.protos["BitmapFilter"] = baseProto;
    package->define("BitmapFilter", Value(base), prop::kDontEnum);

    defineFilterClass<ClassId::Bevel>(realm, package, baseProto);
    defineFilterClass<ClassId::Blur>(realm, package, baseProto);
    defineFilterClass<ClassId::ColorMatrix>(realm, package, baseProto);
    defineFilterClass<ClassId::Convolution>(realm, package, baseProto);
    defineFilterClass<ClassId::Displacement>(realm, package, baseProto);
    defineFilterClass<ClassId::DropShadow>(realm, package, baseProto);
    defineFilterClass<ClassId::Glow>(realm, package, baseProto);
    defineFilterClass<ClassId::GradientBevel>(realm, package, baseProto);
    defineFilterClass<ClassId::GradientGlow>(realm, package, baseProto);
}

}  // namespace tintara::movie::avm1
