// What the print preview needs of a report generator (the European and the US generator build
// on the report base): build the report of a type for the project and leave the report archive
// in Stream(), empty when nothing was produced. Problem() says why not (the print library is
// missing, for instance), empty otherwise.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TProject;
class TfrmCommonProgress;

class IReportGenerator {
  public:
    virtual ~IReportGenerator() = default;
    virtual void SetFormProgress(TfrmCommonProgress* /*aProgress*/) {}
    virtual void BuildReport(QWidget* aOwner, TReportType aReportType) = 0;
    virtual const std::vector<std::uint8_t>& Stream() const = 0;
    virtual std::string Problem() const { return {}; }
};

// A new generator for the project: European and Swiss codes (aEuropean) or the US and Canadian
// ones; aDrawingParent carries its hidden drawing panel.
using TReportGeneratorFactory = std::function<std::unique_ptr<IReportGenerator>(
    TProject& aProject, bool aEuropean, QWidget* aDrawingParent)>;

}  // namespace pzw
