#pragma once

#include <QString>

// What a file system allows in the name of a file.
enum class FileNameRules {
    // Any character but "/" and NUL.
    Posix,
    // None of \ / : * ? " < > |, no control character, and none of the names
    // Windows keeps for devices (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
    // LPT9), with or without an extension.
    Windows,
};

// The rules of the system the program runs on.
FileNameRules NativeFileNameRules();

// Why the name cannot be a file's name in the chosen folder, for the user to
// read; empty when it can. A separator would put the file in another folder.
QString FileNameProblem(const QString &name, FileNameRules rules = NativeFileNameRules());
