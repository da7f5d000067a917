/*
 * Decodes the header, field descriptors and records of a big-endian binary log in versions 1 and
 * 2. ReadMlgHeader checks the magic and version and reads where data begins, the record length and
 * the field count. ReadMlgField then reads each descriptor's type, name, units, scale and
 * transform. PlaceMlgFields gives each field its offset in a record and checks that the sizes add
 * up to the record length. MlgValue reads one field from a record and applies its transform and
 * scale, and MlgCheckByteMatches tests a record against a check byte.
 */
#include "mlg_format.h"

#include "csv_cells.h"
#include "utf8_text.h"

#include <bit>

namespace {

constexpr std::size_t TimeStampSize = 4;
constexpr std::size_t NameSize = 34;
constexpr std::size_t UnitsSize = 10;
constexpr std::size_t StyleSize = 1;
constexpr std::size_t FloatSize = 4;
constexpr std::size_t DigitsSize = 1;
constexpr std::size_t CategorySize = 34;
// Version 2 widened where the info text starts from 16 to 32 bits.
constexpr std::size_t InfoStartSize[] = {2, 4};
constexpr unsigned ByteBits = 8;
constexpr unsigned ByteMask = 0xFF;

// Big-endian unsigned of size bytes at offset; the caller has checked that
// they are there.
std::uint64_t BigEndian(std::string_view bytes, std::size_t offset, std::size_t size)
{
    // Example: the bytes 0x01 0x02 with size 2 give 0x0102, or 258.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << ByteBits) | (static_cast<unsigned char>(bytes[offset + i]) & ByteMask);
    return value;
}

float FloatAt(std::string_view bytes, std::size_t offset)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(BigEndian(bytes, offset, FloatSize)));
}

// A fixed-size text: up to its first NUL, control characters as blanks (a
// name is shown on one line), trimmed, valid UTF-8.
std::string PaddedText(std::string_view bytes)
{
    // A name without a NUL fills its whole slot.
    std::string text(bytes.substr(0, bytes.find('\0')));
    for (char &c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F')
            c = ' ';
    return ValidUtf8(TrimBlanks(text));
}

bool KnownType(unsigned type)
{
    return type <= static_cast<unsigned>(MlgType::F32)
        || (type >= static_cast<unsigned>(MlgType::U08Bits) && type <= static_cast<unsigned>(MlgType::U32Bits));
}

// The raw value as the type holds it, widened.
double RawValue(MlgType type, std::string_view record, std::size_t offset)
{
    // Signed types are narrowed to their own width before widening so that the sign extends: S16
    // bits 0xFFFE give -2. Unsigned and bit-field types take the bits as they stand.
    const std::uint64_t bits = BigEndian(record, offset, MlgTypeSize(type));
    switch (type) {
    case MlgType::S08:
        return static_cast<std::int8_t>(bits);
    case MlgType::S16:
        return static_cast<std::int16_t>(bits);
    case MlgType::S32:
        return static_cast<std::int32_t>(bits);
    case MlgType::S64:
        return static_cast<double>(static_cast<std::int64_t>(bits));
    case MlgType::F32:
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    default:
        return static_cast<double>(bits);
    }
}

} // namespace

std::size_t MlgHeaderSize(unsigned version)
{
    // Version 2's header is two bytes longer, its info start taking 4 bytes instead of 2.
    const std::size_t infoStart = InfoStartSize[version >= 2 ? 1 : 0];
    return MlgMagic.size() + MlgVersionSize + TimeStampSize + infoStart + sizeof(std::uint32_t)
        + sizeof(std::uint16_t) + sizeof(std::uint16_t);
}

std::size_t MlgDescriptorSize(unsigned version)
{
    // A type byte, 34 bytes of name, 10 of units, 1 of style, two 4-byte floats and a digits byte
    // make 55 bytes; version 2 adds a 34-byte category, 89 in all.
    const std::size_t size = 1 + NameSize + UnitsSize + StyleSize + 2 * FloatSize + DigitsSize;
    return version >= 2 ? size + CategorySize : size;
}

std::optional<std::string> ReadMlgVersion(std::string_view bytes, unsigned &version)
{
    if (bytes.size() < MlgVersionSize)
        return "the header is cut short";
    version = static_cast<unsigned>(BigEndian(bytes, 0, MlgVersionSize));
    if (version != 1 && version != 2)
        return "version " + std::to_string(version) + " of the binary log format is not read (versions 1 and 2 are)";
    return std::nullopt;
}

std::optional<std::string> ReadMlgHeader(std::string_view bytes, MlgHeader &header)
{
    if (bytes.size() < MlgMagic.size() + MlgVersionSize || bytes.substr(0, MlgMagic.size()) != MlgMagic)
        return "the header is cut short";
    // The version sits right after the magic; only 1 and 2 pass, so Version - 1 below indexes
    // InfoStartSize within bounds.
    if (auto error = ReadMlgVersion(bytes.substr(MlgMagic.size()), header.Version))
        return error;
    if (bytes.size() < MlgHeaderSize(header.Version))
        return "the header is cut short (" + std::to_string(bytes.size()) + " of "
            + std::to_string(MlgHeaderSize(header.Version)) + " bytes)";
    std::size_t at = MlgMagic.size() + MlgVersionSize + TimeStampSize + InfoStartSize[header.Version - 1];
    header.DataBegin = static_cast<std::uint32_t>(BigEndian(bytes, at, sizeof(std::uint32_t)));
    at += sizeof(std::uint32_t);
    header.RecordLength = BigEndian(bytes, at, sizeof(std::uint16_t));
    at += sizeof(std::uint16_t);
    header.FieldCount = BigEndian(bytes, at, sizeof(std::uint16_t));
    if (header.FieldCount == 0)
        return std::string("the header names no fields");
    // Example: a version 1 header with 3 fields needs its descriptors to end 165 bytes past the
    // header, and the data may not begin before that.
    const std::size_t descriptorsEnd = MlgHeaderSize(header.Version) + header.FieldCount * MlgDescriptorSize(header.Version);
    if (header.DataBegin < descriptorsEnd)
        return "the data begins at byte " + std::to_string(header.DataBegin) + ", before the "
            + std::to_string(header.FieldCount) + " field descriptors end (byte " + std::to_string(descriptorsEnd) + ")";
    return std::nullopt;
}

std::optional<std::string> ReadMlgField(std::string_view bytes, unsigned version, std::size_t index, MlgField &field)
{
    if (bytes.size() < MlgDescriptorSize(version))
        return "the file ends in the descriptor of field " + std::to_string(index + 1);
    std::size_t at = 1;
    field.Name = PaddedText(bytes.substr(at, NameSize));
    at += NameSize;
    field.Units = PaddedText(bytes.substr(at, UnitsSize));
    at += UnitsSize + StyleSize;
    // The type is checked after the name and units are read, so the error can quote the name.
    const auto type = static_cast<unsigned>(static_cast<unsigned char>(bytes[0]));
    if (!KnownType(type))
        return "field " + std::to_string(index + 1) + " (\"" + field.Name + "\") has an unknown type "
            + std::to_string(type);
    field.Type = static_cast<MlgType>(type);
    // A bit field's descriptor holds its bits' names there instead.
    if (IsMlgBitField(field.Type)) {
        // Scale 1 and transform 0 make MlgValue return the raw bits as read.
        field.Scale = 1;
        field.Transform = 0;
    } else {
        field.Scale = FloatAt(bytes, at);
        field.Transform = FloatAt(bytes, at + FloatSize);
    }
    return std::nullopt;
}

std::optional<std::string> PlaceMlgFields(const MlgHeader &header, std::vector<MlgField> &fields)
{
    std::size_t offset = 0;
    // Fields are packed in descriptor order with no padding: U16, F32, U08 get offsets 0, 2 and 6
    // and take 7 bytes.
    for (MlgField &field : fields) {
        field.Offset = offset;
        offset += MlgTypeSize(field.Type);
    }
    if (offset != header.RecordLength)
        return "the header gives records of " + std::to_string(header.RecordLength) + " bytes, but its "
            + std::to_string(fields.size()) + " fields take " + std::to_string(offset);
    return std::nullopt;
}

std::size_t MlgTypeSize(MlgType type)
{
    switch (type) {
    case MlgType::U08:
    case MlgType::S08:
    case MlgType::U08Bits:
        return 1;
    case MlgType::U16:
    case MlgType::S16:
    case MlgType::U16Bits:
        return 2;
    case MlgType::S64:
        return 8;
    // Every other type, among them S32, F32 and U32Bits, takes 4 bytes.
    default:
        return 4;
    }
}

bool IsMlgBitField(MlgType type)
{
    return type == MlgType::U08Bits || type == MlgType::U16Bits || type == MlgType::U32Bits;
}

double MlgValue(const MlgField &field, std::string_view record)
{
    // Example: raw 100, transform -40 and scale 0.5 give (100 - 40) × 0.5 = 30.
    return (RawValue(field.Type, record, field.Offset) + static_cast<double>(field.Transform))
        * static_cast<double>(field.Scale);
}

bool MlgCheckByteMatches(std::string_view record, std::uint8_t check)
{
    unsigned sum = 0;
    for (const char byte : record)
        sum += static_cast<unsigned char>(byte);
    // Only the low 8 bits of the byte sum count: bytes 0xFF and 0x02 sum to 0x101, which matches a
    // check of 0x01.
    return (sum & ByteMask) == check;
}
