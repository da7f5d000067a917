/*
 * For each line edit with a placeholder, measures the placeholder as it is painted against the
 * box's base colour. When that falls below ReadableContrast, it replaces the placeholder colour
 * with a mix of the text colour toward the base.
 */
#include "ui/planner/shared/readable_placeholders.h"

#include "ui/contrast.h"

#include <QLineEdit>
#include <QPalette>

namespace {

// Blends each channel in a straight line: share 0 gives `from` and 1 gives `to`. No alpha is
// passed, so the result is opaque.
QColor Mixed(const QColor &from, const QColor &to, double share)
{
    return QColor::fromRgbF(static_cast<float>(from.redF() * (1 - share) + to.redF() * share),
                            static_cast<float>(from.greenF() * (1 - share) + to.greenF() * share),
                            static_cast<float>(from.blueF() * (1 - share) + to.blueF() * share));
}

// As the placeholder is painted: its colour laid over the box by its alpha.
QColor Painted(const QColor &placeholder, const QColor &base)
{
    return Mixed(base, placeholder, placeholder.alphaF());
}

} // namespace

void KeepPlaceholdersReadable(QWidget &window)
{
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        if (box->placeholderText().isEmpty())
            continue;
        QPalette palette = box->palette();
        const QColor base = palette.color(QPalette::Base);
        if (ContrastRatio(Painted(palette.color(QPalette::PlaceholderText), base), base) >= ReadableContrast)
            continue;
        // From the text's colour toward the box's, as far as stays readable.
        const QColor text = palette.color(QPalette::Text);
        QColor placeholder = text;
        // Tries shares 0.1 to 0.9 and keeps the last mix that is still readable. If even 0.1
        // fails, the placeholder takes the plain text colour.
        for (double share = 0.1; share < 0.95; share += 0.1) {
            const QColor dimmer = Mixed(text, base, share);
            if (ContrastRatio(dimmer, base) < ReadableContrast)
                break;
            placeholder = dimmer;
        }
        palette.setColor(QPalette::PlaceholderText, placeholder);
        // The palette is set on this box alone, so other widgets keep theirs.
        box->setPalette(palette);
    }
}
