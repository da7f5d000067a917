#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Reads a command line against a table of options: long options as "--name"
// or "--name=value", one-letter ones as "-n", "--" ending the options, and
// everything else positional in its order. An option that takes a value
// takes it once.

// Every option has a long name; some have a one-letter name too.
struct OptionEntry {
    QString Long;      // "pump" for --pump
    QChar Short;       // 'h' for -h, or none
    QString ValueName; // "PSI"; empty for a switch
    std::string Help;  // what --help says, one line or several
};

struct ParsedArguments {
    std::map<QString, QString> Values; // by long name: the value of each option given
    QStringList Positional;

    bool IsSet(const QString &longName) const { return Values.count(longName) > 0; }
    QString Value(const QString &longName) const;
};

enum class ArgumentFault { UnknownOption, MissingValue, Repeated, ValueForSwitch };

// What is wrong: the fault, the argument as given and, for a known option,
// its entry in the option table; a repeat also names the value given first.
struct ArgumentError {
    ArgumentFault Fault = ArgumentFault::UnknownOption;
    QString Argument;
    const OptionEntry *Option = nullptr;
    QString FirstValue;
};

struct ParseResult {
    std::optional<ParsedArguments> Arguments;
    ArgumentError Error;
};

// The arguments without the program's name.
ParseResult ParseArguments(const QStringList &arguments, const std::vector<OptionEntry> &options);

// "--pump" for the option whose long name is "pump".
QString Dashed(const OptionEntry &option);
