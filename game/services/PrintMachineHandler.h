// The small coloured debug log of the vibration and tutorial code: silent unless printON.
#pragma once

#include <cstdint>
#include <string_view>

class PrintMachineHandler {
public:
    enum class TYPE : int32_t { DEBUG = 0, ERROR = 1 };
    // NULL_ is the documents' NULL, which C++ reserves as a macro (as in the UI kit's colours).
    enum class COLOR : int32_t { NULL_ = 0, YELLOW = 1, GREEN = 2, RED = 3 };

    // Nothing in the game sets it; a debug switch for whoever needs the trace.
    static inline bool printON = false;

    // ERROR: the message as a platform error; DEBUG: the message wrapped in its colour mark-up
    // (NULL_ or an unknown colour: the message alone); any other type: nothing.
    static void Print(std::string_view message, TYPE type, COLOR color);
};
