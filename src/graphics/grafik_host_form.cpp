/*
 * Puts the CAD host form into a caller's panel and takes it out again, and passes a drawing host's
 * metafile export on to DrawMetafile at a factor of 1.0.
 */
#include "graphics/grafik_host_form.h"

#include <QGridLayout>

#include "graphics/cad_pictures.h"
#include "graphics/custom_grafik.h"

namespace pzw {

TGrafikHostForm::TGrafikHostForm(QWidget& aParentPanel) : fForm(new TCADMainForm(&aParentPanel)) {
    fForm->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    // Aligned to the panel's client area: the panel's layout gives the form all of it.
    auto* layout = qobject_cast<QGridLayout*>(aParentPanel.layout());
    // A widget holds one layout only, so a grid is made just for a panel without any; an existing
    // layout of another kind takes the form through its plain addWidget.
    if (!layout && !aParentPanel.layout()) {
        layout = new QGridLayout(&aParentPanel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (layout)
        layout->addWidget(fForm, 0, 0);
    else
        aParentPanel.layout()->addWidget(fForm);
    fForm->setVisible(true);
    fForm->ChangeToVexil(false, 0);
}

TGrafikHostForm::~TGrafikHostForm() {
    // The panel is the form's parent and may have deleted it already; the QPointer is then null
    // and the delete does nothing.
    delete fForm.data();
}

bool TCustomGrafik::DrawToMetafile(const std::string& aFileName, int aWidth, int aHeight) {
    return DrawMetafile(FDocument, QString::fromStdString(aFileName), aWidth, aHeight, 1.0);
}

}  // namespace pzw
