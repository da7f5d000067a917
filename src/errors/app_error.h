#pragma once

#include <stdexcept>
#include <string>

// The one failure type that travels from anywhere in a command to the
// command's trap: a number from ErrorNumber and a description for the user.
class AppError : public std::runtime_error {
public:
    AppError(int number, const std::string &description)
        : std::runtime_error(description), m_number(number) {}

    int number() const noexcept { return m_number; }
    std::string description() const { return what(); }

private:
    int m_number;
};
