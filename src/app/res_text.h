// Language texts for the windows. Every caption, hint and message of the app layer and the pages
// is fetched
// here by its numeric id; the ids asked are remembered, so that a test can check that every
// text a window shows exists in each language.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>
#include <string>

namespace pzw {

// The text of aId in the current language (empty when it has none).
QString ResText(std::int32_t aId);
// The same as a plain string (for the pages' formulas and proposed names).
std::string ResString(std::int32_t aId);
// The text with its first "%s" replaced by aArgument.
QString ResTextFormat(std::int32_t aId, const QString& aArgument);
// The text with its "%s" replaced by the arguments in order.
QString ResTextFormat(std::int32_t aId, const QStringList& aArguments);

// The ids asked since the last ClearAskedTextIds.
const std::set<std::int32_t>& AskedTextIds();
void ClearAskedTextIds();

}  // namespace pzw
