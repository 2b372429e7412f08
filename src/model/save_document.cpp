#include "model/save_document.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "model/save_fields.h"

namespace Zorvello {

namespace {

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void Open() {
        out_ += '{';
        first_ = true;
    }
    void Close() {
        out_ += '}';
        first_ = false;
    }
    void Key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void Int(long long v) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void Double(double v) {
        if (!std::isfinite(v)) {
            out_ += "null";
            return;
        }
        if (v == 0 && std::signbit(v)) {
            out_ += "-0.0";  // "-0" would read back as the integer 0 and lose the sign
            return;
        }
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
        out_.append(buf, r.ptr);
    }
    // The shortest float form, unless reading it back as a double and rounding to float could
    // land elsewhere; then the exact double value of the float.
    void Float(float v) {
        if (!std::isfinite(v)) {
            out_ += "null";
            return;
        }
        if (v == 0) return Double(static_cast<double>(v));
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        *r.ptr = '\0';
        if (static_cast<float>(std::strtod(buf, nullptr)) == v) {
            out_.append(buf, r.ptr);
        } else {
            Double(static_cast<double>(v));
        }
    }
    void Bool(bool v) { out_ += v ? "true" : "false"; }
    void String(const std::string& v) {
        // nlohmann's dump escapes exactly as JSON requires; invalid UTF-8 is replaced, not thrown.
        out_ += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    template <class T, class F>
    void Array(const T& items, F each) {
        out_ += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first) out_ += ',';
            first = false;
            first_ = true;
            each(item);
        }
        out_ += ']';
        first_ = false;
    }

private:
    std::string& out_;
    bool first_ = true;
};

// One value by its C++ type: the type decides how a number is written.
void WriteValue(Writer& w, std::int64_t v) { w.Int(v); }
void WriteValue(Writer& w, int v) { w.Int(v); }
void WriteValue(Writer& w, std::uint32_t v) { w.Int(v); }
void WriteValue(Writer& w, double v) { w.Double(v); }
void WriteValue(Writer& w, float v) { w.Float(v); }
void WriteValue(Writer& w, bool v) { w.Bool(v); }
void WriteValue(Writer& w, const std::string& v) { w.String(v); }

template <class T>
    requires requires(const T& r) { SaveFields(r, [](const char*, const auto&) {}); }
void WriteValue(Writer& w, const T& record) {
    w.Open();
    SaveFields(record, [&](const char* key, const auto& value) {
        w.Key(key);
        WriteValue(w, value);
    });
    w.Close();
}

template <class List>
    requires requires(const List& l) { l.begin(), l.end(); }
void WriteValue(Writer& w, const List& items) {
    w.Array(items, [&](const auto& item) { WriteValue(w, item); });
}

}  // namespace

std::string SaveDocument(const GameState& s) {
    std::string out;
    out.reserve(4096 + 160 * (s.helpers.size() + s.boxes.size() + s.junk.size()));
    Writer w(out);
    WriteValue(w, s);
    return out;
}

}  // namespace Zorvello
