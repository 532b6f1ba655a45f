// The file dialogs of the program as a user meets them: each lists the files of its kind (Qt's
// filter syntax, a name and a pattern), starts in the folder last used for that kind of file,
// and proposes a name in the user's language.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/backstage.h"
#include "modal_answer.h"
#include "modal_look.h"
#include "reports/print_preview.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

using LargeScreen = TWindowTest;

// Receives the documents the program hands to the desktop (a saved report).
class TOpenedDocuments : public QObject {
    Q_OBJECT
  public slots:
    void open(const QUrl& aUrl) { Opened.push_back(aUrl.toLocalFile().toStdString()); }

  public:
    std::vector<std::string> Opened;
};

// The names a file dialog lists, once its folder has been read (at most five seconds).
QStringList Listed(QFileDialog& aDialog) {
    auto* view = aDialog.findChild<QAbstractItemView*>("listView");
    if (!view || !view->model()) return {};
    QStringList names;
    const bool read = QTest::qWaitFor(
        [&] {
            names.clear();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                names << view->model()->index(row, 0, root).data().toString();
            return !names.isEmpty();
        },
        5000);
    return read ? names : QStringList{};
}

// aName typed into the dialog's name field and Return. The field is clicked into first and has the
// focus: the dialog selects the folder a typed path names while it is typed and drops that
// selection when the typing goes on only in a field with the focus; a selection left would be
// taken in place of the typed name.
void TypeName(QFileDialog& aDialog, const fs::path& aName) {
    auto* edit = aDialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 5000));
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(aName.string()));
    QTest::keyClick(edit, Qt::Key_Return);
}

void Touch(const fs::path& aFile) {
    fs::create_directories(aFile.parent_path());
    std::ofstream(aFile) << "%PDF-1.4\n";
}

class WindowFiles : public TProgramRunTest {
  protected:
    void SetUp() override {
        TProgramRunTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &fDocuments, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        TProgramRunTest::TearDown();
    }
    TOpenedDocuments fDocuments;
};

TEST_F(WindowFiles, ProjectDialogsListProjectsAndStartInTheFolderLastUsed) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    const fs::path folder = fDir / "projects";
    fs::create_directories(folder);
    QStringList filters;
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        TypeName(*dialog, folder / "first.pzwc");
    });
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(filters, QStringList{QStringLiteral("Project (*.pzwc)")});
    ASSERT_TRUE(fs::exists(folder / "first.pzwc"));

    KeysToTheWindow(window);
    QString shownFolder;
    QStringList listed;
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        listed = Listed(*dialog);
    });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(shownFolder.toStdString(), folder.string());
    EXPECT_TRUE(listed.contains(QStringLiteral("first.pzwc"))) << listed.join(", ").toStdString();
}

TEST_F(WindowFiles, TheReportsSaveDialogListsAnExistingPdfInTheFolderLastUsed) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    QToolButton* calculate = RibbonButton(window, "actCalculate");
    ASSERT_NE(calculate, nullptr);
    QTest::mouseClick(calculate, Qt::LeftButton);
    // The run is over when its results are shown and the short report can be made.
    QAction* shortReport = window.Commands().ByName("actKurzausdruck");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window.CalculationRunning() && shortReport->isEnabled() &&
                   !window.FormProgress()->isVisible();
        },
        120000));
    Settle();
    ASSERT_TRUE(fData->GetCurrentPosition()->IsBerechnet());
    KeysToTheWindow(window);
    QTest::keyClick(&window, Qt::Key_F2);
    Settle();
    ASSERT_TRUE(window.BackstageOpen());
    auto* preview = window.findChild<TfrmPZWPrintPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->PdfStream().empty(); }, 60000));
    auto* save = preview->findChild<QToolButton*>("btnSavePDF");
    ASSERT_NE(save, nullptr);

    // An earlier report lies in the folder the first report is saved to.
    const fs::path folder = fDir / "reports";
    Touch(folder / "earlier.pdf");
    QStringList filters;
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        TypeName(*dialog, folder / "first.pdf");
    });
    QTest::mouseClick(save, Qt::LeftButton);
    Settle();
    EXPECT_EQ(filters, QStringList{QStringLiteral("PDF (*.pdf)")});
    ASSERT_TRUE(fs::exists(folder / "first.pdf"));

    // The next save starts there and lists both reports.
    QString shownFolder;
    QStringList listed;
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        listed = Listed(*dialog);
    });
    QTest::mouseClick(save, Qt::LeftButton);
    Settle();
    EXPECT_EQ(shownFolder.toStdString(), folder.string());
    EXPECT_TRUE(listed.contains(QStringLiteral("earlier.pdf"))) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("first.pdf"))) << listed.join(", ").toStdString();
}

TEST_F(WindowFiles, TheDrawingsArchiveIsNamedInTheUsersLanguage) {
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        TPZWMainForm& window = StartProgram(language);
        QString proposed;
        OnNextModal([&](QWidget& aModal) {
            auto* dialog = qobject_cast<QFileDialog*>(&aModal);
            ASSERT_NE(dialog, nullptr);
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) proposed = edit->text();
        });
        window.FormStart()->Commands().ByName("actSaveCADAllPosition")->trigger();
        Settle();
        EXPECT_EQ(proposed, ResText(400000) + QStringLiteral(".zip"));
        fWindow.reset();
    }
}

}  // namespace
}  // namespace pzw::test

#include "test_window_files.moc"
