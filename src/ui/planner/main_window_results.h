#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The main window's figures the planner follows, in gph, psi and CFM.
struct MainWindowResults {
    double FlowNeededGph = 0;
    double BoostPsi = 0;
    double Cfm = 0;
    // The engine as the main window's boxes show it, for the plan's texts
    // and a set-up's figures.
    QString RpmText;
    QString LitersText;
    // The same as numbers, for the pull check: the top of the pull and the
    // engine's air flow along it. Zero where a text does not read as one.
    double MaxRpm = 0;
    double Litres = 0;
    QString BoostText = {};
};

// Reads the figures from the texts of the main window's Nozzle result
// ("3.72 gph"), its boost input, its CFM result and its RPM and litres
// inputs: the single-precision values the main window computed with. None
// while the results are empty.
std::optional<MainWindowResults> ReadMainWindowResults(const QString &nozzle, const QString &boost,
                                                       const QString &cfm, const QString &rpm,
                                                       const QString &liters, const QLocale &locale = QLocale());
