#pragma once
// Settings, shared enumerations, exceptions, messages and small checks of the object store.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pzw {

// ---- shared enumerations (one byte each) -------------------------------------------------

enum class TServerInfo : std::uint8_t {
    siNone,
    siOverWriteNewerVersion,
    siPrivateNew,
    siPrivateDeleted,
    siDeletedSuccess,
    siPrivateChanged,
    siNameAlreadyExists,
    siFalseSaveOrder,
    siNewerObjectExists,
    siObjectNotExists,
    siAccessDenied,
    siError,
    siWarning,
    siInfo,
    siLocalReplace,
    siInvalidPassword,
    siIDError,
    siValueNotExist,
    siInhaltError,
    siInvalidIdentity,
    siListLockError,
    siLocalAlreadyExisting
};
// Set of server answers: bit n stands for ordinal n. A stored byte beyond the 32 bits (a damaged
// record) has no bit and belongs to no set.
using TServerInfos = std::uint32_t;
constexpr TServerInfos ServerInfoBit(TServerInfo i) {
    const auto n = static_cast<unsigned>(i);
    return n < 32 ? TServerInfos(1) << n : TServerInfos(0);
}

enum class TAccessKind : std::uint8_t {
    akNavigate,
    akRead,
    akWrite,
    akCreate,
    akPositionChange,
    akDelete,
    akEditAccess,
    akExecute,
    akAll
};

enum class TSearchTyp : std::uint8_t {
    stAllChanging,
    stObjectNew,
    stObjectTypNew,
    stObjectChanged,
    stObjectToDelete,
    stObjectAllChanging,
    stPropertyNew,
    stPropertyChanged,
    stPropertyToDelete,
    stPropertyAllChanging,
    stProperty_ShortNew,
    stProperty_ShortChanged,
    stProperty_ShortToDelete,
    stProperty_ShortAllChanging,
    stSecurityNew,
    stSecurityChanged,
    stSecurityToDelete,
    stSecurityAllChanging,
    stRefNew,
    stRefChanged,
    stRefToDelete,
    stRefAllChanging,
    stToDoNew,
    stToDoChanged,
    stToDoToDelete,
    stToDoAllChanging,
    stTimeNew,
    stTimeChanged,
    stTimeToDelete,
    stTimeAllChanging,
    stTableRowNew,
    stTableRowChanged,
    stTableRowToDelete,
    stAll
};

enum class TUniListStatus : std::uint8_t {
    lsReady,
    lsSaving,
    lsLoading,
    lsUpdating,
    lsDestroying,
    lsCreating
};
enum class TOrderKind : std::uint8_t { orNormal, orDeletedLast };

enum class TUniDataDef : std::uint8_t {
    udd_UniList_Start,
    udd_UniList_End,
    udd_UniObject_Start,
    udd_UniObject_End,
    udd_RefList_Start,
    udd_RefList_End,
    udd_PropertyList_Start,
    udd_PropertyList_End,
    udd_ShortPropertyList_Start,
    udd_ShortPropertyList_End,
    udd_RowShortPropertyList_Start,
    udd_RowShortPropertyList_End,
    udd_PropertyObject_Start,
    udd_PropertyObject_End,
    udd_ShortPropertyObject_Start,
    udd_ShortPropertyObject_End
};

// ---- exceptions ---------------------------------------------------------------------------

class EUniListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EUniListIndexError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListReadError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListVersionError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListWriteError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
// A value or property handed to an operation that needs another class.
class EInvalidCast : public std::runtime_error {
  public:
    EInvalidCast() : std::runtime_error("Invalid class typecast") {}
};

// ---- settings ----------------------------------------------------------------------------

// Dialog types and buttons of the store's messages.
enum : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
enum : int { mbYes = 1, mbNo = 2, mbOK = 4, mbYesNo = mbYes | mbNo };
enum : int { mrNone = 0, mrOK = 1, mrYes = 6, mrNo = 7 };

// Receives every message of the store and answers the button pressed (mrOK, mrYes, mrNo)
// or mrNone. The program installs a dialog; tests install a recorder.
using TMessageHook = std::function<int(const std::string& Text, int DlgType, int Buttons, int HelpCtx)>;

struct TUniListSettings {
    bool ShowErrorsAsMessages = true;
    bool ShowIndexErrorsAsMessages = true;
    bool ShowUserMessages = true;
    int PackMode = 1;  // 1 LZRW1/KH, 0 LZH, 2 the packer chooses
    TAccessKind GlobalAccessLevel = TAccessKind::akAll;
    TMessageHook MessageHook;
};
// The store's process-wide settings; written at start-up, read afterwards.
TUniListSettings& UniListSettings();

// While one lives, the store raises its refusals on this thread instead of showing them,
// whatever ShowErrorsAsMessages says; other threads keep their own mode. Guards nest.
class TStoreErrorsRaised {
  public:
    TStoreErrorsRaised();
    ~TStoreErrorsRaised();
    TStoreErrorsRaised(const TStoreErrorsRaised&) = delete;
    TStoreErrorsRaised& operator=(const TStoreErrorsRaised&) = delete;

  private:
    bool fPrevious;
};
// Whether the store shows a refusal on this thread as a message (else it raises it).
bool StoreShowsErrors();

// Clock of the date and time kinds: the current local date and time as a day count
// (days since 1899-12-30, the time of day as fraction). Tests install a fixed clock.
using TStoreClock = std::function<double()>;
void SetStoreClock(TStoreClock clock);  // an empty function restores the system clock
double StoreNow();

// ---- messages and checks -----------------------------------------------------------------

// Hands the message to the hook; without a hook the core shows no window: the text goes to
// standard error and the answer is mrNone.
int ShowUniListMessage(const std::string& Text, int DlgType, int Buttons, int HelpCtx = 0);

enum class TUniErrorKind { General, Index, Read, Version, Write };
[[noreturn]] void RaiseUniListError(TUniErrorKind Kind, const std::string& Text);
// Shows Text as an error box while ShowErrorsAsMessages, otherwise raises it as Kind.
void ReportUniListError(TUniErrorKind Kind, const std::string& Text);

// Inside a catch block of a reader: a store error is raised again as EUniListReadError when
// errors are raised (its own message was shown otherwise); any other failure is reported with
// Text as a read error.
void ReportCurrentReadFailure(const char* Text);

// Inside a catch block of a container reader: a store error goes on unchanged (its message was
// shown where it arose); any other failure is reported with Text once and goes on as
// EUniListReadError, so that the enclosing readers fail without repeating a message.
[[noreturn]] void RaiseAsStoreReadError(const char* Text);

bool CheckListIndex(int Index, int MaxIndex);
bool CheckSaveVersion(int& Version);
bool IsReadOnlyFile(const std::string& FileName);
bool FolderExists(const std::string& Folder);
bool CreateFolderPath(const std::string& Folder);
bool HasAccess(TAccessKind Kind, std::int32_t SecurityValue);

bool GetStatusBit_Byte(std::uint8_t Value, int Bit);
void SetStatusBit_Byte(std::uint8_t& Value, int Bit, bool On);
bool GetStatusBit_Integer(std::int32_t Value, int Bit);
void SetStatusBit_Integer(std::int32_t& Value, int Bit, bool On);

std::string BooleanToText(bool Value);

// Format: 1 date, 2 time, 3 date and time, anything else a number with three decimals.
bool CheckMinValue(int Format, double MinValue, double NewValue);
bool CheckMaxValue(int Format, double MaxValue, double NewValue);

bool IsByteRange(double Value);
bool IsSmallIntRange(double Value);
bool IsSingleRange(double Value);
bool IsCurrencyRange(double Value);

void TruncateTimeToSeconds(double& Value);
void TruncateDateTimeToSeconds(double& Value);
int CompareDoubles(double A, double B);

std::string PropertyKindName(int Kind);
int CharNLength(int Kind);

bool CompareIntegers(std::int32_t A, std::int32_t B);
bool TakeMinimum(double& Running, double Candidate);
bool TakeMaximum(double& Running, double Candidate);

// New capacity of the store's lists when their storage is full: 4 more while Count is at most
// 15, 8 more beyond.
constexpr int GrownCapacity(int Count) {
    return Count <= 15 ? Count + 4 : Count + 8;
}

// The lists' shell sort of the first Count items (gaps from (Count - 1) / 2 halved down to 1);
// Swap(A, B) answers true when A belongs behind B.
template <class T, class Swap>
void ShellSortItems(std::vector<T>& Items, int Count, Swap S) {
    if (Count < 2) return;
    for (int gap = Count == 2 ? 1 : (Count - 1) / 2; gap >= 1; gap /= 2)
        for (int i = 0; i <= Count - 1 - gap; ++i)
            for (int j = i;
                 j >= 0 && S(Items[static_cast<std::size_t>(j)], Items[static_cast<std::size_t>(j + gap)]);
                 j -= gap)
                std::swap(Items[static_cast<std::size_t>(j)], Items[static_cast<std::size_t>(j + gap)]);
}

// Wildcard matching of names. SearchStatus holds the option bits of the search object:
// bit 1 case-sensitive, bit 2 whole-name mode, bit 3 "*" acts as wildcard.
bool MatchesNamePattern(std::int32_t SearchStatus, const std::string& Name, const std::string& Pattern);

// The "%s" / "%d" placeholders of the store's fixed texts, filled in order.
std::string FormatText(const std::string& Pattern, std::initializer_list<std::string> Args);

}  // namespace pzw
