// The document's export into a drawing of the DWG/DXF exchange component, and its import from
// one.
#include <exception>

#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "cad/dxf_reader.h"
#include "cad/dxf_writer.h"

namespace pzw {

// The writer is a local object, so it lasts only for this export.
int TCAD_Document::SaveToDXF(const std::string& aFileName, bool aKeepStructure, int aSaveType,
                             double aScale) {
    TDxfApplication host;
    return SaveToDXF(host, aFileName, aKeepStructure, aSaveType, aScale);
}

int TCAD_Document::SaveToDXF(ICadExchangeApplication& aHost, const std::string& aFileName,
                             bool aKeepStructure, int aSaveType, double aScale) {
    // Reset before the first step that can throw, so a save that works after a failed one does not
    // keep the old cause.
    LastSaveFault = TFileFault::Unknown;
    try {
        aHost.AddDocument();
        Globals.SaveToDXF(&aHost.ActiveDocument());
        Layers.SaveToDXF(aHost.ActiveDocument().Layers());
        LTypes.SaveToDXF(aHost.ActiveDocument().LineTypes());
        Styles.SaveToDXF(aHost.ActiveDocument().TextStyles());
        Blockliste.SaveToDXF(aHost.ActiveDocument().Blocks());
        Floors.SaveToDXF(aHost.ActiveDocument(), aKeepStructure);
        if (aScale != 1) {
            ICadExchangeBlock& model = aHost.ActiveDocument().ModelSpace();
            // Copied once before the loop, so that all entities are scaled about the same point.
            const TCadPoint base = model.Origin();
            for (int i = 0; i < model.Count(); ++i) {
                ICadExchangeEntity& e = model.Item(i);
                e.ScaleEntity(base, aScale);
                // The line-type scale has to grow with the geometry, or dashes would look shorter
                // against their lines: at aScale 10 a scale of 0.5 becomes 5.
                e.SetLinetypeScale(e.LinetypeScale() * aScale);
            }
            // Only the exported drawing gets the scaled value; the document's own PDSize stays, so
            // repeated exports do not multiply it up.
            aHost.ActiveDocument().SetVariable("PDSize", TCadVariable(aScale * Globals.PDSize));
        }
        aHost.ZoomExtents();
        aHost.ActiveDocument().SaveAs(aFileName, aSaveType);
        aHost.ActiveDocument().Close();
        return 0;
    } catch (const std::exception& e) {
        // An exchange error carries its own fault kind; for other standard exceptions
        // FaultOfException supplies one.
        const auto* exchange = dynamic_cast<const TCadExchangeError*>(&e);
        LastSaveFault = exchange ? exchange->Fault() : FaultOfException(e);
        std::string text = CadText(ctxDrawingNotExported, "Die Zeichnung wurde nicht exportiert: %s");
        // A text without the placeholder is shown as it stands, without the reason.
        if (auto pos = text.find("%s"); pos != std::string::npos) text.replace(pos, 2, e.what());
        ShowMessage(TCadMessageKind::mkWarning, text);
        return -1;
    }
}

int TCAD_Document::LoadFromDXF(const std::string& aFileName) {
    TDxfReaderApplication reader;
    return LoadFromDXF(reader, aFileName);
}

int TCAD_Document::LoadFromDXF(ICadExchangeApplication& aHost, const std::string& aFileName) {
    try {
        aHost.AddDocument();
        // Opened before the tree is cleared: when this throws, the floors are still there. An
        // exception in a later step leaves the document emptied or partly loaded.
        aHost.OpenDocument(aFileName);
        Floors.Clear();
        // Runs before the file's values are read, since starting over afterwards would discard
        // them.
        New(true);
        Globals.LoadFromDXF(&aHost.ActiveDocument());
        Layers.LoadFromDXF(aHost.ActiveDocument().Layers());
        Floors.LoadFromDXF(aHost);
        return 0;
    } catch (const std::exception& e) {
        std::string text = CadText(ctxDrawingNotRead, "Die Zeichnung wurde nicht gelesen: %s");
        if (auto pos = text.find("%s"); pos != std::string::npos) text.replace(pos, 2, e.what());
        ShowMessage(TCadMessageKind::mkWarning, text);
        return -1;
    }
}

}  // namespace pzw
