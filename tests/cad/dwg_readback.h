// A DWG file read back by the two independent DWG readers (WebAssembly builds of LibreDWG and of
// libdxfrw, run with node through tests/cad/read_dwg.mjs) and the DXF of the same document read
// by ezdxf (tests/cad/dxf_summary.py), as sorted summary lines (layers, blocks, entities, tables,
// layouts), and the two sides brought to what both can say: each reader leaves out fields of its
// own, so the DXF side leaves out the same.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"

namespace pzw::testing {

// Where the readers' npm packages are: PZW_DWG_READERS, else the folder the install script puts
// them in.
inline std::string DwgReadersDir() {
    const char* dir = std::getenv("PZW_DWG_READERS");
    return dir && *dir ? dir : PZW_DWG_READERS_DIR;
}

// The summary lines of a reader, sorted; lines of the reader's own (status) are dropped.
inline std::vector<std::string> DwgSummary(const std::vector<std::string>& aLines) {
    static const char* const kKept[] = {"layer ",      "block ", "entity ", "dimstyle ", "vport ",
                                        "exit status", "read ",  "layout",  "plot ",     "blocklayout "};
    std::vector<std::string> out;
    for (const std::string& l : aLines)
        if (std::any_of(std::begin(kKept), std::end(kKept),
                        [&](const char* aPrefix) { return l.rfind(aPrefix, 0) == 0; }))
            out.push_back(l);
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::string> ReadDwgWith(const std::string& aReader, const std::filesystem::path& aFile) {
    return DwgSummary(OutputLines(RunShell("node '" PZW_READ_DWG_SCRIPT "' " + aReader + " '" +
                                           DwgReadersDir() + "' '" + aFile.string() + "' 2>&1")));
}

inline std::vector<std::string> ReadDxfSummary(const std::filesystem::path& aFile) {
    return DwgSummary(OutputLines(
        RunShell("command -p python3 '" PZW_DXF_SUMMARY_SCRIPT "' '" + aFile.string() + "' 2>&1")));
}

// The lines of a run that read several files (each file's lines after a line "file PATH"), for
// each file of aFiles in its order, as DwgSummary gives them (a run of one file has no such line);
// a failed run adds its exit status to every file.
inline std::vector<std::vector<std::string>> DwgSummaryByFile(
    const TCommandRun& aRun, const std::vector<std::filesystem::path>& aFiles) {
    std::vector<std::vector<std::string>> lines(aFiles.size());
    std::vector<std::string>* current = aFiles.size() == 1 ? &lines[0] : nullptr;
    for (const std::string& l : OutputLines(aRun)) {
        if (aFiles.size() > 1 && l.rfind("file ", 0) == 0) {
            current = nullptr;
            for (std::size_t i = 0; i < aFiles.size(); ++i)
                if (l.substr(5) == aFiles[i].string()) current = &lines[i];
        } else if (current) {
            current->push_back(l);
        }
    }
    for (auto& file : lines) {
        if (!aRun.Ok()) file.push_back("exit status " + std::to_string(aRun.ExitCode));
        file = DwgSummary(file);
    }
    return lines;
}

inline std::string QuotedPaths(const std::vector<std::filesystem::path>& aFiles) {
    std::string out;
    for (const auto& f : aFiles) out += " '" + f.string() + "'";
    return out;
}

// ReadDwgWith and ReadDxfSummary of several files in one run of the reader.
inline std::vector<std::vector<std::string>> ReadDwgFilesWith(
    const std::string& aReader, const std::vector<std::filesystem::path>& aFiles) {
    return DwgSummaryByFile(RunShell("node '" PZW_READ_DWG_SCRIPT "' " + aReader + " '" + DwgReadersDir() +
                                     "'" + QuotedPaths(aFiles) + " 2>&1"),
                            aFiles);
}

inline std::vector<std::vector<std::string>> ReadDxfSummaries(
    const std::vector<std::filesystem::path>& aFiles) {
    return DwgSummaryByFile(
        RunShell("command -p python3 '" PZW_DXF_SUMMARY_SCRIPT "'" + QuotedPaths(aFiles) + " 2>&1"), aFiles);
}

// Takes the reader's "read ok" out of aDwg; false when the reader did not say it (it found a
// fault in the file, or failed).
inline bool TakeReadOk(std::vector<std::string>& aDwg) {
    const auto status = std::find(aDwg.begin(), aDwg.end(), "read ok");
    if (status == aDwg.end()) return false;
    aDwg.erase(status);
    return true;
}

// Whether the reader aReader read the file of version code aVersion without a fault of the file;
// its status line is taken out. libdxfrw misreads the layouts of the 2007 encoding on (see
// AlignDwgAndDxf) and reports that as a failed read of the objects (error 12) after it has read
// everything else; LibreDWG reads those layouts whole and reports no fault, so a fault of the
// layouts themselves still fails there.
inline bool TakeReadOk(std::vector<std::string>& aDwg, const std::string& aReader, int aVersion) {
    if (aReader == "libdxfrw" && aVersion >= 36) {
        const auto status = std::find(aDwg.begin(), aDwg.end(), "read error 12");
        if (status == aDwg.end()) return TakeReadOk(aDwg);
        aDwg.erase(status);
        return true;
    }
    return TakeReadOk(aDwg);
}

// Brings the DWG reader's lines (aDwg) and ezdxf's lines of the DXF of the same version (aDxf) to
// the fields the reader gives, for the DWG version code aVersion (12, 24, 36, 48, 60).
inline void AlignDwgAndDxf(const std::string& aReader, int aVersion, std::vector<std::string>& aDwg,
                           std::vector<std::string>& aDxf) {
    if (aReader == "libdxfrw" && aVersion >= 24) {
        // libdxfrw takes a layer's colour of the 2004 format from the colour word alone, which
        // has no sign: it cannot tell that a layer is off. Compare the layers without that.
        for (auto* list : {&aDwg, &aDxf})
            for (std::string& l : *list)
                if (l.rfind("layer ", 0) == 0 && l.size() > 4 && l.compare(l.size() - 4, 4, " off") == 0)
                    l.replace(l.size() - 4, 4, " on");
    }
    if (aReader == "libdxfrw") {
        // libdxfrw gives a dimension's common part only (no kind, block name, measurement or
        // definition points beyond 10 and 11), a leader without its vertices and a dimension
        // style by its name, and takes a viewport's stored width for its aspect ratio: the DXF
        // side leaves out the same fields.
        for (std::string& l : aDxf) {
            if (l.find(" DIMENSION ") == std::string::npos && l.find(" LEADER ") == std::string::npos &&
                l.rfind("dimstyle ", 0) != 0 && l.rfind("vport ", 0) != 0)
                continue;
            std::istringstream words(l);
            std::string word, kept;
            while (words >> word) {
                const auto eq = word.find('=');
                const std::string key = eq == std::string::npos ? "" : word.substr(0, eq);
                if (key.empty() || key == "style" || key == "10" || key == "11" || key == "arrow" ||
                    key == "path" || key == "hook" || key == "height" || key == "center")
                    kept += (kept.empty() ? "" : " ") + word;
            }
            l = kept;
        }
    }
    if (aReader == "libredwg" && aVersion >= 48) {
        // From the 2010 format on a leader keeps the end of its annotation's projection and no
        // longer stores the annotation's box; LibreDWG reads the box in its place and so takes
        // the flags after it from the wrong bits. Compare its leaders without hook and arrow.
        for (auto* list : {&aDwg, &aDxf})
            for (std::string& l : *list)
                if (l.find(" LEADER ") != std::string::npos) {
                    const auto arrow = l.find("arrow=");
                    const auto path = l.find(" path=");
                    const auto hook = l.find(" hook=");
                    const auto points = l.find(" pts=");
                    if (arrow != std::string::npos && path != std::string::npos &&
                        hook != std::string::npos && points != std::string::npos)
                        l = l.substr(0, arrow) + l.substr(path + 1, hook - path - 1) + l.substr(points);
                }
    }
    const auto isLayoutLine = [](const std::string& l) {
        return l.rfind("layout", 0) == 0 || l.rfind("plot ", 0) == 0 || l.rfind("blocklayout ", 0) == 0;
    };
    if (aReader == "libdxfrw" && aVersion >= 36) {
        // From the 2007 encoding on libdxfrw takes a layout's tab order from the text stream and
        // reads its flags, limits and handles from the wrong bits (it gives owner 0, a tab order
        // such as 411174504 and limits such as 6.9e-164, then stops reading the objects), while
        // LibreDWG reads the same layouts whole (compared in full there) and LibreCAD opens the
        // files. Here only the model space is compared: layers, blocks and entities.
        std::erase_if(aDwg, isLayoutLine);
        std::erase_if(aDxf, isLayoutLine);
    } else if (aReader == "libdxfrw") {
        // libdxfrw gives a layout's handle, owner, name, tab, flags, limits and extents, not its
        // block record, its plot settings or the dictionary it is listed in.
        std::erase_if(aDxf,
                      [&](const std::string& l) { return isLayoutLine(l) && l.rfind("layout ", 0) != 0; });
        for (std::string& l : aDxf)
            if (l.rfind("layout ", 0) == 0) {
                const auto block = l.find(" block=");
                if (block != std::string::npos) l.erase(block, l.find(' ', block + 1) - block);
            }
    }
    std::sort(aDwg.begin(), aDwg.end());
    std::sort(aDxf.begin(), aDxf.end());
}

// The lines one side has and the other has not, for a failure message.
inline std::string DwgDxfDifference(const std::vector<std::string>& aDwg,
                                    const std::vector<std::string>& aDxf) {
    std::vector<std::string> onlyDwg, onlyDxf;
    std::set_difference(aDwg.begin(), aDwg.end(), aDxf.begin(), aDxf.end(), std::back_inserter(onlyDwg));
    std::set_difference(aDxf.begin(), aDxf.end(), aDwg.begin(), aDwg.end(), std::back_inserter(onlyDxf));
    std::string out = "only in the DWG:";
    for (std::size_t i = 0; i < onlyDwg.size() && i < 40; ++i) out += "\n  " + onlyDwg[i];
    out += "\nonly in the DXF:";
    for (std::size_t i = 0; i < onlyDxf.size() && i < 40; ++i) out += "\n  " + onlyDxf[i];
    return out;
}

}  // namespace pzw::testing
