// The libraries as the program binds them, and one run of an entry point, without a thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/calc_library.h"
#include "app_test_support.h"
#include "calc_eu_fixtures.h"
#include "persist/storage_temp_dir.h"

namespace pzw {
namespace {

using apptest::CalcLibraryDir;
using apptest::StubDir;

// Tests how the calculation libraries are found and bound, and how a single entry point answers
// when called directly. Each test loads a folder into its own TCalcLibraries: the built libraries,
// a stub folder chosen by its behaviour, an empty folder or a relative path. The tests that go on
// to a run pass a request holding the position as saved bytes to RunCalculation. They then check
// the outcome's code, failure kind and result bytes, and CalcFailureMessage turns a failure into
// its text.
class CalcLibraryBindingTest : public TStorageTempDirTest {
  protected:
    // A request for the position of the slab.
    static TCalcRequest Request(const testing::TSlab& aSlab, TCalcFunctionType aFunction) {
        auto p = testing::MakePosition(aSlab);
        TCalcRequest r;
        r.Family = TCalcFamily::EU;
        r.Function = aFunction;
        // The position goes in as saved bytes, so the request stays usable after p is destroyed at
        // the end of this function.
        r.Position = p->SaveToBytes();
        return r;
    }
};

TEST_F(CalcLibraryBindingTest, BuiltLibrariesLoadWithTheirEntryPoints) {
    TCalcLibraries libraries;
    // Load gives one result for both families, so both errors are printed to show which library
    // failed.
    ASSERT_TRUE(libraries.Load(CalcLibraryDir().string()))
        << libraries.LoadError(TCalcFamily::EU) << " / " << libraries.LoadError(TCalcFamily::US);
    for (const auto f : {TCalcFunctionType::cftDefault, TCalcFunctionType::cftRho,
                         TCalcFunctionType::cftTeilflaechenpressung})
        EXPECT_NE(libraries.Entry(TCalcFamily::EU, f), nullptr)
            << TCalcLibraries::EntryName(TCalcFamily::EU, f);
    // The US library has Calc only; every US run calls it.
    EXPECT_EQ(libraries.Entry(TCalcFamily::US, TCalcFunctionType::cftRho),
              libraries.Entry(TCalcFamily::US, TCalcFunctionType::cftDefault));
    // Both paths are normalised as text, so a different spelling of the same path, such as a
    // doubled separator, does not fail the comparison.
    EXPECT_EQ(std::filesystem::path(libraries.LibraryFile(TCalcFamily::US)).lexically_normal(),
              (CalcLibraryDir() / "libPZWCalcUS.so").lexically_normal());
}

TEST_F(CalcLibraryBindingTest, MissingLibraryEndsTheRunWithCodeOne) {
    // The folder exists but stays empty, so it is the library file that is missing and not the
    // folder.
    std::filesystem::create_directories(fDir);
    TCalcLibraries libraries;
    EXPECT_FALSE(libraries.Load(fDir.string()));
    EXPECT_FALSE(libraries.IsLoaded(TCalcFamily::EU));
    EXPECT_EQ(libraries.LoadError(TCalcFamily::EU), "no such file");
    // The run is made although Load failed: it has to come back as an ordinary outcome with a code
    // and no result bytes.
    const TCalcOutcome out =
        RunCalculation(libraries, Request(testing::TSlab{}, TCalcFunctionType::cftDefault));
    EXPECT_EQ(out.Code, kCalcLibraryNotLoaded);
    EXPECT_EQ(out.Failure, TCalcFailure::LibraryNotLoaded);
    EXPECT_TRUE(out.ResultBytes.empty());
    const std::string message = CalcFailureMessage(out);
    EXPECT_NE(message.find("libPZWCalc.so"), std::string::npos) << message;
    EXPECT_NE(message.find(fDir.string()), std::string::npos) << message;
    EXPECT_NE(message.find("no such file"), std::string::npos) << message;
}

TEST_F(CalcLibraryBindingTest, RelativeFolderIsNotSearched) {
    TCalcLibraries libraries;
    // A relative folder would depend on the working directory, so it is refused with a reason of
    // its own.
    EXPECT_FALSE(libraries.Load("lib"));
    EXPECT_EQ(libraries.LoadError(TCalcFamily::EU), "not an absolute path");
}

TEST_F(CalcLibraryBindingTest, LibraryAnswersAndMissingEntryPoints) {
    // Code 0 alone does not mean success: the missing CalcTFP entry and the junk answer both give
    // 0, and only Failure tells them apart.
    const struct {
        const char* Kind;
        TCalcFunctionType Function;
        std::int32_t Code;
        TCalcFailure Failure;
        const char* InMessage;
    } cases[] = {
        {"fail", TCalcFunctionType::cftDefault, PZW_CALC_INTERNAL_ERROR, TCalcFailure::LibraryError, "-105"},
        {"fail", TCalcFunctionType::cftTeilflaechenpressung, 0, TCalcFailure::EntryPointMissing, "CalcTFP"},
        {"throw", TCalcFunctionType::cftDefault, PZW_CALC_INTERNAL_ERROR, TCalcFailure::WorkerException,
         "stand-in failure"},
        // Bytes that are no list come back as they are; the take-over finds them unreadable.
        {"junk", TCalcFunctionType::cftDefault, 0, TCalcFailure::None, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        TCalcLibraries libraries;
        // The result of Load is not checked here, as these runs need the EU library alone.
        libraries.Load(StubDir(c.Kind).string());
        ASSERT_TRUE(libraries.IsLoaded(TCalcFamily::EU)) << libraries.LoadError(TCalcFamily::EU);
        const TCalcOutcome out = RunCalculation(libraries, Request(testing::TSlab{}, c.Function));
        EXPECT_EQ(out.Code, c.Code);
        EXPECT_EQ(out.Failure, c.Failure);
        if (c.Failure != TCalcFailure::None) {
            EXPECT_TRUE(out.ResultBytes.empty());
            const std::string message = CalcFailureMessage(out);
            EXPECT_NE(message.find(c.InMessage), std::string::npos) << message;
        } else {
            // TCalcFailure::None says that bytes came back, not that they can be read.
            EXPECT_FALSE(out.ResultBytes.empty());
        }
    }
}

TEST_F(CalcLibraryBindingTest, RealRunBringsTheListBack) {
    TCalcLibraries libraries;
    ASSERT_TRUE(libraries.Load(CalcLibraryDir().string()));
    testing::TSlab s;
    s.Vd = 700;
    const TCalcOutcome out = RunCalculation(libraries, Request(s, TCalcFunctionType::cftDefault));
    ASSERT_TRUE(out.HasResults()) << CalcFailureMessage(out);
    // The list is rebuilt from the returned bytes alone. It holds 6 results here, against 7 after
    // a whole run, which adds the automatic copy.
    TResultListEU list;
    TPersistMemoryStream stream(out.ResultBytes);
    list.Assign(stream);
    EXPECT_EQ(list.Count(), 6u);  // one per European product of the catalogue
}

}  // namespace
}  // namespace pzw
