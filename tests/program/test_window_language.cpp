// The program's language reaches every window it shows: Qt's own dialogs (files, printing, page
// setup) and the buttons of its message boxes speak German in a German session and English in
// an English one, the message boxes bear the program's name, the window's title follows a
// language switch, and the language menu names each language once.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "modal_look.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_beton.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

using LargeScreen = TWindowTest;

// Qt's own translation of a text, as Qt's translation file of aLanguage ("de") has it; the
// source text for English.
QString QtTranslation(const char* aLanguage, const char* aContext, const char* aText) {
    if (std::string(aLanguage) == "en") return QString::fromLatin1(aText);
    QTranslator translator;
    EXPECT_TRUE(translator.load(QStringLiteral("qtbase_") + QString::fromLatin1(aLanguage),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    return translator.translate(aContext, aText);
}

struct TLanguageCase {
    TLanguageSelect Language;
    const char* Code;  // of Qt's translation files
    QString Yes, No, Cancel;
};

TEST_F(LargeScreen, QtsDialogsAndTheMessageBoxesSpeakTheLanguageOfTheProgram) {
    for (const TLanguageCase& c :
         {TLanguageCase{lsEN_GB, "en", "&Yes", "&No", "Cancel"},
          TLanguageCase{lsDE_DE, "de", QString::fromUtf8("&Ja"), "&Nein", "Abbrechen"}}) {
        SCOPED_TRACE(c.Code);
        fRealPrompts = true;
        // Started in English, switched in the language menu.
        TPZWMainForm& window = Start(lsEN_GB);
        if (c.Language != lsEN_GB) ChooseLanguage(window, c.Language);

        // A value typed, then Ctrl+N: the question whether to save, answered No by its key.
        auto* beton = window.findChild<TfrmEingabeBeton*>();
        ASSERT_NE(beton, nullptr);
        QTest::mouseClick(beton->edtPlattendicke, Qt::LeftButton);
        QTest::keyClick(beton->edtPlattendicke, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(beton->edtPlattendicke, QStringLiteral("260"));
        QTest::keyClick(beton->edtPlattendicke, Qt::Key_Return);
        Settle();
        ASSERT_TRUE(fData->Changed());
        QString title;
        QStringList buttons;
        OnNextModal([&](QWidget& aModal) {
            auto* box = qobject_cast<QMessageBox*>(&aModal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            QTest::keyClick(box, Qt::Key_N);
        });
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(title, ResText(400048));
        EXPECT_EQ(buttons.size(), 3);
        for (const QString& text : {c.Yes, c.No, c.Cancel})
            EXPECT_TRUE(buttons.contains(text)) << text.toStdString();
        // No: the typed value is dropped, a new project stands.
        EXPECT_FALSE(fData->Changed());
        EXPECT_EQ(beton->edtPlattendicke->text(), QStringLiteral("250 mm"));

        // Ctrl+O: Qt's file dialog in the language (the keyboard is back with the window once the
        // box has gone).
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QString label, cancel, dialogTitle;
        OnNextModal([&](QWidget& aModal) {
            auto* dialog = qobject_cast<QFileDialog*>(&aModal);
            ASSERT_NE(dialog, nullptr);
            dialogTitle = dialog->windowTitle();
            if (auto* name = dialog->findChild<QLabel*>("fileNameLabel")) label = name->text();
            if (auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox"))
                cancel = box->button(QDialogButtonBox::Cancel)->text();
        });
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(dialogTitle, ResText(400001));
        EXPECT_EQ(label, QtTranslation(c.Code, "QFileDialog", "File &name:"));
        EXPECT_EQ(cancel, c.Cancel);

        // Qt's print dialog: the program's framework texts where it has them, Qt's own beside.
        {
            QPrinter printer;
            QPrintDialog print(&printer, &window);
            print.show();
            Settle();
            EXPECT_EQ(print.windowTitle(), ResText(20000691));
            auto* tabs = print.findChild<QTabWidget*>("tabs");
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->tabText(0), ResText(20000706).trimmed());
            EXPECT_EQ(tabs->tabText(1), QtTranslation(c.Code, "QPrintSettingsOutput", "Options"));
            print.reject();
        }
        fWindow.reset();
    }
}

TEST_F(LargeScreen, TheTitleFollowsALanguageSwitchAndTheMenuNamesEachLanguageOnce) {
    TPZWMainForm& window = Start(lsEN_GB);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("PZW Calculation - New project"));
    ChooseLanguage(window, lsDE_DE);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("PZW Berechnung - Neues Projekt"));
    for (TLanguageSelect language : {lsDE_DE, lsEN_GB}) {
        ChooseLanguage(window, language);
        std::set<QString> names;
        for (QAction* entry : window.LanguageMenu()->actions()) {
            EXPECT_FALSE(entry->text().isEmpty());
            EXPECT_TRUE(names.insert(entry->text()).second) << entry->text().toStdString() << " twice";
        }
        EXPECT_GE(names.size(), 3u);
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("PZW Calculation - New project"));
}

}  // namespace
}  // namespace pzw::test
