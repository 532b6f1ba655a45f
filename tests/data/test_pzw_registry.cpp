// The per-user settings record.
#include <gtest/gtest.h>

#include <fstream>

#include "data/pzw_registry.h"
#include "persist/storage_temp_dir.h"
#include "platform/ini_settings.h"
#include "platform/registry_helper.h"

namespace pzw {
namespace {

// Each test gets its own settings.ini below fDir. The helpers go past TIniSettings and handle the
// raw bytes, so a test can compare the file itself or prepare contents that the class would not
// write.
class PZWRegistryTest : public TStorageTempDirTest {
  protected:
    std::filesystem::path File() const { return fDir / "settings.ini"; }
    // Binary mode keeps the line ends as stored, which the exact comparison of the first test
    // relies on. A file that does not exist reads as an empty string.
    std::string ReadText() const {
        std::ifstream in(File(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The directory is created first because an ofstream does not create missing directories. Call
    // this before the store is built on the file.
    void WriteText(const std::string& aText) {
        std::filesystem::create_directories(fDir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement.
        std::ofstream(File(), std::ios::binary) << aText;
    }
};

TEST_F(PZWRegistryTest, AFirstEuropeanLoadWritesExactlyTheListedDefaults) {
    TIniSettings store(File(), TIniSettings::TAccess::ReadWrite);
    TPZWRegistry reg(store);
    reg.LoadFromRegistry(pktEU);
    // The whole text is compared, so an extra key, a missing key or another order of keys or
    // sections fails the test.
    EXPECT_EQ(ReadText(),
              "[Software\\Velnor\\PZW]\n"
              "XPProjektverwaltung=0\n"
              "XPStuetze=1\n"
              "XPBeton=1\n"
              "XPBelastung=1\n"
              "XPBewehrung=1\n"
              "XPStahlpilz=1\n"
              "XPAussparungen=1\n"
              "XPErgebnis=1\n"
              "InputWidth=350\n"
              "Bemessung=1\n"
              "\n"
              "[Software\\Velnor\\PZW\\EU\\Options]\n"
              "Verlegeart=3\n"
              "Ankerdurchmesser=0\n"
              "Zwischenelemente=0\n"
              "PositionSchienen=0\n"
              "Abstandhalter=0\n"
              "AeussererRundschnittCRkc=0\n"
              "AeussererRundschnittCRkcValue=0\n"
              "InnererRundschnittCRkc=0\n"
              "InnererRundschnittCRkcValue=0\n"
              "\n");
    // The record agrees with the stored numbers: Bemessung=1 is bvEC2, Verlegeart=3 is vaUnGeteilt
    // and PositionSchienen=0 is pstOben.
    EXPECT_EQ(reg.Bemessung, bvEC2);
    EXPECT_EQ(reg.Verlegeart, vaUnGeteilt);
    EXPECT_EQ(reg.PositionSchienen, pstOben);
    EXPECT_EQ(reg.Abstandhalter, ahtNone);
    EXPECT_EQ(reg.InputWidth, 350);
    // Logo has no line in the text above: an absent logo loads as empty and is not written as a
    // default.
    EXPECT_TRUE(reg.Logo.empty());
}

TEST_F(PZWRegistryTest, DefaultsPerProjectKind) {
    const struct {
        TProjektKennungType Kind;
        TBemessungsvorschriftPZW Bemessung;
        TPositionSchienenType Position;
        TAbstandhalterType Abstandhalter;
        const char* OptionsKey;
    } cases[] = {
        {pktCH, bvSIA, pstUnten, ahtDSKV, "Software\\Velnor\\PZW\\CH\\Options"},
        {pktEU, bvEC2, pstOben, ahtNone, "Software\\Velnor\\PZW\\EU\\Options"},
        {pktUS, bvACI318_11_US, pstUnten, ahtNone, "Software\\Velnor\\PZW\\US\\Options"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each kind needs a file of its own (s0.ini, s1.ini, s2.ini). Bemessung is stored once for
        // all kinds, so in a common file the Swiss load would store bvSIA and the European load
        // would read that instead of bvEC2.
        TIniSettings store(fDir / ("s" + std::to_string(n++) + ".ini"), TIniSettings::TAccess::ReadWrite);
        TPZWRegistry reg(store);
        reg.LoadFromRegistry(c.Kind);
        EXPECT_EQ(reg.Bemessung, c.Bemessung);
        EXPECT_EQ(reg.PositionSchienen, c.Position);
        EXPECT_EQ(reg.Abstandhalter, c.Abstandhalter);
        EXPECT_EQ(reg.Verlegeart, vaUnGeteilt);
        EXPECT_EQ(reg.KeyOptions(), c.OptionsKey);
        // The default must also be in the store, not just in the record. The fallback -1 exposes a
        // value that was never written; with 0 it would pass for ahtNone, which is stored as 0.
        EXPECT_EQ(TRegistryHelper::GetIntegerOrDefault(store, c.OptionsKey, "Abstandhalter", -1),
                  EnumOrdinal(c.Abstandhalter));
    }
}

TEST_F(PZWRegistryTest, TheStoredDesignCodeIsSharedByAllKinds) {
    TIniSettings store(File(), TIniSettings::TAccess::ReadWrite);
    // The key has no part for the project kind. The Swiss load therefore takes the stored 6,
    // bvACI318_11_US, and not its own default bvSIA.
    TRegistryHelper::SetInteger(store, "Software\\Velnor\\PZW", "Bemessung", 6);
    TPZWRegistry reg(store);
    reg.LoadFromRegistry(pktCH);
    EXPECT_EQ(reg.Bemessung, bvACI318_11_US);
}

TEST_F(PZWRegistryTest, GarbageHugeAndOutOfRangeValuesLoadTheirDefaultsAndTheRestIsKept) {
    WriteText(
        "[Software\\Velnor\\PZW]\n"
        "Bemessung=10\n"
        "InputWidth=123456789012345678901234567890\n"
        "XPBeton=0\n"
        "WindowState=2\n"
        "[Software\\Velnor\\PZW\\CH\\Options]\n"
        "Verlegeart=-1\n"
        "PositionSchienen=4\n"
        "Abstandhalter=17\n"
        "AeussererRundschnittCRkcValue=3\n"
        "InnererRundschnittCRkcValue=2\n"
        "Ankerdurchmesser=nan\n"
        "Zwischenelemente=ja\n"
        "Firma1=Ingenieurbüro Beispiel\n"
        "Grafik=1\n");
    TIniSettings store(File(), TIniSettings::TAccess::ReadWrite);
    TPZWRegistry reg(store);
    reg.LoadFromRegistry(pktCH);
    // A refused value falls back to the default of the loaded kind, not to zero: for Switzerland
    // that is pstUnten and ahtDSKV, while 0 would be pstOben and ahtNone.
    EXPECT_EQ(reg.Bemessung, bvSIA);
    EXPECT_EQ(reg.InputWidth, 350);
    EXPECT_EQ(reg.Verlegeart, vaUnGeteilt);
    EXPECT_EQ(reg.PositionSchienen, pstUnten);
    EXPECT_EQ(reg.Abstandhalter, ahtDSKV);
    EXPECT_EQ(reg.AeussererRundschnittCRkc, crknone);
    EXPECT_EQ(reg.Ankerdurchmesser, 0);
    EXPECT_FALSE(reg.Zwischenelemente);
    // The rest is read.
    EXPECT_FALSE(reg.XPBeton);
    EXPECT_EQ(reg.WindowState, 2);
    // The stored 2 is accepted here, while 3 in the outer field fell back to crknone, so the
    // accepted range ends at 2.
    EXPECT_EQ(reg.InnererRundschnittCRkc, crk18div1_4);
    EXPECT_EQ(reg.Firma1, "Ingenieurbüro Beispiel");
    EXPECT_EQ(reg.Grafik, 1);
    // Stored values are not overwritten by the load.
    EXPECT_EQ(TRegistryHelper::GetStringOrDefault(store, "Software\\Velnor\\PZW", "Bemessung", ""), "10");
}

TEST_F(PZWRegistryTest, SavedOptionsAndProjectDataReadBackInANewRecord) {
    {
        // The inner scope ends this store and record before the second pair is built, so the
        // values below must come from the file.
        TIniSettings store(File(), TIniSettings::TAccess::ReadWrite);
        TPZWRegistry reg(store);
        reg.LoadFromRegistry(pktUS);
        // The values set here differ from what a first load gives, so a field that is not saved
        // shows up as its default.
        reg.Verlegeart = vaGeteiltOptimiert;
        reg.Ankerdurchmesser = 12.7;
        reg.Abstandhalter = ahtRQT;
        // The flag and its value lie under two keys, InnererRundschnittCRkc and
        // InnererRundschnittCRkcValue, and both have to survive.
        reg.IsInnererRundschnittCRkc = true;
        reg.InnererRundschnittCRkc = crk18div1_5;
        reg.Logo = "/home/u/logo.png";
        reg.Adresse2 = "8000 Zürich";
        reg.Grafik = 1;
        reg.Anschrift = "Hauptstrasse 1";
        reg.Bearbeiter = "A. Muster";
        reg.WindowState = 2;
        reg.Bemessung = bvCSAA23_3_04_US;
        // The record is stored in five parts, and each call reports its own success.
        EXPECT_TRUE(reg.SaveToRegistryOptions());
        EXPECT_TRUE(reg.SaveToRegistryProject());
        EXPECT_TRUE(reg.SaveToRegistryWindow());
        EXPECT_TRUE(reg.SaveToRegistryBemessung());
        EXPECT_TRUE(reg.SaveToRegistryXPBar());
    }
    TIniSettings store(File(), TIniSettings::TAccess::ReadWrite);
    TPZWRegistry reg(store);
    reg.LoadFromRegistry(pktUS);
    EXPECT_EQ(reg.Verlegeart, vaGeteiltOptimiert);
    // The comparison is exact, so the text form of 12.7 must read back as the same double.
    EXPECT_EQ(reg.Ankerdurchmesser, 12.7);
    EXPECT_EQ(reg.Abstandhalter, ahtRQT);
    EXPECT_TRUE(reg.IsInnererRundschnittCRkc);
    EXPECT_EQ(reg.InnererRundschnittCRkc, crk18div1_5);
    EXPECT_EQ(reg.Logo, "/home/u/logo.png");
    EXPECT_EQ(reg.Adresse2, "8000 Zürich");
    EXPECT_EQ(reg.Grafik, 1);
    EXPECT_EQ(reg.Anschrift, "Hauptstrasse 1");
    EXPECT_EQ(reg.Bearbeiter, "A. Muster");
    EXPECT_EQ(reg.WindowState, 2);
    EXPECT_EQ(reg.Bemessung, bvCSAA23_3_04_US);
    // Other kinds keep their own options.
    TPZWRegistry eu(store);
    // The same store is loaded for another kind. Its options section is separate, so neither the
    // American options nor the address may appear. Bemessung could not show this, as all kinds
    // share it.
    eu.LoadFromRegistry(pktEU);
    EXPECT_EQ(eu.Verlegeart, vaUnGeteilt);
    EXPECT_TRUE(eu.Anschrift.empty());
}

TEST_F(PZWRegistryTest, ASaveThatCannotWriteAnswersFalse) {
    // A first load normally writes its defaults. With a read-only store it must still finish and
    // fill the record.
    TIniSettings store(File(), TIniSettings::TAccess::ReadOnly);
    TPZWRegistry reg(store);
    reg.LoadFromRegistry(pktEU);  // nothing can be written: defaults stay in the record
    EXPECT_EQ(reg.Bemessung, bvEC2);
    // A failed save is reported by the return value and not by an exception, so a caller that
    // ignores the result loses the data unnoticed.
    EXPECT_FALSE(reg.SaveToRegistryOptions());
    EXPECT_FALSE(reg.SaveToRegistryProject());
    EXPECT_FALSE(reg.SaveToRegistryXPBar());
}

}  // namespace
}  // namespace pzw
