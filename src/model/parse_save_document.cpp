// Reading a stored document back into a GameState. Stored files are outside input: text that is
// not JSON, a document nested absurdly deep or far larger than any save, and a field of the wrong
// JSON type are refused; a number too large for its field is clamped and noted. Values the rules
// cannot run with are repaired afterwards by the model's Validate.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// An integer outside lo..hi is clamped into it, and the repair noted.
std::int64_t Integer(const Json& v, std::int64_t lo, std::int64_t hi, const Path& at) {
    std::int64_t i = 0;
    bool beyond = false;  // above every int64
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(
                                                             std::numeric_limits<std::int64_t>::max())) {
        i = std::numeric_limits<std::int64_t>::max();
        beyond = true;
    } else if (v.is_number_integer()) {
        i = v.get<std::int64_t>();
    } else {
        Fail(at, "expected an integer");
    }
    if (beyond || i < lo || i > hi) {
        std::int64_t clamped = std::clamp(i, lo, hi);
        at.Repaired(v.dump() + " is out of range; set to " + std::to_string(clamped));
        return clamped;
    }
    return i;
}

// Always finite: the parser refuses a number that overflows a double, and JSON has no NaN.
double Number(const Json& v, const Path& at) {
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
    out = Integer(v, std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max(), at);
}
void Read(const Json& v, double& out, const Path& at) {
    out = Number(v, at);
}
void Read(const Json& v, float& out, const Path& at) {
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
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        fault = e.what();
        return false;
    }

    std::string fault;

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

std::string CheckSyntax(std::string_view text) {
    SyntaxCheck check;
    if (!Json::sax_parse(text, &check) && check.fault.empty()) check.fault = "not JSON";
    return check.fault;
}

}  // namespace

ParsedSave ParseSaveDocument(std::string_view text) {
    ParsedSave result;
    try {
        if (text.size() > MaxSaveDocumentBytes) throw Damaged{"larger than any save the game writes"};
        if (std::string fault = CheckSyntax(text); !fault.empty()) throw Damaged{fault};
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
