#pragma once

struct CalculatorBoxes;
class QWidget;
class Toolkit;

// Asks for a folder and a file name and saves the report of the results on
// screen there, then says where it went. Cancelling either question ends it
// quietly, and so does a command that finds a result box empty.
void RunSaveToFile(const CalculatorBoxes &boxes, QWidget *owner, Toolkit &toolkit);
