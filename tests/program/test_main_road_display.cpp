// An engineer's whole sitting in the program's window, through its widgets, the calculation
// libraries, the report generators and real files: a new project, an edge column with an
// opening typed into the pages, the drawing with its control perimeters, the calculation, a
// candidate picked on the result page, the long report saved as PDF from the print preview, the
// drawing exported as DXF, the project saved, the program closed and started again with the
// file: everything is as it was and calculates to the same results. Once for the European code
// in metric units, once for the American code in US units. Each step leaves a screenshot in
// <test-results>/main_road/.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <thread>

#include "../pages/golden_picture.h"
#include "app/backstage.h"
#include "app/calc_library.h"
#include "app/navigation_bar.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "app_test_support.h"
#include "command_output.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_view_widget.h"
#include "graphics/graphic_window.h"
#include "modal_answer.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_belastung_us.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_beton_us.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_ergebnis_us.h"
#include "pages/eingabe_stuetze.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "persist/storage_stream.h"
#include "program/program_parts.h"
#include "reports/print_preview.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// Receives the documents the program hands to the desktop (the saved report).
class TDocumentRecorder : public QObject {
    Q_OBJECT
  public slots:
    void open(const QUrl& aUrl) { Opened.push_back(aUrl.toLocalFile().toStdString()); }

  public:
    std::vector<std::string> Opened;
};

std::string FileText(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class TList>
TBytes Bytes(TList& aList) {
    TPersistMemoryStream stream;
    aList.SaveToStream(stream);
    return stream.Bytes();
}

// What one sitting types; the values are in the display units of the code.
struct TSitting {
    const char* Name;
    TBemessungsvorschriftPZW Code;
    QString EdgeDistance;
    QString SlabThickness;
    QString Load;
    // The opening: centre x and y, width, height.
    QString Opening[4];
};

class MainRoad : public TMainWindowTest {
  protected:
    void SetUp() override {
        TMainWindowTest::SetUp();
        ASSERT_TRUE(fLibraries.Load(apptest::CalcLibraryDir().string()))
            << fLibraries.LoadError(TCalcFamily::EU) << fLibraries.LoadError(TCalcFamily::US);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &fDocuments, "open");
        const char* results = std::getenv("PZW_TEST_OUTPUT_DIR");
        fShots = fs::path(results ? results : fDir.string()) / "main_road";
        fs::create_directories(fShots);
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        TMainWindowTest::TearDown();
    }

    // The program as it starts: its parts, the calculation libraries, a window on the screen
    // that has the keyboard.
    TPZWMainForm& Start() {
        // The print library and the shared files of the build, settings of the test's own.
        TProgramFolders folders;
        folders.Share = apptest::ShareDir().string();
        folders.UserSettingsFile = (fDir / "settings.ini").string();
        folders.CalcFolder = apptest::CalcLibraryDir().string();
        fParts = ProgramParts(folders);
        TPZWMainForm& window = MakeWindow("en_GB", &fLibraries);
        window.resize(1280, 900);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        ProcessEvents();
        return window;
    }

    // The program ends as the user ends it (Ctrl+Q); the next Start is a new program on the same
    // user settings.
    void Quit() {
        QTest::keyClick(fWindow.get(), Qt::Key_Q, Qt::ControlModifier);
        ProcessEvents();
        EXPECT_FALSE(fWindow->isVisible());
        fWindow.reset();
        fData.reset();
    }

    void Shot(QWidget& aWidget, const std::string& aStep) {
        ProcessEvents();
        aWidget.grab().save(QString::fromStdString((fShots / (fName + "_" + aStep + ".png")).string()));
    }

    static TfrmPZWGraphic& Graphic(TPZWMainForm& aWindow) {
        return dynamic_cast<TfrmPZWGraphic&>(aWindow.Graphic());
    }

    // The plan view as drawn now, kept as a screenshot.
    QImage Plan(TPZWMainForm& aWindow, const std::string& aStep) {
        TfrmPZWGraphic& graphic = Graphic(aWindow);
        QTabBar* bar = graphic.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(gtDraufsicht)).center());
        ProcessEvents();
        QTest::qWait(50);
        graphic.ViewForm(graphic.GrafikAnsicht()).ViewWidget()->Viewer()->update();
        QTest::qWait(50);
        const QImage image = graphic.ViewForm(graphic.GrafikAnsicht()).ViewWidget()->GrabFrame();
        image.save(QString::fromStdString((fShots / (fName + "_" + aStep + ".png")).string()));
        return image;
    }

    void Expand(TPZWMainForm& aWindow, TPZWMainForm::TNavGroup aGroup) {
        aWindow.NavigationBar()->SetExpanded(aGroup, true);
        ProcessEvents();
    }

    // Types into an editor as a user does: click, select all, type, Tab to the next.
    static void Type(QLineEdit* aEdit, const QString& aText) {
        ASSERT_NE(aEdit, nullptr);
        ASSERT_TRUE(aEdit->isVisible()) << aEdit->objectName().toStdString();
        QTest::mouseClick(aEdit, Qt::LeftButton);
        aEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(aEdit, aText);
        QTest::keyClick(aEdit, Qt::Key_Tab);
        ProcessEvents();
    }

    // Types into a cell of the openings grid (F2 edits the cell, Enter ends it). F2 that no grid
    // takes is the short report's key, whose message would wait for an answer: a grid not shown
    // fails first.
    static void TypeCell(QTableWidget* aGrid, int aRow, int aColumn, const QString& aText) {
        ASSERT_TRUE(aGrid->isVisible()) << aGrid->objectName().toStdString();
        aGrid->setFocus();
        const QRect cell = aGrid->visualRect(aGrid->model()->index(aRow, aColumn));
        QTest::mouseClick(aGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(aGrid, Qt::Key_F2);
        // On a busy display server the editor's focus can arrive a little after the key.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }, 5000));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, aText);
        QTest::keyClick(editor, Qt::Key_Return);
        ProcessEvents();
    }

    // The Calculate button and the wait for its run.
    void Calculate(TPZWMainForm& aWindow) {
        QToolButton* calc = RibbonButton(aWindow, "actCalculate");
        ASSERT_NE(calc, nullptr);
        QTest::mouseClick(calc, Qt::LeftButton);
        WaitForCalculation(aWindow);
    }
    // A run started by the window (the Calculate button, some options of the result page) ends,
    // at most two minutes later, without a message.
    void WaitForCalculation(TPZWMainForm& aWindow) {
        ProcessEvents();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (aWindow.CalculationRunning() && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(aWindow.CalculationRunning());
        ProcessEvents();
        EXPECT_TRUE(fPrompts->Errors.empty()) << fPrompts->Errors.front().toStdString();
        EXPECT_TRUE(fPrompts->InputMessageLists.empty());
    }

    TBytes ResultBytes() {
        TPZWPosition& position = *fData->GetCurrentPosition();
        return IsUSCode(position.Bemessungsvorschrift()) ? Bytes(*position.FResultListUS)
                                                         : Bytes(*position.FResultList);
    }
    int CurrentResultIndex() {
        TPZWPosition& position = *fData->GetCurrentPosition();
        const auto index = [](auto& aList) {
            for (std::size_t i = 0; i < aList.Count(); ++i)
                if (aList[i] == aList.CurrentResult()) return static_cast<int>(i);
            return -1;
        };
        return IsUSCode(position.Bemessungsvorschrift()) ? index(*position.FResultListUS)
                                                         : index(*position.FResultList);
    }

    void Sitting(const TSitting& s);

    TCalcLibraries fLibraries;
    TDocumentRecorder fDocuments;
    fs::path fShots;
    std::string fName;
};

void MainRoad::Sitting(const TSitting& s) {
    fName = s.Name;
    const bool us = IsUSCode(s.Code);
    // A modal window no step expects is noted and closed, so that the test fails instead of
    // waiting for a user.
    TModalAnswerer unexpected;
    TPZWMainForm& window = Start();

    // A new project (Ctrl+N); its one position gets the code from the start tab's menu.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    ProcessEvents();
    ASSERT_EQ(fData->Project().FPositions->Count(), 1u);
    if (fData->GetCurrentPosition()->Bemessungsvorschrift() != s.Code) {
        QAction* entry = window.FormStart()->DesignCodeMenu()->findChild<QAction*>(
            QStringLiteral("designCode%1").arg(static_cast<int>(s.Code)));
        ASSERT_NE(entry, nullptr);
        fPrompts->YesNoAnswers = {true};
        entry->trigger();
        ProcessEvents();
    }
    TPZWPosition* position = fData->GetCurrentPosition();
    ASSERT_EQ(position->Bemessungsvorschrift(), s.Code);

    // An edge column: the slab ends on the right; its distance, the slab and the load typed in.
    QToolButton* edge = RibbonButton(window, "actEdgeX");
    ASSERT_NE(edge, nullptr);
    QTest::mouseClick(edge, Qt::LeftButton);
    ProcessEvents();
    ASSERT_TRUE(position->FStuetze->IsRand());
    Expand(window, TPZWMainForm::ngStuetze);
    auto* stuetze = window.findChild<TfrmEingabeStuetze*>();
    ASSERT_NE(stuetze, nullptr);
    Type(stuetze->edtStuetzeRandA, s.EdgeDistance);
    Shot(window, "1_column");
    Expand(window, TPZWMainForm::ngBeton);
    if (us)
        Type(window.findChild<TfrmEingabeBetonUS*>()->edtPlattendicke, s.SlabThickness);
    else
        Type(window.findChild<TfrmEingabeBeton*>()->edtPlattendicke, s.SlabThickness);
    Expand(window, TPZWMainForm::ngBelastung);
    if (us)
        Type(window.findChild<TfrmEingabeBelastungUS*>()->edtVu, s.Load);
    else
        Type(window.findChild<TfrmEingabeBelastung*>()->edtDurchstanzlast, s.Load);
    Shot(window, "2_load");
    const QImage withoutOpening = Plan(window, "3_plan_without_opening");

    // The opening: a rectangle added and its place and size typed into the grid.
    Expand(window, TPZWMainForm::ngAussparungen);
    auto* openings = window.findChild<TfrmEingabeAussparungen*>();
    ASSERT_NE(openings, nullptr);
    QTest::mouseClick(openings->btnAddRectangle, Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(openings->grdOpenings->rowCount(), 1);
    const int columns[] = {TfrmEingabeAussparungen::gcOpeningX, TfrmEingabeAussparungen::gcOpeningY,
                           TfrmEingabeAussparungen::gcOpeningWidth, TfrmEingabeAussparungen::gcOpeningHeight};
    for (int i = 0; i < 4; ++i) TypeCell(openings->grdOpenings, 0, columns[i], s.Opening[i]);
    ASSERT_EQ(position->FBeton->FAussparungen.Count(), 1);
    Shot(window, "4_opening");
    // The plan draws the opening (its outline and hatch; the perimeters follow the calculation).
    const QImage withOpening = Plan(window, "5_plan_with_opening");
    ASSERT_EQ(withOpening.size(), withoutOpening.size());
    EXPECT_GT(DifferentPixels(withoutOpening, withOpening), 100);

    // Calculate, then pick another candidate on the result page.
    Calculate(window);
    ASSERT_TRUE(position->IsBerechnet());
    const TBytes calculated = ResultBytes();
    Expand(window, TPZWMainForm::ngErgebnis);
    QTextEdit* resultText = nullptr;
    TComboEdit* candidates = nullptr;
    if (us) {
        auto* page = window.findChild<TfrmEingabeErgebnisUS*>();
        resultText = page->redtResult;
        candidates = page->cbAnchor;
    } else {
        auto* page = window.findChild<TfrmEingabeErgebnis*>();
        resultText = page->redtErgebnis;
        candidates = page->cbGewaehlteSchiene;
    }
    Shot(window, "6_result");
    ASSERT_GT(candidates->count(), 1);
    const int before = candidates->currentIndex();
    candidates->setFocus(Qt::TabFocusReason);
    QTest::keyClick(candidates, before > 0 ? Qt::Key_Up : Qt::Key_Down);
    WaitForCalculation(window);
    EXPECT_NE(candidates->currentIndex(), before);
    const QString shown = resultText->toPlainText();
    Shot(window, "7_candidate");
    const QImage result = Plan(window, "8_plan_result");

    // The long report (the print menu's entry; the American codes have the one report) in the
    // print preview, saved as PDF.
    QAction* report = window.Commands().ByName(us ? "actKurzausdruck" : "actLangausdruck");
    ASSERT_TRUE(report->isVisible() && report->isEnabled())
        << report->isVisible() << report->isEnabled() << " printable " << position->IsPrintableLong()
        << " calculated " << position->IsBerechnet() << " errors "
        << position->FPlausibilityList->CountErrors(pmtResult);
    report->trigger();
    ProcessEvents();
    ASSERT_TRUE(window.BackstageOpen());
    auto* preview = window.findChild<TfrmPZWPrintPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_FALSE(preview->PdfStream().empty());
    Shot(window, "9_report");
    const fs::path pdf = fDir / "out" / (std::string(s.Name) + ".pdf");
    fs::create_directories(pdf.parent_path());
    {
        TModalAnswerer answer(pdf, 30000);
        auto* save = preview->findChild<QToolButton*>("btnSavePDF");
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        ProcessEvents();
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(answer.Others().empty()) << answer.Others().front();
    }
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(fDocuments.Opened, std::vector<std::string>{pdf.string()});
    const std::string info = testing::RunShell("pdfinfo '" + pdf.string() + "' 2>&1").Output;
    EXPECT_NE(info.find("Pages:"), std::string::npos) << info;
    const std::string text = testing::RunShell("pdftotext -layout '" + pdf.string() + "' - 2>&1").Output;
    // The values of the verdict the result page showed (V_d or v_d against the resistance) are
    // in the report.
    const std::string page = shown.toStdString();
    const std::regex value("= ([0-9]+\\.[0-9]+) ");
    int values = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), value); it != std::sregex_iterator();
         ++it) {
        ++values;
        EXPECT_NE(text.find((*it)[1].str()), std::string::npos) << (*it)[1].str() << "\n" << text;
    }
    EXPECT_GE(values, 2) << page;
    QTest::mouseClick(window.Backstage()->BackButton(), Qt::LeftButton);
    ProcessEvents();
    EXPECT_FALSE(window.BackstageOpen());

    // The drawing of the position as DXF (the save dialog's first choice).
    const fs::path dxf = fDir / "out" / (std::string(s.Name) + ".dxf");
    {
        TModalAnswerer answer(dxf, 30000);
        QAction* exportPosition = window.FormStart()->Commands().ByName("actSaveCADPosition");
        ASSERT_NE(exportPosition, nullptr);
        exportPosition->trigger();
        ProcessEvents();
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(answer.Others().empty()) << answer.Others().front();
    }
    ASSERT_TRUE(fs::exists(dxf));
    const std::string drawing =
        testing::RunShell("command -p python3 '" PZW_READ_EXPORT_SCRIPT "' '" + dxf.string() + "' 2>&1")
            .Output;
    EXPECT_NE(drawing.find("audit errors 0"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("insert 2DSchnitt_Block"), std::string::npos) << drawing;

    // Saved (Ctrl+S asks for the name of a new project), then the program ends.
    const fs::path project = fDir / "out" / (std::string(s.Name) + ".pzwc");
    fPrompts->SaveNames = {project.string()};
    // The keyboard is back with the window once the dialogs have gone.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ProcessEvents();
    ASSERT_TRUE(fs::exists(project));
    const int current = CurrentResultIndex();
    Quit();

    // Started again, the file opened (Ctrl+O): the position as it was.
    TPZWMainForm& again = Start();
    fPrompts->OpenNames = {project.string()};
    QTest::keyClick(&again, Qt::Key_O, Qt::ControlModifier);
    ProcessEvents();
    ASSERT_EQ(fData->Project().FPositions->Count(), 1u);
    position = fData->GetCurrentPosition();
    EXPECT_EQ(position->Bemessungsvorschrift(), s.Code);
    EXPECT_TRUE(position->FStuetze->IsRand());
    EXPECT_EQ(position->FBeton->FAussparungen.Count(), 1);
    EXPECT_TRUE(position->IsBerechnet());
    EXPECT_EQ(CurrentResultIndex(), current);
    Expand(again, TPZWMainForm::ngErgebnis);
    EXPECT_EQ((us ? again.findChild<TfrmEingabeErgebnisUS*>()->redtResult
                  : again.findChild<TfrmEingabeErgebnis*>()->redtErgebnis)
                  ->toPlainText(),
              shown);
    Shot(again, "10_reopened");
    const QImage reopened = Plan(again, "11_plan_reopened");
    // The restarted window may give the drawing a few pixels more or less of width (the input
    // column keeps the width its pages asked for), and the drawing is fitted anew; the pictures
    // are compared when the sizes agree and are kept for a look either way.
    if (reopened.size() == result.size()) {
        EXPECT_LE(DifferentPixels(result, reopened), result.width() * result.height() / 100);
    }
    // Saved under another name, the file is the same.
    const fs::path copy = fDir / "out" / (std::string(s.Name) + "-again.pzwc");
    fPrompts->SaveNames = {copy.string()};
    QTest::keyClick(&again, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ProcessEvents();
    EXPECT_EQ(FileText(copy), FileText(project));
    // Calculated again (the question whether to replace the results answered Yes): the same
    // results as the first calculation gave.
    fPrompts->YesNoAnswers = {true};
    Calculate(again);
    EXPECT_EQ(ResultBytes(), calculated);
    // Closing asks whether to keep the changes of the run when there are some: No.
    fPrompts->YesNoCancelAnswers = {IUserPrompts::TAnswer::No};
    Quit();
    for (const std::string& window : unexpected.Others()) ADD_FAILURE() << "unexpected window " << window;
}

TEST_F(MainRoad, EuropeanEdgeColumnWithAnOpening) {
    // The opening lies beside the column's inner face, between the rails that leave the
    // column upwards and at 135 degrees (a rail through an opening makes the design unprintable).
    Sitting({"ec2", bvEC2, "250", "260", "400", {"-400", "700", "250", "200"}});
}

TEST_F(MainRoad, AmericanEdgeColumnWithAnOpeningInUSUnits) {
    // Inches and kips; the opening lies where the European sitting has it.
    Sitting({"aci", bvACI318_11_US, "10", "10", "90", {"-16", "28", "10", "8"}});
}

// The answerer of the save dialogs the sitting meets: the dialog (set up as the preview sets up
// its own, a start folder and a proposed name) takes the typed name at the first click on its
// accept button. Typed before the dialog had the keyboard, the folders the partial names matched
// ("/", "/tmp", ...) stayed selected, and the dialog went into the root folder instead of saving.
TEST(ModalAnswerer, TheSaveDialogTakesTheTypedNameWithoutLeavingItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path start = fs::path(dir.path().toStdString());
    const fs::path file = start / "out" / "answer.pdf";
    fs::create_directories(file.parent_path());
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QFileDialog dialog(&owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    dialog.setNameFilter("PDF (*.pdf)");
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDirectory(dir.path());
    dialog.selectFile("New project");
    QStringList entered;
    QObject::connect(&dialog, &QFileDialog::directoryEntered,
                     [&](const QString& aFolder) { entered << aFolder; });
    TModalAnswerer answer(file, 30000);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(answer.Answered());
    EXPECT_TRUE(answer.Others().empty()) << answer.Others().front();
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(file.string())});
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath().toStdString(),
              QDir(dir.path()).canonicalPath().toStdString());
    EXPECT_TRUE(entered.isEmpty()) << entered.join(", ").toStdString();
}

}  // namespace
}  // namespace pzw::test

#include "test_main_road_display.moc"
