// The framework's own texts in the user's language (message-box buttons, shortcut texts) and
// the information windows: imprint, release history and program information.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <fstream>

#include "app/framework_texts.h"
#include "app/info_pages.h"
#include "app/res_text.h"
#include "app/vcl_language.h"
#include "app_fixture.h"
#include "platform/file_version.h"

// This test program carries a version stamp of its own, as the program does.
PZW_FILE_VERSION_NOTE(3, 1, 4, 15);

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// ---- framework texts ----

struct TLcidCase {
    // Windows locale identifier, handed to RowByLCID as it stands. The value goes into the failure
    // text, so a wrong row can be traced to its case.
    std::uint32_t Lcid;
    // Culture of the row that must answer. It may differ from the locale's own culture, because
    // several identifiers share one row and others fall back.
    const char* Culture;
};

TEST(FrameworkTexts, RowByLocaleCultureAndLanguage) {
    // The mapping is many to one: 1031 and 2055 both lead to de-de. An identifier that nothing
    // matches, such as 9999, gets the en-gb row, so a caller receives a usable row in that case
    // too.
    const TLcidCase cases[] = {{1031, "de-de"}, {2055, "de-de"}, {1033, "en-us"}, {3081, "en-gb"},
                               {1042, "en-gb"}, {9999, "en-gb"}, {2070, "pt-pt"}, {1044, "en-gb"}};
    for (const TLcidCase& c : cases)
        EXPECT_EQ(TVclLanguageHelper::RowByLCID(c.Lcid).Culture, c.Culture) << c.Lcid;
    // Two rows begin with d, da and de-de, and da comes first in the table order checked by the
    // next test. Reordering the table could therefore change this answer.
    EXPECT_EQ(TVclLanguageHelper::RowByLanguageCode("d").Culture, "da");
    EXPECT_EQ(TVclLanguageHelper::RowByLanguageCode("de").Culture, "de-de");
    EXPECT_EQ(TVclLanguageHelper::RowByLanguageCode("xx").Culture, "en-gb");
    // A culture is matched without regard to case. DE-CH has no row of its own and is answered by
    // the row of its language.
    EXPECT_EQ(TVclLanguageHelper::RowByCulture("DE-CH").Culture, "de-de");
    EXPECT_EQ(TVclLanguageHelper::RowByCulture("sr-Latn-CS").Culture, "sr-sp");
}

TEST(FrameworkTexts, TableHoldsTwentyNineCompleteRows) {
    const auto& table = TVclLanguageHelper::Table();
    // The position of each row is part of the check, not just its presence. A new language has to
    // be entered here at the same place as in the table.
    const char* order[] = {"en-gb", "zh-cn", "hr",    "cs",    "da", "nl-nl", "bg",    "en-ca",
                           "en-us", "fi",    "fr-fr", "de-de", "el", "hu",    "it-it", "lv",
                           "lt",    "no-no", "pl",    "pt-pt", "ro", "ru",    "sr-sp", "sk",
                           "sl",    "es-es", "sv-se", "th",    "tr"};
    // Stops the test on a different size, because the loop below uses one index for both arrays.
    ASSERT_EQ(table.size(), std::size(order));
    // Fetches by culture instead of by index, so the comparisons below also run through the
    // lookup.
    auto row = [&](std::string_view aCulture) -> const TVclLanguageHelper::TVclResourceStrings& {
        return TVclLanguageHelper::RowByCulture(aCulture);
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Culture, order[i]);
        for (std::string_view text : table[i].Texts) EXPECT_FALSE(text.empty()) << order[i];
    }
    // These rows exist under their own culture but carry the English texts. Changing a text in
    // en-gb alone breaks this equality.
    for (const char* english : {"en-ca", "en-us", "th"}) EXPECT_EQ(row(english).Texts, row("en-gb").Texts);
    EXPECT_EQ(row("sr-sp").Texts, row("sl").Texts);
    // The ampersand belongs to the button text and marks the access key, here the l of Alle.
    EXPECT_EQ(row("de-de").Text(TVclResString::SMsgDlgYesToAll), "A&lle Ja");
    EXPECT_EQ(row("de-de").Text(TVclResString::SmkcHome), "Pos1");
}

TEST(FrameworkTexts, ShortcutTextsFollowTheAppliedRow) {
    // The key names are state shared by the whole process. Clearing them brings back the condition
    // before any language was applied, whatever other tests did earlier.
    TVclLanguageHelper::ClearMenuKeyCaps();
    // Before the first application: no modifier names.
    EXPECT_EQ(LocalizedShortCutToText(0x4000 | 'S'), "S");
    TVclLanguageHelper::SetVclResourceStringsByCulture("de-DE");
    EXPECT_EQ(LocalizedShortCutToText(0x4000 | 'S'), "Strg+S");
    // 0x6000 is 0x4000 and 0x2000 together, control and shift. Shift is named first, whatever the
    // order of the bits. The function keys count up from 112 for F1, so 116 is F5 and 135 further
    // down is F24.
    EXPECT_EQ(LocalizedShortCutToText(0x6000 | 116), "Umsch+Strg+F5");
    EXPECT_EQ(LocalizedShortCutToText(0x4000 | 46), "Strg+Entf");
    EXPECT_EQ(LocalizedShortCutToText(36), "Pos1");
    // A key without a name empties the whole text. The modifier is not left standing alone as
    // "Strg+".
    EXPECT_EQ(LocalizedShortCutToText(0x4000 | 0xFF), "");
    // A second application replaces the German names completely; no clearing is needed in between.
    TVclLanguageHelper::SetVclResourceStringsByLCID(2057);
    EXPECT_EQ(LocalizedShortCutToText(0x8000 | 101), "Alt+5");
    EXPECT_EQ(LocalizedShortCutToText(0x2000 | 135), "Shift+F24");
    // An empty replacement is refused with false and the former text stays, so a gap in a
    // translation cannot blank a button.
    EXPECT_FALSE(TResStringUtils::ChangeResString(TVclResString::SMsgDlgOK, ""));
    EXPECT_EQ(TResStringUtils::Text(TVclResString::SMsgDlgOK), "OK");
}

TEST(FrameworkTexts, QtButtonsAndShortcutsInTheProgramsLanguage) {
    // Builds a new box on every call, so the texts read are those of the language applied last and
    // not those of an older box.
    auto buttons = [] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return std::vector<QString>{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                                    box.button(QMessageBox::Cancel)->text()};
    };
    ApplyFrameworkTexts(1031);
    EXPECT_EQ(buttons(), (std::vector<QString>{"&Ja", "&Nein", "Abbrechen"}));
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText),
              QStringLiteral("Strg+S"));
    // Qt puts control before shift in its native text, while LocalizedShortCutToText above gives
    // "Umsch+Strg+F5" for the same keys. The two texts are not interchangeable.
    EXPECT_EQ(QKeySequence(QStringLiteral("Shift+Ctrl+F5")).toString(QKeySequence::NativeText).toStdString(),
              "Strg+Umsch+F5");
    // Switching back shows that the German texts are replaced and not merely added to. It also
    // leaves the process with English texts.
    ApplyFrameworkTexts(2057);
    EXPECT_EQ(buttons(), (std::vector<QString>{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Del")).toString(QKeySequence::NativeText),
              QStringLiteral("Ctrl+Del"));
}

// ---- program information ----

using InfoPages = TMainWindowTest;

TEST_F(InfoPages, ProgramInfoRowsForTheProgramAndItsLibraries) {
    const fs::path calc = fDir / "lib";
    fs::create_directories(calc);
    // A copy of the running test program stands in for the calculation library. It carries the
    // version note from the top of the file, so the expected version is known without building a
    // real library.
    fs::copy_file("/proc/self/exe", calc / "libPZWCalc.so");
    const auto files = ProgramInfoFiles("/proc/self/exe", calc.string(), (fDir / "print").string(),
                                        (fDir / "data").string());
    const auto rows = ProgramInfoRows(files);
    // The program, three libraries and two databases make six rows. The indexing below relies on
    // this number.
    ASSERT_EQ(rows.size(), 6u);
    const char* names[] = {"exe",     "libPZWCalc.so", "libPZWCalcUS.so", "libPZWPrint.so",
                           "VPZW.db", "VStahlPilz.db"};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].FileName, names[i]);
    EXPECT_EQ(rows[0].Version, "3.1.4.15");
    EXPECT_EQ(rows[1].Version, "3.1.4.15");
    EXPECT_GT(rows[1].FileAge, 45000);  // this century
    // Files that are not there keep their row, with an empty version and an age of 0. The list
    // thus shows the user which part is missing instead of leaving it out.
    for (std::size_t i = 2; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Version, "") << names[i];
        EXPECT_EQ(rows[i].FileAge, 0) << names[i];
    }
}

TEST_F(InfoPages, F1ShowsTheProgramInformation) {
    // Receives the grid's rows first and its header row last, which is why the header is found at
    // index 2 below.
    std::vector<std::vector<QString>> shown;
    // Has to be set before MakeWindow, so that the window gets the replaced file list and dialog
    // function.
    fEnvironmentSetup = [&](TMainWindowEnvironment& aEnvironment) {
        aEnvironment.ProgramInfoFiles = {"/proc/self/exe", fDir / "missing.so"};
        // Takes the place of the modal loop: the dialog is read and closed here, and the test does
        // not wait for a user.
        aEnvironment.ShowModal = [&](QDialog& aDialog) {
            auto* grid = aDialog.findChild<QTableWidget*>(QStringLiteral("grdVersion"));
            // A failed assertion leaves only this lambda. The rows are then missing from shown,
            // and the size check after the key press stops the test itself.
            ASSERT_NE(grid, nullptr);
            for (int row = 0; row < grid->rowCount(); ++row)
                shown.push_back(
                    {grid->item(row, 0)->text(), grid->item(row, 1)->text(), grid->item(row, 2)->text()});
            shown.push_back({grid->horizontalHeaderItem(0)->text(), grid->horizontalHeaderItem(1)->text(),
                             grid->horizontalHeaderItem(2)->text()});
            QTest::keyClick(&aDialog, Qt::Key_Escape);
            EXPECT_FALSE(aDialog.isVisible());
        };
    };
    TPZWMainForm& window = MakeWindow();
    QTest::keyClick(&window, Qt::Key_F1);
    // Two files and the header row.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0][1], QStringLiteral("3.1.4.15"));
    EXPECT_EQ(shown[1][0], QStringLiteral("missing.so"));
    EXPECT_EQ(shown[1][1], QString());
    EXPECT_EQ(shown[1][2], QString());  // no date for a missing file
    EXPECT_EQ(shown[2], (std::vector<QString>{"File name", "Version", "Date"}));
    ExpectTextsIn([&] { window.ShowProgramInfo(); });
}

// ---- imprint ----

TEST_F(InfoPages, ImprintShowsItsTextsAndKeepsHalfTheWidth) {
    std::vector<QString> opened;
    fEnvironmentSetup = [&](TMainWindowEnvironment& aEnvironment) {
        // Records the address, so that the click below starts no browser.
        aEnvironment.OpenUrl = [&](const QString& aUrl) { opened.push_back(aUrl); };
    };
    TPZWMainForm& window = MakeWindow();
    TfrmPZWImprint* imprint = window.FormImprint();
    ASSERT_NE(imprint, nullptr);
    const QString company = imprint->findChild<QLabel*>(QStringLiteral("lblCompanyText"))->text();
    // Exactly one ampersand: a text with the sign doubled, as escaping for access keys would need,
    // fails here.
    EXPECT_EQ(company.count(QLatin1Char('&')), 1) << company.toStdString();
    EXPECT_EQ(imprint->findChild<QLabel*>(QStringLiteral("lblQMTHeader"))->text(),
              QStringLiteral("Software development:"));
    // Only the beginning is compared, so a new version number does not break the test.
    EXPECT_TRUE(imprint->findChild<QLabel*>(QStringLiteral("lblVersion"))
                    ->text()
                    .startsWith(QStringLiteral("Version: ")));
    auto* url = imprint->findChild<TImprintLinkLabel*>(QStringLiteral("lblCompanyURL"));
    imprint->show();
    // Goes through the label's own mouse handling, so the path from the click to the OpenUrl
    // function is covered and not just the stored address.
    QTest::mouseClick(url, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QStringLiteral("https://www.velnor.example"));
    ExpectTextsIn([&] { imprint->LoadResStrings(); });

    // Widening the page keeps the left column at half its width.
    TfrmPZWImprint page;
    // A page created without the main window needs its own Init before it is shown.
    page.Init();
    page.show();
    // The widths also shrink, and 1001 covers the odd case: the integer division expects 500.
    for (const int width : {1200, 1001, 640}) {
        page.resize(width, 700);
        // The layout follows the resize through events. Without processing them the old width
        // could still be read.
        QCoreApplication::processEvents();
        EXPECT_EQ(page.MainLeft()->width(), width / 2) << width;
    }
}

// ---- release history ----

TEST_F(InfoPages, ReleaseHistoryComesFromTheUpdateServerOverHttps) {
    // The host is written through a temporary object that is gone at the end of the statement. The
    // settings are then opened again read-only, and this must happen before the window is made
    // from them.
    ASSERT_TRUE(TIniSettings(fDir / "machine.ini", TIniSettings::TAccess::ReadWrite)
                    .WriteValue("Software\\Velnor\\PZW", "UpdateHost", "https://updates.example"));
    fMachine = std::make_unique<TIniSettings>(fDir / "machine.ini", TIniSettings::TAccess::ReadOnly);
    std::vector<QString> asked;
    // Keeps the answer function of the latest request. The test calls it when it wants, which
    // holds the page in its loading state for as long as needed.
    std::function<void(std::optional<QByteArray>)> pending;
    // Proves that the dialog function ran. Without it, the checks inside would be skipped silently
    // if no dialog opened.
    bool checked = false;
    fEnvironmentSetup = [&](TMainWindowEnvironment& aEnvironment) {
        aEnvironment.ReleaseHistoryFetcher = [&](const QString& aUrl,
                                                 std::function<void(std::optional<QByteArray>)> aDone) {
            asked.push_back(aUrl);
            pending = std::move(aDone);
        };
        aEnvironment.ShowModal = [&](QDialog& aDialog) {
            // The cast to a reference throws if the command opens a different dialog, so the wrong
            // window cannot pass unnoticed.
            auto& history = dynamic_cast<TfrmReleaseHistory&>(aDialog);
            // The request has been started before the dialog is shown, and no answer has come yet.
            EXPECT_TRUE(history.Busy());
            // Refresh while the page is still coming is ignored.
            history.findChild<QPushButton*>(QStringLiteral("btnRefresh"))->click();
            EXPECT_EQ(asked.size(), 1u);
            // Delivers the page and ends the loading state. The heading must arrive as readable
            // text.
            pending(QByteArray("<html><body><h1>Version 3.1</h1><script>alert(1)</script></body></html>"));
            EXPECT_FALSE(history.Busy());
            EXPECT_TRUE(history.Browser()->toPlainText().contains(QStringLiteral("Version 3.1")));
            EXPECT_EQ(history.Browser()->contextMenuPolicy(), Qt::NoContextMenu);
            // With the answer received, Refresh works again: it makes a second request, and
            // pending now holds the answer function of that one.
            history.findChild<QPushButton*>(QStringLiteral("btnRefresh"))->click();
            EXPECT_EQ(asked.size(), 2u);
            // No value means the fetch failed. The earlier page is replaced by the message text
            // and does not stay on display.
            pending(std::nullopt);
            EXPECT_EQ(history.Browser()->toPlainText(), ResText(20037601));
            EXPECT_EQ(history.windowTitle(), QStringLiteral("Release history"));
            // The dialog was never shown by this replacement function, so it is shown now to give
            // Escape a visible window to close.
            history.show();
            QTest::keyClick(&history, Qt::Key_Escape);
            EXPECT_FALSE(history.isVisible());
            checked = true;
        };
    };
    TPZWMainForm& window = MakeWindow();
    window.ActButtonExecute(12);
    EXPECT_TRUE(checked);
    ASSERT_FALSE(asked.empty());
    // The address is the configured host followed by a fixed path.
    EXPECT_EQ(asked[0],
              QStringLiteral("https://updates.example/update/releasehistory/pzw.releasehistory.html"));
}

TEST_F(InfoPages, ReleaseHistoryWithoutSecureAddressFetchesNothing) {
    bool fetched = false;
    QString shownText;
    fEnvironmentSetup = [&](TMainWindowEnvironment& aEnvironment) {
        // Only notes that it was called. The test sets no update host, so the refusal has to come
        // before the fetcher is reached.
        aEnvironment.ReleaseHistoryFetcher =
            [&](const QString&, std::function<void(std::optional<QByteArray>)>) { fetched = true; };
        aEnvironment.ShowModal = [&](QDialog& aDialog) {
            shownText = dynamic_cast<TfrmReleaseHistory&>(aDialog).Browser()->toPlainText();
        };
    };
    TPZWMainForm& window = MakeWindow();
    window.ActButtonExecute(12);
    EXPECT_FALSE(fetched);
    // The same text as after a failed fetch: the user sees one message for both causes.
    EXPECT_EQ(shownText, ResText(20037601));
    ExpectTextsIn([&] { window.ActButtonExecute(12); });
    // An address needs the https scheme. Plain http is refused, and so is a path without a host,
    // which is what remains when no host is configured.
    EXPECT_FALSE(IsFetchableUrl(QStringLiteral("http://updates.example/x")));
    EXPECT_FALSE(IsFetchableUrl(QStringLiteral("/update/releasehistory/x")));
    EXPECT_TRUE(IsFetchableUrl(QStringLiteral("https://updates.example/x")));
    // The program's own fetcher refuses the same addresses without going to the network.
    std::optional<std::optional<QByteArray>> answer;
    // The outer optional tells whether the answer function was called, the inner one whether a
    // page came. The refusal arrives during the call itself, since no events are processed before
    // the check.
    NetworkPageFetcher()(QStringLiteral("http://updates.example/x"),
                         [&](std::optional<QByteArray> aPage) { answer = std::move(aPage); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

TEST_F(InfoPages, UpdateCommandSaysWhenNoUpdateProgramIsSetUp) {
    TPZWMainForm& window = MakeWindow();
    // Command 13 is the update. Its message goes through the prompts object, which collects it
    // instead of opening a box.
    window.ActButtonExecute(13);
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    EXPECT_EQ(fPrompts->Informations[0], ResText(20037602));
}

}  // namespace
}  // namespace pzw::test
