/*
 * Formats and shows the error box. RunTrapped runs a command's steps and turns the first exception
 * that escapes them into a number and description for that box. An AppError keeps its own number,
 * std::bad_alloc becomes OutOfMemory, and any other std::exception becomes InternalError with its
 * what() text.
 */
#include "show_error_message.h"

#include "../toolkit/toolkit.h"
#include "app_error.h"
#include "error_numbers.h"

#include <exception>
#include <new>

QString ErrorMessageText(const QString &location, const QString &number, const QString &description)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("There was an Error") + crlf + crlf
        + QStringLiteral("Error Location  ") + location + crlf
        + QStringLiteral("Error Number    ") + number + crlf
        + QStringLiteral("Description     ") + description + crlf;
}

void ShowErrorMessage(Toolkit &toolkit, QWidget *owner, const QString &location,
                      const QString &number, const QString &description)
{
    toolkit.ShowMessage(owner, ErrorMessageText(location, number, description), ErrorMessageTitle);
}

void RunTrapped(Toolkit &toolkit, QWidget *owner, const QString &location,
                const std::function<void()> &steps)
{
    int number = 0;
    QString description;
    try {
        steps();
        // Returning here means a command that succeeds shows no box.
        return;
    } catch (const AppError &error) {
        number = error.number();
        description = QString::fromStdString(error.description());
    } catch (const std::bad_alloc &) {
        number = ErrorNumber::OutOfMemory;
        description = QStringLiteral("Out of memory");
    } catch (const std::exception &error) {
        number = ErrorNumber::InternalError;
        description = QString::fromLocal8Bit(error.what());
    }
    ShowErrorMessage(toolkit, owner, location, QString::number(number), description);
}
