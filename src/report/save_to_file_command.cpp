#include "save_to_file_command.h"

#include "../calc/calculate_command.h"
#include "../errors/show_error_message.h"
#include "../toolkit/toolkit.h"
#include "file_name_rules.h"
#include "report_file.h"
#include "report_text.h"

#include <QDir>
#include <QLineEdit>

void RunSaveToFile(const CalculatorBoxes &boxes, QWidget *owner, Toolkit &toolkit)
{
    RunTrapped(toolkit, owner, QStringLiteral("Sub btnSavetoFile_Click"), [&] {
        // A report without figures is no report, whatever state the button
        // was in when the click arrived.
        if (boxes.txtresult0->text().isEmpty() || boxes.txtresult1->text().isEmpty()
            || boxes.txtresult2->text().isEmpty())
            return;
        const QString folder = ReportFolderPath(toolkit.BrowseForFolder(
            owner, QStringLiteral("Select Folder"), ReportStartFolder(toolkit.ProgramFolder())));
        if (folder.isEmpty())
            return;
        // A name that cannot be a file's name is refused and asked for again,
        // with the refused text still in the box to mend.
        QString name;
        QString typed;
        for (;;) {
            typed = toolkit.InputBox(owner, QStringLiteral("Please Enter the Name for this File"),
                                     QStringLiteral("Enter Filename"), typed);
            name = ReportFileName(typed);
            if (name.isEmpty())
                return;
            const QString problem = FileNameProblem(name);
            if (problem.isEmpty())
                break;
            toolkit.ShowMessage(owner, problem, QStringLiteral("Invalid Filename"));
        }

        const QString report = BuildReportText({boxes.txtRPM->text(), boxes.txtBoost->text(), boxes.txtLiters->text(),
                                                boxes.txtresult0->text(), boxes.txtresult1->text(),
                                                boxes.txtresult2->text()});
        const QString target = ReportTargetPath(folder, name);
        WriteReportFile(target, report);
        toolkit.ProcessEvents();
        toolkit.ShowMessage(owner, QStringLiteral("Your File Was Saved Here:\r\n\r\n  ") + QDir::toNativeSeparators(target),
                            QStringLiteral("File Save Complete"));
    });
}
