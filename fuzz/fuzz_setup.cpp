// The set-up reader fed any bytes: it either refuses them with a message
// naming the file, or reads a set-up that, written again, reads back to the
// same file; whatever it replaced is named.
#include "setup/setup_json.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

const QString Name = QStringLiteral("fuzz.viveririr");

void CheckSetup(const Setup &setup)
{
    for (const NozzleSize &size : setup.Planner.Nozzles)
        FUZZ_CHECK(size.RatingGph > 0 && std::isfinite(size.RatingGph));
    if (setup.Pull) {
        FUZZ_CHECK(setup.Pull->TimesSeconds.empty() || setup.Pull->TimesSeconds.size() == setup.Pull->Rows.size());
        for (const PullRow &row : setup.Pull->Rows)
            FUZZ_CHECK(row.Rpm >= 0 && std::isfinite(row.BoostPsi));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const SetupRead read = ReadSetup(bytes, Name);
    if (!read.Value) {
        FUZZ_CHECK(read.Error.startsWith(Name));
        return 0;
    }
    CheckSetup(*read.Value);
    const QByteArray written = SetupJson(*read.Value);
    const SetupRead again = ReadSetup(written, Name);
    FUZZ_CHECK(again.Value && again.Replaced.isEmpty());
    FUZZ_CHECK(SetupJson(*again.Value) == written);
    return 0;
}
