// Shared pieces of the application tests: a temporary folder, scripted answers to the
// windows' questions and dialogs, and a main window on settings of its own.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/res_text.h"
#include "app/user_prompts.h"
#include "data/dm_pzw.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw::test {

// Answers given in order; a question nobody scripted fails the test.
class TScriptedPrompts final : public IUserPrompts {
  public:
    std::deque<TAnswer> YesNoCancelAnswers;
    std::deque<bool> YesNoAnswers;
    std::deque<int> Choices;
    std::vector<const TPlausibilityList*> InputMessageLists;
    std::deque<std::optional<std::string>> OpenNames;
    std::deque<std::optional<std::string>> SaveNames;
    std::vector<QString> Questions;
    std::vector<QString> Informations;
    std::vector<QString> Errors;
    std::vector<std::string> SavePresets;

    TAnswer AskYesNoCancel(QWidget*, const QString& aQuestion) override {
        Questions.push_back(aQuestion);
        if (YesNoCancelAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << aQuestion.toStdString();
            return TAnswer::Cancel;
        }
        const TAnswer answer = YesNoCancelAnswers.front();
        YesNoCancelAnswers.pop_front();
        return answer;
    }
    bool AskYesNo(QWidget*, const QString& aQuestion, bool) override {
        Questions.push_back(aQuestion);
        if (YesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << aQuestion.toStdString();
            return false;
        }
        const bool answer = YesNoAnswers.front();
        YesNoAnswers.pop_front();
        return answer;
    }
    void Inform(QWidget*, const QString& aText) override { Informations.push_back(aText); }
    void Error(QWidget*, const QString& aText) override { Errors.push_back(aText); }
    int AskChoice(QWidget*, const QString&, const QString& aText, const QString&, const QString&) override {
        Questions.push_back(aText);
        if (Choices.empty()) {
            ADD_FAILURE() << "unexpected question: " << aText.toStdString();
            return 0;
        }
        const int choice = Choices.front();
        Choices.pop_front();
        return choice;
    }
    void ShowInputMessages(QWidget*, const TPlausibilityList& aList) override {
        InputMessageLists.push_back(&aList);
    }
    std::optional<std::string> OpenFileName(QWidget*, const QString&, const std::string&) override {
        return Next(OpenNames, "open");
    }
    std::optional<std::string> SaveFileName(QWidget*, const QString&, const std::string& aPreset) override {
        SavePresets.push_back(aPreset);
        return Next(SaveNames, "save");
    }

  private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& aQueue,
                                           const char* aWhat) {
        if (aQueue.empty()) {
            ADD_FAILURE() << "unexpected " << aWhat << " dialog";
            return std::nullopt;
        }
        std::optional<std::string> name = aQueue.front();
        aQueue.pop_front();
        return name;
    }
};

// A fresh temporary folder per test, removed afterwards; every test starts and ends with the
// metric display units (positions switch them for the whole process).
class TTempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        std::random_device random;
        fDir = std::filesystem::temp_directory_path() / ("pzw-app-" + std::to_string(random()));
        std::filesystem::create_directories(fDir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(fDir, ec);
        SwitchUnitSystem(false);
    }
    std::filesystem::path fDir;
};

// The text of the next modal message box as the user sees it, closed with its button; empty
// when none shows within the time.
class TMessageBoxReader : public QObject {
  public:
    void Expect() {
        fText.clear();
        fTries = 0;
        QTimer::singleShot(50, this, [this] { Look(); });
    }
    const QString& Text() const { return fText; }

  private:
    void Look() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            fText = box->text();
            QAbstractButton* button = box->buttons().isEmpty() ? nullptr : box->buttons().first();
            if (button) QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        if (++fTries < 200) QTimer::singleShot(50, this, [this] { Look(); });
    }
    QString fText;
    int fTries = 0;
};

// A main window on user settings in the temporary folder, English texts, scripted answers.
class TMainWindowTest : public TTempFolderTest {
  protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        LanguageResources()->SetLanguageselect(lsEN_GB);
        fUser = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
        fMachine = std::make_unique<TIniSettings>(fDir / "machine.ini", TIniSettings::TAccess::ReadOnly);
    }
    void TearDown() override {
        fWindow.reset();
        fData.reset();
        LanguageResources()->SetLanguageselect(lsEN_GB);
        // The window set the number format of its session.
        FormatSettings() = TFormatSettings{};
        TTempFolderTest::TearDown();
    }
    // aLocale: the user's locale the window sees.
    TPZWMainForm& MakeWindow(const std::string& aLocale = "en_GB",
                             const TCalcLibraries* aLibraries = nullptr) {
        fWindow.reset();
        fData = std::make_unique<TdmPZW>(*fUser);
        auto prompts = std::make_unique<TScriptedPrompts>();
        fPrompts = prompts.get();
        TMainWindowEnvironment environment;
        environment.UserSettings = fUser.get();
        environment.MachineSettings = fMachine.get();
        environment.RecentFilesFile = (fDir / "data" / "PZW.recent.files").string();
        environment.DocumentsFolder = fDir / "pdf";
        environment.LocaleName = aLocale;
        environment.CalcLibraries = aLibraries;
        environment.Parts = fParts;
        if (fEnvironmentSetup) fEnvironmentSetup(environment);
        fWindow = std::make_unique<TPZWMainForm>(*fData, environment, std::move(prompts));
        return *fWindow;
    }
    // Runs aShow in English and in German and checks that every text id it asked for exists in
    // that language; ends in English.
    template <class Show>
    void ExpectTextsIn(Show aShow) {
        for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
            LanguageResources()->SetLanguageselect(language);
            ClearAskedTextIds();
            aShow();
            EXPECT_FALSE(AskedTextIds().empty());
            for (std::int32_t id : AskedTextIds())
                EXPECT_FALSE(GetRes(id).empty())
                    << "text " << id << " in language " << static_cast<int>(language);
        }
        LanguageResources()->SetLanguageselect(lsEN_GB);
    }
    // Runs the queued commands (menu entries run theirs queued).
    static void ProcessEvents() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TIniSettings> fUser;
    std::unique_ptr<TIniSettings> fMachine;
    std::unique_ptr<TdmPZW> fData;
    std::unique_ptr<TPZWMainForm> fWindow;
    TScriptedPrompts* fPrompts = nullptr;
    // The windows of the layers above that the next MakeWindow docks.
    TMainWindowParts fParts;
    // Changes to the surroundings of the next MakeWindow.
    std::function<void(TMainWindowEnvironment&)> fEnvironmentSetup;
};

}  // namespace pzw::test
