/*
 * Checks the lists and tables of integers, doubles and integer-double pairs: order, duplicates,
 * growth, events and their stream and file forms. The tests fill a list through NewItem, change
 * one setting or call one operation and compare the items in index order. Sorting and the ban on
 * duplicates are settings of the list itself; they act on items already held and also on later
 * additions, assignments and loads. Stream loaders expect the type tag to be read already, while
 * the file form checks it. A failed load leaves the list empty.
 */
#include "objectstore/number_lists.h"

#include <filesystem>
#include <fstream>

#include "store_test_support.h"

namespace pzw::testing {
namespace {

using NumberListTest = StoreTest;

// Reads through Count and Get, so one comparison covers both order and content.
template <class L>
std::vector<typename L::Item> Items(const L& l) {
    std::vector<typename L::Item> out;
    for (int i = 0; i < l.Count(); ++i) out.push_back(l.Get(i));
    return out;
}

TEST_F(NumberListTest, StreamFormOfAnIntegerList) {
    TIntegerList l;
    l.NewItem(1);
    l.NewItem(-1);
    TByteStream s;
    l.SaveTo_MemoryStream(s, true);
    // Tag, count 2, then four bytes per value, low byte first, with -1 as four 0xFF. That makes 1
    // + 4 + 2 * 4 = 13 bytes, which GetSaveSize has to match.
    EXPECT_EQ(s.Bytes(), BytesOf({0x15, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(l.GetSaveSize(), 13);

    TDoubleList empty;
    TByteStream e;
    empty.SaveTo_MemoryStream(e, false);
    EXPECT_EQ(e.Bytes(), BytesOf({0x18, 0, 0, 0, 0}));

    TIntegerDoubleList pairs;
    pairs.NewItem(7, 0.5);
    TByteStream p;
    pairs.SaveTo_MemoryStream(p, true);
    EXPECT_EQ(p.Size(), 5u + 16u);  // the saved size (5 + 12) undercounts the 4 padding bytes
    EXPECT_EQ(pairs.GetSaveSize(), 17);
}

TEST_F(NumberListTest, SortedListsKeepTheirOrder) {
    TIntegerList l;
    l.NewItem(5);
    l.NewItem(3);
    // Switching sorting on also reorders the items already in the list.
    l.SetSorted(true);
    EXPECT_EQ(Items(l), (std::vector<std::int32_t>{3, 5}));

    TIntegerList s;
    s.SetSorted(true);
    for (int v : {1, 4, 7}) s.NewItem(v);
    int reported = -1;
    s.OnNewItem = [&](TIntegerList&, int index) { reported = index; };
    // The new 4 goes next to the old one, yet the event reports 3, the count before the insertion.
    // A handler on a sorted list therefore cannot use the index to find the new item.
    EXPECT_TRUE(s.NewItem(4));
    EXPECT_EQ(Items(s), (std::vector<std::int32_t>{1, 4, 4, 7}));
    EXPECT_EQ(reported, 3);  // reported at the old count, before it moves
    // Removes the second 4 at once, which leaves 3 items. From then on an equal value is refused
    // with false.
    s.SetDuplicates(false);
    EXPECT_FALSE(s.NewItem(4));
    EXPECT_EQ(s.Count(), 3);
}

TEST_F(NumberListTest, SwitchingDuplicatesOffKeepsFirstOccurrences) {
    TIntegerList l;
    for (int v : {3, 1, 3, 2, 1}) l.NewItem(v);
    l.SetDuplicates(false);
    EXPECT_EQ(Items(l), (std::vector<std::int32_t>{3, 1, 2}));
}

TEST_F(NumberListTest, MoveShiftsTheItemsBetween) {
    struct Case {
        int from, to;
        std::vector<std::int32_t> items;
    };
    // The target is the index the item has afterwards. Move(0, 3) takes out the 1, shifts 2, 3 and
    // 4 down by one and puts the 1 at index 3; Move(4, 1) shifts the same three up.
    for (const Case& c :
         {Case{0, 3, {2, 3, 4, 1, 5}}, Case{4, 1, {1, 5, 2, 3, 4}}, Case{2, 2, {1, 2, 3, 4, 5}}}) {
        TIntegerList l;
        for (int v : {1, 2, 3, 4, 5}) l.NewItem(v);
        l.Move(c.from, c.to);
        EXPECT_EQ(Items(l), c.items) << c.from << " to " << c.to;
    }
    TIntegerList2D t(1);
    for (int v : {1, 2, 3}) t.NewItem()->Put(0, v);
    t.Move(2, 0);
    EXPECT_EQ(t.Get(0, 0), 3);
    EXPECT_EQ(t.Get(2, 0), 2);
}

TEST_F(NumberListTest, SearchAndReplace) {
    TIntegerList l;
    for (int v : {1, 2, 1}) l.NewItem(v);
    EXPECT_FALSE(l.SearchAndReplace(7, 7));
    // Replaces both 1s, not just the first one found.
    EXPECT_TRUE(l.SearchAndReplace(1, 9));
    EXPECT_EQ(Items(l), (std::vector<std::int32_t>{9, 2, 9}));
    EXPECT_EQ(l.Remove(2), 1);
    EXPECT_EQ(l.IndexOfNumber(2), -1);

    TDoubleList d;
    // In binary floating point the sum is 0.30000000000000004, which differs from 0.3 in the last
    // bits.
    d.NewItem(0.1 + 0.2);
    EXPECT_EQ(d.IndexOfNumber(0.3), -1);  // exact equality
}

TEST_F(NumberListTest, CapacityGrowsInSmallStepsAndClearShrinks) {
    TIntegerList l;
    std::vector<int> capacities;
    // The first item brings a capacity of 4, and each time the list is full it gains 4 more up to
    // 16. The 17th item is the first to add 8, which gives 24.
    for (int i = 0; i < 17; ++i) {
        l.NewItem(i);
        capacities.push_back(l.Capacity());
    }
    EXPECT_EQ(capacities[0], 4);
    EXPECT_EQ(capacities[4], 8);
    EXPECT_EQ(capacities[8], 12);
    EXPECT_EQ(capacities[12], 16);
    EXPECT_EQ(capacities[16], 24);  // 8 more once the list holds 16

    struct Case {
        int reserve;
        int after;
    };
    // Clear keeps a small reserve instead of going down to 0: a capacity of 10 falls to 4, one of
    // 3 to 2.
    for (Case c : {Case{10, 4}, Case{3, 2}}) {
        TIntegerList r;
        ASSERT_TRUE(r.ReserveCapacity(c.reserve));
        ASSERT_EQ(r.Capacity(), c.reserve);
        r.Clear();
        EXPECT_EQ(r.Capacity(), c.after);
    }
    EXPECT_FALSE(l.ReserveCapacity(0));
}

TEST_F(NumberListTest, BadIndexShowsTheMessageAndAnswersZero) {
    TIntegerList l;
    for (int v : {1, 2, 3}) l.NewItem(v);
    // 0 can also be a stored value, so the result alone does not reveal a bad index; the message
    // does.
    EXPECT_EQ(l.Get(5), 0);
    EXPECT_EQ(LastMessage(),
              "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 5, Maximal möglicher Wert: 2");
    // Insert positions run from 0 to Count(). With three items, 3 appends and 4 would leave a gap.
    EXPECT_FALSE(l.Insert(4, 1));
    EXPECT_TRUE(l.Insert(3, 1));
}

TEST_F(NumberListTest, EventsOfTheIntegerList) {
    TIntegerList l;
    l.NewItem(1);
    l.NewItem(2);
    // The handlers are attached after the first two items, so the log starts with the Insert call.
    // Unlike NewItem on a sorted list, Insert reports the position the item really has.
    std::vector<std::string> log;
    l.OnChange = [&](TIntegerList&) { log.push_back("change"); };
    l.OnNewItem = [&](TIntegerList&, int i) { log.push_back("new " + std::to_string(i)); };
    l.OnDeleting = [&](TIntegerList&, int i, bool& allow) {
        log.push_back("deleting " + std::to_string(i));
        allow = false;
    };
    EXPECT_TRUE(l.Insert(0, 8));
    EXPECT_EQ(Items(l), (std::vector<std::int32_t>{8, 1, 2}));
    EXPECT_FALSE(l.Delete(1));  // vetoed
    EXPECT_EQ(l.Count(), 3);
    l.Put(0, 8);  // same value: no change event
    // Clear calls OnDeleting for each of the three items, ignores the answer and reports no
    // change, so a handler that counts on OnChange misses it.
    l.Clear();    // the veto does not hold here
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"change", "new 0", "deleting 1", "deleting 0", "deleting 1",
                                             "deleting 2"}));
}

TEST_F(NumberListTest, AssignAppliesTheTargetsRulesAndFiresNoChange) {
    TIntegerList src;
    for (int v : {3, 1, 3}) src.NewItem(v);
    TIntegerList dst;
    dst.SetSorted(true);
    dst.SetDuplicates(false);
    int changes = 0;
    dst.OnChange = [&](TIntegerList&) { ++changes; };
    // The target keeps its own settings: 3, 1, 3 arrives sorted and without the second 3.
    dst.Assign(src);
    EXPECT_EQ(Items(dst), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(changes, 0);
}

TEST_F(NumberListTest, PairListSortsAndSearchesByItsInteger) {
    TIntegerDoubleList l;
    l.NewItem(3, 0.5);
    l.NewItem(1, 2.5);
    l.NewItem(2, 1.5);
    l.SortByIntegerValues(true);
    EXPECT_EQ(l.Get(0).IntValue, 1);
    l.SortByDoubleValues(false);
    EXPECT_EQ(l.Get(0).DblValue, 2.5);
    EXPECT_TRUE(l.EditDblValue(3, 9.0));
    // Both sorts move items, so a position is looked up by its integer right before it is used.
    EXPECT_EQ(l.Get(l.IndexOfIntValue(3)).DblValue, 9.0);
    EXPECT_FALSE(l.EditDblValue(42, 1.0));
}

TEST_F(NumberListTest, LoadingAppliesTheListsRulesAndFailsCleanly) {
    // The stream starts with the count, 3, followed by the values 5, 5 and 6. As duplicates are
    // off, the second 5 is dropped without failing the load.
    TByteStream s(BytesOf({0x03, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
    TIntegerList l;
    l.SetDuplicates(false);
    l.LoadFrom_MemoryStream(s);
    EXPECT_EQ(Items(l), (std::vector<std::int32_t>{5, 6}));

    // Announces 3 values but holds one. The 5 that could be read must not stay in the list.
    TByteStream cut(BytesOf({0x03, 0, 0, 0, 5, 0, 0, 0}));
    TIntegerList c;
    c.LoadFrom_MemoryStream(cut);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.ListStatus(), TUniListStatus::lsReady);
    EXPECT_EQ(LastMessage(), "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten.");

    UniListSettings().ShowErrorsAsMessages = false;
    TByteStream lying(BytesOf({0xFF, 0xFF, 0xFF, 0x7F}));  // a count far beyond the bytes
    // The count 0x7FFFFFFF has to end in the read error, not in a failed attempt to reserve memory
    // for it.
    EXPECT_THROW(c.LoadFrom_MemoryStream(lying), EUniListReadError);
}

class NumberListFileTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        Dir = std::filesystem::temp_directory_path() / ("pzw_numlist_" + std::to_string(::getpid()));
        // Removes leftovers of an earlier run with the same process ID. The folder is not created
        // here, so a test that writes into it directly has to do that first.
        std::filesystem::remove_all(Dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(Dir);
        StoreTest::TearDown();
    }
    std::filesystem::path Dir;
};

TEST_F(NumberListFileTest, FileFormRoundTripsAndChecksItsTag) {
    const std::string file = (Dir / "sub" / "list.bin").string();
    TDoubleList d;
    d.NewItem(1.5);
    ASSERT_TRUE(d.SaveTo_File(file));  // the missing folders are created
    std::ifstream in(file, std::ios::binary);
    // In a file the two bytes 1 and 0 stand before the type tag, which is 0x18 for a list of
    // doubles.
    EXPECT_EQ(in.get(), 1);
    EXPECT_EQ(in.get(), 0);
    EXPECT_EQ(in.get(), 0x18);

    TDoubleList back;
    ASSERT_TRUE(back.LoadFrom_File(file));
    EXPECT_EQ(back.Get(0), 1.5);

    TIntegerList wrong;
    // An integer list looks for 0x15 in that place, so the file is refused by its tag and no
    // double is misread as integers.
    EXPECT_FALSE(wrong.LoadFrom_File(file));
    EXPECT_NE(LastMessage().find("Diese Datei ist keine gültige Integerlist!"), std::string::npos);

    EXPECT_FALSE(wrong.LoadFrom_File((Dir / "missing").string()));
    EXPECT_EQ(LastMessage(), "Die Datei >" + (Dir / "missing").string() + "< wurde nicht gefunden!");
    EXPECT_FALSE(d.SaveTo_File(""));
    EXPECT_EQ(LastMessage(), "Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
}

TEST_F(NumberListFileTest, ReadOnlyFileIsNotOverwritten) {
    std::filesystem::create_directories(Dir);
    const std::string file = (Dir / "ro.bin").string();
    { std::ofstream(file) << "x"; }
    // TearDown can still delete this file, because on POSIX that takes write access to the folder,
    // not to the file.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    TIntegerList l;
    EXPECT_FALSE(l.SaveTo_File(file));
    EXPECT_EQ(LastMessage(),
              "Die Datei >" + file + "< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.");
}

TEST_F(NumberListTest, TablesSortRefuseDuplicatesAndRoundTrip) {
    TIntegerList2D t(2);
    TIntegerList row;
    row.NewItem(5);
    row.NewItem(50);
    ASSERT_NE(t.NewItem(row), nullptr);
    // The same row object is used again, so the table has to hold copies. With a shared object
    // both rows would read 2, 50, and switching duplicates off would leave just one.
    row.Put(0, 2);
    ASSERT_NE(t.NewItem(row), nullptr);
    t.SetSorted(true);
    t.SetDuplicates(false);
    EXPECT_EQ(t.Get(0, 0), 2);
    EXPECT_EQ(t.NewItem(row), nullptr);  // equal in every column

    TIntegerList shortRow;
    shortRow.NewItem(1);
    EXPECT_EQ(t.NewItem(shortRow), nullptr);
    EXPECT_EQ(LastMessage(),
              "Das gegebene Listenelement hat nicht die richtige Länge! ( 2 Spalten sind erforderlich)");

    TByteStream s;
    t.SaveTo_MemoryStream(s, true);
    s.SetPosition(0);
    ASSERT_EQ(s.ReadU8(), 0x16);
    // Starts with 0 columns on purpose: column count and both flags have to come from the stream.
    TIntegerList2D back(0);
    back.LoadFrom_MemoryStream(s);
    EXPECT_EQ(back.ColCount(), 2);
    EXPECT_TRUE(back.Sorted());
    EXPECT_FALSE(back.Duplicates());
    ASSERT_EQ(back.RowCount(), 2);
    EXPECT_EQ(back.Get(1, 1), 50);
    // 8 fixed bytes plus two rows, each a list with 5 bytes for tag and count and 4 per column: 8
    // + 2 * 13 = 34.
    EXPECT_EQ(t.GetSaveSize(), 8 + 2 * (5 + 4 * 2));
}

TEST_F(NumberListTest, DoubleTableSearchesWholeNumbers) {
    TDoubleList2D t(2);
    TDoubleList row;
    row.NewItem(3.0);
    row.NewItem(3.5);
    t.NewItem(row);
    EXPECT_EQ(t.IndexOfNumber(3, 0), 0);
    EXPECT_EQ(t.IndexOfNumber(3, 1), -1);  // 3.5 cannot be searched
    EXPECT_EQ(t.IndexOfNumber(3, 2), -1);  // no such column
    // The last argument is the column. The cell holds 3.0, which equals the whole number 3
    // exactly, so it is found and becomes 4.0.
    EXPECT_TRUE(t.SearchAndReplace(3, 4, 0));
    EXPECT_EQ(t.Get(0, 0), 4.0);
    EXPECT_TRUE(t.RemoveByNumber(4, 0));
    EXPECT_EQ(t.RowCount(), 0);
}

TEST_F(NumberListTest, PutRowHandsOverOwnershipButNeverTwice) {
    TIntegerList2D t(1);
    TIntegerList* first = t.NewItem();
    TIntegerList* second = t.NewItem();
    // If this were accepted, the table would hold one pointer at two positions and free it twice.
    EXPECT_FALSE(t.PutRow(1, first));  // already held at position 0
    auto* mine = new TIntegerList();
    mine->NewItem(9);
    // From here on the table owns the new row, so the test must not delete it.
    EXPECT_TRUE(t.PutRow(1, mine));
    EXPECT_EQ(t.Get(1, 0), 9);
    delete second;  // the replaced row belongs to the caller now
    // Assigning a table to itself must not clear the rows before they are copied.
    t.Assign(t);
    EXPECT_EQ(t.RowCount(), 2);
}

TEST_F(NumberListTest, TableRowOfAnotherLengthFailsTheLoad) {
    // Two columns announced; the row holds one number or none.
    for (int count : {0, 1, 3}) {
        TByteStream s;
        // The stream has the form behind the table tag: column count, sorted flag, duplicates
        // flag, row count, then each row as a list with its own tag 0x15.
        s.WriteI32(2);
        s.WriteU8(0);
        s.WriteU8(1);
        s.WriteI32(1);
        s.WriteU8(0x15);
        s.WriteI32(count);
        for (int k = 0; k < count; ++k) s.WriteI32(7);
        s.SetPosition(0);
        TIntegerList2D t(2);
        t.LoadFrom_MemoryStream(s);
        EXPECT_EQ(t.RowCount(), 0) << count;
        EXPECT_EQ(LastMessage(),
                  "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten.")
            << count;
        // Column 1 is where a short row would have no cell. As the failed load left no row behind,
        // both calls just find nothing.
        EXPECT_EQ(t.IndexOfNumber(7, 1), -1);
        EXPECT_FALSE(t.SearchAndReplace(7, 8, 1));
    }
}

}  // namespace
}  // namespace pzw::testing
