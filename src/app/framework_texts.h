// Qt's own texts in the language of the program's texts: Qt's translation files of that
// language (every Qt dialog: files, printing, page setup, message boxes), and above them a
// translator of the program that answers the message-box buttons and the key names of shortcut
// texts from the texts the language helper applied (vcl_language.h) and the print and
// page-setup dialogs' framework texts from the language files, so that a language switch
// reaches every dialog, button and menu shortcut shown afterwards.
#pragma once

#include <QTranslator>
#include <cstdint>

namespace pzw {

class TFrameworkTranslator final : public QTranslator {
    Q_OBJECT
  public:
    using QTranslator::QTranslator;
    QString translate(const char* aContext, const char* aSourceText, const char* aDisambiguation = nullptr,
                      int aCount = -1) const override;
    bool isEmpty() const override { return false; }
};

// Applies the row of aLCID, loads Qt's translations of that language and installs both
// translators (each installation tells the application's windows that their texts changed).
// They live as long as the application.
void ApplyFrameworkTexts(std::uint32_t aLCID);

}  // namespace pzw
