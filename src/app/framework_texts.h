// Qt's own standard texts (message-box buttons, the key names of shortcut texts) in the
// language of the program's texts. Qt asks its translators for them; the translator made here
// answers from the texts the language helper applied (vcl_language.h), so that a language switch
// reaches every button and menu shortcut shown afterwards.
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

// Applies the row of aLCID and tells the application's windows that their texts changed. The
// translator is installed on first use and lives as long as the application.
void ApplyFrameworkTexts(std::uint32_t aLCID);

}  // namespace pzw
