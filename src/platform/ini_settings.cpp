/*
 * Holds the settings file as a list of sections in memory, answers reads from that list and writes
 * the whole list back at each change. The constructor runs Load once; later changes made to the
 * file by others are not seen, and the next save replaces them. Methods that change something
 * alter FSections first, then call Save, and restore the former state when it fails, so that
 * memory does not run ahead of the file. Load and the writing methods share the StorableKey and
 * StorableName tests, so what is written is also accepted when read. Comment lines and skipped
 * lines are not kept, so a save drops them.
 */
#include "platform/ini_settings.h"

#include <algorithm>
#include <sstream>

#include "platform/text_util.h"

namespace pzw {

namespace {

// A key path without surrounding backslashes.
std::string_view TrimKey(std::string_view aKey) {
    while (!aKey.empty() && aKey.front() == '\\') aKey.remove_prefix(1);
    while (!aKey.empty() && aKey.back() == '\\') aKey.remove_suffix(1);
    return aKey;
}

bool HasControlChar(std::string_view aText) {
    // Without the cast, bytes of UTF-8 letters from 0x80 up would be negative where char is signed
    // and would count as control characters.
    return std::any_of(aText.begin(), aText.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A key path that fits between "[" and "]" and reads back the same.
bool StorableKey(std::string_view aKey) {
    // Load trims the text between the brackets, so a key with outer blanks would come back as a
    // different key.
    return !aKey.empty() && aKey.find(']') == std::string_view::npos && !HasControlChar(aKey) &&
           textutil::Trim(aKey) == aKey;
}

// A name that fits before "=" and reads back the same.
bool StorableName(std::string_view aName) {
    if (aName.empty() || HasControlChar(aName) || textutil::Trim(aName) != aName) return false;
    // Load splits a line at its first '=', so a name containing one would be cut short.
    if (aName.find('=') != std::string_view::npos) return false;
    const char first = aName.front();
    // A line starting with one of these would be read as a section or a comment.
    return first != '[' && first != ';' && first != '#';
}

std::string EscapeValue(std::string_view aText) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const auto c = static_cast<unsigned char>(aText[i]);
        // Load trims a value before unescaping it, so outer blanks survive only when escaped: " a
        // " is written as "\x20a\x20". Only the outermost blank on each side needs this, as it
        // shields those further in.
        const bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == aText.size());
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f || edgeBlank) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

TIniSettings::TIniSettings(std::filesystem::path aFile, TAccess aAccess, TPrivacy aPrivacy)
    : FFile(std::move(aFile)), FAccess(aAccess), FPrivacy(aPrivacy) {
    Load();
}

void TIniSettings::Load() {
    std::string error;
    auto read = textutil::ReadSmallFile(FFile, MaxFileSize, error);
    if (!error.empty()) {
        // Makes Writable answer false, so that the empty list is never saved over a file that was
        // not read.
        FBroken = true;
        FLoadError = "Settings file " + error;
        return;
    }
    // No error and no content leaves an empty store that, unlike a broken one, can still be
    // written.
    if (!read) return;
    std::string content = std::move(*read);
    // Left in place, the byte-order mark would precede the '[' of the first line, and that section
    // would not be recognised.
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);

    TSection* current = nullptr;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string_view line = textutil::Trim(std::string_view(content).substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // Cleared before the checks, so that entries below a refused section line are skipped
            // and do not land in the previous section.
            current = nullptr;
            // This also refuses a lone "[", so the line has at least two characters when size() -
            // 2 is taken. "[]" gives an empty key, which StorableKey refuses.
            if (line.back() != ']') continue;  // not a section line: skipped
            const std::string_view key = TrimKey(textutil::Trim(line.substr(1, line.size() - 2)));
            if (!StorableKey(key)) continue;
            current = FindSection(key);
            // Adding a section may move the others in memory, so current is set anew here. A
            // repeated section adds its entries to the first one of that key.
            if (!current) current = &FSections.emplace_back(TSection{std::string(key), {}});
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current == nullptr || eq == std::string_view::npos) continue;  // garbage: skipped
        const std::string_view name = textutil::Trim(line.substr(0, eq));
        if (!StorableName(name)) continue;
        // Only the first '=' separates, so "a=b=c" gives the text "b=c". Trimming must come before
        // unescaping, or escaped outer blanks would be lost.
        const std::string text = textutil::Unescape(textutil::Trim(line.substr(eq + 1)));
        auto it = std::find_if(current->Entries.begin(), current->Entries.end(),
                               [&](const TEntry& e) { return textutil::SameText(e.Name, name); });
        if (it == current->Entries.end())  // a repeated name: the first one holds
            current->Entries.push_back(TEntry{std::string(name), text});
    }
}

bool TIniSettings::Writable() const {
    return FAccess == TAccess::ReadWrite && !FBroken;
}

TIniSettings::TSection* TIniSettings::FindSection(std::string_view aKey) {
    aKey = TrimKey(aKey);
    for (auto& s : FSections)
        if (textutil::SameText(s.Key, aKey)) return &s;
    return nullptr;
}

const TIniSettings::TSection* TIniSettings::FindSection(std::string_view aKey) const {
    // The cast changes nothing in the store, as the other overload only searches; the result
    // becomes const again on return.
    return const_cast<TIniSettings*>(this)->FindSection(aKey);
}

bool TIniSettings::KeyExists(std::string_view aKey) const {
    aKey = TrimKey(aKey);
    if (aKey.empty()) return false;
    for (const auto& s : FSections) {
        if (textutil::SameText(s.Key, aKey)) return true;
        // A key also exists when only a section below it is stored: "A\BC\D" makes "A\BC" exist
        // but not "A\B", because the next character is 'C' and not a backslash. The length test
        // must come first to keep the index in range.
        if (s.Key.size() > aKey.size() && s.Key[aKey.size()] == '\\' &&
            textutil::SameText(std::string_view(s.Key).substr(0, aKey.size()), aKey))
            return true;
    }
    return false;
}

bool TIniSettings::ValueExists(std::string_view aKey, std::string_view aName) const {
    return ReadValue(aKey, aName).has_value();
}

std::optional<std::string> TIniSettings::ReadValue(std::string_view aKey, std::string_view aName) const {
    const TSection* s = FindSection(aKey);
    if (!s) return std::nullopt;
    for (const auto& e : s->Entries)
        if (textutil::SameText(e.Name, aName)) return e.Text;
    return std::nullopt;
}

bool TIniSettings::CreateKey(std::string_view aKey) {
    aKey = TrimKey(aKey);
    if (!Writable() || !StorableKey(aKey)) return false;
    if (FindSection(aKey)) return true;
    // An empty section is saved too, so the key still exists after the next load. On failure
    // pop_back removes just this section, as it is the last.
    FSections.push_back(TSection{std::string(aKey), {}});
    if (Save()) return true;
    FSections.pop_back();
    return false;
}

bool TIniSettings::WriteValue(std::string_view aKey, std::string_view aName, std::string_view aText) {
    aKey = TrimKey(aKey);
    if (!Writable() || !StorableKey(aKey) || !StorableName(aName)) return false;
    // The whole list is copied because a write may add a section as well as an entry, and one
    // assignment then undoes both. The text needs no check, since EscapeValue makes it fit on one
    // line.
    const auto before = FSections;
    TSection* s = FindSection(aKey);
    if (!s) s = &FSections.emplace_back(TSection{std::string(aKey), {}});
    auto it = std::find_if(s->Entries.begin(), s->Entries.end(),
                           [&](const TEntry& e) { return textutil::SameText(e.Name, aName); });
    if (it == s->Entries.end())
        s->Entries.push_back(TEntry{std::string(aName), std::string(aText)});
    else
        it->Text = std::string(aText);
    if (Save()) return true;
    FSections = before;
    return false;
}

bool TIniSettings::DeleteKey(std::string_view aKey) {
    aKey = TrimKey(aKey);
    // A key that does not exist counts as deleted, even in a store that cannot be written. An
    // empty key ends here too.
    if (!KeyExists(aKey)) return true;
    if (!Writable()) return false;
    const auto before = FSections;
    // Removes the key and all sections below it. The test must match the one in KeyExists, or the
    // key could still exist after its deletion.
    std::erase_if(FSections, [&](const TSection& s) {
        return textutil::SameText(s.Key, aKey) ||
               (s.Key.size() > aKey.size() && s.Key[aKey.size()] == '\\' &&
                textutil::SameText(std::string_view(s.Key).substr(0, aKey.size()), aKey));
    });
    if (Save()) return true;
    FSections = before;
    return false;
}

bool TIniSettings::DeleteValue(std::string_view aKey, std::string_view aName) {
    TSection* s = FindSection(aKey);
    // A missing section answers false, whereas a missing name in an existing section answers true
    // below.
    if (!s || !Writable()) return false;
    auto it = std::find_if(s->Entries.begin(), s->Entries.end(),
                           [&](const TEntry& e) { return textutil::SameText(e.Name, aName); });
    if (it == s->Entries.end()) return true;
    const TEntry removed = *it;
    // Taken before erase makes the iterator invalid, so that a failed save can put the entry back
    // in its old place.
    const auto index = it - s->Entries.begin();
    s->Entries.erase(it);
    if (Save()) return true;
    s->Entries.insert(s->Entries.begin() + index, removed);
    return false;
}

bool TIniSettings::Save() const {
    std::ostringstream out;
    for (const auto& s : FSections) {
        out << '[' << s.Key << "]\n";
        // Only the text is escaped; keys and names were checked by StorableKey and StorableName
        // before they entered the list.
        for (const auto& e : s.Entries) out << e.Name << '=' << EscapeValue(e.Text) << '\n';
        out << '\n';
    }
    return textutil::WriteFileAtomically(FFile, out.str(), FPrivacy == TPrivacy::Secret ? 0600 : 0644);
}

}  // namespace pzw
