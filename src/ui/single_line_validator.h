#pragma once

#include <QValidator>

// The input boxes hold one line, as single-line boxes always have: a pasted
// text keeps only what comes before its first line break. Without this a
// pasted "6500\r\n" would pass as a number and carry its line break into the
// report, breaking the report's fixed lines.
QString SingleLineText(const QString &text);

class SingleLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};
