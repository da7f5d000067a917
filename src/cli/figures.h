#pragma once

#include "notation.h"

#include "calc/viveririr.h"

#include <QString>

#include <optional>

// The three figures RPM BOOST LITERS, read in the run's notation and
// computed: the calculator's inputs and results, or what is wrong, naming
// the figure and its text.
struct FiguresRead {
    std::optional<ViveririrInputs> Inputs;
    ViveririrResult Results;
    QString Error;
    bool Overflow = false; // the error is a figure or result beyond single precision
};

FiguresRead ReadFigures(const QString &rpm, const QString &boost, const QString &liters, const Notation &notation);
