#pragma once

#include <QFormLayout>

// A form that asks for the height its rows need, whatever its width. Qt's
// own form, once a row wraps, answers a height for a width that leaves out
// the spacing between its rows, and the rows at its foot are squeezed to
// nothing below the page's edge.
class PlainHeightForm : public QFormLayout {
public:
    using QFormLayout::QFormLayout;

    bool hasHeightForWidth() const override { return false; }
};
