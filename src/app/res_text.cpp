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
    QString text = ResText(aId);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0) text.replace(at, 2, aArgument);
    return text;
}

const std::set<std::int32_t>& AskedTextIds() {
    return Asked();
}

void ClearAskedTextIds() {
    Asked().clear();
}

QString ProgramName() {
    return ResText(400048);
}

}  // namespace pzw
