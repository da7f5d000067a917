#pragma once

#include "line_error.h"
#include "log_header.h"
#include "log_rows.h"
#include "mlg_format.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of a TunerStudio binary log (mlg_format.h), read as they come,
// from standard input too: beyond the first record, held to choose the
// columns, memory stays constant whatever the file's size.
//
// The fields are the header's columns, their names the names row and their
// units the units row, so that columns, units and their kind are chosen as
// in a text log. A row's "line" is its block's number, counted from 1 with
// the markers: a marker is no row; a data block whose check byte does not
// match, or the last block when the file ends in it, is a row without
// numbers (skipped); a block of a type not known ends the reading, one such
// row for all that is left. Time comes from a field named Time, in seconds,
// where there is one: the blocks' own time stamps wrap every 0.65 s.
//
// The columns are chosen by their names and units, as the ECU declares them,
// and the first record: a field whose value there is no number, and a bit
// field, is no candidate. Unlike a text log's, a field that never changes
// over the first rows is not put last: an ECU logs the engine speed it holds
// (66 rpm through a cranking) as it logs any other.

// The blocks looked through for the first record, so that a file of damaged
// blocks is told apart from one whose records are still to come.
inline constexpr std::size_t MlgFirstBlocksLooked = 10000;

class MlgRows : public LogRowSource {
public:
    // Reads from just after the magic, which the caller has read.
    explicit MlgRows(std::istream &input);

    // Reads the header, the field descriptors and the blocks up to the first
    // data record; none when the file can be read, else why not.
    std::optional<LineError> Open();
    // The header's lines: the fields' names and units, layout "mlg".
    const HeaderLines &Lines() const { return lines_; }
    // The first data record as a line of its values, comma-separated (empty
    // cells for a bit field's and a value that is no number).
    std::vector<std::string_view> FirstRows() const { return {firstRow_}; }
    // Reads the columns chosen; sets the header's time column to the field
    // named Time where there is one.
    void Use(LogHeader &header);

    bool Next(LogRow &row) override;
    bool Timed() const override { return time_ != NoColumn; }
    std::string TimeColumn() const override { return timeName_; }
    std::optional<std::size_t> BrokeOffAt() const override;

private:
    enum class Block { Data, Damaged, Marker, End };
    // The next block; its record in record_ where it is Data.
    Block ReadBlock();
    std::size_t ReadBytes(char *to, std::size_t count);
    std::optional<LineError> ReadFields();
    std::optional<LineError> LookAhead();
    LineError BrokenAt() const;
    void Fill(LogRow &row, std::size_t block, const std::string &record) const;

    std::istream &input_;
    std::uint64_t offset_; // in the file, for messages
    MlgHeader header_;
    std::vector<MlgField> fields_;
    HeaderLines lines_;
    std::string record_;
    std::size_t blocks_ = 0; // blocks begun
    bool ended_ = false;
    bool broken_ = false;

    // The blocks read ahead: those before the first record, skipped rows,
    // then its own.
    std::vector<std::size_t> skippedAhead_;
    std::size_t firstBlock_ = 0;
    std::string firstRecord_;
    std::string firstRow_;
    std::size_t served_ = 0; // of the skipped blocks and the first record

    std::size_t rpm_ = NoColumn;
    std::size_t pressure_ = NoColumn;
    std::size_t time_ = NoColumn;
    std::string timeName_;
    double secondsPerTime_ = 1;
};
