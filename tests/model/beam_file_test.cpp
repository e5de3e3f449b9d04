// Beam files: what is written reads back to the same bits, the format as a
// person sees it, and one message naming the file and the key for every
// kind of bad file, with nothing half-written on a failed save.
#include "model/beam_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

namespace kvir {
namespace {

// The exact text that saving a default ResponseCase must give, down to the two-space indent and
// the final newline. The failing cases further down are made from it by one small edit each, so a
// change in the written format has to be made here and in the strings those edits look for.
std::string defaultDocument()
{
    return R"({
  "format": "kvir-beam",
  "version": 1,
  "beam": {
    "length_m": 2.0,
    "elements": 160,
    "section": {
      "area_m2": 0.006,
      "second_moment_of_area_m4": 4.5e-08
    },
    "material": {
      "youngs_modulus_Pa": 210000000000.0,
      "shear_modulus_Pa": 160000000000.0,
      "density_kg_per_m3": 7800.0
    },
    "damping": {
      "stiffness_factor_s": 7.5e-06,
      "node_coefficient_N_s_per_m": 0.005
    },
    "supports": {
      "first": {
        "position_m": 0.5,
        "stiffness_N_per_m": 100000000.0
      },
      "second": {
        "position_m": 1.5,
        "stiffness_N_per_m": 100000000.0
      }
    },
    "model_options": {
      "end_masses": "equal",
      "rotary_inertia": "mass-Jo",
      "damping": "per-node"
    }
  },
  "load": {
    "kind": "force",
    "position_m": 1.0,
    "amplitude_N": 999.0
  },
  "axial_force_N": 0.0,
  "frequency_rad_per_s": 0.0,
  "solver": "A"
}
)";
}

// Replaces the first occurrence of from in text by to.
std::string edited(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match changes. The text "stiffness_N_per_m": 100000000.0, for instance,
    // stands in both supports, so setting it to null hits the first one, and the expected message
    // names beam.supports.first.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // When from is absent the text comes back unchanged, because replace at npos would throw
    // std::out_of_range. The EXPECT_NE above has by then recorded the failure with the string that
    // was not found.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Equality on doubles is too weak for a round-trip test: -0.0 == 0.0 holds although the sign bit
// differs. Comparing the raw 64 bits catches a lost sign as well as an error in the last digit.
std::uint64_t bits(double x)
{
    std::uint64_t b;
    // memcpy is the well-defined way to view a double as an integer; reading it through a cast
    // pointer would break the aliasing rules.
    std::memcpy(&b, &x, sizeof b);
    return b;
}

TEST(BeamFile, TheDefaultBeamReadsAsAPersonWouldWriteIt)
{
    // Compares the whole text, so key order, indentation and number style all count: a real number
    // keeps its ".0" as in 2.0, while the element count is written as plain 160.
    EXPECT_EQ(beamFileText(ResponseCase{}), defaultDocument());
}

TEST(BeamFile, EveryNumberReadsBackToItsBits)
{
    ResponseCase beam;
    TBeamModel& m = beam.model;
    // This sum differs from 0.3 in its last bits and needs 17 significant digits, so a writer that
    // rounded to 15 or 16 would read back another number.
    m.L = 0.1 + 0.2;  // 0.30000000000000004
    // The largest element count the reader accepts; the range message in the next test gives the
    // limits as 1 to 10000000.
    m.kE = 10'000'000;
    m.So = 5e-324;  // the smallest subnormal
    m.Jo = 1.0 / 3;
    // The largest finite double, followed by the smallest normal one. Together with the subnormal
    // above they cover both ends of the range, where a parser may overflow or flush to zero.
    m.Eo = 1.7976931348623157e308;
    m.Go = 2.2250738585072014e-308;
    m.Po = 0;
    // A negative zero can only be told from zero by its bits, which is why the loop below compares
    // through bits().
    m.u1 = -0.0;
    m.u2 = 1.00625;
    m.u3 = 2.5;
    m.c1 = 0;
    m.c2 = 123456789.123456789;
    m.LoadAmp = -1e-7;
    m.f = 2500;
    m.bE = 0;
    m.bM = 1e-300;
    beam.T = -23316.75;
    beam.qm = 1;
    beam.variant = SolverVariant::BPlus;
    // The third option makes the damping count per length, and the writer then puts bM under
    // another key, per_length_coefficient_N_s_per_m2. The search for 1e-300 near the end of the
    // test checks that.
    m.Options = {true, true, true};

    const ResponseCase read = parseBeamFile(beamFileText(beam), "t.kvir");
    const TBeamModel& r = read.model;
    // A braced list of member pointers has a single element type, so only the double members of
    // the model fit in it. The element count, the options and the values held by ResponseCase
    // itself are checked one by one after the loop.
    for (auto field : {&TBeamModel::L, &TBeamModel::So, &TBeamModel::Jo, &TBeamModel::Eo, &TBeamModel::Go,
                       &TBeamModel::Po, &TBeamModel::u1, &TBeamModel::u2, &TBeamModel::u3, &TBeamModel::c1,
                       &TBeamModel::c2, &TBeamModel::LoadAmp, &TBeamModel::f, &TBeamModel::bE, &TBeamModel::bM})
        EXPECT_EQ(bits(r.*field), bits(m.*field)) << m.*field;
    EXPECT_EQ(r.kE, m.kE);
    EXPECT_EQ(bits(read.T), bits(beam.T));
    EXPECT_EQ(read.qm, 1);
    EXPECT_EQ(read.variant, SolverVariant::BPlus);
    EXPECT_TRUE(r.Options.halvedEndMasses && r.Options.physicalRotaryInertia && r.Options.dampingPerLength);
    EXPECT_NE(beamFileText(read).find("\"per_length_coefficient_N_s_per_m2\": 1e-300"), std::string::npos);
    // Writing the beam that was read must give the same text again, which also covers keys that
    // the checks above do not look at.
    EXPECT_EQ(beamFileText(read), beamFileText(beam));
}

TEST(BeamFile, ABadFileGivesOneMessageNamingTheFileAndTheKey)
{
    const std::string good = defaultDocument();
    // One bad document and the complete message expected for it. The message is compared as a
    // whole, so a change of wording in the reader shows up here.
    struct Case {
        std::string text;
        const char* message;
    };
    // Nearly every case breaks one thing in an otherwise good document, so only one complaint can
    // be meant. Some pairs mark a border: 1e999 fails while the number is parsed because no double
    // holds it, whereas 1e300 is a valid double but no whole element count. Version 0 is out of
    // range, while version 3 is reported as coming from a newer kvir. Changing load.kind alone
    // leaves amplitude_N behind, and the message then names both the key that no longer fits and
    // the one that does.
    const Case cases[] = {
        {good.substr(0, good.size() / 2),
         "b.kvir: not a beam file: the text ends at line 21, column 14 before the beam is complete (is the file cut "
         "short?)"},
        {"", "b.kvir: not a beam file: it is empty"},
        {"{\"format\": \"kvir-beam\",\n x}", "b.kvir: not a beam file: no JSON at line 2, column 2: invalid literal"},
        {"[1, 2]", "b.kvir: not a beam file: the document must be an object, not a list"},
        {edited(good, "kvir-beam", "kvir-bean"), "b.kvir: format must be \"kvir-beam\", not \"kvir-bean\""},
        {edited(good, "\"version\": 1", "\"version\": 3"),
         "b.kvir: version 3 was written by a newer kvir; this one reads versions 1 to 2"},
        {edited(good, "\"version\": 1", "\"version\": 0"), "b.kvir: version must be 1 to 2, not 0"},
        {edited(good, "\"version\": 1", "\"version\": 1.5"), "b.kvir: version must be a whole number, not 1.5"},
        {edited(good, "\"area_m2\": 0.006", "\"area_m2\": \"0.006\""),
         "b.kvir: beam.section.area_m2 must be a number, not a text"},
        {edited(good, "\"area_m2\": 0.006", "\"area_m2\": -0.006"),
         "b.kvir: beam.section.area_m2 must be greater than 0, not -0.006"},
        {edited(good, "\"density_kg_per_m3\": 7800.0", "\"density_kg_per_m3\": -1"),
         "b.kvir: beam.material.density_kg_per_m3 must not be negative, not -1"},
        {edited(good, "\"stiffness_N_per_m\": 100000000.0", "\"stiffness_N_per_m\": null"),
         "b.kvir: beam.supports.first.stiffness_N_per_m must be a number, not null"},
        {edited(good, "\"elements\": 160", "\"elements\": 0"),
         "b.kvir: beam.elements must lie between 1 and 10000000, not 0"},
        {edited(good, "\"elements\": 160", "\"elements\": 1e300"),
         "b.kvir: beam.elements must be a whole number, not 1e+300"},
        {edited(good, "\"length_m\": 2.0", "\"length_m\": 1e999"),
         "b.kvir: not a beam file: number overflow parsing '1e999'"},
        {edited(good, "\"length_m\": 2.0,", ""), "b.kvir: beam.length_m is missing"},
        {edited(good, "\"length_m\": 2.0", "\"length_m\": 2.0, \"colour\": \"red\""),
         "b.kvir: unknown key beam.colour"},
        {edited(good, "\"length_m\": 2.0", "\"length_m\": 2.0, \"length_m\": 3.0"),
         "b.kvir: the key length_m is given twice"},
        {edited(good, "{\n        \"position_m\": 0.5,\n        \"stiffness_N_per_m\": 100000000.0\n      }",
                "[0.5, 1e8]"),
         "b.kvir: beam.supports.first must be an object, not a list"},
        {edited(good, "\"kind\": \"force\"", "\"kind\": \"moment\""),
         "b.kvir: load.amplitude_N does not go with load.kind \"moment\": its amplitude is load.amplitude_N_m"},
        {edited(good, "\"damping\": \"per-node\"", "\"damping\": \"per-length\""),
         "b.kvir: beam.damping.node_coefficient_N_s_per_m does not go with beam.model_options.damping \"per-length\": "
         "its damping is beam.damping.per_length_coefficient_N_s_per_m2"},
        {edited(good, "\"end_masses\": \"equal\"", "\"end_masses\": true"),
         "b.kvir: beam.model_options.end_masses must be a text, not true or false"},
        {edited(good, "\"solver\": \"A\"", "\"solver\": \"B\""), "b.kvir: solver must be \"A\" or \"B+\", not \"B\""},
        {edited(good, "\"frequency_rad_per_s\": 0.0", "\"frequency_rad_per_s\": -1"),
         "b.kvir: frequency_rad_per_s must not be negative, not -1"},
    };
    for (const Case& c : cases) {
        try {
            parseBeamFile(c.text, "b.kvir");
            // Reached only when parsing returns normally. An exception of another type is not
            // caught below; it ends the test as a failure and the remaining cases do not run.
            ADD_FAILURE() << c.message << ": read without complaint";
        } catch (const BeamFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A beam with a load set: version 2 with the list "loads" in place of
// "load", every number read back to its bits; a version-2 file with the
// single load reads as version 1 does.
TEST(BeamFile, ALoadSetIsVersionTwoAndReadsBack)
{
    ResponseCase beam;
    // The values follow the order kind, position, amplitude, from, to, q1, q2, phaseDeg. The
    // distributed load runs from 1.5 to 0.25, and the phases include -90 and 360; all must come
    // back as given, so neither writer nor reader may swap the ends or wrap the angle.
    beam.model.loads = {
        {LoadKind::Force, 0.5, 100.0, 0, 0, 0, 0, 30},
        {LoadKind::Moment, 2.0, -1.0 / 3, 0, 0, 0, 0, -90},
        {LoadKind::Distributed, 0, 0, 1.5, 0.25, 5e-324, 1e300, 360},
    };
    const std::string text = beamFileText(beam);
    EXPECT_NE(text.find("\"version\": 2,"), std::string::npos);
    // The closing quote and colon belong to the search: "load": does not match inside "loads":, so
    // finding nothing proves that the single load was left out.
    EXPECT_EQ(text.find("\"load\":"), std::string::npos);
    EXPECT_NE(text.find("  \"loads\": [\n    {\n      \"kind\": \"force\",\n      \"position_m\": 0.5,\n      "
                        "\"amplitude_N\": 100.0,\n      \"phase_deg\": 30.0\n    },"),
              std::string::npos)
        << text;
    const ResponseCase read = parseBeamFile(text, "s.kvir");
    // Must be an ASSERT, since the loop below indexes three loads and would run past the end of a
    // shorter list.
    ASSERT_EQ(read.model.loads.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const BeamLoad &a = read.model.loads[i], &b = beam.model.loads[i];
        EXPECT_EQ(a.kind, b.kind);
        // Fields that a kind does not write are compared too. A force entry holds only kind,
        // position, amplitude and phase, so its from, to, q1 and q2 must read back as 0.
        for (auto field : {&BeamLoad::position, &BeamLoad::amplitude, &BeamLoad::from, &BeamLoad::to, &BeamLoad::q1,
                           &BeamLoad::q2, &BeamLoad::phaseDeg})
            EXPECT_EQ(bits(a.*field), bits(b.*field)) << i;
    }
    EXPECT_EQ(beamFileText(read), text);

    const ResponseCase single = parseBeamFile(edited(defaultDocument(), "\"version\": 1", "\"version\": 2"), "v.kvir");
    EXPECT_TRUE(single.model.loads.empty());
    // The version is chosen from the content when writing and is not remembered from the file: a
    // version 2 file with just the single load is saved as version 1 again.
    EXPECT_EQ(beamFileText(single), defaultDocument());
}

// One version 2 file holds a beam's parts and its load set together: the
// lists of supports (inf where they hold), masses and absorbers in the
// beam, the loads at the top; they read back to the same bits and text.
// Without either the beam is written as version 1.
TEST(BeamFile, PartsAndALoadSetShareOneVersionTwoFile)
{
    const double inf = std::numeric_limits<double>::infinity();
    ResponseCase beam;
    // JSON has no number for infinity, so a rigid support is written with the text "inf", and the
    // reader must turn that text back into an infinite stiffness.
    beam.model.Parts.supports = {{0, inf, inf, 0, 0}, {1.37, 2e7, 5e4, 300, 2}};
    beam.model.Parts.masses = {{2, 3.5, 0.02}};
    beam.model.Parts.absorbers = {{1.8, 0.4, 2e5, 3}};
    beam.model.loads = {{LoadKind::Force, 0.5, 100.0, 0, 0, 0, 0, 30},
                        {LoadKind::Distributed, 0, 0, 0.2, 1.9, 50.0, -1.0 / 3, -45}};
    const std::string text = beamFileText(beam);
    EXPECT_NE(text.find("\"version\": 2,"), std::string::npos);
    EXPECT_NE(text.find("\"stiffness_N_per_m\": \"inf\""), std::string::npos);
    // The newline and the two-space indent pin the list to the top level; inside the beam object
    // it would be indented further.
    EXPECT_NE(text.find("\n  \"loads\": ["), std::string::npos) << text;
    EXPECT_EQ(text.find("\"load\":"), std::string::npos);
    // The list of supports takes the place of the fixed pair, so the keys of the old layout must
    // be gone.
    EXPECT_EQ(text.find("\"first\""), std::string::npos);
    const ResponseCase read = parseBeamFile(text, "both.kvir");
    // These two comparisons use the types' own equality; the text comparison after them also
    // notices differences that equality on doubles lets through, such as the sign of a zero.
    EXPECT_EQ(read.model.Parts, beam.model.Parts);
    EXPECT_EQ(read.model.loads, beam.model.loads);
    EXPECT_EQ(beamFileText(read), text);

    // Either alone is version 2 as well; neither is version 1.
    ResponseCase partsOnly = beam, loadsOnly = beam, plain = beam;
    partsOnly.model.loads.clear();
    loadsOnly.model.Parts = {};
    plain.model.loads.clear();
    plain.model.Parts = {};
    EXPECT_NE(beamFileText(partsOnly).find("\"version\": 2,"), std::string::npos);
    EXPECT_NE(beamFileText(loadsOnly).find("\"version\": 2,"), std::string::npos);
    // With both lists emptied nothing differs from a default beam any more, so the complete
    // version 1 text can be expected.
    EXPECT_EQ(beamFileText(plain), defaultDocument());
}

TEST(BeamFile, ABadLoadSetIsNamedByItsKey)
{
    ResponseCase beam;
    beam.model.loads = {{LoadKind::Force, 0.5, 100.0}, {LoadKind::Distributed, 0, 0, 0, 2, 50, 50}};
    const std::string good = beamFileText(beam);
    // Cuts out the whole loads entry, from its indent to just before axial_force_N, including the
    // trailing comma and newline. Whatever replaces it must therefore end in ",\n" too, or the
    // document would no longer be valid JSON. The cut relies on axial_force_N being the next key
    // written.
    const std::string loads =
        good.substr(good.find("  \"loads\""), good.find("  \"axial_force_N\"") - good.find("  \"loads\""));
    struct Case {
        std::string text;
        const char* message;
    };
    // Which keys are known depends on the version and on the kind: loads is unknown in version 1,
    // load is unknown beside loads, and a moment in the list makes amplitude_N unknown. Entries
    // are counted from 0, so the distributed load is loads[1].
    const Case cases[] = {
        {edited(good, "\"version\": 2", "\"version\": 1"), "b.kvir: unknown key loads"},
        {edited(good, loads, loads + "  \"load\": {\"kind\": \"force\", \"position_m\": 1, \"amplitude_N\": 1},\n"),
         "b.kvir: unknown key load"},
        {edited(good, loads, "  \"loads\": [],\n"),
         "b.kvir: loads must list at least one load (a beam with the single load has \"load\" instead)"},
        {edited(good, loads, "  \"loads\": {},\n"), "b.kvir: loads must be a list, not an object"},
        {edited(good, loads, "  \"loads\": [3],\n"), "b.kvir: loads[0] must be an object, not a number"},
        {edited(good, "\"kind\": \"distributed\"", "\"kind\": \"pressure\""),
         "b.kvir: loads[1].kind must be \"force\" or \"moment\" or \"distributed\", not \"pressure\""},
        {edited(good, "\"kind\": \"force\"", "\"kind\": \"moment\""), "b.kvir: unknown key loads[0].amplitude_N"},
        {edited(good, "\"amplitude_N\": 100.0,", ""), "b.kvir: loads[0].amplitude_N is missing"},
        {edited(good, "\"q2_N_per_m\": 50.0", "\"q2_N_per_m\": \"50\""),
         "b.kvir: loads[1].q2_N_per_m must be a number, not a text"},
        {edited(good, "\"from_m\": 0.0", "\"from_m\": 0.0, \"colour\": 1"), "b.kvir: unknown key loads[1].colour"},
        {edited(good, "\"from_m\": 0.0", "\"from_m\": 0.0, \"from_m\": 1"), "b.kvir: the key from_m is given twice"},
    };
    for (const Case& c : cases) {
        try {
            parseBeamFile(c.text, "b.kvir");
            ADD_FAILURE() << c.message << ": read without complaint";
        } catch (const BeamFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Gives each test a folder of its own, so that a test can count the files in it and see whether a
// save left something behind.
class BeamFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps simultaneous runs apart, and the test name does the same for tests
        // within one run.
        m_folder = std::filesystem::temp_directory_path()
                   / ("kvir_beam_file_" + std::to_string(::getpid()) + "_"
                      + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    // Runs after a failed assertion as well, so the folder does not outlive the test.
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string path(const char* name) const { return (m_folder / name).string(); }
    std::filesystem::path m_folder;
};

TEST_F(BeamFileOnDisk, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind)
{
    ResponseCase beam;
    writeBeamFile(path("b.kvir"), beam);
    // The default length of 2.0 is already on disk; 3.2 marks the second save, so the length read
    // at the end tells which of the two survived.
    beam.model.L = 3.2;
    // A disk that is full after 100 bytes, even for root.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process. With the
    // signal ignored, the write fails with EFBIG instead, the "File too large" of the message
    // below.
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit full = oldLimit;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without privileges. A beam file is well over 100 bytes, so the save is
    // bound to fail.
    full.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &full);
    try {
        writeBeamFile(path("b.kvir"), beam);
        ADD_FAILURE() << "saved on a full disk";
    } catch (const BeamFileError& e) {
        EXPECT_EQ(std::string(e.what()), path("b.kvir") + ": cannot save: cannot write: File too large");
    }
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    // The limit is lifted before the signal's old handling returns, so no write in between can end
    // the process.
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(readBeamFile(path("b.kvir")).model.L, 2.0);
    // One directory entry means that only b.kvir is left: the failed save has removed any file it
    // began beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

TEST_F(BeamFileOnDisk, SaveAndReadAgreeAndFilesThatAreNoBeamFilesAreNamed)
{
    ResponseCase beam;
    beam.model.kE = 240;
    writeBeamFile(path("tube.kvir"), beam);
    EXPECT_EQ(readBeamFile(path("tube.kvir")).model.kE, 240);

    try {
        writeBeamFile(path("missing/tube.kvir"), beam);
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const BeamFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  path("missing/tube.kvir")
                      + ": cannot save: cannot create a file beside it: No such file or directory");
    }
    try {
        readBeamFile(path("none.kvir"));
        ADD_FAILURE() << "read a file that does not exist";
    } catch (const BeamFileError& e) {
        EXPECT_EQ(std::string(e.what()), path("none.kvir") + ": cannot open: No such file or directory");
    }
    // One byte above the limit. The temporary stream is closed at the end of this statement, so
    // the file has its full size before it is read.
    std::ofstream(path("big.kvir")) << std::string(MaxBeamFileSize + 1, ' ');
    EXPECT_THROW(readBeamFile(path("big.kvir")), BeamFileError);
    EXPECT_THROW(readBeamFile(m_folder.string()), BeamFileError);
}

TEST(BeamFileText, ANulByteEndsNothingAndAByteOrderMarkIsNoText)
{
    const std::string document = defaultDocument();
    // A UTF-8 byte order mark before the opening brace is skipped, and the beam reads as usual.
    EXPECT_EQ(parseBeamFile("\xEF\xBB\xBF" + document, "bom.kvir").model.kE, 160);
    try {
        // The NUL is added as a one-character std::string because a C string literal would end
        // there. The offset in the message counts from 0, so it equals the length of the document
        // before it.
        parseBeamFile(document + std::string(1, '\0') + "anything", "nul.kvir");
        ADD_FAILURE() << "read past a NUL byte";
    } catch (const BeamFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "nul.kvir: not a beam file: a NUL byte at byte " + std::to_string(document.size()));
    }
    // Texts of the file are shown escaped.
    std::string coloured = document;
    coloured.replace(coloured.find("\"A\""), 3, "\"\\u001b[31mA\"");
    try {
        parseBeamFile(coloured, "colour.kvir");
        ADD_FAILURE() << "took a solver that is none";
    } catch (const BeamFileError& e) {
        EXPECT_EQ(std::string(e.what()), "colour.kvir: solver must be \"A\" or \"B+\", not \"\\x1b[31mA\"");
    }
}

}  // namespace
}  // namespace kvir
