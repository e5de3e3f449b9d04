/*
 * Turns a ResponseCase into the JSON text of a beam file and back, and reads or writes that file
 * on disk. Static tables pair dotted JSON paths with members of the model; writer and reader both
 * walk them, so a key added to a table reaches both directions. Reading goes in stages: the text
 * is parsed with a watch for repeated keys, format and version are checked, then the allowed keys,
 * then the values, and last checkBeamValues judges the finished model. The stages build on each
 * other: the version decides which keys are allowed, and the load kind and the options decide
 * which amplitude and damping key is read. A refusal at any of these stages is thrown as
 * BeamFileError, with the key named where one is at fault.
 */
#include "model/beam_file.h"

#include "model/beam_values.h"
#include "model/input_file.h"
#include "model/number_text.h"
#include "model/printable_text.h"
#include "model/whole_file.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>
#include <span>
#include <sstream>
#include <system_error>
#include <vector>

namespace kvir {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A document whose format differs from this text is refused before its version is looked at.
const char* const FormatName = "kvir-beam";

// A number of the beam block: where it stands in the file and which
// parameter it is ("length", "So", ... as the value checks name them).
struct NumberKey {
    // Dotted path from the root of the document; split() cuts it at the dots.
    const char* path;
    // Compared with InvalidBeamValue::parameter() to turn a value check's message back into the
    // key of the file.
    const char* parameter;
    double TBeamModel::*field;
};

// The damping bM, the element count, and the single load's amplitude and position are not here:
// their key depends on an option or the load kind, they need a whole number, or they are absent
// with a load set. The reader goes through the rows in this order, so the first bad row is the one
// reported.
const NumberKey beamNumbers[] = {
    {"beam.length_m", "length", &TBeamModel::L},
    {"beam.section.area_m2", "So", &TBeamModel::So},
    {"beam.section.second_moment_of_area_m4", "Jo", &TBeamModel::Jo},
    {"beam.material.youngs_modulus_Pa", "Eo", &TBeamModel::Eo},
    {"beam.material.shear_modulus_Pa", "Go", &TBeamModel::Go},
    {"beam.material.density_kg_per_m3", "Po", &TBeamModel::Po},
    {"beam.damping.stiffness_factor_s", "bE", &TBeamModel::bE},
    {"beam.supports.first.position_m", "u1", &TBeamModel::u1},
    {"beam.supports.first.stiffness_N_per_m", "c1", &TBeamModel::c1},
    {"beam.supports.second.position_m", "u2", &TBeamModel::u2},
    {"beam.supports.second.stiffness_N_per_m", "c2", &TBeamModel::c2},
    {"frequency_rad_per_s", "f", &TBeamModel::f},
};

// The model options, each a choice of two words: the default model's
// first.
struct OptionKey {
    const char* path;
    // The word for a flag that is false; other is the word for true.
    const char* plain;
    const char* other;
    bool BeamOptions::*flag;
};

// The writer puts all three words whatever their value, and the reader requires all three: a file
// without one is refused as missing a key, not given the default.
const OptionKey optionKeys[] = {
    {"beam.model_options.end_masses", "equal", "halved", &BeamOptions::halvedEndMasses},
    {"beam.model_options.rotary_inertia", "mass-Jo", "physical", &BeamOptions::physicalRotaryInertia},
    {"beam.model_options.damping", "per-node", "per-length", &BeamOptions::dampingPerLength},
};

// The lists of a beam with parts (version 2): each entry an object of
// these numbers, a stiffness "inf" where it holds its direction exactly.
struct PartKey {
    const char* key;
    // Whether the text "inf" is accepted in place of a number under this key.
    bool infinityHolds;
};

// The order of the rows is the slot order of supportNumbers() and supportOf(): row 1, the
// stiffness, is slot 1, K. Moving a row without changing both functions would swap values
// silently, since all slots are plain doubles.
const PartKey supportKeys[] = {
    {"position_m", false},
    {"stiffness_N_per_m", true},
    {"rotational_stiffness_N_m_per_rad", true},
    {"dashpot_N_s_per_m", false},
    {"rotational_dashpot_N_m_s_per_rad", false},
};

// Three keys for five slots: list() leaves slots 3 and 4 at zero and partList() does not write
// them.
const PartKey massKeys[] = {
    {"position_m", false},
    {"mass_kg", false},
    {"rotary_inertia_kg_m2", false},
};

// The mass comes before the stiffness here, unlike the supports, so absorberNumbers() and
// absorberOf() have an order of their own.
const PartKey absorberKeys[] = {
    {"position_m", false},
    {"mass_kg", false},
    {"stiffness_N_per_m", false},
    {"dashpot_N_s_per_m", false},
};

const char* const SupportsKey = "beam.supports";
const char* const AbsorbersKey = "beam.absorbers";
const char* const MassesKey = "beam.masses";
// JSON has no number for infinity, so a rigid stiffness travels as this text in both directions.
const char* const HeldText = "inf";

// The numbers of a support or a point mass, in the order of their keys.
std::array<double, 5> supportNumbers(const Support& s)
{
    // The order must be that of supportKeys, as partList() pairs slot k with key k.
    return {s.x, s.K, s.KR, s.C, s.CR};
}

Support supportOf(const std::array<double, 5>& x)
{
    // Initialises by position, so the slots must also agree with the order in which Support takes
    // its values.
    return {x[0], x[1], x[2], x[3], x[4]};
}

std::array<double, 5> massNumbers(const PointMass& m)
{
    // The two zeros only fill the array to the common width of five; massKeys has no key for them.
    return {m.x, m.M, m.J, 0, 0};
}

PointMass massOf(const std::array<double, 5>& x)
{
    return {x[0], x[1], x[2]};
}

std::array<double, 5> absorberNumbers(const Absorber& a)
{
    // Slot 2 is the stiffness and slot 3 the dashpot, as in absorberKeys; the last slot is filler.
    return {a.x, a.M, a.K, a.C, 0};
}

Absorber absorberOf(const std::array<double, 5>& x)
{
    return {x[0], x[1], x[2], x[3]};
}

const char* const ElementsKey = "beam.elements";
const char* const AxialForceKey = "axial_force_N";

// The unit is part of the key, so a force and a moment amplitude cannot be mistaken for each
// other. The reader also calls this with 1 - qm to get the key that must be absent, which relies
// on qm being 0 or 1 there.
const char* amplitudeKey(int qm)
{
    return qm == 0 ? "load.amplitude_N" : "load.amplitude_N_m";
}

// bM is a damping per node, or per unit length with that model option.
const char* nodeDampingKey(bool perLength)
{
    // The reader calls this with the option negated as well, to find the key that must not be
    // present.
    return perLength ? "beam.damping.per_length_coefficient_N_s_per_m2" : "beam.damping.node_coefficient_N_s_per_m";
}

using ObjectKeys = std::vector<std::pair<std::string, std::set<std::string>>>;

// The keys of each object of the document, by the object's path: with the
// single load's object "load", or with the list "loads" of a load set.
ObjectKeys objectKeys(bool loadSet)
{
    // Both amplitude keys, both damping keys, and the lists of masses and absorbers are allowed
    // here whatever the rest of the file says; parseBeamFile() refuses the ones that do not fit
    // once it knows the load kind, the option and the version. The root admits either "load" or
    // "loads", so a file with both fails on an unknown key.
    ObjectKeys keys = {
        {"",
         {"format", "version", "beam", loadSet ? "loads" : "load", "axial_force_N", "frequency_rad_per_s", "solver"}},
        {"beam",
         {"length_m", "elements", "section", "material", "damping", "supports", "masses", "absorbers",
          "model_options"}},
        {"beam.section", {"area_m2", "second_moment_of_area_m4"}},
        {"beam.material", {"youngs_modulus_Pa", "shear_modulus_Pa", "density_kg_per_m3"}},
        {"beam.damping", {"stiffness_factor_s", "node_coefficient_N_s_per_m", "per_length_coefficient_N_s_per_m2"}},
        {"beam.model_options", {"end_masses", "rotary_inertia", "damping"}},
        {"beam.supports", {"first", "second"}},
        {"beam.supports.first", {"position_m", "stiffness_N_per_m"}},
        {"beam.supports.second", {"position_m", "stiffness_N_per_m"}},
    };
    // Left out for a load set, because checkKeys() requires each object listed here to exist and
    // would report "load" as missing.
    if (!loadSet)
        keys.push_back({"load", {"kind", "position_m", "amplitude_N", "amplitude_N_m"}});
    return keys;
}

// The numbers of a load of the load set, by kind: each key of its object
// and the field of BeamLoad that holds it.
struct LoadKey {
    const char* key;
    double BeamLoad::*field;
};

struct LoadKeys {
    LoadKind kind;
    std::vector<LoadKey> numbers;
};

// The numbers of a row are both what a load of that kind must have and the order in which they are
// written. A new LoadKind needs a row here and its word in readLoads().
const LoadKeys loadKinds[] = {
    {LoadKind::Force,
     {{"position_m", &BeamLoad::position}, {"amplitude_N", &BeamLoad::amplitude}, {"phase_deg", &BeamLoad::phaseDeg}}},
    {LoadKind::Moment,
     {{"position_m", &BeamLoad::position},
      {"amplitude_N_m", &BeamLoad::amplitude},
      {"phase_deg", &BeamLoad::phaseDeg}}},
    {LoadKind::Distributed,
     {{"from_m", &BeamLoad::from},
      {"to_m", &BeamLoad::to},
      {"q1_N_per_m", &BeamLoad::q1},
      {"q2_N_per_m", &BeamLoad::q2},
      {"phase_deg", &BeamLoad::phaseDeg}}},
};

const LoadKeys& loadKindRow(LoadKind kind)
{
    for (const LoadKeys& row : loadKinds)
        if (row.kind == kind)
            return row;
    // A kind without a row gets the keys of the first row, the force.
    return loadKinds[0];
}

// Every refusal of a file: its name, keys and texts from the file shown
// with their control bytes escaped.
[[noreturn]] void refuse(const std::string& fileName, const std::string& message)
{
    throw BeamFileError(printable(fileName + ": " + message));
}

std::vector<std::string> split(const std::string& path)
{
    // "beam.section.area_m2" gives three parts; an empty path gives none, so that at("") is the
    // document itself.
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '.');)
        parts.push_back(part);
    return parts;
}

const char* typeName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "true or false";
    case Json::value_t::binary:
        return "binary data";
    // The library keeps signed, unsigned and floating numbers as separate types; all of them land
    // here.
    default:
        return "a number";
    }
}

// Reads one document, naming the file and the key in every message.
class DocumentReader {
public:
    // prefix: where the document stands in the file ("loads[2]."), put
    // before every key the messages name.
    DocumentReader(const Json& document, const std::string& fileName, std::string prefix = "")
        : m_document(document), m_fileName(fileName), m_prefix(std::move(prefix))
    {
    }

    [[noreturn]] void fail(const std::string& message) const { refuse(m_fileName, message); }

    // The value at path; every object on the way must be an object.
    const Json& at(const std::string& path) const
    {
        // Walks down one part at a time, with reached as the path so far for the message. If
        // "section" holds 3, at("beam.section.area_m2") gets to the third part, finds that the
        // value is no object, and says "beam.section must be an object, not a number". The
        // reference returned points into the document and lives as long as it does.
        const Json* value = &m_document;
        std::string reached;
        for (const std::string& part : split(path)) {
            if (!value->is_object())
                fail((reached.empty() ? std::string("the document") : m_prefix + reached) + " must be an object, not "
                     + typeName(*value));
            reached += (reached.empty() ? "" : ".") + part;
            const auto found = value->find(part);
            if (found == value->end())
                fail(m_prefix + reached + " is missing");
            value = &*found;
        }
        return *value;
    }

    double number(const std::string& path) const
    {
        const Json& value = at(path);
        if (!value.is_number())
            fail(m_prefix + path + " must be a number, not " + typeName(value));
        const double x = value.get<double>();
        if (!std::isfinite(x))
            fail(m_prefix + path + " must be a finite number");
        return x;
    }

    long long wholeNumber(const std::string& path) const
    {
        // Used for the version and the element count. The caller checks the range, so the value
        // comes back wide enough that narrowing it is left until after that check.
        const Json& value = at(path);
        if (!value.is_number())
            fail(path + " must be a whole number, not " + typeName(value));
        // Whole numbers written as 160.0 are whole numbers too.
        const double x = value.get<double>();
        // 160.0 passes and 160.5 does not. The bound of 2^62 keeps the conversion to long long
        // below within its range, since a double beyond that range would make the cast undefined.
        if (!(std::floor(x) == x && std::fabs(x) < 0x1p62))
            fail(path + " must be a whole number, not " + roundTrip(x));
        // A number stored as an integer is taken as such rather than through x, because a double
        // holds whole numbers exactly only up to 2^53.
        return value.is_number_float() ? static_cast<long long>(x) : value.get<long long>();
    }

    // Returns the text if it is one of allowed, compared exactly, case included. The list of
    // choices grows as the words fail to match, so it is complete when the refusal is reached:
    // solver "C" gives: solver must be "A" or "B+", not "C".
    std::string text(const std::string& path, std::initializer_list<const char*> allowed) const
    {
        const Json& value = at(path);
        if (!value.is_string())
            fail(m_prefix + path + " must be a text, not " + typeName(value));
        const std::string s = value.get<std::string>();
        std::string choices;
        for (const char* a : allowed) {
            if (s == a)
                return s;
            choices += std::string(choices.empty() ? "" : " or ") + "\"" + a + "\"";
        }
        fail(m_prefix + path + " must be " + choices + ", not \"" + s + "\"");
    }

    // Every object has its keys and no others.
    void checkKeys(const std::vector<std::pair<std::string, std::set<std::string>>>& objects) const
    {
        // A listed object that is absent is refused too, through at(). Missing numbers are not
        // noticed here but when they are read.
        for (const auto& [path, keys] : objects) {
            // A support list (version 2) has no first and second.
            if (path.rfind(SupportsKey, 0) == 0 && supportList())
                continue;
            // The empty path stands for the document itself; in readLoads() that is one entry of
            // the list.
            const Json& object = path.empty() ? m_document : at(path);
            if (!object.is_object())
                fail((path.empty() ? std::string("the document") : path) + " must be an object, not "
                     + typeName(object));
            for (const auto& item : object.items())
                if (keys.count(item.key()) == 0)
                    fail("unknown key " + m_prefix + (path.empty() ? "" : path + ".") + item.key());
        }
    }

    // Whether beam.supports is a list of supports rather than the two
    // supports first and second.
    bool supportList() const
    {
        // Answers false without failing when beam is absent or no object, leaving the message to
        // the checks that go through at().
        const auto beam = m_document.find("beam");
        if (beam == m_document.end() || !beam->is_object())
            return false;
        const auto supports = beam->find("supports");
        return supports != beam->end() && supports->is_array();
    }

    // The list at path (version 2), each entry an object with exactly the
    // keys given, its numbers in their order.
    std::vector<std::array<double, 5>> list(const std::string& path, std::span<const PartKey> keys) const
    {
        // An empty list is accepted and gives an empty result; parseBeamFile() refuses that for
        // supports but not for masses or absorbers.
        const Json& value = at(path);
        if (!value.is_array())
            fail(path + " must be a list, not " + typeName(value));
        std::vector<std::array<double, 5>> out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string entry = path + "[" + std::to_string(i) + "]";
            const Json& object = value[i];
            if (!object.is_object())
                fail(entry + " must be an object, not " + typeName(object));
            // Unknown keys are looked for before missing ones, so a misspelt key is reported by
            // the name that stands in the file.
            for (const auto& item : object.items()) {
                bool known = false;
                for (const PartKey& key : keys)
                    known = known || item.key() == key.key;
                if (!known)
                    fail("unknown key " + entry + "." + item.key());
            }
            // Zeroed so that the slots beyond keys.size() have a defined value when the entry is
            // turned into its part.
            std::array<double, 5> numbers{};
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::string name = entry + "." + keys[k].key;
                const auto found = object.find(keys[k].key);
                if (found == object.end())
                    fail(name + " is missing");
                // For a key without infinityHolds the text "inf" falls through to the refusal
                // below, like any other text.
                if (keys[k].infinityHolds && found->is_string() && found->get<std::string>() == HeldText) {
                    numbers[k] = std::numeric_limits<double>::infinity();
                    continue;
                }
                if (!found->is_number())
                    fail(name + " must be a number" + (keys[k].infinityHolds ? " or \"inf\"" : "") + ", not "
                         + typeName(*found));
                numbers[k] = found->get<double>();
                if (!std::isfinite(numbers[k]))
                    fail(name + " must be a finite number");
            }
            out.push_back(numbers);
        }
        return out;
    }

private:
    // Document and file name are held by reference and must outlive the reader; the prefix is
    // copied, since callers build it from temporaries.
    const Json& m_document;
    const std::string& m_fileName;
    std::string m_prefix;
};

// The list of parts at path (version 2), each entry an object of its keys.
OrderedJson partList(const std::vector<std::array<double, 5>>& parts, std::span<const PartKey> keys)
{
    OrderedJson list = OrderedJson::array();
    for (const std::array<double, 5>& numbers : parts) {
        OrderedJson entry = OrderedJson::object();
        // Runs over the keys, not the five slots, so filler slots stay out of the file. An
        // infinite value becomes the text "inf", because the library would write it as null, which
        // list() refuses.
        for (std::size_t k = 0; k < keys.size(); ++k)
            entry[keys[k].key] = std::isinf(numbers[k]) ? OrderedJson(HeldText) : OrderedJson(numbers[k]);
        list.push_back(entry);
    }
    return list;
}

// Refuses a key given twice in one object, which a JSON reader would
// otherwise settle silently by keeping the last.
class DuplicateKeyWatch {
public:
    explicit DuplicateKeyWatch(const std::string& fileName) : m_fileName(fileName) {}

    // The parser calls this at each event. The last set in m_open holds the keys seen so far in
    // the innermost open object, so the same key may occur in different objects, such as
    // position_m in both supports. Returning true keeps the value parsed.
    bool operator()(int, Json::parse_event_t event, Json& parsed)
    {
        if (event == Json::parse_event_t::object_start)
            m_open.emplace_back();
        else if (event == Json::parse_event_t::object_end)
            m_open.pop_back();
        else if (event == Json::parse_event_t::key && !m_open.back().insert(parsed.get<std::string>()).second)
            refuse(m_fileName, "the key " + parsed.get<std::string>() + " is given twice");
        return true;
    }

private:
    const std::string& m_fileName;
    // One set of keys per object still open, outermost first; a key event comes only inside an
    // object, so the stack is not empty then.
    std::vector<std::set<std::string>> m_open;
};

Json parseJson(std::string_view text, const std::string& fileName)
{
    // The JSON reader takes a NUL byte for the end of the text: whatever
    // followed it would pass unread.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        refuse(fileName, "not a beam file: a NUL byte at byte " + std::to_string(nul));
    // Passed by std::ref below, so the parser works on this object and not on a copy.
    DuplicateKeyWatch watch(fileName);
    try {
        return Json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const Json::parse_error& e) {
        // Where the text stops being JSON, in words: a file cut short ends
        // before the beam does; elsewhere the line and column, and what the
        // parser found wrong there without its own jargon around it.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            column = text[i] == '\n' ? 1 : column + 1;
            line += text[i] == '\n' ? 1 : 0;
        }
        const std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            throw BeamFileError(fileName + ": not a beam file: it is empty");
        // The parser counts the end of the input as one more byte read, so a position past the
        // text means that it ran out while expecting more.
        if (e.byte > text.size())
            throw BeamFileError(fileName + ": not a beam file: the text ends at " + where
                                + " before the beam is complete (is the file cut short?)");
        // Cuts the library's message at both ends: "... syntax error while parsing value - invalid
        // literal; last read: 'x'" becomes "invalid literal". Where a marker is not found, that
        // end is left as it is.
        std::string what = e.what();
        if (const auto start = what.find(" - "); start != std::string::npos)
            what.erase(0, start + 3);
        if (const auto end = what.find("; last read"); end != std::string::npos)
            what.erase(end);
        throw BeamFileError(fileName + ": not a beam file: no JSON at " + where + ": " + what);
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, ..." without its tag;
        // a number beyond the doubles comes as out_of_range.406
        std::string what = e.what();
        if (const auto end = what.find("] "); end != std::string::npos)
            what.erase(0, end + 2);
        refuse(fileName, "not a beam file: " + what);
    }
}

// Places value at path, making the objects on the way.
void put(OrderedJson& document, const std::string& path, OrderedJson value)
{
    // Indexing adds a missing key as null, and indexing a null turns it into an object, which is
    // how the levels on the way come about. The ordered document keeps insertion order, so the
    // order of the put() calls is the order of the keys in the file.
    OrderedJson* object = &document;
    for (const std::string& part : split(path))
        object = &(*object)[part];
    *object = std::move(value);
}

// The load set of the list "loads": each entry an object with the kind
// and the numbers of that kind, all of them and no others.
std::vector<BeamLoad> readLoads(const Json& list, const std::string& fileName)
{
    if (!list.is_array())
        refuse(fileName, std::string("loads must be a list, not ") + typeName(list));
    if (list.empty())
        refuse(fileName, "loads must list at least one load (a beam with the single load has \"load\" instead)");
    if (list.size() > MaxLoads)
        refuse(fileName,
               "loads must list at most " + std::to_string(MaxLoads) + " loads, not " + std::to_string(list.size()));
    std::vector<BeamLoad> loads;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string prefix = "loads[" + std::to_string(i) + "].";
        if (!list[i].is_object())
            refuse(fileName, "loads[" + std::to_string(i) + "] must be an object, not " + typeName(list[i]));
        // The prefix makes a message from this reader name the entry, as in "loads[2].position_m
        // is missing".
        const DocumentReader read(list[i], fileName, prefix);
        // Read before the keys are checked, because the kind decides which are allowed: a force
        // with amplitude_N_m is refused as an unknown key.
        const std::string kind = read.text("kind", {"force", "moment", "distributed"});
        BeamLoad load;
        load.kind = kind == "force" ? LoadKind::Force : kind == "moment" ? LoadKind::Moment : LoadKind::Distributed;
        std::set<std::string> keys = {"kind"};
        for (const LoadKey& key : loadKindRow(load.kind).numbers)
            keys.insert(key.key);
        read.checkKeys({{"", keys}});
        // Only the numbers of this kind are set; the other fields of BeamLoad keep their initial
        // values.
        for (const LoadKey& key : loadKindRow(load.kind).numbers)
            load.*key.field = read.number(key.key);
        loads.push_back(load);
    }
    return loads;
}

}  // namespace

// Builds the document in the order in which it is to be read by a person. The choices made here
// (version, support form, load form, damping key) must match what parseBeamFile() accepts, or a
// saved beam could not be opened again.
std::string beamFileText(const ResponseCase& beam)
{
    const TBeamModel& m = beam.model;
    OrderedJson document;
    document["format"] = FormatName;
    // A beam without parts and without a load set is a version 1
    // document, as before them.
    document["version"] = m.hasParts() || !m.loads.empty() ? BeamFileVersion : PlainBeamVersion;
    // Looks the parameter up by name and writes nothing if no row has it, so a misspelt name would
    // drop the key without an error.
    const auto number = [&](const char* parameter) {
        for (const NumberKey& key : beamNumbers)
            if (std::string(key.parameter) == parameter)
                put(document, key.path, m.*key.field);
    };
    number("length");
    put(document, ElementsKey, m.kE);
    for (const char* parameter : {"So", "Jo", "Eo", "Go", "Po", "bE"})
        number(parameter);
    put(document, nodeDampingKey(m.Options.dampingPerLength), m.bM);
    // A support list takes the place of first and second; u1, c1, u2 and c2 are then not written
    // and do not survive a save.
    if (m.Parts.supports.empty()) {
        for (const char* parameter : {"u1", "c1", "u2", "c2"})
            number(parameter);
    } else {
        std::vector<std::array<double, 5>> supports;
        for (const Support& support : m.Parts.supports)
            supports.push_back(supportNumbers(support));
        put(document, SupportsKey, partList(supports, supportKeys));
    }
    // The key is left out when there are no masses, because a version 1 document may not contain
    // it even as an empty list.
    if (!m.Parts.masses.empty()) {
        std::vector<std::array<double, 5>> masses;
        for (const PointMass& mass : m.Parts.masses)
            masses.push_back(massNumbers(mass));
        put(document, MassesKey, partList(masses, massKeys));
    }
    if (!m.Parts.absorbers.empty()) {
        std::vector<std::array<double, 5>> absorbers;
        for (const Absorber& absorber : m.Parts.absorbers)
            absorbers.push_back(absorberNumbers(absorber));
        put(document, AbsorbersKey, partList(absorbers, absorberKeys));
    }
    const auto u3 = [&] { put(document, "load.position_m", m.u3); };
    for (const OptionKey& key : optionKeys)
        put(document, key.path, m.Options.*key.flag ? key.other : key.plain);
    // With a load set, qm, u3 and LoadAmp are not written, so after reading they have their
    // initial values.
    if (m.loads.empty()) {
        put(document, "load.kind", beam.qm == 0 ? "force" : "moment");
        u3();
        put(document, amplitudeKey(beam.qm), m.LoadAmp);
    } else {
        OrderedJson loads = OrderedJson::array();
        for (const BeamLoad& load : m.loads) {
            OrderedJson entry;
            entry["kind"] = loadKindName(load.kind);
            for (const LoadKey& key : loadKindRow(load.kind).numbers)
                entry[key.key] = load.*key.field;
            loads.push_back(std::move(entry));
        }
        document["loads"] = std::move(loads);
    }
    put(document, AxialForceKey, beam.T);
    number("f");
    put(document, "solver", beam.variant == SolverVariant::A ? "A" : "B+");
    // The library prints a double with enough digits to read back as the same value.
    return document.dump(2) + "\n";
}

// Builds the case from the text alone; fileName serves the messages. The order of the steps
// matters, as the notes at each of them say, and the case is returned only after all checks have
// passed.
ResponseCase parseBeamFile(std::string_view text, const std::string& fileName)
{
    const Json document = parseJson(text, fileName);
    const DocumentReader read(document, fileName);
    if (!document.is_object())
        read.fail("not a beam file: the document must be an object, not " + std::string(typeName(document)));
    read.text("format", {FormatName});
    const long long version = read.wholeNumber("version");
    // Checked before the keys, so that a file of a later version is reported as such and not for
    // the first key this reader does not know.
    if (version > BeamFileVersion)
        read.fail("version " + std::to_string(version) + " was written by a newer kvir; this one reads versions 1 to "
                  + std::to_string(BeamFileVersion));
    if (version < 1)
        read.fail("version must be 1 to " + std::to_string(BeamFileVersion) + ", not " + std::to_string(version));
    // In an older version "loads" does not count as a load set, and checkKeys() then refuses it as
    // an unknown key.
    const bool loadSet = version >= BeamFileVersion && document.contains("loads");
    read.checkKeys(objectKeys(loadSet));

    ResponseCase beam;
    TBeamModel& m = beam.model;
    if (loadSet) {
        m.loads = readLoads(read.at("loads"), fileName);
    } else {
        beam.qm = read.text("load.kind", {"force", "moment"}) == "force" ? 0 : 1;
        // The key check let both amplitudes through, so the one of the other kind is refused here.
        // Cutting the five characters of "load." leaves the bare key that contains() needs.
        const std::string otherAmplitude = amplitudeKey(1 - beam.qm);
        if (read.at("load").contains(otherAmplitude.substr(std::string_view("load.").size())))
            read.fail(otherAmplitude + " does not go with load.kind \"" + (beam.qm == 0 ? "force" : "moment")
                      + "\": its amplitude is " + amplitudeKey(beam.qm));
        m.LoadAmp = read.number(amplitudeKey(beam.qm));
        m.u3 = read.number("load.position_m");
    }
    // Must come before the damping is read, since dampingPerLength decides which damping key is
    // expected.
    for (const OptionKey& key : optionKeys)
        m.Options.*key.flag = read.text(key.path, {key.plain, key.other}) == key.other;
    const std::string otherDamping = nodeDampingKey(!m.Options.dampingPerLength);
    if (read.at("beam.damping").contains(otherDamping.substr(std::string_view("beam.damping.").size())))
        read.fail(otherDamping + " does not go with beam.model_options.damping \""
                  + (m.Options.dampingPerLength ? "per-length" : "per-node") + "\": its damping is "
                  + nodeDampingKey(m.Options.dampingPerLength));
    m.bM = read.number(nodeDampingKey(m.Options.dampingPerLength));
    // A support list and point masses need version 2; a support list
    // takes the place of u1, c1, u2 and c2.
    const bool supportList = read.supportList();
    // Only the presence of the key counts, so even an empty list makes a version 1 file fail
    // below.
    const bool masses = read.at("beam").contains("masses");
    const bool absorbers = read.at("beam").contains("absorbers");
    if (version < 2 && (supportList || masses || absorbers))
        read.fail(std::string(supportList ? "a list of beam.supports"
                              : masses    ? "beam.masses"
                                          : "beam.absorbers")
                  + " needs version 2, not " + std::to_string(version));
    // With a support list the four rows under beam.supports are passed over, because the list has
    // no first and second to read them from.
    for (const NumberKey& key : beamNumbers)
        if (!supportList || std::string(key.path).rfind(SupportsKey, 0) != 0)
            m.*key.field = read.number(key.path);
    if (supportList) {
        for (const std::array<double, 5>& numbers : read.list(SupportsKey, supportKeys))
            m.Parts.supports.push_back(supportOf(numbers));
        // Besides leaving the beam without supports, an empty list would look in the model like
        // the default form, which is told by Parts.supports being empty.
        if (m.Parts.supports.empty())
            read.fail(std::string(SupportsKey) + " must hold at least one support");
    }
    if (masses)
        for (const std::array<double, 5>& numbers : read.list(MassesKey, massKeys))
            m.Parts.masses.push_back(massOf(numbers));
    if (absorbers)
        for (const std::array<double, 5>& numbers : read.list(AbsorbersKey, absorberKeys))
            m.Parts.absorbers.push_back(absorberOf(numbers));
    const long long elements = read.wholeNumber(ElementsKey);
    // Compared as long long before the conversion to int, so a huge count is refused rather than
    // wrapped into a valid one.
    if (elements < 1 || elements > MaxElements)
        read.fail(std::string(ElementsKey) + " must lie between 1 and " + std::to_string(MaxElements) + ", not "
                  + std::to_string(elements));
    m.kE = int(elements);
    beam.T = read.number(AxialForceKey);
    beam.variant = read.text("solver", {"A", "B+"}) == "A" ? SolverVariant::A : SolverVariant::BPlus;
    // The model carries the variant as a number of its own; it is set before checkBeamValues(),
    // which receives only the model.
    m.Variant = beam.variant == SolverVariant::A ? 0 : 1;

    try {
        checkBeamValues(m);
    } catch (const InvalidBeamValue& e) {
        // Relies on the message starting with the parameter's name: that many characters are cut
        // and the key put in their place, so "c1 ..." becomes
        // "beam.supports.first.stiffness_N_per_m ...".
        for (const NumberKey& key : beamNumbers)
            if (e.parameter() == key.parameter)
                read.fail(key.path + std::string(e.what()).substr(e.parameter().size()));
        // u3 has no row in beamNumbers, so its key is supplied by hand.
        if (e.parameter() == "u3")
            read.fail("load.position_m" + std::string(e.what()).substr(e.parameter().size()));
        // A parameter without a key above keeps the message as checkBeamValues() worded it.
        read.fail(e.what());
    }
    // Zero is allowed.
    if (m.f < 0)
        read.fail("frequency_rad_per_s must not be negative, not " + roundTrip(m.f));
    return beam;
}

// Translates a failure to read into BeamFileError, so that callers have one type to catch for an
// unreadable file and a bad one. MaxBeamFileSize is handed to the read itself, before any parsing.
ResponseCase readBeamFile(const std::string& path)
{
    std::string text;
    try {
        text = readInputFile(path, MaxBeamFileSize);
    } catch (const InputFileError& e) {
        throw BeamFileError(e.what());
    }
    return parseBeamFile(text, path);
}

void writeBeamFile(const std::string& path, const ResponseCase& beam)
{
    try {
        // The whole text is formed before writeWholeFile() is entered, so a failure while building
        // it does not touch the file.
        writeWholeFile(path, beamFileText(beam));
    } catch (const std::system_error& e) {
        throw BeamFileError(path + ": cannot save: " + e.what());
    }
}

}  // namespace kvir
