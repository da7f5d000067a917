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

#include <algorithm>
#include <cmath>

namespace {

// A text box keeps a pixel beside its lines for the text cursor.
constexpr int TextCursorWidth = 1;

// A line edit keeps a pixel above and below its text.
constexpr int LineEditVerticalMargin = 1;

// Measured as the widgets measure, in whole pixels. Glyph sizes grow with
// the font's pixel size, so the largest whole pixel size within the scale
// fits.
void ScaleFontToFit(QWidget &widget, QSize needed, QSize room)
{
    const qreal widthScale = needed.width() > 0 ? qreal(room.width()) / needed.width() : 1.0;
    const qreal heightScale = needed.height() > 0 ? qreal(room.height()) / needed.height() : 1.0;
    const qreal scale = std::min(widthScale, heightScale);
    if (scale >= 1.0)
        return;
    QFont font = widget.font();
    font.setPixelSize(std::max(1, int(std::floor(QFontInfo(font).pixelSize() * scale))));
    widget.setFont(font);
}

} // namespace

void FitToBox(QLabel &label)
{
    ScaleFontToFit(label, QFontMetrics(label.font()).size(0, label.text()), label.contentsRect().size());
}

void FitToBox(QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    ScaleFontToFit(button, QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text()), contents.size());
}

void FitToBox(QTextEdit &text)
{
    const QFontMetrics metrics(text.font());
    QStringList lines = text.toPlainText().split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the empty line after a final line break may fall outside
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The text's layout starts each line on a whole pixel.
    const int lineHeight = int(std::ceil(QFontMetricsF(text.font()).lineSpacing()));
    ScaleFontToFit(text, {widest + TextCursorWidth, int(lines.size()) * lineHeight}, text.contentsRect().size());
}

void FitToBox(QLineEdit &box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const int room = contents.height() - 2 * LineEditVerticalMargin;
    ScaleFontToFit(box, {0, QFontMetrics(box.font()).height()}, {contents.width(), room});
}
