// The report data as canonical text: what a report sends to the print library, written so that
// tests compare it line by line (the test oracle of every report chapter).
//
//   module Common #1
//     subreport SubReport_H1 #1
//       static H1_Title = "1. Input"
//   module PZW #2
//     subreport SubReport_EingabenZweispaltig #1
//       field 0 EingabenZweispaltig_F1 text
//       field 1 EingabenZweispaltig_F2 text
//       record 0: "Label" | "5 mm"
//
// Static data show their components ("component Header_Firma = ..."), the option list its
// properties ("option 15 = ..."). A cell without a property is "-", a picture is
// "<picture kind K, N bytes>" and an empty one "<no picture>". Texts are quoted with \" \\ \n \r
// \t and \xHH escaped; RTF fragments stay as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objectstore/universal_list.h"

namespace pzw {

std::string DescribeReportList(const TUniversalList& aList);
// The list in a universal-list stream (as the print library receives it); throws
// std::runtime_error when the bytes are no list.
std::string DescribeReportStream(const std::vector<std::uint8_t>& aBytes);

}  // namespace pzw
