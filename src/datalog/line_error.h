#pragma once

#include <cstddef>
#include <string>

// Why a file cannot be read, before the file's name is put in front.
struct LineError {
    std::size_t Line = 0; // 1-based; 0 when no one line is to blame
    std::string What;
    // What the user can give to read it after all.
    enum class Fix { None, Columns, Unit };
    Fix Remedy = Fix::None;
};
