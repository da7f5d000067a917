#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes small TunerStudio binary logs (.mlg) for the reader's tests, from
// the format's public description rather than from the reader's own code:
// a header of version 1 or 2, one descriptor a field, an info text, then
// blocks. Each way a file can be damaged is asked for by name.

struct MlgTestField {
    // 0 to 7: U08, S08, U16, S16, U32, S32, S64, F32; 10 to 12: bit fields
    // of 8, 16 and 32 bits.
    std::uint8_t Type = 2;
    std::string Name;  // written in 34 bytes, NUL-padded
    std::string Units; // in 10
    float Scale = 1;
    float Transform = 0;
};

class MlgWriter {
public:
    MlgWriter(unsigned version, std::vector<MlgTestField> fields);

    // A data block of the fields' raw values, in their order; with a check
    // byte that is not the sum of its bytes where asked.
    MlgWriter &Record(const std::vector<double> &raw, bool badCheckByte = false);
    MlgWriter &Marker(std::string_view text);
    // A block of a type the format does not have, and a few bytes after it.
    MlgWriter &UnknownBlock(std::uint8_t type);

    // The header's own figures, where a test wants them wrong.
    MlgWriter &VersionWritten(unsigned version);
    MlgWriter &RecordLengthOffBy(int bytes);
    MlgWriter &FieldCountWritten(std::uint16_t count);
    MlgWriter &DataBeginWritten(std::uint32_t offset);

    // The file, less its last bytes where asked: a block cut short, a
    // header cut short.
    std::string Bytes(std::size_t cutFromEnd = 0) const;
    // The file's first bytes only.
    std::string FirstBytes(std::size_t count) const;
    // Where the data begins: the header, the descriptors and the info text.
    std::size_t DataBegin() const;

private:
    std::string Header() const;
    std::size_t RecordLength() const;

    unsigned version_;
    std::vector<MlgTestField> fields_;
    std::string blocks_;
    std::uint8_t counter_ = 0;
    std::optional<unsigned> versionWritten_;
    int recordLengthOffBy_ = 0;
    std::optional<std::uint16_t> fieldCountWritten_;
    std::optional<std::uint32_t> dataBeginWritten_;
};
