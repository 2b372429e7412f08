// Reading a stored document back into a GameState. Stored files are outside input: text that is
// not JSON, a document nested absurdly deep or far larger than any save, and a field of the wrong
// JSON type are refused; a number too large for its field, even for any double, is clamped and
// noted. Values the rules cannot run with are repaired afterwards by the model's Validate.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/repairs.h"
#include "model/save_document.h"
#include "model/save_fields.h"
#include "model/tables.h"

namespace Zorvello {

namespace {

using Json = nlohmann::json;

constexpr int MaxDepth = 16;  // the document itself nests five deep

// Where in the document a value sits; built on the stack and turned into text only on failure.
struct Path {
    const Path* parent = nullptr;
    const char* key = nullptr;  // a member, or null for an array element
    std::size_t index = 0;
    RepairLog* repairs = nullptr;  // set on the root only

    Path Member(const char* name) const { return {this, name, 0, nullptr}; }
    Path Element(std::size_t i) const { return {this, nullptr, i, nullptr}; }
    // Records what was done to the value here, under the field's name without indexes.
    void Repaired(const std::string& what) const {
        const Path* root = this;
        std::string field;
        std::vector<const Path*> chain;
        for (; root->parent; root = root->parent) chain.push_back(root);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if ((*it)->key) {
                if (!field.empty()) field += '.';
                field += (*it)->key;
            } else {
                field += "[]";
            }
        }
        if (root->repairs) root->repairs->Note(field, Text() + " " + what);
    }
    std::string Text() const {
        std::vector<const Path*> chain;
        for (const Path* p = this; p->parent; p = p->parent) chain.push_back(p);
        std::string out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if ((*it)->key) {
                if (!out.empty()) out += '.';
                out += (*it)->key;
            } else {
                out += '[' + std::to_string((*it)->index) + ']';
            }
        }
        return out.empty() ? "document" : out;
    }
};

struct Damaged {
    std::string what;
};

[[noreturn]] void Fail(const Path& at, const std::string& what) {
    throw Damaged{at.Text() + ": " + what};
}

// A number too large for any double stands in the text the parser reads as this string (see
// MarkOverflows), with its sign; no field of a save holds a string of that form.
constexpr char Overflow = '\0';

// +1 or -1 for a number beyond a double (or, where `integer`, beyond every 64-bit integer), else 0.
int Beyond(const Json& v, bool integer) {
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        if (text.size() == 2 && text[0] == Overflow) return text[1] == '-' ? -1 : 1;
        return 0;
    }
    if (integer && v.is_number_float()) {
        double d = v.get<double>();
        if (std::fabs(d) >= 0x1p63) return d < 0 ? -1 : 1;
    }
    if (integer && v.is_number_unsigned() &&
        v.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return 1;
    return 0;
}

// What the document said, for a repair's note.
std::string Shown(const Json& v) {
    if (int sign = Beyond(v, false))
        return sign < 0 ? "a number below any double" : "a number above any double";
    return v.dump();
}

// An integer outside lo..hi, however large, is clamped into it, and the repair noted.
std::int64_t Integer(const Json& v, std::int64_t lo, std::int64_t hi, const Path& at) {
    std::int64_t i = 0;
    if (int sign = Beyond(v, true)) {
        i = sign < 0 ? lo : hi;
        at.Repaired(Shown(v) + " is out of range; set to " + std::to_string(i));
        return i;
    }
    if (!v.is_number_integer()) Fail(at, "expected an integer");
    i = v.get<std::int64_t>();
    if (i < lo || i > hi) {
        std::int64_t clamped = std::clamp(i, lo, hi);
        at.Repaired(v.dump() + " is out of range; set to " + std::to_string(clamped));
        return clamped;
    }
    return i;
}

// Always finite: a number beyond a double is clamped to the largest (noted), and JSON has no NaN.
double Number(const Json& v, const Path& at) {
    if (int sign = Beyond(v, false)) {
        at.Repaired(Shown(v) + " is too large for its field; clamped");
        return sign * std::numeric_limits<double>::max();
    }
    if (!v.is_number()) Fail(at, "expected a number");
    return v.get<double>();
}

void Read(const Json& v, int& out, const Path& at) {
    out = static_cast<int>(
        Integer(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), at));
}
void Read(const Json& v, std::uint32_t& out, const Path& at) {
    out = static_cast<std::uint32_t>(Integer(v, 0, std::numeric_limits<std::uint32_t>::max(), at));
}
void Read(const Json& v, std::int64_t& out, const Path& at) {
    // A save stamp no 64-bit integer holds says nothing of when the game was saved: it is taken
    // as unknown, a stamp ahead of every clock, which the catch-up reads as no time away.
    const bool stamp = at.key && std::strcmp(at.key, "savedUtc") == 0 && !at.parent->parent;
    if (stamp && Beyond(v, true)) {
        out = std::numeric_limits<std::int64_t>::max();
        at.Repaired(Shown(v) + " is no time; taken as unknown (no time away)");
        return;
    }
    out = Integer(v, std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max(), at);
}
void Read(const Json& v, double& out, const Path& at) {
    out = Number(v, at);
}
void Read(const Json& v, float& out, const Path& at) {
    if (int sign = Beyond(v, false)) {
        out = static_cast<float>(sign) * std::numeric_limits<float>::max();
        at.Repaired(Shown(v) + " is too large for its field; clamped");
        return;
    }
    double d = Number(v, at);
    // Below the midpoint between the largest float and 2^128 it still rounds to a finite float.
    if (std::fabs(d) >= 0x1.ffffffp127) {
        out = std::copysign(std::numeric_limits<float>::max(), static_cast<float>(d));
        at.Repaired(v.dump() + " is too large for its field; clamped");
        return;
    }
    out = static_cast<float>(d);
}
void Read(const Json& v, bool& out, const Path& at) {
    if (!v.is_boolean()) Fail(at, "expected true or false");
    out = v.get<bool>();
}
void Read(const Json& v, std::string& out, const Path& at) {
    if (!v.is_string()) Fail(at, "expected a string");
    out = v.get_ref<const std::string&>();
}

template <class T>
void ReadValue(const Json& v, T& out, const Path& at);

// Entries past the end are ignored; missing ones keep their defaults.
template <class T, std::size_t N>
void Read(const Json& v, std::array<T, N>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    for (std::size_t i = 0; i < N && i < v.size(); ++i) ReadValue(v[i], out[i], at.Element(i));
}

void Read(const Json& v, std::vector<std::string>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    out.assign(v.size(), std::string());
    for (std::size_t i = 0; i < v.size(); ++i) ReadValue(v[i], out[i], at.Element(i));
}

// The fields of one JSON object, read by name into a record.
class Object {
public:
    Object(const Json& v, const Path& at) : v_(v), at_(at) {
        if (!v.is_object()) Fail(at, "expected an object");
    }
    template <class T>
    const Object& operator()(const char* key, T& out) const {
        auto it = v_.find(key);
        if (it != v_.end()) ReadValue(*it, out, at_.Member(key));
        return *this;
    }

private:
    const Json& v_;
    const Path& at_;
};

template <class T>
void ReadRecord(const Json& v, T& record, const Path& at) {
    Object fields(v, at);
    SaveFields(record, [&](const char* key, auto& field) { fields(key, field); });
}

template <class T>
void Read(const Json& v, std::vector<T>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    out.assign(v.size(), T());
    for (std::size_t i = 0; i < v.size(); ++i) ReadRecord(v[i], out[i], at.Element(i));
}

template <class T>
void Read(const Json& v, RecordList<T>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    out.clear();
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ReadRecord(v[i], out.Add(), at.Element(i));
}

// Null (how a non-finite number is written) and absence both keep the default already in `out`.
template <class T>
void ReadValue(const Json& v, T& out, const Path& at) {
    if (!v.is_null()) Read(v, out, at);
}

// The checks every save passes; failing them is another game's or another version's file.
// Returns why the document fails them, or nothing.
std::string Unacceptable(const Json& doc) {
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != 14)
        return "version " + (version == doc.end() ? std::string("missing") : version->dump()) +
               ", not 14";
    auto helpers = doc.find("helpers");
    if (helpers == doc.end() || helpers->is_null()) return "no helpers";
    for (auto [key, n] : {std::pair{"classes", CatClasses}, std::pair{"equipped", CatClasses},
                          std::pair{"materialValues", MaterialCount}}) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_array() || it->size() != static_cast<std::size_t>(n))
            return std::string(key) + " does not have " + std::to_string(n) + " entries";
    }
    return "";
}

// A first pass over the text that builds nothing: it finds syntax errors and refuses a document
// nested deeper than any save, in time linear in the text's length.
class SyntaxCheck : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        fault = e.what();
        overflow = e.id == 406;  // a number beyond a double
        return false;
    }

    std::string fault;
    bool overflow = false;

private:
    bool Enter() {
        if (++depth_ <= MaxDepth) return true;
        fault = "nested too deeply";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

std::string CheckSyntax(std::string_view text, bool& overflow) {
    SyntaxCheck check;
    if (!Json::sax_parse(text, &check) && check.fault.empty()) check.fault = "not JSON";
    overflow = check.overflow;
    return check.fault;
}

// Whether a number's text (valid JSON) is beyond a double's range: from its decimal exponent,
// counting the digits before the point, and at the edge from the conversion itself.
bool AboveEveryDouble(std::string_view number) {
    std::size_t e = number.find_first_of("eE");
    std::string_view digits = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view x = number.substr(e + 1);
        bool negative = !x.empty() && x[0] == '-';
        for (char c : x)
            if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    std::size_t first = digits.find_first_of("123456789");
    if (first == std::string_view::npos) return false;  // zero
    std::size_t point = digits.find('.');
    long long whole =
        static_cast<long long>(point == std::string_view::npos ? digits.size() : point);
    long long magnitude = exponent + whole - static_cast<long long>(first);  // 10^(m-1) <= |x|
    if (magnitude != 309) return magnitude > 309;
    double d = 0;
    std::string_view x = number[0] == '-' ? number.substr(1) : number;
    return std::from_chars(x.data(), x.data() + x.size(), d).ec == std::errc::result_out_of_range;
}

// The text with every number beyond a double replaced by the Overflow string of its sign, so that
// the reader can clamp it in its field like any value out of range. Linear in the text.
std::string MarkOverflows(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '"') {  // a string, escapes and all, as it stands
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, text.size());
            out.append(text.substr(i, j - i));
            i = j;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t j = text.find_first_not_of("0123456789+-.eE", i);
            if (j == std::string_view::npos) j = text.size();
            std::string_view number = text.substr(i, j - i);
            if (AboveEveryDouble(number)) {
                out += c == '-' ? "\"\\u0000-\"" : "\"\\u0000+\"";
            } else {
                out.append(number);
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

ParsedSave ParseSaveDocument(std::string_view text) {
    ParsedSave result;
    try {
        if (text.size() > MaxSaveDocumentBytes)
            throw Damaged{"larger than any save the game writes"};
        bool overflow = false;
        std::string marked;
        if (std::string fault = CheckSyntax(text, overflow); !fault.empty()) {
            if (!overflow) throw Damaged{fault};
            marked = MarkOverflows(text);
            text = marked;
            if (fault = CheckSyntax(text, overflow); !fault.empty()) throw Damaged{fault};
        }
        Json doc = Json::parse(text);
        if (doc.is_null()) return result;
        if (!doc.is_object()) throw Damaged{"not a save document"};
        if (std::string why = Unacceptable(doc); !why.empty()) {
            result.refused = why;
            return result;
        }
        GameState state;
        RepairLog repairs;
        Path root;
        root.repairs = &repairs;
        ReadRecord(doc, state, root);
        result.state = std::move(state);
        result.repairs = repairs.Lines();
    } catch (const Damaged& d) {
        result.error = d.what;
    } catch (const std::exception& e) {  // nlohmann's parse errors, or no memory for a huge file
        result.error = e.what();
    }
    return result;
}

}  // namespace Zorvello
