#include "movie/display/text_field_properties.h"

#include <cctype>
#include <cmath>
#include <string>

#include "movie/display/script_bridge.h"

namespace tintara::movie::display {

namespace {

bool is(std::string_view a, const char* b, bool caseSensitive) {
    std::string_view bv(b);
    if (a.size() != bv.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = bv[i];
        if (!caseSensitive) {
            x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
            y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
        }
        if (x != y) return false;
    }
    return true;
}

// Text as the field shows it: a bound variable's value wins over the stored text.
std::string currentText(ScriptBridge& bridge, EditText& t) {
    if (!t.variable().empty()) {
        avm1::Value v = bridge.readBoundVariable(t);
        if (!v.isUndefined()) t.setText(std::string(bridge.vm().toString(v).view()));
    }
    return t.text();
}

std::string stripTags(const std::string& html) {
    std::string out;
    bool inTag = false;
    for (char ch : html) {
        if (ch == '<') inTag = true;
        else if (ch == '>') inTag = false;
        else if (!inTag) out += ch;
    }
    return out;
}

}  // namespace

bool getTextFieldProperty(ScriptBridge& bridge, EditText& t, std::string_view name, avm1::Value& out) {
    avm1::Vm& vm = bridge.vm();
    bool cs = vm.caseSensitive();
    if (is(name, "text", cs)) {
        std::string s = currentText(bridge, t);
        out = vm.makeString(t.html ? stripTags(s) : s);
    } else if (is(name, "htmlText", cs)) {
        out = vm.makeString(currentText(bridge, t));
    } else if (is(name, "variable", cs)) {
        out = t.variable().empty() ? avm1::Value(avm1::Null{}) : vm.makeString(t.variable());
    } else if (is(name, "html", cs)) {
        out = t.html;
    } else if (is(name, "length", cs)) {
        out = static_cast<double>(currentText(bridge, t).size());
    } else if (is(name, "textColor", cs)) {
        swf::Rgba c = t.textColor.value_or(swf::Rgba{0, 0, 0, 255});
        out = static_cast<double>((c.r << 16) | (c.g << 8) | c.b);
    } else {
        return false;
    }
    return true;
}

bool setTextFieldProperty(ScriptBridge& bridge, EditText& t, std::string_view name, const avm1::Value& value) {
    avm1::Vm& vm = bridge.vm();
    bool cs = vm.caseSensitive();
    if (is(name, "text", cs) || is(name, "htmlText", cs)) {
        std::string s(vm.toString(value).view());
        t.setText(s);
        if (!t.variable().empty()) bridge.writeBoundVariable(t, s);
    } else if (is(name, "variable", cs)) {
        t.setVariable(value.isNullish() ? std::string() : std::string(vm.toString(value).view()));
    } else if (is(name, "html", cs)) {
        t.html = vm.toBoolean(value);
    } else if (is(name, "textColor", cs)) {
        double d = vm.toNumber(value);
        if (std::isfinite(d)) {
            auto rgb = static_cast<std::uint32_t>(static_cast<std::int64_t>(d));
            t.textColor = swf::Rgba{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace tintara::movie::display
