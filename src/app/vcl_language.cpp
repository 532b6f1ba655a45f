/*
 * Supplies message-box texts and key names in the user's language, and writes shortcuts out with
 * them. A locale id, culture name or language code is first resolved to one row of a constant
 * table; Apply then copies that row into two process-wide stores, the replacement texts and the
 * menu key names. TResStringUtils::Text reads the first store and falls back to English, while
 * LocalizedShortCutToText reads the second, so a language must be set before shortcuts get their
 * modifier and named-key texts. The two stores are cleared separately.
 */
#include "app/vcl_language.h"

#include <map>

#include "platform/text_util.h"

namespace pzw {

namespace {

using TRow = TVclLanguageHelper::TVclResourceStrings;

using TTexts = std::array<std::string_view, kVclResStringCount>;
using TMessages = std::array<std::string_view, kVclResStringCount - kMenuKeyCapCount>;
using TKeyNames = std::array<std::string_view, kMenuKeyCapCount>;

// A row's texts: the message-box texts, then the key names.
constexpr TTexts Row(const TMessages& aMessages, const TKeyNames& aKeys) {
    // Key name i lands at aMessages.size() + i, directly after the message texts, so both lists
    // must keep the order of TVclResString. A list that is too short still compiles: its remaining
    // entries stay empty, and ChangeResString refuses empty texts.
    TTexts texts{};
    for (std::size_t i = 0; i < aMessages.size(); ++i) texts[i] = aMessages[i];
    for (std::size_t i = 0; i < aKeys.size(); ++i) texts[aMessages.size() + i] = aKeys[i];
    return texts;
}

// Fields: Warning, Error, Information, Confirm, Yes, No, OK, Cancel, Help, HelpNone, HelpHelp,
// Abort, Retry, Ignore, All, NoToAll, YesToAll, Close; the key names BkSp ... Del and the
// modifier prefixes Shift+, Ctrl+, Alt+. Rows whose keys have no names of their own in that
// language keep the English ones.
constexpr TKeyNames kEnglishKeys{"BkSp", "Tab", "Esc",   "Enter", "Space", "PgUp", "PgDn",   "End",   "Home",
                                 "Left", "Up",  "Right", "Down",  "Ins",   "Del",  "Shift+", "Ctrl+", "Alt+"};
// Doubles as the built-in text: the first table row uses it, and BuiltIn reads row 0. An '&' marks
// the letter after it as the access key.
constexpr TTexts kEnglish = Row({"Warning", "Error", "Information", "Confirm", "&Yes", "&No", "OK", "Cancel",
                                 "&Help", "No help available", "Help", "&Abort", "&Retry", "&Ignore", "&All",
                                 "N&o to All", "Yes to &All", "&Close"},
                                kEnglishKeys);
constexpr TTexts kSlovene = Row({"Opozorilo", "Napaka", "Informacije", "Potrditev", "&Da", "&Ne", "V redu",
                                 "Prekliči", "&Pomoč", "Pomoč ni na voljo", "Pomoč", "&Prekini",
                                 "Poskusi &znova", "&Prezri", "&Vse", "N&e za vse", "Da za &vse", "&Zapri"},
                                kEnglishKeys);

// 29 cultures; the rows en-ca, en-us and th hold the English texts, sr-sp those of sl.
constexpr std::array<TRow, TVclLanguageHelper::kRowCount> kTable{{
    {"en-gb", kEnglish},
    {"zh-cn",
     Row({"警告", "错误", "信息", "确认", "是(&Y)", "否(&N)", "确定", "取消", "帮助(&H)", "没有可用的帮助",
          "帮助", "中止(&A)", "重试(&R)", "忽略(&I)", "全部(&A)", "全否(&O)", "全是(&A)", "关闭(&C)"},
         kEnglishKeys)},
    {"hr", Row({"Upozorenje", "Pogreška", "Informacije", "Potvrda", "&Da", "&Ne", "U redu", "Odustani",
                "&Pomoć", "Pomoć nije dostupna", "Pomoć", "&Prekini", "Pok&ušaj ponovno", "&Zanemari", "&Sve",
                "N&e za sve", "Da za &sve", "&Zatvori"},
               kEnglishKeys)},
    {"cs", Row({"Upozornění", "Chyba", "Informace", "Potvrzení", "&Ano", "&Ne", "OK", "Storno", "&Nápověda",
                "Nápověda není k dispozici", "Nápověda", "&Přerušit", "&Opakovat", "&Ignorovat", "&Vše",
                "N&e pro vše", "Ano pro &vše", "&Zavřít"},
               TKeyNames{"Backspace", "Tab", "Esc", "Enter", "Mezerník", "PgUp", "PgDn", "End", "Home",
                         "Vlevo", "Nahoru", "Vpravo", "Dolů", "Ins", "Del", "Shift+", "Ctrl+", "Alt+"})},
    {"da", Row({"Advarsel", "Fejl", "Information", "Bekræft", "&Ja", "&Nej", "OK", "Annuller", "&Hjælp",
                "Ingen hjælp tilgængelig", "Hjælp", "&Afbryd", "&Prøv igen", "&Ignorer", "&Alle",
                "N&ej til alle", "Ja til &alle", "&Luk"},
               TKeyNames{"BkSp", "Tab", "Esc", "Enter", "Mellemrum", "PgUp", "PgDn", "End", "Home", "Venstre",
                         "Op", "Højre", "Ned", "Ins", "Del", "Skift+", "Ctrl+", "Alt+"})},
    {"nl-nl", Row({"Waarschuwing", "Fout", "Informatie", "Bevestigen", "&Ja", "&Nee", "OK", "Annuleren",
                   "&Help", "Geen help beschikbaar", "Help", "&Afbreken", "&Opnieuw", "&Negeren", "&Alles",
                   "N&ee op alles", "Ja op &alles", "&Sluiten"},
                  TKeyNames{"BkSp", "Tab", "Esc", "Enter", "Spatie", "PgUp", "PgDn", "End", "Home", "Links",
                            "Omhoog", "Rechts", "Omlaag", "Ins", "Del", "Shift+", "Ctrl+", "Alt+"})},
    {"bg", Row({"Предупреждение", "Грешка", "Информация", "Потвърждение", "&Да", "&Не", "OK", "Отказ",
                "&Помощ", "Няма налична помощ", "Помощ", "&Прекъсване", "&Повторен опит", "&Игнориране",
                "&Всички", "Н&е за всички", "Да за &всички", "&Затваряне"},
               kEnglishKeys)},
    {"en-ca", kEnglish},
    {"en-us", kEnglish},
    {"fi", Row({"Varoitus", "Virhe", "Tiedot", "Vahvista", "&Kyllä", "&Ei", "OK", "Peruuta", "&Ohje",
                "Ohjetta ei ole saatavilla", "Ohje", "&Keskeytä", "&Yritä uudelleen", "&Ohita", "&Kaikki",
                "E&i kaikkiin", "Kyllä &kaikkiin", "&Sulje"},
               TKeyNames{"BkSp", "Sarkain", "Esc", "Enter", "Välilyönti", "PgUp", "PgDn", "End", "Home",
                         "Vasen", "Ylös", "Oikea", "Alas", "Ins", "Del", "Vaihto+", "Ctrl+", "Alt+"})},
    {"fr-fr", Row({"Avertissement", "Erreur", "Information", "Confirmation", "&Oui", "&Non", "OK", "Annuler",
                   "&Aide", "Aucune aide disponible", "Aide", "&Abandonner", "&Réessayer", "&Ignorer",
                   "&Tous", "N&on à tout", "Oui à &tout", "&Fermer"},
                  TKeyNames{"RetArr", "Tab", "Échap", "Entrée", "Espace", "PgPréc", "PgSuiv", "Fin", "Début",
                            "Gauche", "Haut", "Droite", "Bas", "Inser", "Suppr", "Maj+", "Ctrl+", "Alt+"})},
    {"de-de", Row({"Warnung", "Fehler", "Informationen", "Bestätigen", "&Ja", "&Nein", "OK", "Abbrechen",
                   "&Hilfe", "Keine Hilfe verfügbar", "Hilfe", "&Abbrechen", "&Wiederholen", "&Ignorieren",
                   "&Alle", "&Alle Nein", "A&lle Ja", "S&chließen"},
                  TKeyNames{"Rück", "Tab", "Esc", "Eingabe", "Leer", "BildAuf", "BildAb", "Ende", "Pos1",
                            "Links", "Auf", "Rechts", "Ab", "Einfg", "Entf", "Umsch+", "Strg+", "Alt+"})},
    {"el", Row({"Προειδοποίηση", "Σφάλμα", "Πληροφορίες", "Επιβεβαίωση", "&Ναι", "Ό&χι", "OK", "Άκυρο",
                "&Βοήθεια", "Δεν υπάρχει διαθέσιμη βοήθεια", "Βοήθεια", "&Διακοπή", "&Επανάληψη",
                "&Παράβλεψη", "Ό&λα", "Ό&χι σε όλα", "Ναι σε ό&λα", "&Κλείσιμο"},
               kEnglishKeys)},
    {"hu", Row({"Figyelmeztetés", "Hiba", "Információ", "Megerősítés", "&Igen", "&Nem", "OK", "Mégse",
                "&Súgó", "Nincs elérhető súgó", "Súgó", "Meg&szakítás", "Új&ra", "&Kihagyás", "&Mind",
                "Mindre n&em", "Mindre i&gen", "&Bezárás"},
               kEnglishKeys)},
    {"it-it", Row({"Avviso", "Errore", "Informazioni", "Conferma", "&Sì", "&No", "OK", "Annulla", "&Guida",
                   "Nessuna guida disponibile", "Guida", "&Interrompi", "&Riprova", "&Ignora", "&Tutti",
                   "N&o a tutti", "Sì a &tutti", "&Chiudi"},
                  TKeyNames{"Backspace", "Tab", "Esc", "Invio", "Spazio", "PgSu", "PgGiù", "Fine", "Home",
                            "Sinistra", "Su", "Destra", "Giù", "Ins", "Canc", "Maiusc+", "Ctrl+", "Alt+"})},
    {"lv", Row({"Brīdinājums", "Kļūda", "Informācija", "Apstiprināt", "&Jā", "&Nē", "Labi", "Atcelt",
                "&Palīdzība", "Palīdzība nav pieejama", "Palīdzība", "&Pārtraukt", "&Mēģināt vēlreiz",
                "&Ignorēt", "&Visi", "N&ē visiem", "Jā &visiem", "&Aizvērt"},
               kEnglishKeys)},
    {"lt", Row({"Įspėjimas", "Klaida", "Informacija", "Patvirtinimas", "&Taip", "&Ne", "Gerai", "Atšaukti",
                "&Žinynas", "Žinynas neprieinamas", "Žinynas", "&Nutraukti", "&Kartoti", "&Ignoruoti",
                "&Visi", "N&e visiems", "Taip &visiems", "&Uždaryti"},
               kEnglishKeys)},
    {"no-no", Row({"Advarsel", "Feil", "Informasjon", "Bekreft", "&Ja", "&Nei", "OK", "Avbryt", "&Hjelp",
                   "Ingen hjelp tilgjengelig", "Hjelp", "&Avbryt", "&Prøv igjen", "&Ignorer", "&Alle",
                   "N&ei til alle", "Ja til &alle", "&Lukk"},
                  TKeyNames{"BkSp", "Tab", "Esc", "Enter", "Mellomrom", "PgUp", "PgDn", "End", "Home",
                            "Venstre", "Opp", "Høyre", "Ned", "Ins", "Del", "Skift+", "Ctrl+", "Alt+"})},
    {"pl", Row({"Ostrzeżenie", "Błąd", "Informacja", "Potwierdzenie", "&Tak", "&Nie", "OK", "Anuluj",
                "Pomo&c", "Pomoc niedostępna", "Pomoc", "Prze&rwij", "&Ponów", "&Ignoruj", "&Wszystkie",
                "N&ie dla wszystkich", "Tak dla &wszystkich", "&Zamknij"},
               TKeyNames{"Backspace", "Tab", "Esc", "Enter", "Spacja", "PgUp", "PgDn", "End", "Home", "Lewo",
                         "Góra", "Prawo", "Dół", "Ins", "Del", "Shift+", "Ctrl+", "Alt+"})},
    {"pt-pt",
     Row({"Aviso", "Erro", "Informação", "Confirmar", "&Sim", "&Não", "OK", "Cancelar", "A&juda",
          "Nenhuma ajuda disponível", "Ajuda", "&Abortar", "&Repetir", "&Ignorar", "&Todos",
          "N&ão para todos", "Sim para &todos", "&Fechar"},
         TKeyNames{"Retrocesso", "Tab", "Esc", "Enter", "Espaço", "PgUp", "PgDn", "End", "Home", "Esquerda",
                   "Cima", "Direita", "Baixo", "Ins", "Del", "Shift+", "Ctrl+", "Alt+"})},
    {"ro", Row({"Avertisment", "Eroare", "Informații", "Confirmare", "&Da", "&Nu", "OK", "Anulare", "&Ajutor",
                "Nu există ajutor disponibil", "Ajutor", "&Abandon", "&Reîncercare", "&Ignorare", "&Toate",
                "N&u la toate", "Da la &toate", "Î&nchidere"},
               kEnglishKeys)},
    {"ru", Row({"Предупреждение", "Ошибка", "Информация", "Подтверждение", "&Да", "&Нет", "OK", "Отмена",
                "&Справка", "Справка недоступна", "Справка", "&Прервать", "&Повтор", "&Пропустить", "&Все",
                "Н&ет для всех", "Да для &всех", "&Закрыть"},
               kEnglishKeys)},
    {"sr-sp", kSlovene},
    {"sk", Row({"Upozornenie", "Chyba", "Informácie", "Potvrdenie", "&Áno", "&Nie", "OK", "Zrušiť",
                "&Pomocník", "Pomocník nie je k dispozícii", "Pomocník", "&Prerušiť", "&Opakovať",
                "&Ignorovať", "&Všetko", "N&ie pre všetko", "Áno pre &všetko", "&Zavrieť"},
               kEnglishKeys)},
    {"sl", kSlovene},
    {"es-es",
     Row({"Advertencia", "Error", "Información", "Confirmar", "&Sí", "&No", "Aceptar", "Cancelar", "A&yuda",
          "No hay ayuda disponible", "Ayuda", "&Anular", "&Reintentar", "&Omitir", "&Todos", "N&o a todo",
          "Sí a &todo", "&Cerrar"},
         TKeyNames{"Retroceso", "Tab", "Esc", "Intro", "Espacio", "RePág", "AvPág", "Fin", "Inicio",
                   "Izquierda", "Arriba", "Derecha", "Abajo", "Insert", "Supr", "Mayús+", "Ctrl+", "Alt+"})},
    {"sv-se", Row({"Varning", "Fel", "Information", "Bekräfta", "&Ja", "&Nej", "OK", "Avbryt", "&Hjälp",
                   "Ingen hjälp tillgänglig", "Hjälp", "&Avbryt", "&Försök igen", "&Ignorera", "&Alla",
                   "N&ej till alla", "Ja till &alla", "&Stäng"},
                  TKeyNames{"BkSp", "Tab", "Esc", "Enter", "Blanksteg", "PgUp", "PgDn", "End", "Home",
                            "Vänster", "Upp", "Höger", "Ned", "Ins", "Del", "Skift+", "Ctrl+", "Alt+"})},
    {"th", kEnglish},
    {"tr", Row({"Uyarı", "Hata", "Bilgi", "Onay", "&Evet", "&Hayır", "Tamam", "İptal", "&Yardım",
                "Yardım yok", "Yardım", "&Durdur", "&Yeniden dene", "&Yok say", "&Tümü", "Tümüne h&ayır",
                "Tümüne &evet", "&Kapat"},
               kEnglishKeys)},
}};

// Pairs a numeric locale id with a name for RowByCulture. The name need not have its own table
// row: 2055 gives "de-CH", which ends at the de-de row by its first two letters, and 1058 gives
// "uk-UA", which ends at the English default.
struct TLcidName {
    std::uint32_t Lcid;
    std::string_view Name;
};
// Locale names of the Windows locale ids the program meets.
constexpr TLcidName kLcidNames[] = {
    {1025, "ar-SA"}, {1026, "bg-BG"}, {1027, "ca-ES"}, {1028, "zh-TW"},      {1029, "cs-CZ"}, {1030, "da-DK"},
    {1031, "de-DE"}, {1032, "el-GR"}, {1033, "en-US"}, {1035, "fi-FI"},      {1036, "fr-FR"}, {1037, "he-IL"},
    {1038, "hu-HU"}, {1039, "is-IS"}, {1040, "it-IT"}, {1041, "ja-JP"},      {1042, "ko-KR"}, {1043, "nl-NL"},
    {1044, "nb-NO"}, {1045, "pl-PL"}, {1046, "pt-BR"}, {1048, "ro-RO"},      {1049, "ru-RU"}, {1050, "hr-HR"},
    {1051, "sk-SK"}, {1053, "sv-SE"}, {1054, "th-TH"}, {1055, "tr-TR"},      {1057, "id-ID"}, {1058, "uk-UA"},
    {1060, "sl-SI"}, {1061, "et-EE"}, {1062, "lv-LV"}, {1063, "lt-LT"},      {1066, "vi-VN"}, {1081, "hi-IN"},
    {2052, "zh-CN"}, {2055, "de-CH"}, {2057, "en-GB"}, {2058, "es-MX"},      {2060, "fr-BE"}, {2064, "it-CH"},
    {2067, "nl-BE"}, {2068, "nn-NO"}, {2070, "pt-PT"}, {2074, "sr-Latn-CS"}, {3076, "zh-HK"}, {3079, "de-AT"},
    {3081, "en-AU"}, {3082, "es-ES"}, {3084, "fr-CA"}, {3098, "sr-Cyrl-CS"}, {4103, "de-LU"}, {4105, "en-CA"},
    {4108, "fr-CH"}, {5127, "de-LI"}, {5129, "en-NZ"}, {6153, "en-IE"},      {7177, "en-ZA"},
};

// The length test comes first so that a text shorter than the prefix never counts as a match. An
// empty prefix matches every text.
bool StartsWithIgnoringCase(std::string_view aText, std::string_view aPrefix) {
    return aText.size() >= aPrefix.size() && textutil::SameText(aText.substr(0, aPrefix.size()), aPrefix);
}

std::map<TVclResString, std::string>& Replacements() {
    // Created at first use, so it exists even when another static initialiser calls in. Only
    // changed texts are held. The map has no lock, so changes and reads belong on one thread.
    static std::map<TVclResString, std::string> replacements;
    return replacements;
}

std::array<std::string, kMenuKeyCapCount>& KeyCaps() {
    // Starts as empty strings, not English names: until Apply fills it, Ctrl+S is written as plain
    // "S" and the Enter key gives no text at all. Positions are the mkc constants.
    static std::array<std::string, kMenuKeyCapCount> caps;
    return caps;
}

// Names of keys outside the table of the shortcut text (what the system would call them).
std::string_view SystemKeyName(unsigned aKey) {
    // These names stay English whatever language is set. An empty result means the key has no
    // name, which makes LocalizedShortCutToText give up the whole text.
    switch (aKey) {
        case 19:
            return "Pause";
        case 20:
            return "Caps Lock";
        case 44:
            return "Print";
        case 106:
            return "Num *";
        case 107:
            return "Num +";
        case 109:
            return "Num -";
        case 110:
            return "Num Del";
        case 111:
            return "Num /";
        case 144:
            return "Num Lock";
        case 145:
            return "Scroll Lock";
        default:
            return {};
    }
}

}  // namespace

// ---- TResStringUtils ----

bool TResStringUtils::ChangeResString(TVclResString aResString, std::string_view aValue) {
    // An empty value is refused, so a text can't be blanked here; the one in force stays. Calling
    // again for the same id overwrites the earlier replacement.
    if (aValue.empty() || static_cast<std::size_t>(aResString) >= kVclResStringCount) return false;
    Replacements()[aResString] = std::string(aValue);
    return true;
}

std::optional<std::string> TResStringUtils::Replacement(TVclResString aResString) {
    // The caller gets a copy, which a later ChangeResString or Clear doesn't alter.
    const auto found = Replacements().find(aResString);
    if (found == Replacements().end()) return std::nullopt;
    return found->second;
}

std::string TResStringUtils::Text(TVclResString aResString) {
    const auto replacement = Replacement(aResString);
    return replacement ? *replacement : std::string(BuiltIn(aResString));
}

std::string_view TResStringUtils::BuiltIn(TVclResString aResString) {
    // Depends on row order: en-gb must remain the first row, or texts without a replacement change
    // language.
    return kTable[0].Text(aResString);
}

void TResStringUtils::Clear() {
    // Leaves the menu key names as they were: Text returns to English while shortcuts keep the
    // last language until ClearMenuKeyCaps or the next Apply.
    Replacements().clear();
}

// ---- TVclLanguageHelper ----

const std::array<TRow, TVclLanguageHelper::kRowCount>& TVclLanguageHelper::Table() {
    return kTable;
}

const TRow& TVclLanguageHelper::DefaultRow() {
    for (const TRow& row : kTable)
        if (textutil::SameText(row.Culture, "en-GB")) return row;
    return kTable.front();
}

const TRow& TVclLanguageHelper::RowByLCID(std::uint32_t aLCID) {
    // An id not in kLcidNames goes directly to English. A known one takes the culture path: 3079
    // becomes "de-AT", finds no row of that name and ends at de-de.
    const auto name = LocaleNameOfLCID(aLCID);
    return name ? RowByCulture(*name) : DefaultRow();
}

const TRow& TVclLanguageHelper::RowByCulture(std::string_view aCulture) {
    // Five characters hold a language and region such as "de-AT"; a shorter name is taken whole,
    // since substr stops at the end. So "hr" matches its row here, but "hr-HR" needs the
    // two-letter pass below.
    const std::string_view first5 = aCulture.substr(0, 5);
    // The whole table is searched for the full name before a prefix counts. Otherwise "en-US"
    // would stop at en-gb, the first row beginning with "en".
    for (const TRow& row : kTable)
        if (textutil::SameText(row.Culture, first5)) return row;
    // With the region ignored, the first row of the language wins: "pt-BR" gives pt-pt, and
    // "sr-Latn-CS" gives sr-sp. A name under two characters skips this pass and gets the default.
    if (aCulture.size() >= 2) {
        const std::string_view first2 = aCulture.substr(0, 2);
        for (const TRow& row : kTable)
            if (StartsWithIgnoringCase(row.Culture, first2)) return row;
    }
    return DefaultRow();
}

const TRow& TVclLanguageHelper::RowByLanguageCode(std::string_view aLanguage) {
    // Here the whole argument must be the beginning of a row's culture, unlike in RowByCulture.
    // "de" gives de-de, but "de-AT" matches nothing and gives English. Where several rows fit,
    // table order decides: "en" gives en-gb. An empty code fits the first row.
    for (const TRow& row : kTable)
        if (StartsWithIgnoringCase(row.Culture, aLanguage)) return row;
    return DefaultRow();
}

void TVclLanguageHelper::SetVclResourceStringsByLCID(std::uint32_t aLCID) {
    // An unknown id isn't ignored: it resolves to the English row and replaces the language set
    // before. The same holds for the two setters below.
    Apply(RowByLCID(aLCID));
}

void TVclLanguageHelper::SetVclResourceStringsByCulture(std::string_view aCulture) {
    Apply(RowByCulture(aCulture));
}

void TVclLanguageHelper::SetVclResourceStringsByLanguageCode(std::string_view aLanguage) {
    Apply(RowByLanguageCode(aLanguage));
}

void TVclLanguageHelper::Apply(const TRow& aRow) {
    // Covers messages and key names alike, since both share one numbering. New texts overwrite the
    // previous language's, so no Clear is needed in between.
    for (std::size_t i = 0; i < kVclResStringCount; ++i) {
        const auto id = static_cast<TVclResString>(i);
        // These two are left alone although the rows carry texts for them: after the de-de row,
        // Text still gives "No help available" and "Help" unless another call has replaced them.
        if (id == TVclResString::SMsgDlgHelpNone || id == TVclResString::SMsgDlgHelpHelp) continue;
        TResStringUtils::ChangeResString(id, aRow.Texts[i]);
    }
    // Must follow the loop above, because it reads the key names back through Text instead of from
    // aRow. The addition relies on the ids from SmkcBkSp on having the order of the mkc positions:
    // with de-de, k = 3 picks "Eingabe" for mkcEnter.
    for (std::size_t k = 0; k < kMenuKeyCapCount; ++k)
        KeyCaps()[k] = TResStringUtils::Text(
            static_cast<TVclResString>(static_cast<std::size_t>(TVclResString::SmkcBkSp) + k));
}

const std::array<std::string, kMenuKeyCapCount>& TVclLanguageHelper::MenuKeyCaps() {
    return KeyCaps();
}

void TVclLanguageHelper::ClearMenuKeyCaps() {
    // Empties the strings but keeps the positions, so indexing by the mkc constants still works.
    // The replacements in TResStringUtils are untouched.
    for (std::string& cap : KeyCaps()) cap.clear();
}

std::optional<std::string_view> LocaleNameOfLCID(std::uint32_t aLCID) {
    // Compares the full id, so a region needs its own entry: 1031 is "de-DE" and 2055 "de-CH". The
    // view points at a string literal and stays valid for the whole run.
    for (const TLcidName& entry : kLcidNames)
        if (entry.Lcid == aLCID) return entry.Name;
    return std::nullopt;
}

std::string LocalizedShortCutToText(std::uint16_t aShortCut) {
    // The low byte is the key code and three high bits are the modifiers. 0x4053 is Ctrl with key
    // 83, 'S', which reads "Strg+S" once the German row is applied.
    const unsigned key = aShortCut & 0xFFu;
    const auto& caps = KeyCaps();
    // Codes 32 to 40 run in the same order as the names from mkcSpace on, so 37 is offset 5,
    // "Left". Codes of digits and letters equal their characters. Number-pad digits are written as
    // plain digits: both 49 and 97 give "1". Function keys run from 112, "F1", to 135, "F24".
    std::string name;
    if (key == 8 || key == 9)
        name = caps[key == 8 ? mkcBkSp : mkcTab];
    else if (key == 13)
        name = caps[mkcEnter];
    else if (key == 27)
        name = caps[mkcEsc];
    else if (key >= 32 && key <= 40)
        name = caps[mkcSpace + (key - 32)];
    else if (key == 45 || key == 46)
        name = caps[key == 45 ? mkcIns : mkcDel];
    else if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90))
        name = std::string(1, static_cast<char>(key));
    else if (key >= 96 && key <= 105)
        name = std::string(1, static_cast<char>('0' + (key - 96)));
    else if (key >= 112 && key <= 135)
        name = "F" + std::to_string(key - 111);
    else
        name = std::string(SystemKeyName(key));
    // A key without a name gives no text at all, so a bare "Ctrl+" never appears. This also covers
    // named keys while the key names are still empty.
    if (name.empty()) return {};
    std::string text;
    // The order is fixed as Shift, Ctrl, Alt. The names carry their own '+', so nothing is added
    // between them: 0x6070 gives "Umsch+Strg+F1" in German.
    if (aShortCut & 0x2000) text += caps[mkcShift];
    if (aShortCut & 0x4000) text += caps[mkcCtrl];
    if (aShortCut & 0x8000) text += caps[mkcAlt];
    return text + name;
}

}  // namespace pzw
