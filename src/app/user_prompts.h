// The questions, messages and file dialogs of the windows, behind one interface so that a
// window's decisions can be driven without a person at the screen.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace pzw {

class TPlausibilityList;

class IUserPrompts {
  public:
    enum class TAnswer { Yes, No, Cancel };

    virtual ~IUserPrompts() = default;
    virtual TAnswer AskYesNoCancel(QWidget* aParent, const QString& aQuestion) = 0;
    // aWarning: shown as a warning rather than a question.
    virtual bool AskYesNo(QWidget* aParent, const QString& aQuestion, bool aWarning) = 0;
    virtual void Inform(QWidget* aParent, const QString& aText) = 0;
    virtual void Error(QWidget* aParent, const QString& aText) = 0;
    // A question with two offers: 1 or 2 for the offer taken, 0 when closed without a choice.
    virtual int AskChoice(QWidget* aParent, const QString& aTitle, const QString& aText,
                          const QString& aFirst, const QString& aSecond) = 0;
    // The modal list of input messages that keep a position from being calculated.
    virtual void ShowInputMessages(QWidget* aParent, const TPlausibilityList& aList) = 0;
    // A project file to open (filter *.pzwc), starting in aFolder; none when cancelled.
    virtual std::optional<std::string> OpenFileName(QWidget* aParent, const QString& aTitle,
                                                    const std::string& aFolder) = 0;
    // The name to save under, aPreset proposed; none when cancelled.
    virtual std::optional<std::string> SaveFileName(QWidget* aParent, const QString& aTitle,
                                                    const std::string& aPreset) = 0;
};

// Message boxes and the toolkit's file dialogs.
class TQtUserPrompts final : public IUserPrompts {
  public:
    TAnswer AskYesNoCancel(QWidget* aParent, const QString& aQuestion) override;
    bool AskYesNo(QWidget* aParent, const QString& aQuestion, bool aWarning) override;
    void Inform(QWidget* aParent, const QString& aText) override;
    void Error(QWidget* aParent, const QString& aText) override;
    int AskChoice(QWidget* aParent, const QString& aTitle, const QString& aText, const QString& aFirst,
                  const QString& aSecond) override;
    void ShowInputMessages(QWidget* aParent, const TPlausibilityList& aList) override;
    std::optional<std::string> OpenFileName(QWidget* aParent, const QString& aTitle,
                                            const std::string& aFolder) override;
    std::optional<std::string> SaveFileName(QWidget* aParent, const QString& aTitle,
                                            const std::string& aPreset) override;
};

}  // namespace pzw
