// Opening a project file, without a window: the file is read into a project of its own, checked,
// made the data module's project at the position asked for and repaired; what the user is to
// read comes back as texts naming the file or the position. The main window shows the answer:
// it binds its pages to the opened project, then settles it (SettleOpenedProject) and shows the
// stored inputs its editors would not take (StoredInputFaultText).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pzw {

class ICatalogueAccess;
class TdmPZW;
class TProject;
class TPZWPosition;

// The stored inputs of a position that its pages' editors would not take (beyond their limits or
// no number), one sentence each in the user's language; the pages layer answers it.
using TStoredInputCheck = std::function<std::vector<std::string>(const TPZWPosition& aPosition)>;

// What an open answers.
struct TProjectOpening {
    // The file as it was opened: its absolute name (the project's file name when opened).
    std::string FileName;
    // The data module holds the file's project now; else the open project is as it was (its
    // current position and display units included).
    bool Opened = false;
    // Why the file was not opened: the whole message, naming the file, its reason (a position
    // the program cannot take is named) and what to do; empty when it was opened.
    std::string Failure;
    // The failure is a note (the name is no file: missing, or a folder), not an error.
    bool FailureIsNote = false;
    // SIA 262:2003 positions became SIA 262:2013 (the user is told so).
    bool Upgraded = false;
    // The repairs changed the project: it is marked changed once the pages show it.
    bool Repaired = false;
};

// Opens aFileName into aData: the position aIndex is current (the first where aIndex names none),
// the project is unchanged as its file holds it, and the repairs after opening are made (an
// older SIA code upgraded, results of anchors missing from aCatalogue (null: none checked) and
// results without resistances dropped, the current position's perimeters rebuilt, constructive
// rails only under SIA 262:2013). A missing, empty, unreadable, newer or refused file leaves
// aData's project as it was; the readers' own texts go to the log, never to the message.
TProjectOpening OpenProjectFileInto(TdmPZW& aData, const std::string& aFileName, int aIndex,
                                    const ICatalogueAccess* aCatalogue);

// The opened project after its windows have been bound to it: marked changed where the repairs
// changed it (with no item of an editor delivered as an edit) and its current position's code
// set again (its display units). Nothing for an opening that opened nothing.
void SettleOpenedProject(TdmPZW& aData, const TProjectOpening& aOpening);

// The stored inputs of aProject's positions that aCheck names, by position and field, in one
// message naming aFileName; empty when there are none (or without a check).
std::string StoredInputFaultText(const TProject& aProject, const TStoredInputCheck& aCheck,
                                 const std::string& aFileName);

}  // namespace pzw
