#include "app/program_starter.h"

#include <QProcess>
#include <QStringList>

namespace pzw {

bool TQtProgramStarter::StartDetached(const std::string& aProgram,
                                      const std::vector<std::string>& aArguments) {
    QStringList arguments;
    for (const std::string& argument : aArguments) arguments << QString::fromStdString(argument);
    // Each argument is handed over as it stands; no shell reads them.
    return QProcess::startDetached(QString::fromStdString(aProgram), arguments);
}

}  // namespace pzw
