#include "single_line_validator.h"

#include <algorithm>

QString SingleLineText(const QString &text)
{
    const auto lineBreak = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    // Keeps the text before the first carriage return or line feed; with neither, lineBreak is the
    // end and the whole text is kept.
    return text.first(lineBreak - text.cbegin());
}

QValidator::State SingleLineValidator::validate(QString &input, int &position) const
{
    const QString line = SingleLineText(input);
    if (line.size() != input.size()) {
        // The cursor is kept within the shortened text. The result is always Acceptable, so typing
        // is never blocked.
        position = std::min(position, int(line.size()));
        input = line;
    }
    return Acceptable;
}
