/*
 * Reads a TunerStudio binary log as a row source, starting just after the magic the caller
 * consumed. Open reads the version, header and descriptors, skips to where the data begins, then
 * LookAhead reads blocks up to the first checked data record and turns it into the one first row
 * the columns are chosen from. Use must follow that choice. Next then serves the damaged blocks
 * seen ahead, then the held first record, then each later block, all through one stream, byte
 * offset and block count.
 */
#include "mlg_log.h"

#include "ascii_case.h"
#include "log_units.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The longest shortest text of a double, "-2.2250738585072014e-308".
constexpr std::size_t DoubleTextSize = 32;

std::optional<double> NumberOf(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

MlgRows::MlgRows(std::istream &input) : input_(input), offset_(MlgMagic.size()) {}

// The offset grows by what was actually read. A short read at the file's end leaves broken_ unset
// and shows only in the count returned, while a stream error marks the log broken for good.
std::size_t MlgRows::ReadBytes(char *to, std::size_t count)
{
    if (count == 0)
        return 0;
    input_.read(to, static_cast<std::streamsize>(count));
    const auto got = static_cast<std::size_t>(input_.gcount());
    offset_ += got;
    if (input_.bad())
        broken_ = true;
    return got;
}

LineError MlgRows::BrokenAt() const
{
    return {0, "cannot be read from byte " + std::to_string(offset_) + " on"};
}

std::optional<LineError> MlgRows::ReadFields()
{
    std::string descriptor(MlgDescriptorSize(header_.Version), '\0');
    for (std::size_t i = 0; i < header_.FieldCount; ++i) {
        const std::size_t got = ReadBytes(descriptor.data(), descriptor.size());
        if (broken_)
            return BrokenAt();
        MlgField field;
        // Only the bytes read are passed, so a descriptor cut short is reported instead of being
        // read with bytes left from the one before.
        if (auto error = ReadMlgField(std::string_view(descriptor).substr(0, got), header_.Version, i, field))
            return LineError{0, *error};
        fields_.push_back(std::move(field));
    }
    if (auto error = PlaceMlgFields(header_, fields_))
        return LineError{0, *error};
    return std::nullopt;
}

std::optional<LineError> MlgRows::Open()
{
    // Starts with the magic already read, which ReadMlgHeader expects, and is sized for version 1
    // (22 bytes) until the version is known. A file ending after one version byte gives "7 of 22
    // bytes".
    std::string head(MlgMagic);
    head.resize(MlgHeaderSize(1));
    std::size_t got = ReadBytes(head.data() + MlgMagic.size(), MlgVersionSize);
    if (broken_)
        return BrokenAt();
    if (got < MlgVersionSize)
        return LineError{0, "the header is cut short (" + std::to_string(MlgMagic.size() + got) + " of "
                                + std::to_string(MlgHeaderSize(1)) + " bytes)"};
    unsigned version = 0;
    if (auto error = ReadMlgVersion(std::string_view(head).substr(MlgMagic.size()), version))
        return LineError{0, *error};
    // Grown to the version's size, 22 or 24 bytes. Only the bytes got are passed on, so a short
    // header is reported.
    head.resize(MlgHeaderSize(version));
    const std::size_t begun = MlgMagic.size() + MlgVersionSize;
    got = ReadBytes(head.data() + begun, head.size() - begun);
    if (broken_)
        return BrokenAt();
    if (auto error = ReadMlgHeader(std::string_view(head).substr(0, begun + got), header_))
        return LineError{0, *error};
    if (auto error = ReadFields())
        return error;

    // Between the descriptors and the data: the bit fields' names and the
    // info text, neither of which a pull needs.
    const std::uint64_t gap = header_.DataBegin - offset_;
    // Skips to the first block. With version 1 and 3 fields the descriptors end at 22 + 3 × 55 =
    // 187, so a data begin of 200 skips 13 bytes.
    input_.ignore(static_cast<std::streamsize>(gap));
    offset_ += static_cast<std::uint64_t>(input_.gcount());
    if (input_.bad())
        return BrokenAt();
    if (offset_ < header_.DataBegin)
        return LineError{0, "the file ends at byte " + std::to_string(offset_) + ", before its data begins (byte "
                                + std::to_string(header_.DataBegin) + ")"};

    // The comma matches how firstRow_ joins the values, and names and units keep field order, so
    // column i is field i.
    lines_.Layout = "mlg";
    lines_.Separator = ',';
    for (const MlgField &field : fields_) {
        lines_.Names.push_back(field.Name);
        lines_.Units.push_back(field.Units);
    }
    record_.resize(header_.RecordLength);
    return LookAhead();
}

std::optional<LineError> MlgRows::LookAhead()
{
    // Damaged blocks are kept by number, to be served later as skipped rows; markers are passed
    // over.
    while (blocks_ < MlgFirstBlocksLooked) {
        const Block block = ReadBlock();
        if (block == Block::End)
            break;
        if (block == Block::Damaged)
            skippedAhead_.push_back(blocks_);
        if (block != Block::Data)
            continue;
        firstBlock_ = blocks_;
        firstRecord_ = record_;
        std::array<char, DoubleTextSize> number{};
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            // A comma before each cell but the first keeps cells aligned with fields, with a bit
            // field's cell or a non-number's cell left empty.
            if (i > 0)
                firstRow_ += ',';
            const double value = MlgValue(fields_[i], record_);
            if (IsMlgBitField(fields_[i].Type) || !std::isfinite(value))
                continue;
            const auto written = std::to_chars(number.data(), number.data() + number.size(), value);
            firstRow_.append(number.data(), written.ptr);
        }
        return std::nullopt;
    }
    if (broken_)
        return LineError{0, "cannot be read from block " + std::to_string(blocks_) + " on"};
    // Not ended means the look-ahead limit ran out before any data block could be read.
    if (!ended_)
        return LineError{0, "none of its first " + std::to_string(blocks_) + " blocks is a data block that can be read"};
    if (skippedAhead_.empty())
        return LineError{0, "no data blocks after the header"};
    return LineError{0, "none of its " + std::to_string(skippedAhead_.size())
                            + " data blocks can be read (check bytes that do not match, or a block cut short)"};
}

MlgRows::Block MlgRows::ReadBlock()
{
    if (ended_)
        return Block::End;
    std::array<char, MlgBlockHeadSize> head{};
    const std::size_t got = ReadBytes(head.data(), head.size());
    if (got == 0 && !broken_) {
        ended_ = true;
        return Block::End;
    }
    // Counted before it is judged, so block numbers start at 1 and include markers and damaged
    // blocks.
    ++blocks_;
    if (broken_) {
        ended_ = true;
        return Block::End;
    }
    // A block cut short is the file's last; one of a type not known may be
    // any length, so nothing after it can be found.
    if (got < head.size()) {
        ended_ = true;
        return Block::Damaged;
    }
    const auto type = static_cast<std::uint8_t>(head[0]);
    if (type == MlgMarkerBlock) {
        std::array<char, MlgMarkerTextSize> text{};
        const std::size_t read = ReadBytes(text.data(), text.size());
        if (broken_ || read < text.size()) {
            ended_ = true;
            return broken_ ? Block::End : Block::Damaged;
        }
        return Block::Marker;
    }
    if (type != MlgDataBlock) {
        ended_ = true;
        return Block::Damaged;
    }
    const std::size_t read = ReadBytes(record_.data(), record_.size());
    char check = 0;
    // The check byte is read only after a whole record, so a zero here means a record or a check
    // byte cut short; both end the file as a damaged block.
    const std::size_t checkRead = read == record_.size() ? ReadBytes(&check, 1) : 0;
    if (broken_ || checkRead == 0) {
        ended_ = true;
        return broken_ ? Block::End : Block::Damaged;
    }
    // A mismatch is damaged, but reading goes on, since records have a fixed length.
    return MlgCheckByteMatches(record_, static_cast<std::uint8_t>(check)) ? Block::Data : Block::Damaged;
}

void MlgRows::Use(LogHeader &header)
{
    rpm_ = header.Rpm;
    pressure_ = header.Pressure;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Takes the first non-bit field named Time in any case, other than the chosen RPM and
        // pressure fields. Where there is none, the header's time column stays as chosen.
        if (EqualsIgnoringCase(fields_[i].Name, "Time") && !IsMlgBitField(fields_[i].Type) && i != rpm_
            && i != pressure_) {
            header.Time = i;
            break;
        }
    }
    time_ = header.Time;
    if (time_ != NoColumn) {
        timeName_ = header.Columns[time_];
        secondsPerTime_ = SecondsPerTimeUnit(header.UnitOfColumn(time_)).value_or(1.0);
    }
}

void MlgRows::Fill(LogRow &row, std::size_t block, const std::string &record) const
{
    // Takes the record as a parameter, so the held first record and record_ share this path. A
    // time that is no number becomes NaN seconds, not none.
    row = {};
    row.Line = block;
    row.Rpm = NumberOf(MlgValue(fields_[rpm_], record));
    row.Pressure = NumberOf(MlgValue(fields_[pressure_], record));
    if (time_ != NoColumn)
        row.Seconds = NumberOf(MlgValue(fields_[time_], record) * secondsPerTime_)
                          .value_or(std::numeric_limits<double>::quiet_NaN());
}

bool MlgRows::Next(LogRow &row)
{
    // Damaged blocks seen ahead come first, as rows with a block number but no values. All of them
    // precede the first record, which is served once after them.
    if (served_ < skippedAhead_.size()) {
        row = {};
        row.Line = skippedAhead_[served_++];
        return true;
    }
    if (served_ == skippedAhead_.size()) {
        ++served_;
        Fill(row, firstBlock_, firstRecord_);
        return true;
    }
    while (true) {
        const Block block = ReadBlock();
        if (block == Block::End)
            return false;
        if (block == Block::Marker)
            continue;
        if (block == Block::Data) {
            Fill(row, blocks_, record_);
        } else {
            row = {};
            row.Line = blocks_;
        }
        return true;
    }
}

std::optional<std::size_t> MlgRows::BrokeOffAt() const
{
    // The block count where a stream error stopped reading, for the caller to report in place of a
    // line.
    return broken_ ? std::optional<std::size_t>(blocks_) : std::nullopt;
}
