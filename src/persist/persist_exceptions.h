#pragma once
// Exceptions of the persistence engine. With the default options none of them is raised for
// data problems; the Diag and Validation options switch them on.

#include <stdexcept>
#include <string>

namespace pzw {

// A text or node that cannot be converted into the requested value.
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EPersistenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

#define PZW_PERSIST_EXCEPTION(Name)                 \
    class Name : public EPersistenceError {         \
      public:                                       \
        using EPersistenceError::EPersistenceError; \
    };
PZW_PERSIST_EXCEPTION(EUnhandledFieldOrPropType)
PZW_PERSIST_EXCEPTION(ETypeNotFound)
PZW_PERSIST_EXCEPTION(EListTypeError)
PZW_PERSIST_EXCEPTION(EInfiniteLoop)
PZW_PERSIST_EXCEPTION(ENoDefaultConstructor)
PZW_PERSIST_EXCEPTION(ESuspiciousConstructorChain)
PZW_PERSIST_EXCEPTION(EMissingDataForFieldOrProp)
PZW_PERSIST_EXCEPTION(EUnusedData)
// Stored data nested deeper than the engine follows.
PZW_PERSIST_EXCEPTION(ENestingTooDeep)
#undef PZW_PERSIST_EXCEPTION

// A class description that cannot be registered (a programming error found at start-up).
class EPersistRegistration : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace pzw
