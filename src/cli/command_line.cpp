/*
 * Turns a list of arguments into option values and positionals by matching each dashed argument
 * against the option table. ParseArguments walks the arguments in order. NameOf splits an argument
 * into the option it names and any value attached after "=", using FindLong or FindShort to look
 * the name up. A value comes from the attached text or else from the next argument, which is then
 * used up. The first fault ends the parse and is returned with no arguments at all.
 */
#include "command_line.h"

#include <algorithm>

namespace {

const OptionEntry *FindLong(const std::vector<OptionEntry> &options, const QString &name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionEntry &option) { return option.Long == name; });
    return found == options.end() ? nullptr : &*found;
}

const OptionEntry *FindShort(const std::vector<OptionEntry> &options, QChar name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionEntry &option) { return option.Short == name; });
    return found == options.end() ? nullptr : &*found;
}

// The option an argument names, and the value after its "=", if any.
struct Named {
    const OptionEntry *Option = nullptr;
    std::optional<QString> AttachedValue;
};

// Only a "--" argument can carry an attached value. A short option must be exactly "-x", so "-hv"
// or "-p3" names no option and comes back empty, which the caller reports as unknown. For
// "--pump=30", equals is 6, so the name is mid(2, 4), "pump", and the value is "30".
Named NameOf(const QString &argument, const std::vector<OptionEntry> &options)
{
    if (argument.startsWith(QStringLiteral("--"))) {
        const qsizetype equals = argument.indexOf(u'=');
        if (equals < 0)
            return {FindLong(options, argument.mid(2)), std::nullopt};
        return {FindLong(options, argument.mid(2, equals - 2)), argument.mid(equals + 1)};
    }
    if (argument.size() == 2)
        return {FindShort(options, argument[1]), std::nullopt};
    return {};
}

} // namespace

QString ParsedArguments::Value(const QString &longName) const
{
    const auto found = Values.find(longName);
    return found == Values.end() ? QString() : found->second;
}

QString Dashed(const OptionEntry &option)
{
    return QStringLiteral("--") + option.Long;
}

ParseResult ParseArguments(const QStringList &arguments, const std::vector<OptionEntry> &options)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // A lone "-" is a value (standard input), not an option.
        if (optionsEnded || !argument.startsWith(u'-') || argument == QStringLiteral("-")) {
            parsed.Positional += argument;
            continue;
        }
        // After "--", every argument is positional, even one that starts with a dash.
        if (argument == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        const Named named = NameOf(argument, options);
        if (!named.Option)
            return {std::nullopt, {ArgumentFault::UnknownOption, argument, nullptr, {}}};
        const OptionEntry &option = *named.Option;
        QString value;
        if (option.ValueName.isEmpty()) {
            if (named.AttachedValue)
                return {std::nullopt, {ArgumentFault::ValueForSwitch, argument, &option, {}}};
        } else if (named.AttachedValue) {
            value = *named.AttachedValue;
        } else if (i + 1 < arguments.size()) {
            // The next argument becomes the value even when it starts with a dash, so "--pump
            // --help" sets pump to "--help".
            value = arguments[++i];
        } else {
            return {std::nullopt, {ArgumentFault::MissingValue, argument, &option, {}}};
        }
        // emplace keeps the first value. A switch given twice is let through, but a second value
        // for an option that takes one is an error naming both the new value and the first.
        const auto [at, inserted] = parsed.Values.emplace(option.Long, value);
        if (!inserted && !option.ValueName.isEmpty())
            return {std::nullopt, {ArgumentFault::Repeated, value, &option, at->second}};
    }
    return {std::move(parsed), {}};
}
