/*
 * Builds the text that --help and --version print. The options section is generated from the
 * shared option table, so each option's name, short form, value name and help come from one place.
 * The rest of the help is fixed raw text around it. Each option's block puts its name in a left
 * column of HelpColumn characters and indents every later line of its help to that column.
 */
#include "help_text.h"

#include "cli_options.h"

#include "viveririr_version.h"

namespace {

// Width of the name column; help text starts here on every line of an option's block.
constexpr std::size_t HelpColumn = 22;

// "  --pump PSI          plan the nozzles...", the help's later lines under
// its first.
std::string OptionLines(const OptionEntry &option)
{
    std::string name = "  ";
    // A short form goes before the long name as "-x, "; the char cast keeps only the low byte of
    // the QChar.
    if (!option.Short.isNull())
        name += std::string("-") + char(option.Short.unicode()) + ", ";
    name += Dashed(option).toStdString();
    if (!option.ValueName.isEmpty())
        name += ' ' + option.ValueName.toStdString();
    // Worked case: "  --pump PSI" is 12 characters, and 12 + 2 <= 22, so it is padded with 10
    // blanks and the help follows on the same line. A 21-character name leaves room for only one
    // blank, so the help moves to the next line, indented 22.
    const std::string indent(HelpColumn, ' ');
    // Two blanks at least between the name and its help.
    std::string lines =
        name.size() + 2 <= HelpColumn ? name + std::string(HelpColumn - name.size(), ' ') : name + '\n' + indent;
    // After each newline inside the help the indent is added, so the next help line starts in the
    // column again. The block's final newline is added after the loop.
    for (const char c : option.Help) {
        lines += c;
        if (c == '\n')
            lines += indent;
    }
    return lines + '\n';
}

// Blocks are joined in the table's order, so the order of options in --help follows
// CliOptionTable.
std::string OptionsText()
{
    std::string text;
    for (const OptionEntry &option : CliOptionTable())
        text += OptionLines(option);
    return text;
}

} // namespace

// Only the options list is generated. The error codes named in the JSON section are literal text
// here, apart from the ErrorCode constants, so changing a code means changing both. The exit
// statuses listed must likewise match what the tool returns.
std::string HelpText()
{
    return R"(Usage: viveririr-cli RPM BOOST LITERS
       viveririr-cli [OPTIONS] [--] RPM BOOST LITERS
       viveririr-cli --pump PSI --pull FILE [OPTIONS] [--] RPM BOOST LITERS
       viveririr-cli --csv FILE [--json]

Sizes a water/methanol injection system for an engine's maximum RPM,
maximum boost (psi) and displacement (litres), and prints the figures
the Viveririr window shows:
  Nozzle: fluid flow needed, in gallons per hour at 100 psi
  CFM:    the engine's air flow
  BTU:    the heat figure

Options:
)" + OptionsText() + R"(  --                  end of the options: a negative first figure follows it
An option's value follows it (--pump 200) or its "=" (--pump=200); an
option that takes a value is given once.

Numbers: for text output, the figures RPM BOOST LITERS and the option
values are read in the user's locale (LC_ALL, LC_NUMERIC, LANG), as the
window reads them, and written so. --json and --csv read and write them in C
notation (a point before the decimals) whatever the locale.

Pull: --pull checks the installed nozzles row by row along a pull, RPM
BOOST LITERS being its top: what each row needs, what the controller
delivers there, its coverage of the need and its share of the fuel, and a
summary. FILE holds rows rpm,boost (C notation, boost in psi, an optional
header row) or a logger's CSV export with RPM and boost or manifold pressure
columns, read as the window reads it; the tool says what it read. A row that
is not two numbers, or a log it cannot read, is an error naming the line.
--pull takes no --csv, so standard input is read once at most.

JSON: {"nozzle_gph":...,"cfm":...,"btu":...} with "plan" after --pump,
"evaporation" after the check and "pull" after --pull ("source",
"controller", "installed_gph", "stage2_gph", "suggested", "rows",
"summary"; psi and gph). A failure is {"error":"<message>",
"error_code":"<code>"}: the whole object when the figures overflow (code
overflow), or in place of a plan or check that cannot be made (codes
pump_cannot_spray, no_flow_to_plan, figures_too_large_to_plan,
no_flow_to_check, below_freezing, no_flow_at_top, no_installed_nozzles,
no_boost_in_pull, nozzles_too_small, figures_too_large_to_check).
man viveririr-cli describes every key.

CSV: rows rpm,boost,liters as RFC 4180 has them: fields may be quoted, lines
end in LF, CRLF or CR. A first row naming the columns rpm, boost and liters
(or litres), in any case, is a header; a first line sep=; names another
separator. Blank rows and rows of empty cells are skipped; every other row
is data. The output is RFC 4180 CSV with the header
rpm,boost,liters,nozzle_gph,cfm,btu,error,error_code,line
and for each row its three fields, the figures or an error (not a number,
expected 3 fields, overflow, line too long (over 4096 bytes), a quoted field
is not closed) with its code, and the input line the row starts on. With
--json it is JSON Lines: per row, the keys --json writes and "line". At the
end stderr says how many rows were read and how many failed.

Exit status:
  0  success
  1  the figures overflow; with --csv, any row failed
  2  bad arguments: an unknown or repeated option, a value or figure that is
     not a number or out of range, a bad controller or nozzle list, a CSV
     or pull file that cannot be read
  3  the plan, the evaporation check or the pull check cannot be made (the
     figures are still printed, the reason goes to stderr)
  4  the output could not be written (a full disk, a closed pipe)
)";
}

// append returns the string, so push_back adds the newline after the version: "viveririr-cli
// <version>\n".
std::string VersionText()
{
    std::string text = "viveririr-cli ";
    text.append(ViveririrVersion).push_back('\n');
    return text;
}
