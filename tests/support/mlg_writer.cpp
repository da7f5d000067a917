/*
 * Builds the bytes of a small binary log in memory for tests: the constructor fixes the version
 * and the fields, Record, Marker and UnknownBlock append blocks to one growing buffer, and the
 * setters override figures that Header otherwise works out. Nothing is assembled until Bytes or
 * FirstBytes joins a freshly built header to the blocks, so the overrides may be set before or
 * after the blocks. Every number of more than one byte is big-endian, and all blocks share one
 * counter and the time stamp derived from it.
 */
#include "mlg_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr std::string_view Magic{"MLVLG\0", 6};
constexpr std::size_t NameSize = 34;
constexpr std::size_t UnitsSize = 10;
constexpr std::size_t CategorySize = 34;
constexpr std::size_t MarkerSize = 50;
constexpr std::uint32_t TimeStamp = 1700000000;
constexpr std::uint8_t DataBlock = 0;
constexpr std::uint8_t MarkerBlock = 1;
constexpr std::size_t UnknownBlockBytes = 8;
// The time stamp a block carries: 10 µs units, 50 ms apart.
constexpr std::uint16_t BlockTicks = 5000;
const std::string InfoText = "\"Written by tst_mlg_reader\"\n";

// value's low size bytes, big-endian.
void Append(std::string &to, std::uint64_t value, std::size_t size)
{
    // Counts i down from size-1 to 0 so the most significant byte comes first: value 0x1234 with
    // size 2 appends 0x12 then 0x34, and bytes above size are dropped.
    for (std::size_t i = size; i-- > 0;)
        to += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendText(std::string &to, std::string_view text, std::size_t size)
{
    std::string padded(text.substr(0, size));
    padded.resize(size, '\0');
    to += padded;
}

std::size_t SizeOf(std::uint8_t type)
{
    switch (type) {
    case 0:
    case 1:
    case 10:
        return 1;
    case 2:
    case 3:
    case 11:
        return 2;
    case 6:
        return 8;
    default:
        return 4;
    }
}

bool IsBitField(std::uint8_t type)
{
    return type >= 10;
}

// The raw value as its type stores it: two's complement for the signed
// types, IEEE 754 for F32.
std::uint64_t Encoded(std::uint8_t type, double raw)
{
    if (type == 7)
        return std::bit_cast<std::uint32_t>(static_cast<float>(raw));
    // Every other type is rounded to the nearest integer and kept as 64-bit two's complement,
    // whose low bytes Append then takes: -1 as S08 becomes 0xFF, and 2.6 as U16 becomes 0x0003.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(raw)));
}

} // namespace

MlgWriter::MlgWriter(unsigned version, std::vector<MlgTestField> fields) : version_(version), fields_(std::move(fields))
{
}

MlgWriter &MlgWriter::Record(const std::vector<double> &raw, bool badCheckByte)
{
    std::string record;
    // Missing raw values are written as 0 and extra ones are ignored, so the record always has
    // RecordLength bytes.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        Append(record, Encoded(fields_[i].Type, i < raw.size() ? raw[i] : 0), SizeOf(fields_[i].Type));
    // The check byte is the sum of the record's bytes modulo 256; badCheckByte adds one, so it can
    // never match.
    unsigned sum = 0;
    for (const char byte : record)
        sum += static_cast<unsigned char>(byte);
    blocks_ += static_cast<char>(DataBlock);
    // counter_ is one byte and wraps to 0 after 255. It is incremented before the stamp is taken,
    // so the first block is stamped 5000, and stamps wrap past 65535: counter 14 gives 70000,
    // which is written as 4464.
    blocks_ += static_cast<char>(counter_++);
    Append(blocks_, static_cast<std::uint16_t>(counter_ * BlockTicks), 2);
    blocks_ += record;
    blocks_ += static_cast<char>((sum + (badCheckByte ? 1 : 0)) & 0xFF);
    return *this;
}

MlgWriter &MlgWriter::Marker(std::string_view text)
{
    blocks_ += static_cast<char>(MarkerBlock);
    blocks_ += static_cast<char>(counter_++);
    Append(blocks_, static_cast<std::uint16_t>(counter_ * BlockTicks), 2);
    AppendText(blocks_, text, MarkerSize);
    return *this;
}

MlgWriter &MlgWriter::UnknownBlock(std::uint8_t type)
{
    blocks_ += static_cast<char>(type);
    blocks_ += static_cast<char>(counter_++);
    Append(blocks_, static_cast<std::uint16_t>(counter_ * BlockTicks), 2);
    blocks_ += std::string(UnknownBlockBytes, '\x55');
    return *this;
}

MlgWriter &MlgWriter::VersionWritten(unsigned version)
{
    versionWritten_ = version;
    return *this;
}

MlgWriter &MlgWriter::RecordLengthOffBy(int bytes)
{
    recordLengthOffBy_ = bytes;
    return *this;
}

MlgWriter &MlgWriter::FieldCountWritten(std::uint16_t count)
{
    fieldCountWritten_ = count;
    return *this;
}

MlgWriter &MlgWriter::DataBeginWritten(std::uint32_t offset)
{
    dataBeginWritten_ = offset;
    return *this;
}

std::size_t MlgWriter::RecordLength() const
{
    std::size_t length = 0;
    for (const MlgTestField &field : fields_)
        length += SizeOf(field.Type);
    return length;
}

std::size_t MlgWriter::DataBegin() const
{
    // A version 1 header is 22 bytes and a version 2 header 24, because its header-size figure is
    // two bytes wider. A descriptor is 55 bytes (type 1, name 34, units 10, style 1 and nine
    // more), plus a 34-byte category in version 2, which makes 89. The +1 counts the NUL after the
    // info text.
    const std::size_t header = version_ >= 2 ? 24 : 22;
    const std::size_t descriptor = version_ >= 2 ? 89 : 55;
    return header + fields_.size() * descriptor + InfoText.size() + 1;
}

std::string MlgWriter::Header() const
{
    const std::size_t headerSize = version_ >= 2 ? 24 : 22;
    const std::size_t descriptor = version_ >= 2 ? 89 : 55;
    std::string bytes(Magic);
    Append(bytes, versionWritten_.value_or(version_), 2);
    Append(bytes, TimeStamp, 4);
    Append(bytes, headerSize + fields_.size() * descriptor, version_ >= 2 ? 4 : 2);
    Append(bytes, dataBeginWritten_.value_or(static_cast<std::uint32_t>(DataBegin())), 4);
    Append(bytes, static_cast<std::uint64_t>(static_cast<int>(RecordLength()) + recordLengthOffBy_), 2);
    Append(bytes, fieldCountWritten_.value_or(static_cast<std::uint16_t>(fields_.size())), 2);
    for (const MlgTestField &field : fields_) {
        bytes += static_cast<char>(field.Type);
        AppendText(bytes, field.Name, NameSize);
        AppendText(bytes, field.Units, UnitsSize);
        bytes += '\0'; // display style
        // Bit fields put nine bytes of bit details where scale, transform and digits would go, so
        // each descriptor keeps the same 55 bytes whatever its type.
        if (IsBitField(field.Type)) {
            bytes += '\0';                          // the bits' display style
            Append(bytes, 0, 4);                    // where the bits' names start
            bytes += static_cast<char>(8 * SizeOf(field.Type)); // bits used
            Append(bytes, 0, 3);
        } else {
            Append(bytes, std::bit_cast<std::uint32_t>(field.Scale), 4);
            Append(bytes, std::bit_cast<std::uint32_t>(field.Transform), 4);
            bytes += '\0'; // digits
        }
        if (version_ >= 2)
            AppendText(bytes, "Engine", CategorySize);
    }
    bytes += InfoText;
    bytes += '\0';
    return bytes;
}

std::string MlgWriter::Bytes(std::size_t cutFromEnd) const
{
    std::string bytes = Header() + blocks_;
    // A cut larger than the file is clamped and gives an empty string instead of wrapping around.
    bytes.resize(bytes.size() - std::min(cutFromEnd, bytes.size()));
    return bytes;
}

std::string MlgWriter::FirstBytes(std::size_t count) const
{
    return Bytes().substr(0, count);
}
