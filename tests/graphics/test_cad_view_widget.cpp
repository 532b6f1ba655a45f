// The view window without a display (a placeholder stands in for the OpenGL viewer): the button
// strip and the scroll bars follow the view, the buttons reach the view, and the host form
// makes and frees its document. The texts shown exist in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>
#include <QToolButton>
#include <cstdlib>
#include <map>

#include "app/gl_view_factory.h"
#include "cad/cad_view.h"
#include "cad/document.h"
#include "cad/fang_control.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_view_widget.h"
#include "graphics/grafik_host_form.h"
#include "graphics/pzw_custom_grafik.h"

namespace pzw {
namespace {

// The view is set only after the widget exists and is shown, so the layout checked here comes from
// the widget reacting to the view's changes, not from its state at construction.
TEST(CadViewWidget, ButtonStripFollowsTheVisibleButtons) {
    TCAD_View view;
    TCADViewWidget widget(view, nullptr);
    widget.resize(300, 200);
    widget.show();
    view.SetScrollsVisible(true);
    // Bit i of the mask shows button i: 29 = 1 + 4 + 8 + 16 sets bits 0, 2, 3 and 4.
    view.SetVisibleZoomButtons(29);
    EXPECT_TRUE(IsGlPlaceholder(widget.Viewer()));
    // Expected left edge of each button, -1 for a hidden one. Hidden buttons leave no gap: button
    // 2 stands at 15, right after button 0.
    const int left[] = {0, -1, 15, 30, 45, -1, -1, -1, -1};
    for (int i = 0; i < kViewButtonCount; ++i) {
        QToolButton* b = widget.Button(i);
        EXPECT_EQ(b->isVisibleTo(&widget), left[i] >= 0) << b->objectName().toStdString();
        if (left[i] >= 0) {
            EXPECT_EQ(b->x(), left[i]) << b->objectName().toStdString();
            EXPECT_EQ(b->width(), 15);
        }
    }
    // The last visible button ends at 45 + 15 = 60; the bar starts 35 pixels further on.
    EXPECT_EQ(widget.HorzBar()->x(), 95);
    EXPECT_EQ(widget.HorzBar()->value(), 500);
    // The viewer takes what the bars leave.
    EXPECT_EQ(widget.Viewer()->width(), 300 - widget.RightHolder()->width());
    EXPECT_EQ(widget.Viewer()->height(), 200 - widget.BottomHolder()->height());
    // With no bars and no buttons both holders disappear, and the viewer must get the full 300 x
    // 200 back.
    view.SetScrollsVisible(false);
    view.SetVisibleZoomButtons(0);
    EXPECT_FALSE(widget.BottomHolder()->isVisibleTo(&widget));
    EXPECT_FALSE(widget.RightHolder()->isVisibleTo(&widget));
    EXPECT_EQ(widget.Viewer()->size(), QSize(300, 200));
}

TEST(CadViewWidget, ButtonsAndBarsDriveTheView) {
    TCAD_View view;
    TCADViewWidget widget(view, nullptr);
    widget.resize(300, 200);
    // The low nine bits are set, so both buttons clicked below are visible.
    view.SetVisibleZoomButtons(0x1FF);
    // No document stands behind this view, so the test supplies fixed limits for the scrolling
    // itself.
    view.UpdateLimit = [](bool, TCAD_ViewDimensions& l) { l.Init(100, 50, 0, 0, 0, 0); };
    int zoomIn = 0;
    view.OnButtonClick[vbZoomGroesser] = [&] { ++zoomIn; };
    widget.show();
    QTest::mouseClick(widget.Button(vbZoomGroesser), Qt::LeftButton);
    EXPECT_EQ(zoomIn, 1);
    QTest::mouseClick(widget.Button(vbPan), Qt::LeftButton);
    EXPECT_TRUE(widget.Button(vbPan)->isChecked()) << "pan stays down";
    EXPECT_EQ(view.ClientAreaCamera.Viewmemory().Count(), 1) << "pan stores the view";
    // Read after the pan click, so that the comparison below measures the scroll bar's effect
    // alone.
    const float x = view.ClientAreaCamera.Position[0];
    widget.HorzBar()->setValue(600);  // a click in the track: one step and its end
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.Position[0], x + 10);
}

// A new form has no document; ChangeToDrawing and ChangeToVexil make one. The drawing mode shows
// buttons and scroll bars whichever flag it is given, the other mode shows neither.
TEST(CadMainForm, MakesItsDocumentOnlyInCadMode) {
    {
        // The form leaves this scope without ever getting a document, so its destruction is
        // covered for that state too.
        TCADMainForm form;
        EXPECT_EQ(form.Document(), nullptr);
        EXPECT_EQ(form.size(), QSize(589, 313));
    }
    TCADMainForm a, b;
    a.ChangeToDrawing(true);
    b.ChangeToDrawing(false);
    for (TCADMainForm* f : {&a, &b}) {
        ASSERT_NE(f->Document(), nullptr);
        ASSERT_NE(f->Document()->CADView(), nullptr);
        EXPECT_EQ(f->Document()->CADView()->VisibleZoomButtons(), 29);
        EXPECT_TRUE(f->Document()->CADView()->ScrollsVisible());
        EXPECT_NE(f->Document()->CurrentConstruction, nullptr);
        EXPECT_EQ(f->ViewWidget()->parentWidget(), f->CADViewPanel());
    }
    TCADMainForm vexil;
    vexil.ChangeToVexil(false, 0);
    EXPECT_EQ(vexil.Document()->CADView()->VisibleZoomButtons(), 0);
    EXPECT_FALSE(vexil.Document()->CADView()->ScrollsVisible());
    EXPECT_EQ(vexil.Document()->CADView()->ClientAreaColor, 0xFFFFFFu);
    int closed = 0;
    // Adds 1 only when the form passes itself as the argument.
    vexil.OnFormClose = [&](TCADMainForm* f) { closed += f == &vexil; };
    vexil.show();
    vexil.close();
    EXPECT_EQ(closed, 1);
}

// The form hosts the document's snap hooks: a cancelled snap reaches the form's owner, and a
// failed search beeps.
TEST(CadMainForm, HostsTheSnapCancelAndBeepHooks) {
    TCADMainForm form;
    form.ChangeToDrawing(false);
    int aborted = 0;
    // Set after the document was made, so the form must look the handler up when a snap is
    // cancelled instead of taking it over beforehand.
    form.OnAbortFang = [&] { ++aborted; };
    TCAD_Fang& fang = form.Document()->FangControl();
    fang.FangCancel();
    EXPECT_EQ(aborted, 1);
    // Only the hook's presence is checked; calling it could make a sound.
    EXPECT_TRUE(static_cast<bool>(fang.OnBeep));
}

TEST(GrafikHostForm, FillsThePanelInTheDrawingsLook) {
    QWidget panel;
    panel.resize(400, 300);
    // A QPointer becomes null when its object is deleted. The panel outlives the inner scope, so a
    // null pointer at the end shows that the host freed the form, not the parent widget.
    QPointer<TCADMainForm> form;
    {
        TGrafikInPanel<TPZWCustomGrafik> grafik(panel);
        form = &grafik.Form();
        EXPECT_EQ(form->parentWidget(), &panel);
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The panel is not shown yet, so isVisible would be false here; isVisibleTo asks whether
        // the form would appear along with its panel.
        EXPECT_TRUE(form->isVisibleTo(&panel));
        panel.show();
        QApplication::processEvents();
        EXPECT_EQ(form->geometry(), panel.rect());
        panel.resize(500, 200);
        // Lets pending events be handled before the geometry is compared; the form must follow the
        // panel's new size.
        QApplication::processEvents();
        EXPECT_EQ(form->geometry(), panel.rect());

        TCAD_Document& doc = grafik.Grafik().Document();
        EXPECT_EQ(&doc, form->Document());
        const TCAD_View& view = *doc.CADView();
        EXPECT_EQ(view.ClientAreaColor, 0xF0F0F0u);
        EXPECT_TRUE(view.DrawFramebufferToPanel);
        EXPECT_EQ(view.VisibleZoomButtons(), 0);
        EXPECT_FALSE(view.ScrollsVisible());
        EXPECT_EQ(doc.Fang.FangStyle, fsRed_and_Bold);
        EXPECT_EQ(doc.Fang.SelectionColor, 172);
        // The standard floor is there to draw into.
        grafik.Grafik().NewConstruction("G", "C", 1, false);
        EXPECT_NE(grafik.Grafik().AddLine({0, 0, 0}, {1000, 0, 0}, 1, 1), nullptr);
    }
    // The form, and with it the document, went with the host.
    EXPECT_TRUE(form.isNull());
}

// Reads lines of the form id=text into a map, splitting at the first '=', so "12=a=b" gives 12 and
// "a=b". Lines whose left part is no integer are skipped, a repeated id keeps its last text, and a
// file that cannot be opened gives an empty map.
std::map<int, QString> ReadTexts(const QString& aFile) {
    std::map<int, QString> texts;
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly)) return texts;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const auto eq = line.indexOf('=');
        bool ok = false;
        const int id = line.left(eq).toInt(&ok);
        if (ok) texts[id] = line.mid(eq + 1);
    }
    return texts;
}

// Collects the form's caption id and the hint ids of the view buttons, then looks each up in both
// language files. PZW_TEST_LANG_DIR must name their folder, otherwise the test fails.
TEST(CadViewWidget, EveryTextItShowsExistsInBothLanguages) {
    const char* dir = std::getenv("PZW_TEST_LANG_DIR");
    ASSERT_NE(dir, nullptr);
    for (const char* language : {"LanguageDEU.txt", "LanguageGBR.txt"}) {
        const auto texts = ReadTexts(QString::fromUtf8(dir) + '/' + language);
        // Stops here on an unreadable file, which would otherwise be reported as one missing text
        // per id.
        ASSERT_FALSE(texts.empty()) << language;
        std::vector<int> ids{kCadFormCaptionId};
        for (const TViewButtonInfo& b : ViewButtons()) {
            ids.push_back(b.HintId);
            // A long hint id of 0 means the button has none.
            if (b.LongHintId) ids.push_back(b.LongHintId);
        }
        for (int id : ids) {
            const auto it = texts.find(id);
            EXPECT_TRUE(it != texts.end() && !it->second.isEmpty()) << language << " " << id;
        }
    }
}

}  // namespace
}  // namespace pzw
