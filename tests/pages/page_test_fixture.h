// A data module with one Eurocode 2 position, as the pages see it at run time, and helpers to
// drive editors as a user does. Display units, the number format and the language are
// process-wide: what a test changes, the fixture puts back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/dm_pzw.h"
#include "data/model_reaction.h"
#include "pages/page_base.h"
#include "pages/page_seams.h"
#include "parameter/model/position.h"
#include "platform/ini_settings.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw::test {

// The graphics window as a recorder of highlight requests.
class TRecordingGraphic : public IPageGraphic {
  public:
    void HighlightBySortOrder(int aSortOrder) override { Highlighted.push_back(aSortOrder); }
    void UnHighlight() override { Highlighted.push_back(0); }
    std::vector<int> Highlighted;
};

// The main window's part of one delivered item for the pages it hosts, as its change handler
// does it: the pages' rules' reactions written into the position, the perimeters rebuilt, every
// page told, their visibilities, then the follow-up items.
inline void DeliverToPages(TdmPZW& aModule, const std::vector<TfrmPZWCustomEingabe*>& aPages, int aItem) {
    std::vector<int> followUps;
    if (TPZWPosition* position = aModule.GetCurrentPosition()) {
        std::vector<TModelReaction> reactions;
        for (TfrmPZWCustomEingabe* page : aPages) reactions.push_back(page->ModelReaction(aItem, *position));
        followUps = ApplyModelReactions(reactions, *position);
        position->RebuildSchnitte();
    }
    for (TfrmPZWCustomEingabe* page : aPages) page->NotifyChange(aItem);
    for (TfrmPZWCustomEingabe* page : aPages) page->UpdateVisibilities();
    for (int followUp : followUps) aModule.ProjectChanged(followUp);
}

// A top-level window that can take the focus.
inline void ShowActive(QWidget& aWindow) {
    aWindow.show();
    aWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&aWindow));
}

class PageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fDir = std::filesystem::temp_directory_path() / ("pzw_pages_" + std::to_string(::getpid()));
        std::filesystem::create_directories(fDir);
        fSettings = std::make_unique<TIniSettings>(fDir / "user.ini", TIniSettings::TAccess::ReadWrite);
        fModule = std::make_unique<TdmPZW>(*fSettings);
        fModule->Project().New(bvEC2);
        fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
        fModule->OnChange() = [this](int aItem) { fDelivered.push_back(aItem); };
        fSavedFormat = FormatSettings();
        fSavedCursor = QCursor::pos();
    }
    void TearDown() override {
        fModule.reset();
        FormatSettings() = fSavedFormat;
        SwitchUnitSystem(false);
        // The mouse pointer is the whole process's: a test that moved it puts it back, else the
        // widgets under it show their hover state in the pictures of the tests after it.
        QCursor::setPos(fSavedCursor);
        std::error_code ignored;
        std::filesystem::remove_all(fDir, ignored);
    }

    TPZWPosition& Position() { return *fModule->GetCurrentPosition(); }

    static void ShowActive(QWidget& aWindow) { test::ShowActive(aWindow); }
    // Focuses the editor by the tab key's reason, types aText over its whole text.
    static void TypeInto(QWidget* aEditor, const QString& aText) {
        aEditor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(aEditor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(aEditor, aText);
    }
    static void PressTab(QWidget* aEditor) { QTest::keyClick(aEditor, Qt::Key_Tab); }

    std::filesystem::path fDir;
    std::unique_ptr<TIniSettings> fSettings;
    std::unique_ptr<TdmPZW> fModule;
    std::vector<int> fDelivered;
    TFormatSettings fSavedFormat;
    QPoint fSavedCursor;
};

}  // namespace pzw::test
