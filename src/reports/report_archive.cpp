/*
 * Turns the laid-out pages of a report into one flat byte buffer and back, and reads the printed
 * lines out of a page's text items. Writing and reading walk the same fields in the same order
 * with nothing in the bytes to name them, so a change on one side needs the same change at the
 * same place on the other. The reader checks lengths and counts against the bytes that are left
 * before it allocates, and throws EReportArchiveError at the first value that does not fit.
 */
#include "reports/report_archive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace pzw {

namespace {

// The last byte is compared like the letters before it, so bytes with another number there are
// refused at once. A change of the stored form needs a new number here.
constexpr char kMagic[6] = {'P', 'Z', 'W', 'R', 'A', 0x02};

class TWriter {
  public:
    // Appends the value's bytes as they lie in memory, so the argument's type sets the stored
    // width. That is why counts and enums are cast to a fixed-size type before the call.
    template <class T>
    void Put(T aValue) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&aValue);
        fBytes.insert(fBytes.end(), p, p + sizeof aValue);
    }
    // Stores the length in 32 bits and then the bytes, the form GetBytes and GetPicture read;
    // aSize must fit into 32 bits.
    void PutBytes(const void* aData, std::size_t aSize) {
        Put(static_cast<std::uint32_t>(aSize));
        const auto* p = static_cast<const std::uint8_t*>(aData);
        fBytes.insert(fBytes.end(), p, p + aSize);
    }
    void PutText(const std::string& aText) { PutBytes(aText.data(), aText.size()); }
    void Reserve(std::size_t aSize) { fBytes.reserve(aSize); }
    // Moves the buffer out, so this is the last call on a writer.
    std::vector<std::uint8_t> Take() { return std::move(fBytes); }

  private:
    std::vector<std::uint8_t> fBytes;
};

// Walks once through bytes it does not own: the vector must outlive the reader. fPos never passes
// the end, because a read calls Need before it moves on.
class TReader {
  public:
    explicit TReader(const std::vector<std::uint8_t>& aBytes) : fBytes(aBytes) {}
    template <class T>
    T Get() {
        T value;
        Need(sizeof value);
        // Copied instead of read through a cast pointer, since a value may start at an address
        // that is not aligned for its type.
        std::memcpy(&value, fBytes.data() + fPos, sizeof value);
        fPos += sizeof value;
        return value;
    }
    // Refuses NaN and infinity here, so later checks can compare plainly: a NaN page width would
    // pass the test for width <= 0.
    double GetDouble() {
        const double v = Get<double>();
        if (!std::isfinite(v)) throw EReportArchiveError("report archive: a number is not finite");
        return v;
    }
    std::vector<std::uint8_t> GetBytes() {
        const auto size = Get<std::uint32_t>();
        Need(size);
        std::vector<std::uint8_t> out(fBytes.begin() + static_cast<std::ptrdiff_t>(fPos),
                                      fBytes.begin() + static_cast<std::ptrdiff_t>(fPos + size));
        fPos += size;
        return out;
    }
    // The picture's bytes; one already read with the same bytes is shared instead.
    TPictureBytes GetPicture() {
        const auto size = Get<std::uint32_t>();
        Need(size);
        const std::uint8_t* at = fBytes.data() + fPos;
        fPos += size;
        // The size is compared first, so the bytes are looked at only for pictures of equal
        // length. A logo on 100 pages ends as one vector held by 100 items.
        for (const TPictureBytes& known : fPictures)
            if (known->size() == size && std::equal(known->begin(), known->end(), at)) return known;
        fPictures.push_back(SharedPicture(std::vector<std::uint8_t>(at, at + size)));
        return fPictures.back();
    }
    std::string GetText() {
        const auto bytes = GetBytes();
        return std::string(bytes.begin(), bytes.end());
    }
    // Compares with the rest instead of adding aSize to fPos, so that a huge length from damaged
    // bytes cannot wrap around and pass.
    void Need(std::size_t aSize) const {
        if (aSize > fBytes.size() - fPos) throw EReportArchiveError("report archive: truncated");
    }
    std::size_t Remaining() const { return fBytes.size() - fPos; }

  private:
    const std::vector<std::uint8_t>& fBytes;
    std::size_t fPos = 0;
    std::vector<TPictureBytes> fPictures;
};

// The smallest stored item (a line or rectangle) in bytes: the count check before reserving.
constexpr std::size_t kMinItemSize = 1 + 4 * 8 + 8 + 4 + 4;

}  // namespace

const std::vector<std::uint8_t>& TArchiveItem::PictureBytes() const {
    // Static, so that the reference returned for an item without a picture stays valid after the
    // call.
    static const std::vector<std::uint8_t> kNone;
    return PictureData ? *PictureData : kNone;
}

std::vector<std::uint8_t> WriteReportArchive(const TReportArchive& aArchive) {
    TWriter w;
    // The archive's size known before: its bytes are written into one buffer, never moved.
    std::size_t size = 128 + aArchive.Title.size();
    // The allowances lie above what is written: the head takes 62 of its 128 bytes besides the
    // title, a page 24 of 32, and a text item 63 of 96 besides its text.
    for (const TArchivePage& page : aArchive.Pages) {
        size += 32;
        for (const TArchiveItem& item : page.Items)
            size += 96 + item.Text.size() + item.PictureBytes().size();
    }
    w.Reserve(size);
    for (const char c : kMagic) w.Put(c);
    w.Put(aArchive.PageWidth);
    w.Put(aArchive.PageHeight);
    for (const double margin :
         {aArchive.MarginLeft, aArchive.MarginRight, aArchive.MarginTop, aArchive.MarginBottom})
        w.Put(margin);
    w.PutText(aArchive.Title);
    w.Put(static_cast<std::uint32_t>(aArchive.Pages.size()));
    for (const TArchivePage& page : aArchive.Pages) {
        w.Put(page.BodyTop);
        w.Put(page.BodyBottom);
        w.Put(page.Section);
        w.Put(static_cast<std::uint32_t>(page.Items.size()));
        for (const TArchiveItem& item : page.Items) {
            // The kind goes first, because the reader needs it to know which fields follow the
            // box.
            w.Put(static_cast<std::uint8_t>(item.Kind));
            w.Put(item.X);
            w.Put(item.Y);
            w.Put(item.W);
            w.Put(item.H);
            // Only the fields of the item's own kind are stored; after reading, the others hold
            // their defaults.
            switch (item.Kind) {
                case TArchiveItemKind::Text:
                    w.PutText(item.Text);
                    w.Put(item.FontSize);
                    // Three flags in one byte: a bold page number gives 1 + 4 = 5.
                    w.Put(static_cast<std::uint8_t>((item.Bold ? 1 : 0) | (item.Italic ? 2 : 0) |
                                                    (item.PageNumber ? 4 : 0)));
                    w.Put(static_cast<std::uint8_t>(item.Script));
                    w.Put(item.Color);
                    w.Put(item.Angle);
                    w.Put(item.LineId);
                    break;
                case TArchiveItemKind::Line:
                case TArchiveItemKind::Rect:
                    w.Put(item.LineWidth);
                    w.Put(item.Color);
                    w.Put(item.Fill);
                    break;
                case TArchiveItemKind::Picture:
                    // The bytes are written in full for each item that shows the picture; the
                    // sharing is set up again in GetPicture.
                    w.PutBytes(item.PictureBytes().data(), item.PictureBytes().size());
                    break;
            }
        }
    }
    return w.Take();
}

TReportArchive ReadReportArchive(const std::vector<std::uint8_t>& aBytes) {
    TReader r(aBytes);
    for (const char c : kMagic)
        if (r.Get<char>() != c) throw EReportArchiveError("report archive: not an archive of this version");
    TReportArchive archive;
    archive.PageWidth = r.GetDouble();
    archive.PageHeight = r.GetDouble();
    if (archive.PageWidth <= 0 || archive.PageHeight <= 0)
        throw EReportArchiveError("report archive: no page size");
    for (double* margin :
         {&archive.MarginLeft, &archive.MarginRight, &archive.MarginTop, &archive.MarginBottom})
        *margin = r.GetDouble();
    archive.Title = r.GetText();
    const auto pages = r.Get<std::uint32_t>();
    // 24 bytes is a page without items: two doubles and two 32-bit numbers. With 200 bytes left a
    // count of 10 is refused, as it needs 240, before resize allocates anything.
    if (pages > kMaxArchivePages || pages * std::size_t{24} > r.Remaining())
        throw EReportArchiveError("report archive: too many pages");
    archive.Pages.resize(pages);
    for (TArchivePage& page : archive.Pages) {
        page.BodyTop = r.GetDouble();
        page.BodyBottom = r.GetDouble();
        page.Section = r.Get<std::uint32_t>();
        const auto count = r.Get<std::uint32_t>();
        if (count > kMaxArchiveItemsPerPage || count * kMinItemSize > r.Remaining())
            throw EReportArchiveError("report archive: too many items");
        page.Items.resize(count);
        for (TArchiveItem& item : page.Items) {
            const auto kind = r.Get<std::uint8_t>();
            // Checked before the cast, so the switch below meets only the four kinds it handles.
            if (kind < 1 || kind > 4) throw EReportArchiveError("report archive: unknown item");
            item.Kind = static_cast<TArchiveItemKind>(kind);
            item.X = r.GetDouble();
            item.Y = r.GetDouble();
            item.W = r.GetDouble();
            item.H = r.GetDouble();
            switch (item.Kind) {
                case TArchiveItemKind::Text: {
                    item.Text = r.GetText();
                    item.FontSize = r.GetDouble();
                    const auto flags = r.Get<std::uint8_t>();
                    item.Bold = flags & 1;
                    item.Italic = flags & 2;
                    item.PageNumber = flags & 4;
                    const auto script = r.Get<std::uint8_t>();
                    if (script > 2) throw EReportArchiveError("report archive: unknown script");
                    item.Script = static_cast<TArchiveScript>(script);
                    item.Color = r.Get<std::uint32_t>();
                    item.Angle = r.GetDouble();
                    item.LineId = r.Get<std::uint32_t>();
                    break;
                }
                case TArchiveItemKind::Line:
                case TArchiveItemKind::Rect:
                    item.LineWidth = r.GetDouble();
                    item.Color = r.Get<std::uint32_t>();
                    item.Fill = r.Get<std::uint32_t>();
                    break;
                case TArchiveItemKind::Picture:
                    item.PictureData = r.GetPicture();
                    break;
            }
        }
    }
    // Bytes left over mean that the counts and the content do not agree, so the whole archive is
    // refused.
    if (r.Remaining() != 0) throw EReportArchiveError("report archive: bytes after the last page");
    return archive;
}

// Gathers the unrotated runs by line id, joins each line from left to right, then sorts the lines
// by baseline. Items other than text are passed over.
std::vector<std::string> ArchivePageLines(const TArchivePage& aPage) {
    std::map<std::uint32_t, std::vector<const TArchiveItem*>> lines;
    std::vector<const TArchiveItem*> rotated;
    for (const TArchiveItem& item : aPage.Items) {
        if (item.Kind != TArchiveItemKind::Text) continue;
        if (item.Angle != 0)
            rotated.push_back(&item);
        else
            lines[item.LineId].push_back(&item);
    }
    std::vector<std::pair<double, std::string>> ordered;
    for (auto& [id, runs] : lines) {
        std::stable_sort(runs.begin(), runs.end(), [](const auto* a, const auto* b) { return a->X < b->X; });
        std::string text;
        double previousEnd = runs.front()->X;
        for (const TArchiveItem* run : runs) {
            // A gap of more than one point counts as a space. After a run at X 100 with W 20, a
            // run at 120.5 is joined directly and one at 122 gets a space before it.
            if (!text.empty() && run->X > previousEnd + 1.0) text += ' ';
            text += run->Text;
            previousEnd = run->X + run->W;
        }
        // Sub- and superscripts sit off the baseline, so the last normal run decides: a
        // superscript at 96 and a normal run at 100 give 100. The first run's Y stands only for a
        // line without a normal run.
        double baseline = runs.front()->Y;
        for (const TArchiveItem* run : runs)
            if (run->Script == TArchiveScript::Normal) baseline = run->Y;
        ordered.emplace_back(baseline, text);
    }
    // Y grows downwards, so ascending order is top to bottom. Lines with equal baselines keep the
    // order of their ids, which the map supplied.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [y, text] : ordered) out.push_back(std::move(text));
    for (const TArchiveItem* item : rotated) out.push_back(item->Text);
    return out;
}

}  // namespace pzw
