#include "app/res_text.h"

#include "platform/language_texts.h"

namespace pzw {

namespace {

std::set<std::int32_t>& Asked() {
    static std::set<std::int32_t> ids;
    return ids;
}

}  // namespace

QString ResText(std::int32_t aId) {
    Asked().insert(aId);
    return QString::fromStdString(GetRes(aId));
}

std::string ResString(std::int32_t aId) {
    Asked().insert(aId);
    return GetRes(aId);
}

QString ResTextFormat(std::int32_t aId, const QString& aArgument) {
    return ResTextFormat(aId, QStringList{aArgument});
}

QString ResTextFormat(std::int32_t aId, const QStringList& aArguments) {
    QString text = ResText(aId);
    // Each argument replaces the next "%s" after the text put in before it, so that an argument
    // holding "%s" stays as typed.
    qsizetype from = 0;
    for (const QString& argument : aArguments) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0) break;
        text.replace(at, 2, argument);
        from = at + argument.size();
    }
    return text;
}

const std::set<std::int32_t>& AskedTextIds() {
    return Asked();
}

void ClearAskedTextIds() {
    Asked().clear();
}

}  // namespace pzw
