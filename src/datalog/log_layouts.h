#pragma once

#include "line_error.h"
#include "line_source.h"
#include "log_header.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Logs whose tools mark them, read by their own layouts:
//   "hptuners"    HP Tuners' VCM Scanner: "HP Tuners CSV Log File", sections
//                 of "Key: value" lines, then under "[Channel Information]"
//                 a row of channel ids, one of names and one of units, and
//                 the rows under "[Channel Data]".
//   "me7logger"   ME7Logger: a "#" comment block naming the logger and
//                 "Key = value" lines, then the names ("TimeStamp, nmot_w,
//                 ..."), a units row and a row of aliases, cells padded
//                 with blanks.
//   "haltech-nsp" Haltech NSP: "%DataLog%", "Key : value" lines, a block per
//                 channel ("Channel", "ID", "Type", "DisplayMaxMin"), then
//                 "Log : <date time>" and rows "time,v1,v2,..." with no
//                 header: value k is the k-th channel's, in its type's base
//                 unit (engine speed in rpm, pressure in hPa, absolute).

// The layout a line among a file's first few marks; empty for none.
std::string_view LayoutMarkedBy(std::string_view line);

// The layout's names line for the header, read from lines.Held() from
// index on (the source reads ahead as far as it must): the index of the
// first data line, or an error.
struct MarkedHeader {
    HeaderLines Lines;
    std::size_t DataFrom = 0;
};
std::optional<LineError> ReadMarkedHeader(std::string_view layout, LineSource &lines, MarkedHeader &header);

// "HP Tuners", "ME7Logger", "Haltech NSP", "one reading a line" (a log of
// time, channel, value and unit lines), "TunerStudio binary"; empty for csv
// and plain rows.
std::string_view LayoutTitle(std::string_view layout);
