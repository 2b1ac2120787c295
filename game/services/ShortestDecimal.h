// The shortest decimal text that reads back as the same float: 50 prints as 50, 2.5 as 2.5
// (analytics log lines and the frame-rate display).
#pragma once

#include <charconv>
#include <string>

inline std::string ShortestDecimal(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}
