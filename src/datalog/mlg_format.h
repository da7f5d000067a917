#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// TunerStudio's binary log (MegaLogViewer's .mlg, as MegaSquirt, Speeduino
// and rusEFI write it), big-endian throughout:
//   header      "MLVLG", a NUL, the format's version (16 bits), a time
//               stamp (32), where the info text starts (16 bits in version
//               1, 32 in version 2), where the data begins (32), the
//               record's length (16) and the number of fields (16): 22
//               bytes in version 1, 24 in version 2;
//   descriptors one a field: type, name (34 bytes), units (10), display
//               style, scale and transform (32-bit floats), digits; version
//               2 adds a category (34): 55 or 89 bytes;
//   blocks      from where the data begins: a data block is type 0, a
//               counter, a 16-bit time stamp, the record (the fields' raw
//               values in order) and a check byte, the sum of the record's
//               bytes modulo 256; a marker is type 1, the same head and a
//               50-byte text.
// A field's value is (raw + transform) × scale. Every count, offset and
// length here comes from the file: each is checked before it is used.

inline constexpr std::string_view MlgMagic{"MLVLG\0", 6};
inline constexpr std::size_t MlgVersionSize = 2;
inline constexpr std::size_t MlgBlockHeadSize = 4; // type, counter, time stamp
inline constexpr std::size_t MlgMarkerTextSize = 50;
inline constexpr std::uint8_t MlgDataBlock = 0;
inline constexpr std::uint8_t MlgMarkerBlock = 1;

enum class MlgType : std::uint8_t {
    U08 = 0,
    S08 = 1,
    U16 = 2,
    S16 = 3,
    U32 = 4,
    S32 = 5,
    S64 = 6,
    F32 = 7,
    // Flags packed in an unsigned value: read as that value, never a channel
    // a pull is read from.
    U08Bits = 10,
    U16Bits = 11,
    U32Bits = 12,
};

struct MlgHeader {
    unsigned Version = 0;
    std::uint32_t DataBegin = 0;   // the first block's offset in the file
    std::size_t RecordLength = 0;
    std::size_t FieldCount = 0;
};

struct MlgField {
    MlgType Type = MlgType::U08;
    std::string Name;  // NUL padding and blanks removed, valid UTF-8
    std::string Units; // the same
    float Scale = 1;
    float Transform = 0;
    std::size_t Offset = 0; // within the record
};

// The header's size, the magic and version included, and a descriptor's, in
// a version read (1 or 2).
std::size_t MlgHeaderSize(unsigned version);
std::size_t MlgDescriptorSize(unsigned version);

// The version the two bytes after the magic give, or why it is not read.
std::optional<std::string> ReadMlgVersion(std::string_view bytes, unsigned &version);

// The header from its bytes (MlgHeaderSize of its version, the magic
// included), or why the file cannot be read.
std::optional<std::string> ReadMlgHeader(std::string_view bytes, MlgHeader &header);

// The index-th field (0-based) from its descriptor's bytes, or why it cannot
// be read.
std::optional<std::string> ReadMlgField(std::string_view bytes, unsigned version, std::size_t index, MlgField &field);

// Places each field in the record; an error where the fields do not fill the
// record length the header gives.
std::optional<std::string> PlaceMlgFields(const MlgHeader &header, std::vector<MlgField> &fields);

std::size_t MlgTypeSize(MlgType type);
bool IsMlgBitField(MlgType type);

// The field's value in a record of the header's length: (raw + transform) ×
// scale, NaN or infinite where the raw float is.
double MlgValue(const MlgField &field, std::string_view record);

// Whether the block's check byte is the sum of the record's bytes.
bool MlgCheckByteMatches(std::string_view record, std::uint8_t check);
