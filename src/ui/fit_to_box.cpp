#include "fit_to_box.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A text box keeps a pixel beside its lines for the text cursor.
constexpr int TextCursorWidth = 1;

// A line edit keeps a pixel above and below its text.
constexpr int LineEditVerticalMargin = 1;

// What a text needs, measured as its widget measures it, in one font.
using Measure = std::function<QSize(const QFont &)>;

bool Fits(QSize needed, QSize room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The text's font scaled once by the room it has over what it needs, in
// whole pixels. Glyph metrics do not scale exactly with the pixel size, so
// a size that its rounding still leaves a pixel over gives way to the next
// smaller one.
void ScaleFontToFit(QWidget &widget, const Measure &measure, QSize room)
{
    QFont font = widget.font();
    const QSize needed = measure(font);
    if (Fits(needed, room))
        return;
    const qreal widthScale = needed.width() > 0 ? qreal(room.width()) / needed.width() : 1.0;
    const qreal heightScale = needed.height() > 0 ? qreal(room.height()) / needed.height() : 1.0;
    int pixels = std::max(1, int(std::floor(QFontInfo(font).pixelSize() * std::min(widthScale, heightScale))));
    font.setPixelSize(pixels);
    while (pixels > 1 && !Fits(measure(font), room))
        font.setPixelSize(--pixels);
    widget.setFont(font);
}

} // namespace

void FitToBox(QLabel &label)
{
    const QString text = label.text();
    ScaleFontToFit(
        label, [&](const QFont &font) { return QFontMetrics(font).size(0, text); }, label.contentsRect().size());
}

void FitToBox(QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QString text = button.text();
    ScaleFontToFit(
        button, [&](const QFont &font) { return QFontMetrics(font).size(Qt::TextShowMnemonic, text); },
        contents.size());
}

void FitToBox(QTextEdit &text)
{
    QStringList lines = text.toPlainText().split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the empty line after a final line break may fall outside
    const auto measure = [&](const QFont &font) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // The height as the box's own document lays the lines out: some
        // fonts set a line's height apart from their line spacing.
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        document.setPlainText(lines.join(QLatin1Char('\n')));
        const qreal bottom = document.documentLayout()->blockBoundingRect(document.lastBlock()).bottom();
        return QSize(widest + TextCursorWidth, int(std::ceil(bottom)));
    };
    ScaleFontToFit(text, measure, text.contentsRect().size());
}

void FitToBox(QLineEdit &box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QSize room(contents.width(), contents.height() - 2 * LineEditVerticalMargin);
    ScaleFontToFit(
        box, [](const QFont &font) { return QSize(0, QFontMetrics(font).height()); }, room);
}
