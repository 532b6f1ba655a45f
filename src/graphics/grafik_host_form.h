// The drawing host on screen: the CAD host form without a border in the caller's panel, filling
// it, switched into CAD mode (no scroll bars, no buttons), and a drawing host over its document
// in the look of the drawings. The host form, and with it the document, goes with this object.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

#include "graphics/cad_main_form.h"

namespace pzw {

class TCAD_Document;

// Only the form: made, placed in the panel and switched into CAD mode.
class TGrafikHostForm {
  public:
    explicit TGrafikHostForm(QWidget& aParentPanel);
    ~TGrafikHostForm();
    TGrafikHostForm(const TGrafikHostForm&) = delete;
    TGrafikHostForm& operator=(const TGrafikHostForm&) = delete;

    TCADMainForm& Form() const { return *fForm; }
    TCAD_Document& Document() const { return *fForm->Document(); }

  private:
    QPointer<TCADMainForm> fForm;
};

// The form and a drawing host T (a TCustomGrafik) made over its document with the further
// arguments, in the drawings' look.
template <class T>
class TGrafikInPanel {
  public:
    template <class... TArgs>
    explicit TGrafikInPanel(QWidget& aParentPanel, TArgs&&... aArgs)
        : fHost(aParentPanel), fGrafik(std::make_unique<T>(fHost.Document(), std::forward<TArgs>(aArgs)...)) {
        fGrafik->ApplyGrafikLook();
    }

    T& Grafik() const { return *fGrafik; }
    TCADMainForm& Form() const { return fHost.Form(); }

  private:
    // The host goes after the drawing host that draws into its document.
    TGrafikHostForm fHost;
    std::unique_ptr<T> fGrafik;
};

}  // namespace pzw
